// Printing listings of the demo company (2,000 employees, one year) through
// the printer object, measured in the same run as the MovRec scan they are
// held against:
//  - the employees with their year's totals from MovRec, a header in
//    PageBegin and the common footer in PageEnd, capture on, written as PDF;
//  - one line of five texts per MovRec row: layout and capture, then PDF;
//  - the table listing printer over every MovRec row, five columns, its
//    header and the common footer on every page, to a preview not shown.
// The ratios to the scan are printed at the end.

#include "bench_company.h"

#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "common/userprompt.h"
#include "printing/cimprimetabelas.h"
#include "printing/cprinter.h"
#include "printing/impmod.h"
#include "printing/page_render.h"
#include "printing/preview_host.h"
#include "printing/print_services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace printing;

namespace {

bool openCompany(db::Connection& c, const bench::Target& t, benchmark::State& state)
{
    db::DbError e;
    if (!c.open(t.spec, demo::companyDatabase(QStringLiteral("0001")), t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return false;
    }
    return true;
}

void connectHeaderAndFooter(cPrinter& p)
{
    p.PageBegin = [&p](qint32&) {
        p.PFont(QStringLiteral("Arial"), 12, true);
        p.L(QStringLiteral("Totais Anuais por Empregado"), 12, 0);
        p.PLine(14, 0, 14, p.MX(), 3);
        p.PFont(QStringLiteral("Arial"), 9);
    };
    p.PageEnd = [&p](qint32&) { ImpMod::PrintRodape(p, true, QString(), false); };
}

// The listing; false with the state told when the query fails.
bool layEmployeeTotals(db::Connection& c, cPrinter& p, PageDocument& doc, benchmark::State& state)
{
    connectHeaderAndFooter(p);
    p.Init(&doc, QStringLiteral("Totais Anuais por Empregado"));
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT e.Codigo, e.Nome, m.IDRemunDesconto, m.Quantidade, m.ValRemunDesconto FROM Empregados e "
        "LEFT JOIN MovRec m ON m.Empregado = e.Codigo ORDER BY e.Codigo, e.NumRegisto, m.NumRegisto"));
    if (!rs.ok()) {
        state.SkipWithError(qPrintable(rs.error().text()));
        return false;
    }
    constexpr int codeCol = 0, nameCol = 1, kindCol = 2, qtyCol = 3, valueCol = 4;
    double line = 20;
    QString employee;
    QString name;
    Currency earned;
    Currency deducted;
    auto flush = [&] {
        if (employee.isEmpty())
            return;
        if (line > p.MY() - 20) {
            p.PNP();
            line = 20;
        }
        p.L(employee, line, 0);
        p.L(name, line, 15, 90.0);
        p.r(earned.toString(2), line, 140);
        p.r(deducted.toString(2), line, 170);
        p.r((earned - deducted).toString(2), line, p.MX());
        line += 4.5;
    };
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(codeCol).toString();
        if (code != employee) {
            flush();
            employee = code;
            name = rs.field(nameCol).toString();
            earned = deducted = Currency();
        }
        if (rs.field(kindCol).isNull())
            continue;
        const Currency amount = currencyOrZero(rs.field(qtyCol)) * currencyOrZero(rs.field(valueCol));
        (rs.field(kindCol).toString() == QLatin1String("R") ? earned : deducted) += amount;
    }
    flush();
    p.Show();
    return true;
}

void employeeTotalsToPdf(benchmark::State& state, const bench::Target& t)
{
    db::Connection c;
    if (!openCompany(c, t, state))
        return;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        PageDocument doc;
        cPrinter p;
        if (!layEmployeeTotals(c, p, doc, state))
            return;
        if (!writePdf(doc, dir.filePath(QStringLiteral("totais.pdf")))) {
            state.SkipWithError("PDF not written");
            return;
        }
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}

// One line of five texts per MovRec row, with its page breaks.
bool layMovRecLines(db::Connection& c, cPrinter& p, PageDocument& doc, benchmark::State& state, qint64& rows)
{
    connectHeaderAndFooter(p);
    p.Init(&doc, QStringLiteral("Movimentos"));
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Empregado, Mes, RemunDesconto, Quantidade, ValRemunDesconto FROM MovRec "
        "ORDER BY Empregado, Ano, Mes, NumRegisto"));
    if (!rs.ok()) {
        state.SkipWithError(qPrintable(rs.error().text()));
        return false;
    }
    double line = 20;
    rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows) {
        if (line > p.MY() - 20) {
            p.PNP();
            line = 20;
        }
        p.L(rs.field(0).toString(), line, 0);
        p.L(rs.field(1).toString(), line, 15);
        p.L(rs.field(2).toString(), line, 25);
        p.r(currencyOrZero(rs.field(3)).toString(2), line, 140);
        p.r(currencyOrZero(rs.field(4)).toString(2), line, p.MX());
        line += 4.5;
    }
    p.Show();
    return true;
}

