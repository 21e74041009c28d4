// The employee record of every employee of the demo company (2,000
// employees, one year) as the staff roster loads it: SetEmpregado(code, "VE",
// "") then LoadDescontosDiscriminados(""), on one record and the run's two
// connections. Measured in the same run as the MovRec scan (bench/db_scan)
// and the engine's own scan of it (bench/db_read's floor); the ratios are
// printed at the end. Target: at most 25 times each, on each engine.

#include "bench_company.h"
#include "scan_floor.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "demo/demo_company.h"
#include "payroll/employee/cempregado.h"
#include "payroll/results/ccremuneracoes.h"
#include "payroll/support/tipoarred.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Messages go nowhere: nothing waits for a user.
class Silent final : public UserPrompt {
public:
    void message(const QString& text, const QString&, Icon) override { ++shown, last = text; }
    int question(const QString&, const QStringList&, const QString&, int, Icon) override { return 1; }
    void setBusy(bool) override {}
    void progress(const QString&, int, int) override {}
    int shown = 0;
    QString last;
};

bool open(db::Connection& c, const bench::Target& t, const QString& database, benchmark::State& state)
{
    db::DbError e;
    if (!c.open(t.spec, database, t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return false;
    }
    return true;
}

void employeeRecords(benchmark::State& state, const bench::Target& t)
{
    db::Connection company, config;
    if (!open(company, t, demo::companyDatabase(QStringLiteral("0001")), state)
        || !open(config, t, QLatin1String(db::kConfigDatabase), state))
        return;
    QStringList codes;
    db::Recordset rs = company.query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo, NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    if (!rs.ok()) {
        state.SkipWithError(qPrintable(rs.error().text()));
        return;
    }
    // The record's own reads open the session's databases.
    SessionValues& session = gSession();
    session.ServerName = t.spec.toString();
    session.SQLLogin = t.login;
    session.CodEmpresa = QStringLiteral("0001");
    session.BaseDadosEmpresa = demo::companyDatabase(QStringLiteral("0001"));
    Silent prompt;
    UserPrompt::install(&prompt);
    CEmpregado record(std::make_shared<WorkTables>());
    record.SetConnections(company, config);
    qint64 lines = 0;
    int failed = 0;
    quint64 statements = 0;
    Currency total;
    for (auto _ : state) {
        lines = 0;
        failed = 0;
        const quint64 before = company.statementCount() + config.statementCount();
        for (const QString& code : codes) {
            record.SetEmpregado(code, QStringLiteral("VE"), QString());
            record.LoadDescontosDiscriminados(QString());
            if (!record.PassosFalhados().isEmpty())
                ++failed;
            if (const auto& r = record.clsRemuneracoes()) {
                lines += r->Count();
                for (qint32 i = 1; i <= r->Count(); ++i)
                    total += r->Item(i)->Valor();
            }
        }
        statements = company.statementCount() + config.statementCount() - before;
    }
    UserPrompt::install(nullptr);
    benchmark::DoNotOptimize(total);
    state.counters["employees"] = double(codes.size());
    state.counters["lines"] = double(lines);
    state.counters["failed"] = failed;
    // Round trips on the run's two connections, per employee.
    state.counters["statements/employee"] = codes.isEmpty() ? 0.0 : double(statements) / double(codes.size());
    if (failed)
        state.SkipWithError(qPrintable(QStringLiteral("%1 employees failed to load: %2")
                                           .arg(failed)
                                           .arg(record.PassosFalhados().isEmpty()
                                                    ? prompt.last
                                                    : record.PassosFalhados().first().Erro)));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The demo company's last month, its settings as the main window loads them.
    SessionValues& s = gSession();
    s.AnoTrabalho = QStringLiteral("2025");
    s.MesTrabalho = QStringLiteral("12");
    s.NumDecRemune = 2;
    s.NumDecQuant = 2;
    s.TipoArredQuant = 1;
    s.NumDecDescontos = 2;
    s.NumDecTotRecibo = 2;
    s.TipoArredTotRecibo = 1;
    s.NumDecLidos = true;
    s.ConfigProcessamentoLida = true;
    InstallTipoArred();

    return bench::runAgainstScan(
        argc, argv,
        [](const bench::Target& t) { bench::registerTimed("EmployeeRecords", t, employeeRecords)->Iterations(1); },
        [](const bench::RatioReporter& r, const std::vector<bench::Target>& targets) {
            bench::printScanRatios(r, targets, "EmployeeRecords", "employee records", "target 25");
        });
}
