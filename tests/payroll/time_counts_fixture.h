#pragma once

#include "common/numbers/currency.h"
#include "common/numbers/currency_db.h"
#include "session/session_fixture.h"

#include <QVariantMap>

namespace timecounts {

// Inserts one row of the given columns, failing the test when it fails.
inline void insert(db::Connection& c, const QString& table, const QVariantMap& row)
{
    QStringList cols;
    QStringList marks;
    QVariantList values;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    sessiontest::exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u',')), values);
}

inline Currency cur(double v) { return Currency::fromDouble(v).value(); }

// The session databases with the company registered for user "ana".
class TimeCountsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insert(config, QStringLiteral("Empresas"), {{QStringLiteral("Codigo"), QStringLiteral("0001")}});
        insert(config, QStringLiteral("UserManagement"),
               {{QStringLiteral("LoginName"), QStringLiteral("ana")}, {QStringLiteral("AllDatabases"), 0}});
        insert(config, QStringLiteral("UserDatabases"),
               {{QStringLiteral("LoginName"), QStringLiteral("ana")}, {QStringLiteral("Db_Name"), QStringLiteral("Tovrana0001")}});
    }

    void employee(const QString& code, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Codigo"), code);
        insert(company, QStringLiteral("Empregados"), more);
    }

    // A posted absence line of kind 1 (days or hours) on the career count.
    void absence(const QString& emp, const QString& dataMov, const QString& unidade, double quantidade, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Empregado"), emp);
        more.insert(QStringLiteral("Ano"), dataMov.left(4));
        more.insert(QStringLiteral("Mes"), dataMov.mid(5, 2).toInt());
        more.insert(QStringLiteral("DataMov"), dataMov);
        more.insert(QStringLiteral("Faltas_Codigo"), QStringLiteral("F1"));
        more.insert(QStringLiteral("Faltas_CarreiraContaAntiguidade"), 1);
        more.insert(QStringLiteral("Faltas_CarreiraUnidade"), unidade);
        more.insert(QStringLiteral("Faltas_CarreiraDesconto"), quantidade);
        insert(company, QStringLiteral("MovRec"), more);
    }
};

}  // namespace timecounts
