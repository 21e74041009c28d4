#include "common/numbers/currency_db.h"
#include "reportpages/page_fixture.h"
#include "reportpages/sharedrowstorage.h"

#include <QThread>
#include <thread>

namespace {

using pagetest::exec;

class SharedRowStorageTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        family = pagetest::testFamily();
        ASSERT_TRUE(pagetest::createTables(company, family.profile, {family.page}));
    }

    PageModel filled()
    {
        PageModel m(family.page, family.profile);
        m.setTexto(QStringLiteral("txtAno"), QStringLiteral("2010"));
        m.setTexto(QStringLiteral("txtNome"), QStringLiteral("Alfa, Lda"));
        m.setValor(QStringLiteral("evalQ11HomQuaSup"), Currency(3));
        m.setValor(QStringLiteral("evalQ11MulQuaSup"), Currency(4));
        m.setValor(QStringLiteral("evalQ2Custo"), Currency::parse(u"1234.56"));
        m.setValor(QStringLiteral("evalQ2Desconto"), Currency::parse(u"-0.01"));
        m.setLista(QStringLiteral("evalQ11HomQuaSup"), QStringLiteral(" 0002;0007; "));
        m.setLista(QStringLiteral("evalQ11MulQuaSup"), QStringLiteral("   "));
        m.setLista(QStringLiteral("evalQ2Custo"), QStringLiteral("0003;"));
        m.runTotals();
        return m;
    }

    struct Saved {
        bool ok = false;
        qint32 numRegisto = 0;
        qint32 numeroMov = 0;
        bool found = false;
        db::DbError error;
    };
    Saved save(const PageModel& m, const QString& mode, qint32 numRegisto = 0, db::Connection* c = nullptr)
    {
        Saved s;
        s.numRegisto = numRegisto;
        s.ok = storage.save(c ? *c : company, m, mode, &s.numRegisto, &s.numeroMov, &s.found, &s.error);
        return s;
    }

    QStringList lists(qint32 numero)
    {
        QStringList out;
        db::Recordset rs = company.query(QStringLiteral("SELECT Pag, Chave, ListaEmpregados FROM PaginaTesteEnquadra "
                                                        "WHERE NumeroMov = ? ORDER BY Pag, Chave"),
                                         {numero});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString() + QLatin1Char('|')
                       + rs.field(2).toString();
        return out;
    }

    pagetest::TestFamily family;
    SharedRowStorage storage;
};

TEST_P(SharedRowStorageTest, NewReportsAreNumberedFromZeroAndKeepTheirListsUnderTheirNumber)
{
    const Saved first = save(filled(), QStringLiteral("N"));
    ASSERT_TRUE(first.ok) << first.error.text().toStdString();
    const Saved second = save(filled(), QStringLiteral("N"));
    ASSERT_TRUE(second.ok) << second.error.text().toStdString();
    EXPECT_EQ(first.numeroMov, 0);
    EXPECT_EQ(second.numeroMov, 1);
    EXPECT_NE(first.numRegisto, second.numRegisto);
    // Blank lists get no row; others are kept as the cell holds them.
    const QStringList expected{QStringLiteral("3|evalQ11HomQuaSup| 0002;0007; "), QStringLiteral("3|evalQ2Custo|0003;")};
    EXPECT_EQ(lists(0), expected);
    EXPECT_EQ(lists(1), expected);
    EXPECT_EQ(SharedRowStorage::NextNumber(company, QStringLiteral("PaginaTeste"), QStringLiteral("NumeroMov"), nullptr), 2);
}

TEST_P(SharedRowStorageTest, ASavedReportReopensWithEveryValueAndList)
{
    const PageModel original = filled();
    const Saved s = save(original, QStringLiteral("N"));
    ASSERT_TRUE(s.ok) << s.error.text().toStdString();
    PageModel back(family.page, family.profile);
    back.setValor(QStringLiteral("evalQ2Desconto"), Currency(77));
    qint32 numero = -1;
    bool found = false;
    db::DbError e;
    ASSERT_TRUE(storage.load(company, back, s.numRegisto, &numero, &found, &e)) << e.text().toStdString();
    ASSERT_TRUE(found);
    EXPECT_EQ(numero, s.numeroMov);
    EXPECT_EQ(back.ano(), QStringLiteral("2010"));
    for (const CellDef& c : family.page.cells) {
        // Totals that are not stored come back by the rules.
        if (c.total && c.column.isEmpty())
            continue;
        EXPECT_EQ(back.valor(c.key), original.valor(c.key)) << c.key.toStdString();
        EXPECT_EQ(back.texto(c.key), original.texto(c.key)) << c.key.toStdString();
        EXPECT_EQ(back.lista(c.key), original.lista(c.key).trimmed().isEmpty() ? QString() : original.lista(c.key))
            << c.key.toStdString();
    }
}