void movRecLinesLayout(benchmark::State& state, const bench::Target& t)
{
    db::Connection c;
    if (!openCompany(c, t, state))
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        PageDocument doc;
        cPrinter p;
        if (!layMovRecLines(c, p, doc, state, rows))
            return;
        benchmark::DoNotOptimize(doc.pageCount());
    }
    state.counters["rows"] = double(rows);
}

void movRecLinesPdf(benchmark::State& state, const bench::Target& t)
{
    db::Connection c;
    if (!openCompany(c, t, state))
        return;
    PageDocument doc;
    cPrinter p;
    qint64 rows = 0;
    if (!layMovRecLines(c, p, doc, state, rows))
        return;
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!writePdf(doc, dir.filePath(QStringLiteral("movimentos.pdf")))) {
            state.SkipWithError("PDF not written");
            return;
        }
    }
    state.counters["pages"] = doc.pageCount();
}

// The screen chosen, a preview that is never shown and progress that never
// cancels: what the listing costs without a user.
class Unattended final : public UserPrompt, public PrintProgressView, public PreviewHost {
public:
    void message(const QString&, const QString&, Icon) override {}
    int question(const QString&, const QStringList&, const QString&, int, Icon) override { return 1; }
    void setBusy(bool) override {}
    void progress(const QString&, int, int) override {}
    bool ActInfo(const QString&, const QString&) override { return true; }
    void setCaption(const QString&) override {}
    PageDocument& document() override { return doc; }
    void setFileNameExcel(const QString&) override {}
    void keepFolder(std::shared_ptr<QTemporaryDir>) override {}
    void maximise(int) override {}
    void show(bool) override { pages = doc.pageCount(); }
    void close() override {}
    void showPage(int, const QRectF&) override {}
    PageDocument doc;
    int pages = 0;
};

void movRecTableListing(benchmark::State& state, const bench::Target& t)
{
    db::Connection c;
    if (!openCompany(c, t, state))
        return;
    auto host = std::make_shared<Unattended>();
    UserPrompt::install(host.get());
    PrintProgressView::install(host.get());
    PreviewHost::installFactory([host] {
        host->doc = PageDocument();
        return host;
    });
    cImprimeTabelas listing;
    listing.setEmpresa(QStringLiteral("Empresa de Demonstração"));
    listing.setTitulo(QStringLiteral("Movimentos"));
    listing.AssignColumnDef({QStringLiteral("Empregado"), 15, 0, QStringLiteral("Mês"), 10, 0,
                             QStringLiteral("Código"), 20, 0, QStringLiteral("Quantidade"), 25, 1,
                             QStringLiteral("Valor"), 30, 1});
    listing.AssignColumnXPos({0, 18, 30, 140, 197});
    listing.AssignColumnsFormats({0, QVariant(), 0, QVariant(), 0, QVariant(), 1, 2, 1, 2});
    listing.AssignColumnsFields({QStringLiteral("Empregado"), QStringLiteral("Mes"), QStringLiteral("RemunDesconto"),
                                 QStringLiteral("Quantidade"), QStringLiteral("ValRemunDesconto")});
    listing.setNumColunasHoriz(5);
    listing.setSQLStatement(QStringLiteral("SELECT Empregado, Mes, RemunDesconto, Quantidade, ValRemunDesconto "
                                           "FROM MovRec ORDER BY Empregado, Ano, Mes, NumRegisto"));
    for (auto _ : state)
        listing.ImprimeTabela(c);
    state.counters["pages"] = host->pages;
    PreviewHost::installFactory({});
    PrintProgressView::install(nullptr);
    UserPrompt::install(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gSession().SepDecimal = QStringLiteral(",");
    gSession().SepMilhares = QStringLiteral(".");
    gSession().NomeInstalacao = QStringLiteral("Demonstração");

    return bench::runAgainstScan(
        argc, argv,
        [](const bench::Target& t) {
            bench::registerTimed("EmployeeTotalsPdf", t, employeeTotalsToPdf);
            bench::registerTimed("MovRecLinesLayout", t, movRecLinesLayout)->Iterations(1);
            bench::registerTimed("MovRecLinesPdf", t, movRecLinesPdf)->Iterations(1);
            bench::registerTimed("MovRecTableListing", t, movRecTableListing)->Iterations(1);
        },
        [](const bench::RatioReporter& reporter, const std::vector<bench::Target>& targets) {
            for (const bench::Target& t : targets) {
                const std::string e = t.label.toStdString();
                const auto scan = reporter.times.find("MovRecScan/" + e + "/real_time");
                if (scan == reporter.times.end() || scan->second <= 0)
                    continue;
                for (const char* name : {"EmployeeTotalsPdf", "MovRecLinesLayout", "MovRecLinesPdf", "MovRecTableListing"})
                    for (const auto& [k, v] : reporter.times)
                        if (k.rfind(std::string(name) + "/" + e, 0) == 0)
                            std::printf("%s: %.1f x the MovRec scan\n", k.c_str(), v / scan->second);
            }
        });
}
