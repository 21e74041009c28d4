#include "controls/valor.h"
#include "reportpages/pagewindow.h"
#include "session/window_driver.h"
#include "socialbalance/cbs_fixture.h"
#include "socialbalance/private/cbscalcadapter.h"

#include <QPointer>

using namespace cbstest;

namespace {

// A page whose cells take the men's, women's and both sides of one item.
struct CalcPage {
    FamilyProfile profile;
    PageDef page;
};

CalcPage calcPage(qint16 column = 1)
{
    CalcPage p;
    QString error;
    std::optional<FamilyProfile> profile = PageDefs::profile(QStringLiteral("private"), &error);
    EXPECT_TRUE(profile.has_value()) << error.toStdString();
    p.profile = *profile;
    p.page.id = QStringLiteral("frmCalculo");
    p.page.family = QStringLiteral("private");
    p.page.label = QStringLiteral("1/2");
    p.page.pag = 7;
    p.page.tabs << TabDef{QStringLiteral("Pág. &1")};
    const char* sides[] = {"H", "M", "T"};
    for (const char* side : sides) {
        CellDef c;
        c.key = QStringLiteral("evalQ11") + QLatin1String(side);
        c.calc = CellCalc{QStringLiteral("1.1"), column, QLatin1String(side)};
        p.page.cells << c;
    }
    CellDef typed;
    typed.key = QStringLiteral("evalQ11Typed");
    p.page.cells << typed;
    return p;
}

class CalcAdapterTest : public CbsTest {
protected:
    void count()
    {
        employee(QStringLiteral("0001"), QStringLiteral("M"));
        employee(QStringLiteral("0002"), QStringLiteral("F"));
        employee(QStringLiteral("0003"), QStringLiteral("M"));
    }
    CBSCalcAdapter::Run pass(bool fails)
    {
        return [this, fails](CBS& c, db::Connection& empresa, db::Connection& cfg, const QString& ano, qint16 pagina) {
            c.SetPasso(pagina, [this, fails](CBS& run, const QString&) {
                for (const char* code : {"0001", "0002", "0003"}) {
                    db::Recordset r = row(QLatin1String(code));
                    run.ContaCampo(QStringLiteral("N1"), r.field(QStringLiteral("Sexo")).value(), QStringLiteral("1.1"), &r);
                }
                if (fails)
                    run.registaErro(QStringLiteral("Contagem"), QStringLiteral("tabela em falta"));
            });
            c.Processa(empresa, cfg, ano, pagina);
        };
    }
};

TEST_P(CalcAdapterTest, CellsTakeTheirItemsSideAndItsEmployees)
{
    count();
    const CalcPage p = calcPage();
    PageModel m(p.page, p.profile);
    m.setValor(QStringLiteral("evalQ11Typed"), Currency(5));
    CBSCalcAdapter adapter(pass(false));
    QString error;
    ASSERT_TRUE(adapter.fill(m, QStringLiteral("2010"), &error)) << error.toStdString();
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11H")), Currency(2));
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11M")), Currency(1));
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11T")), Currency(3));
    EXPECT_EQ(m.lista(QStringLiteral("evalQ11H")), QStringLiteral("0001;0003;"));
    EXPECT_EQ(m.lista(QStringLiteral("evalQ11T")), QStringLiteral("0001;0003;0002;"));
    // A cell the computation does not fill keeps what the user typed.
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11Typed")), Currency(5));
}

TEST_P(CalcAdapterTest, AFailedRunOrAColumnTheItemLacksFillsNothing)
{
    count();
    struct Case {
        const char* what;
        CalcPage page;
        bool fails;
        const char* error;
    };
    const QList<Case> cases = {
        {"failed run", calcPage(), true, "tabela em falta"},
        {"column outside the item", calcPage(40), false, "Valor inválido na célula evalQ11H"},
    };
    for (const Case& c : cases) {
        PageModel m(c.page.page, c.page.profile);
        m.setValor(QStringLiteral("evalQ11M"), Currency(9));
        CBSCalcAdapter adapter(pass(c.fails));
        QString error;
        EXPECT_FALSE(adapter.fill(m, QStringLiteral("2010"), &error)) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(m.valor(QStringLiteral("evalQ11M")), Currency(9)) << c.what;
        EXPECT_EQ(m.valor(QStringLiteral("evalQ11H")), Currency()) << c.what;
    }
}

TEST_P(CalcAdapterTest, CalcularShowsTheFirstErrorAndKeepsTheCells)
{
    count();
    const CalcPage p = calcPage();
    for (bool fails : {true, false}) {
        prompt.shown.clear();
        QPointer<PageWindow> w = new PageWindow(p.page, p.profile);
        w->setCalc(std::make_unique<CBSCalcAdapter>(pass(fails)));
        ASSERT_TRUE(w->ShowIns(nullptr, nullptr, QStringLiteral("N"), 0, 0));
        w->cmdCalcular_Click();
        auto* h = qobject_cast<Valor*>(w->field(QStringLiteral("evalQ11H")));
        if (fails) {
            EXPECT_EQ(prompt.messages().size(), 1);
            EXPECT_TRUE(prompt.messages().value(0).contains(QLatin1String("tabela em falta")));
            EXPECT_EQ(h->valor(), Currency());
            EXPECT_TRUE(h->Tag2().isEmpty());
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
            EXPECT_EQ(h->valor(), Currency(2));
            EXPECT_EQ(h->Tag2(), QStringLiteral("0001;0003;"));
        }
        w->close();
        sessiontest::settle();
    }
}

QUORVATH_INSTANTIATE_ENGINES(CalcAdapterTest);

}  // namespace
