#pragma once

// Computing a demo company's payroll month by month on copies, as a report
// does: shared by the engine's demo test and its benchmark.

#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "payroll/engine/cmovrec.h"
#include "payroll/engine/payrollrun.h"
#include "payroll/support/tipoarred.h"
#include "session/shared/month_lock.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace testsupport {

// The session a computation on that server reads: its login, the company's
// decimals and the program lists.
inline void demoPayrollSession(const db::ServerSpec& spec, const QString& login, const QString& password,
                               const QString& companyCode)
{
    SessionValues& s = gSession();
    s = SessionValues();
    s.ServerName = spec.toString();
    s.SQLLogin = login;
    s.SQLPassword = password;
    s.UserLogin = QStringLiteral("admin");
    s.CodEmpresa = companyCode;
    s.BaseDadosEmpresa = QStringLiteral("Tovrana") + companyCode;
    s.NumDecRemune = 2;
    s.NumDecDescontos = 2;
    s.NumDecTaxas = 2;
    s.NumDecQuant = 2;
    s.NumDecLidos = true;
    s.ConfigProcessamentoLida = true;
    s.gblnMantemRemOrigem = true;
    InstallTipoArred();
    InitListasOpcoes();
    RegisterMonthLockProcedures();
}

// One month's results, one text line per employee computed.
struct DemoMonth {
    QStringList lines;
    int computed = 0;
    int notComputed = 0;
    QStringList errors;
};

// The employee's results as text: lines with their deductions, then the
// grouped deductions of both sides.
inline QString demoResult(const CMovRec& e)
{
    QString out;
    for (const auto& r : *e.clsRemuneracoes()) {
        out += r->Remuneracao() + QLatin1Char(' ') + r->Valor().toString();
        if (r->Descontos())
            for (const auto& d : *r->Descontos())
                out += QStringLiteral(" [%1 %2 %3]").arg(d->Codigo(), d->ValorEmpregado().toString(),
                                                         d->ValorEmpresa().toString());
        out += QStringLiteral("; ");
    }
    for (const auto& lado : {e.clsDescontosAgrupadosEmpregado(), e.clsDescontosAgrupadosEmpresa()}) {
        out += QStringLiteral("|");
        if (lado)
            for (const auto& g : *lado)
                out += QStringLiteral(" %1:%2:%3").arg(g->TrataDesconto()).arg(g->Incidencia().toString(),
                                                                              g->Valor().toString());
    }
    return out;
}

// Computes every employee of codes for month/year on the run's tables;
// each computed employee is shown to check, when given. With processamentos
// the employee is computed over that list and netted against the month's
// runs over it (the demo's lines are all processed ones).
inline DemoMonth computeDemoMonth(CMovRec& engine, const PayrollRun& run, const QStringList& codes, int year,
                                  int month,
                                  const std::function<void(const QString&, const CMovRec&)>& check = {},
                                  const QString& processamentos = QString())
{
    DemoMonth m;
    const QDate first(year, month, 1);
    const QString ini = first.toString(Qt::ISODate);
    const QString fim = first.addMonths(1).addDays(-1).toString(Qt::ISODate);
    for (const QString& code : codes) {
        Currency salMin;
        if (!processamentos.isEmpty())
            engine.SetProcessamentosIRS(processamentos, processamentos);
        const bool ok = engine.ProcessaEmpregadinho(code, 0, ini, fim, 0, QString(), {}, db::Filter(), QString(), false,
                                                    run.TabelaMovRec(), run.TabelaMovRecDescontos(), -1,
                                                    processamentos, true, false, QString(), false,
                                                    processamentos.isEmpty(), true, false, salMin);
        if (!engine.UltimoErro().isEmpty())
            m.errors << code + QStringLiteral(": ") + engine.UltimoErro();
        if (ok) {
            ++m.computed;
            m.lines << code + QStringLiteral(" ") + demoResult(engine);
            if (check)
                check(code, engine);
        } else {
            ++m.notComputed;
        }
    }
    return m;
}

}  // namespace testsupport
