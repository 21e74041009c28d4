#include "payroll/engine/payrollrun.h"

#include "payroll/support/tempcopy.h"
#include "payroll/support/tempmovrec.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"

PayrollRun::PayrollRun(db::Connection& company, Kind kind) : m_company(company), m_kind(kind) {}

PayrollRun::~PayrollRun() { End(); }

bool PayrollRun::Begin(const QStringList& empregados, QString* error)
{
    End();
    const auto fail = [&](const QString& text) {
        End();
        if (error)
            *error = text;
        return false;
    };
    if (m_kind == Kind::Writing) {
        if (IsDBReadOnly(m_company, m_company.databaseName()))
            return fail(QStringLiteral("A empresa está bloqueada: só pode ser consultada."));
        m_started = true;
        return true;
    }
    m_started = true;
    QString e;
    TempMovRecFilter filter;
    filter.Empregados = empregados;
    if (!CreateTempMovRec(m_company, filter, &e))
        return fail(e);
    // The engine compares the employee through the dialect's text equality:
    // an index it can search by.
    const QString empregado = m_company.dialect().textKeyIndex(QStringLiteral("Empregado"));
    const QString movRec = TabelaMovRec();
    // A period of one month filters Ano as text as well.
    const QString ano = m_company.dialect().textKeyIndex(QStringLiteral("Ano"));
    if (!m_company.execute(QStringLiteral("CREATE INDEX Ix_%1_EmpregadoTexto ON %1 (%2, Ano, Mes)").arg(movRec, empregado))
        || !m_company.execute(
            QStringLiteral("CREATE INDEX Ix_%1_EmpregadoMes ON %1 (%2, %3, Mes)").arg(movRec, empregado, ano))
        || !m_company.execute(
            QStringLiteral("CREATE INDEX Ix_%1_EmpregadoData ON %1 (%2, DataMov)").arg(movRec, empregado)))
        return fail(m_company.lastError().text());
    db::DbError de;
    if (!CreateTempEmployeeSet(m_company, empregados, &de)
        || !CreateTempCopy(m_company, QStringLiteral("EmpregadoRetencoes"),
                           QStringLiteral(" WHERE ") + TempEmployeeSetHas(m_company), {},
                           {empregado + QStringLiteral(", Ano, Mes")}, &de)
        || !CreateTempCopy(m_company, QStringLiteral("IRShist"), QString(), {}, {QStringLiteral("AnoEmpresa, Mes")}, &de))
        return fail(de.text());
    DropTempEmployeeSet(m_company);
    return true;
}

void PayrollRun::End()
{
    if (m_started && m_kind == Kind::Report) {
        DropTempMovRec(m_company);
        DropTempCopy(m_company, QStringLiteral("EmpregadoRetencoes"));
        DropTempCopy(m_company, QStringLiteral("IRShist"));
        DropTempEmployeeSet(m_company);
    }
    m_started = false;
}

QString PayrollRun::TabelaMovRec() const
{
    return m_kind == Kind::Report ? m_company.dialect().tempTableName(QStringLiteral("MovRec")) : QStringLiteral("MovRec");
}

QString PayrollRun::TabelaMovRecDescontos() const
{
    return m_kind == Kind::Report ? m_company.dialect().tempTableName(QStringLiteral("MovRec_Descontos"))
                                  : QStringLiteral("MovRec_Descontos");
}
