// Loading every payroll movement of the demo company (2,000 employees, one
// year) into a list-view manager with six typed columns, and one header-click
// sort of that list, beside the plain scan of the same rows in the same run:
// the load should take at most 12 times the scan, the sort at most 6 times.

#include "bench_company.h"

#include "common/session/session_values.h"
#include "search/clistviewmanager.h"
#include "demo/demo_company.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const QString kMovements = QStringLiteral(
    "SELECT NumRegisto, Empregado, DescricaoRemunDesconto, Quantidade, ValRemunDesconto, DataMov, IDRemunDesconto "
    "FROM MovRec ORDER BY Empregado, Ano, Mes, NumRegisto");

void defineColumns(CListViewManager& m)
{
    m.AppendColumns(QStringLiteral("Empregado"), 1000, 0, 0, 0, QString(), QStringLiteral("Empregado"));
    m.AppendColumns(QStringLiteral("Descrição"), 3000, 0, 0, 0, QString(), QStringLiteral("DescricaoRemunDesconto"));
    m.AppendColumns(QStringLiteral("Quantidade"), 1200, 1, CListViewManager::kAmountColumn, 2, QString(),
                    QStringLiteral("Quantidade"));
    m.AppendColumns(QStringLiteral("Valor"), 1200, 1, CListViewManager::kAmountColumn, 2, QString(),
                    QStringLiteral("ValRemunDesconto"));
    m.AppendColumns(QStringLiteral("Data"), 1200, 0, CListViewManager::kDateColumn, 0, QString(),
                    QStringLiteral("DataMov"));
    m.AppendColumns(QStringLiteral("Tipo"), 1200, 0, CListViewManager::kCodedColumn, 0,
                    QStringLiteral("R:Remuneração;D:Desconto;"), QStringLiteral("IDRemunDesconto"));
}

bool openCompany(benchmark::State& state, const bench::Target& t, db::Connection& c)
{
    db::DbError e;
    if (!c.open(t.spec, demo::companyDatabase(QStringLiteral("0001")), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return false;
    }
    return true;
}

// The manager over a list with the six columns, on the company.
struct LoadedList {
    db::Connection c;
    QTreeWidget list;
    CListViewManager m;
    bool open(benchmark::State& state, const bench::Target& t)
    {
        if (!openCompany(state, t, c))
            return false;
        m.setListView(&list);
        defineColumns(m);
        return true;
    }
};

void loadList(benchmark::State& state, const bench::Target& t)
{
    LoadedList l;
    if (!l.open(state, t))
        return;
    for (auto _ : state) {
        if (!l.m.Load(l.c, kMovements)) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.counters["rows"] = l.list.topLevelItemCount();
}

void sortList(benchmark::State& state, const bench::Target& t)
{
    LoadedList l;
    if (!l.open(state, t))
        return;
    if (!l.m.Load(l.c, kMovements)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state)
        l.m.lvwColumnClick(3, true);
    state.counters["rows"] = l.list.topLevelItemCount();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SessionValues& s = gSession();
    s.SepDecimal = QStringLiteral(",");
    s.SepMilhares = QStringLiteral(".");
    s.GrupoDigitos = QStringLiteral("3");
    s.FormatoData = QStringLiteral("dd-MM-yyyy");
    s.SepData = QStringLiteral("-");

    const bench::DemoCompanies companies;
    if (!companies.ok())
        return 1;
    for (const bench::Target& t : companies.targets()) {
        const std::string label = t.label.toStdString();
        benchmark::RegisterBenchmark(("MovRecScan/" + label).c_str(), bench::scanMovRec, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ListViewLoad/" + label).c_str(), loadList, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ListViewSort/" + label).c_str(), sortList, t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