TEST_P(SharedRowStorageTest, AlteringRewritesTheRowAndReplacesItsListsUnderTheStoredNumber)
{
    const Saved s = save(filled(), QStringLiteral("N"));
    ASSERT_TRUE(s.ok);
    exec(company, QStringLiteral("UPDATE PaginaTeste SET NumeroMov = 5 WHERE NumRegisto = ?"), {s.numRegisto});
    exec(company, QStringLiteral("UPDATE PaginaTesteEnquadra SET NumeroMov = 5"));
    PageModel m = filled();
    m.setTexto(QStringLiteral("txtNome"), QStringLiteral("Beta"));
    m.setLista(QStringLiteral("evalQ2Custo"), QString());
    m.setLista(QStringLiteral("evalQ2Desconto"), QStringLiteral("0009;"));
    // The number the caller holds is not the report's: the row's is used.
    const Saved a = save(m, QStringLiteral("A"), s.numRegisto);
    ASSERT_TRUE(a.ok) << a.error.text().toStdString();
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.numeroMov, 5);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT Nome FROM PaginaTeste WHERE NumRegisto = ?"), {s.numRegisto}).toString(),
              QStringLiteral("Beta"));
    EXPECT_EQ(lists(5), (QStringList{QStringLiteral("3|evalQ11HomQuaSup| 0002;0007; "),
                                     QStringLiteral("3|evalQ2Desconto|0009;")}));
    exec(company, QStringLiteral("DELETE FROM PaginaTeste"));
    const Saved gone = save(m, QStringLiteral("A"), s.numRegisto);
    EXPECT_TRUE(gone.ok);
    EXPECT_FALSE(gone.found);
    EXPECT_EQ(lists(5).size(), 2);
}

TEST_P(SharedRowStorageTest, AFailedSaveLeavesNothingBehind)
{
    // Lists of another page under the next number stay; the failing insert of
    // a list rolls the row back.
    exec(company, QStringLiteral("DROP TABLE PaginaTesteEnquadra"));
    const Saved s = save(filled(), QStringLiteral("N"));
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.isError());
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM PaginaTeste")).toInt(), 0);
}

TEST_P(SharedRowStorageTest, SavesThatRaceGetDifferentNumbers)
{
    constexpr int kSavers = 4;
    std::vector<std::thread> threads;
    std::vector<Saved> results(kSavers);
    const PageModel m = filled();
    const db::ServerSpec spec = server().spec();
    const QString login = server().login();
    const QString password = server().password();
    for (int i = 0; i < kSavers; ++i) {
        threads.emplace_back([&, i] {
            db::Connection c;
            db::DbError e;
            if (!c.open(spec, QStringLiteral("Tovrana0001"), login, password, {}, &e)) {
                results[i].error = e;
                return;
            }
            c.setLockTimeout(20000);
            SharedRowStorage own;
            Saved& s = results[i];
            s.ok = own.save(c, m, QStringLiteral("N"), &s.numRegisto, &s.numeroMov, &s.found, &s.error);
            c.close();
        });
    }
    for (std::thread& t : threads)
        t.join();
    QList<qint32> numbers;
    for (const Saved& s : results) {
        ASSERT_TRUE(s.ok) << s.error.text().toStdString();
        numbers << s.numeroMov;
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<qint32>{0, 1, 2, 3}));
    for (qint32 n : numbers)
        EXPECT_EQ(lists(n).size(), 2) << n;
}

