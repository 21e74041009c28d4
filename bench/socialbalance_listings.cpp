// The employee listings of a private social balance report (pages 2 to 11)
// printed into the printer object, no preview, for the demo company of
// 2,000 employees whose report puts each employee behind about 20 cells.
// The report and its cell lists are written outside the timed loop. Held
// against the MovRec scan (bench/db_scan) and the engine scan floor
// (bench/db_read) of the same company, in the same run; target 10 for both.

#include "bench_company.h"

#include "common/rights/cuseracessos.h"
#include "common/session/session_values.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "printing/cprinter.h"
#include "printing/page_document.h"
#include "reportpages/listingframe.h"
#include "reportpages/printrenderer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr qint32 kNumeroMov = 900001;
constexpr int kKeysPerEmployee = 20;

// The report and the cells of every listed key, each employee behind about
// kKeysPerEmployee of them; its NumRegisto, 0 when it could not be written.
qint32 writeReport(db::Connection& c, const QList<ListingDef>& listings, QString* error)
{
    QList<QPair<int, QString>> keys;  // Pag, Chave
    for (const ListingDef& d : listings)
        for (const ListingItem& i : d.items)
            for (const ListingRow& r : i.rows) {
                keys << qMakePair(d.page - 1, r.men);
                if (!r.women.isEmpty())
                    keys << qMakePair(d.page - 1, r.women);
            }
    QStringList codes;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT Codigo FROM Empregados ORDER BY Codigo, NumRegisto"));
         rs.ok() && !rs.eof(); rs.moveNext())
        codes << rs.field(0).toString();
    QList<QStringList> lists(keys.size());
    for (int e = 0; e < codes.size(); ++e)
        for (int j = 0; j < kKeysPerEmployee; ++j)
            lists[(e * 7 + j * 37) % keys.size()] << codes.at(e);

    db::Transaction t(c);
    bool ok = t.active() && c.execute(QStringLiteral("DELETE FROM BalancoSocialEnquadra WHERE NumeroMov = ?"), {kNumeroMov})
              && c.execute(QStringLiteral("DELETE FROM BalancoSocial WHERE NumeroMov = ?"), {kNumeroMov});
    const qint64 numRegisto =
        ok ? c.insertReturningId(QStringLiteral("INSERT INTO BalancoSocial (NumeroMov, Ano) VALUES (?, '2025')"),
                                 {kNumeroMov})
           : 0;
    ok = ok && numRegisto > 0;
    db::Statement insert = c.prepare(
        QStringLiteral("INSERT INTO BalancoSocialEnquadra (NumeroMov, Pag, Chave, ListaEmpregados) VALUES (?, ?, ?, ?)"));
    for (qsizetype k = 0; ok && k < keys.size(); ++k)
        if (!lists.at(k).isEmpty())
            ok = insert.exec({kNumeroMov, keys.at(k).first, keys.at(k).second, lists.at(k).join(QLatin1Char(';'))});
    ok = ok && c.execute(QStringLiteral("DELETE FROM UserAcessos WHERE Login = 'bench'"))
         && c.execute(QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, TodosEstabelecimentos, "
                                     "TodosDepartamentos, TodasSeccoes, TodosEmpregados) VALUES ('bench', 1, 1, 1, 1, 1)"))
         && t.commit();
    if (!ok) {
        *error = c.lastError().text();
        return 0;
    }
    return qint32(numRegisto);
}

void listings(benchmark::State& state, const bench::Target& t)
{
    const QString database = demo::companyDatabase(QStringLiteral("0001"));
    db::Connection c;
    db::DbError e;
    if (!c.open(t.spec, database, t.login, QString(), {}, &e)) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    SessionValues& s = gSession();
    s.ServerName = t.spec.toString();
    s.SQLLogin = t.login;
    s.UserLogin = QStringLiteral("bench");
    s.CodEmpresa = QStringLiteral("0001");
    s.BaseDadosEmpresa = database;
    QString error;
    const QList<ListingDef> defs = PrintDefs::listings(QStringLiteral("private"), &error);
    const qint32 numRegisto = defs.isEmpty() ? 0 : writeReport(c, defs, &error);
    if (numRegisto == 0) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    cUserAcessos scope;
    scope.setLogin(QStringLiteral("bench"));
    SetUserAcessos(&scope);
    int pages = 0;
    for (auto _ : state) {
        printing::PageDocument doc;
        printing::cPrinter p;
        p.Init(&doc, QStringLiteral("Balanço Social"));
        ListingFrame frame(QStringLiteral("private"), p, c);
        frame.setCompanyName(QStringLiteral("Empresa de Demonstração"));
        frame.setYear(QStringLiteral("2025"));
        bool first = true;
        for (const ListingDef& d : defs) {
            if (!first)
                p.PNP();
            first = false;
            if (!frame.print(d, numRegisto, &e)) {
                SetUserAcessos(nullptr);
                state.SkipWithError(qPrintable(e.text()));
                return;
            }
        }
        pages = doc.pageCount();
    }
    SetUserAcessos(nullptr);
    state.counters["pages"] = pages;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegisterUserScopeProcedures();
    return bench::runAgainstScan(
        argc, argv, [](const bench::Target& t) { bench::registerTimed("Listings", t, listings)->Iterations(3); },
        [](const bench::RatioReporter& r, const std::vector<bench::Target>& targets) {
            bench::printScanRatios(r, targets, "Listings", "listings", "target 10 for both");
        });
}
