#pragma once

#include "common/numbers/currency_db.h"
#include "payroll/absences/absence_procedures.h"
#include "payroll/absences/cfaltas.h"
#include "session/session_fixture.h"

#include <QStringList>

namespace absencetest {

inline Currency C(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

// The absence object connected to both scratch databases, with employee
// "E1" (22 working days a month, 40 weekly hours, 8 a day, career "C1",
// weekends off, no holidays).
class AbsenceTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterAbsenceProcedures();
        sessiontest::exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, ValSubsRefeicao, TipoCalculoFaltas) "
                                                  "VALUES ('2024', '3', 7.5, 0)"));
        sessiontest::exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Distrito, Concelho) VALUES ('0001', '11', '06')"));
        sessiontest::exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Carreira, Estabelec, DescSabado, DescDomingo, "
                                                  "NumDiasTrabalhoMensal, NumHorasSemanais, NumHorasDia) "
                                                  "VALUES ('E1', 'Ana', 'C1', '0001', 1, 1, 22, 40, 8)"));
        gSession().AnoTrabalho = QStringLiteral("2024");
        gSession().MesTrabalho = QStringLiteral("3");
        faltas.SetConnections(config, company);
    }

    // One MovRec line; columns not given take the usual values of an
    // absence line of employee E1.
    qint64 line(const QVariantMap& values)
    {
        const QVariantMap defaults{{QStringLiteral("Empregado"), QStringLiteral("E1")},
                                   {QStringLiteral("Ano"), QStringLiteral("2024")},
                                   {QStringLiteral("Mes"), 3},
                                   {QStringLiteral("Proveniencia"), 7},
                                   {QStringLiteral("IDRemunDesconto"), QStringLiteral("R")},
                                   {QStringLiteral("TrataRemunDesconto"), QStringLiteral("00")}};
        return insertRow(company, QStringLiteral("MovRec"), values, defaults);
    }

    // One row of a table: the columns given, and the defaults not given.
    static qint64 insertRow(db::Connection& c, const QString& table, QVariantMap values, const QVariantMap& defaults)
    {
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        const qint64 id = c.insertReturningId(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values.values(), QStringLiteral("NumRegisto"));
        EXPECT_GT(id, 0) << c.lastError().text().toStdString();
        return id;
    }

    cFaltas faltas;
};

}  // namespace absencetest