TEST_P(SharedRowStorageTest, TheWidestPageStoresItsLargestValues)
{
    // As wide as the widest questionnaire page: hundreds of amounts at the
    // most digits a cell takes, each with a list.
    PageDef wide = family.page;
    wide.cells.clear();
    wide.totals.clear();
    for (int i = 0; i < 700; ++i) {
        CellDef c;
        c.key = QStringLiteral("evalW%1").arg(i);
        c.column = QStringLiteral("W%1").arg(i);
        wide.cells << c;
    }
    CellDef t;
    t.key = QStringLiteral("txtNome");
    t.kind = CellDef::Kind::Text;
    t.column = QStringLiteral("Nome");
    wide.cells << t;
    exec(company, QStringLiteral("DROP TABLE PaginaTeste"));
    exec(company, QStringLiteral("DROP TABLE PaginaTesteEnquadra"));
    ASSERT_TRUE(pagetest::createTables(company, family.profile, {wide}));
    const QString everyone = QStringLiteral("000001;").repeated(500);
    // Whole counts up to the amount's whole part; amounts of two decimals to
    // fifteen digits, what a double keeps exactly.
    const Currency largest = Currency::parse(u"922337203685477");
    const Currency largestAmount = Currency::parse(u"-9999999999999.99");
    PageModel m(wide, family.profile);
    for (int i = 0; i < wide.cells.size(); ++i) {
        if (i % 2)
            wide.cells[i].decimals = 2;
        m.setValor(wide.cells[i].key, i % 2 ? largestAmount : largest);
        m.setLista(wide.cells[i].key, everyone);
    }
    m.setTexto(QStringLiteral("txtNome"), QString(200, QLatin1Char('N')));
    const Saved s = save(m, QStringLiteral("N"));
    ASSERT_TRUE(s.ok) << s.error.text().toStdString();
    PageModel back(wide, family.profile);
    qint32 numero = 0;
    bool found = false;
    ASSERT_TRUE(storage.load(company, back, s.numRegisto, &numero, &found, nullptr));
    ASSERT_TRUE(found);
    for (int i = 0; i < wide.cells.size(); ++i) {
        const CellDef& c = wide.cells[i];
        if (!c.isValue())
            continue;
        ASSERT_EQ(back.valor(c.key), i % 2 ? largestAmount : largest) << c.key.toStdString();
        ASSERT_EQ(back.lista(c.key), everyone) << c.key.toStdString();
    }
    EXPECT_EQ(back.texto(QStringLiteral("txtNome")), QString(200, QLatin1Char('N')));
}

TEST_P(SharedRowStorageTest, TheWidestPageOfEachFamilyStoresItsLargestValuesInTheSchemasTables)
{
    for (const QString& family : {QStringLiteral("private")}) {
        QString error;
        const std::optional<FamilyProfile> profile = PageDefs::profile(family, &error);
        ASSERT_TRUE(profile.has_value()) << error.toStdString();
        const QList<PageDef> pages = PageDefs::pagesOf(family, &error);
        ASSERT_FALSE(pages.isEmpty()) << error.toStdString();
        auto stored = [](const PageDef& p) {
            return std::count_if(p.cells.begin(), p.cells.end(), [](const CellDef& c) { return !c.column.isEmpty(); });
        };
        const PageDef widest = *std::max_element(pages.begin(), pages.end(),
                                                 [&](const PageDef& a, const PageDef& b) { return stored(a) < stored(b); });
        PageModel m(widest, *profile);
        for (const CellDef& c : widest.cells) {
            m.setValor(c.key, m.decimals(c) > 0 ? Currency::parse(u"-9999999999999.99") : Currency::parse(u"922337203685477"));
            m.setTexto(c.key, QString(100, QLatin1Char('X')));
            m.setLista(c.key, QStringLiteral("000001;").repeated(500));
        }
        const Saved s = save(m, QStringLiteral("N"));
        ASSERT_TRUE(s.ok) << family.toStdString() << ": " << s.error.text().toStdString();
        PageModel back(widest, *profile);
        qint32 numero = 0;
        bool found = false;
        ASSERT_TRUE(storage.load(company, back, s.numRegisto, &numero, &found, nullptr));
        ASSERT_TRUE(found);
        for (const CellDef& c : widest.cells) {
            if (c.column.isEmpty())
                continue;
            if (c.isValue()) {
                EXPECT_EQ(back.valor(c.key), m.valor(c.key)) << c.key.toStdString();
                EXPECT_EQ(back.lista(c.key), m.lista(c.key)) << c.key.toStdString();
            } else {
                EXPECT_EQ(back.texto(c.key), m.texto(c.key)) << c.key.toStdString();
            }
        }
    }
}

QUORVATH_INSTANTIATE_ENGINES(SharedRowStorageTest);

}  // namespace
