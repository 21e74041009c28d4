#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "controls/inteiro.h"
#include "printing/printing_fixture.h"
#include "reportpages/overlayframe.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "session/window_driver.h"
#include "socialbalance/private/balancosocialprint_handler.h"
#include "socialbalance/private/balancosocialprintrun.h"
#include "socialbalance/private/frmbalancosocial0_window.h"
#include "socialbalance/private/frmbalancosocialimprimir_dialog.h"
#include "support/key_typing.h"
#include "support/scratch_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>

namespace {

using sessiontest::exec;
using sessiontest::settle;
using sessiontest::whenModalShows;

frmBalancoSocialImprimir* dialog(QWidget* w)
{
    return qobject_cast<frmBalancoSocialImprimir*>(w);
}

QList<int> ticked(const frmBalancoSocialImprimir& d)
{
    QList<int> out;
    for (int i = 1; i <= frmBalancoSocialImprimir::kPages; ++i)
        if (d.chkPag(i)->isChecked())
            out << i;
    return out;
}

void tickOnly(frmBalancoSocialImprimir& d, const QList<int>& pages)
{
    for (int i = 1; i <= frmBalancoSocialImprimir::kPages; ++i)
        d.chkPag(i)->setChecked(pages.contains(i));
}

// Shows the dialog, acts on it, then closes it with the given button.
bool showAnd(std::function<void(frmBalancoSocialImprimir&)> act, const char* button = "cmdFechar")
{
    auto shown = whenModalShows(QStringLiteral("frmBalancoSocialImprimir"), [act, button](QWidget* w) {
        act(*dialog(w));
        sessiontest::click(w, button);
    });
    const bool result = frmBalancoSocialImprimir::ShowForm();
    EXPECT_TRUE(*shown);
    return result;
}

class PrintDialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        frmBalancoSocialImprimir::unload();
        settle();
    }
    testsupport::ScratchSettings settings;
};

TEST_F(PrintDialogTest, FirstUseDefaultsAndChoicesComeBack)
{
    EXPECT_FALSE(showAnd([](frmBalancoSocialImprimir& d) {
        EXPECT_EQ(ticked(d).size(), 11);
        EXPECT_FALSE(d.chkImpFuncionarios()->isChecked());
        EXPECT_TRUE(d.optResumo()->isChecked());
        EXPECT_FALSE(d.optOficial()->isChecked());
        EXPECT_EQ(d.eintDesvioX()->Valor(), 0);
        EXPECT_EQ(d.eintDesvioY()->Valor(), 0);
        tickOnly(d, {2, 7});
        d.chkImpFuncionarios()->setChecked(true);
        d.optOficial()->setChecked(true);
        d.eintDesvioX()->setValor(-3);
        d.eintDesvioY()->setValor(4);
    }));
    frmBalancoSocialImprimir::unload();
    settle();
    EXPECT_TRUE(showAnd(
        [](frmBalancoSocialImprimir& d) {
            EXPECT_EQ(ticked(d), (QList<int>{2, 7}));
            EXPECT_TRUE(d.chkImpFuncionarios()->isChecked());
            EXPECT_TRUE(d.optOficial()->isChecked());
            EXPECT_EQ(d.eintDesvioX()->Valor(), -3);
            EXPECT_EQ(d.eintDesvioY()->Valor(), 4);
        },
        "cmdImprimir"));
}

TEST_F(PrintDialogTest, HandEditedSettingsThatDoNotConvertTakeTheirDefaults)
{
    const QString s = QLatin1String(frmBalancoSocialImprimir::kSection);
    SaveSettingApp(QString(), s, QStringLiteral("eintDesvioX"), QStringLiteral("abc"));
    SaveSettingApp(QString(), s, QStringLiteral("chkPag4"), QStringLiteral("x"));
    SaveSettingApp(QString(), s, QStringLiteral("optResumo"), QStringLiteral("talvez"));
    showAnd([](frmBalancoSocialImprimir& d) {
        EXPECT_EQ(d.eintDesvioX()->Valor(), 0);
        EXPECT_TRUE(d.chkPag(4)->isChecked());
        EXPECT_TRUE(d.optResumo()->isChecked());
    });
}

TEST_F(PrintDialogTest, InvertingFlipsPagesOnlyAndTwiceRestores)
{
    showAnd([](frmBalancoSocialImprimir& d) {
        tickOnly(d, {1, 2, 5});
        d.chkImpFuncionarios()->setChecked(true);
        d.cmdInverteSel_Click();
        EXPECT_EQ(ticked(d), (QList<int>{3, 4, 6, 7, 8, 9, 10, 11}));
        EXPECT_TRUE(d.chkImpFuncionarios()->isChecked());
        d.cmdInverteSel_Click();
        EXPECT_EQ(ticked(d), (QList<int>{1, 2, 5}));
    });
}

TEST_F(PrintDialogTest, EscapeMovesBackExceptOnTheEmployeesBox)
{
    showAnd([](frmBalancoSocialImprimir& d) {
        d.chkPag(3)->setFocus();
        QApplication::processEvents();
        testsupport::key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), d.chkPag(2));
        d.chkImpFuncionarios()->setFocus();
        QApplication::processEvents();
        testsupport::key(Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.chkImpFuncionarios());
        d.chkPag(11)->setFocus();
        QApplication::processEvents();
        testsupport::key(Qt::Key_Return);
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f == d.eintDesvioX() || d.eintDesvioX()->isAncestorOf(f))
            << (f ? f->objectName().toStdString() + " " + f->metaObject()->className() : std::string("none"));
    });
}

// The "&Imprimir" of the record list window over a saved report.
class PrintRunTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        printtest::installPrintingDefaults(previews, printers);
        gSession().NomeEmpresa = QStringLiteral("Empresa Demo");
        OverlayFrame::setImageLoader([](const QString&) { return QByteArray(); });
        RegisterBalancoSocialPrint();
        exec(company, QStringLiteral("INSERT INTO BalancoSocial (NumeroMov, Ano, Q01Nome) VALUES (4, '2009', 'Alfa')"));
    }
    void TearDown() override
    {
        frmBalancoSocialImprimir::unload();
        delete window;
        settle();
        OverlayFrame::setImageLoader({});
        printtest::removePrintingDefaults();
        frmBalancoSocial0::setAction(QStringLiteral("cmdImprimir"), {});
        SessionDbTest::TearDown();
    }

    frmBalancoSocial0* open()
    {
        window = new frmBalancoSocial0;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        settle();
        return window;
    }
    // Presses "&Imprimir", ticks the pages and answers the dialog with button.
    std::shared_ptr<bool> imprimir(const QList<int>& pages, bool employees = false, const char* button = "cmdImprimir")
    {
        auto shown = whenModalShows(QStringLiteral("frmBalancoSocialImprimir"), [=](QWidget* w) {
            tickOnly(*dialog(w), pages);
            dialog(w)->chkImpFuncionarios()->setChecked(employees);
            sessiontest::click(w, button);
        });
        sessiontest::click(window, "cmdImprimir");
        settle();
        return shown;
    }
    const printing::PageDocument* shownDocument() const
    {
        for (const auto& p : previews)
            if (p->shows > 0)
                return &p->doc;
        return nullptr;
    }
    bool onPage(const printing::PageDocument& d, int page, const QString& text) const
    {
        return printtest::textItem(d, page, text) != nullptr;
    }

    QList<std::shared_ptr<printtest::FakePreview>> previews;
    printtest::Printers printers;
    QPointer<frmBalancoSocial0> window;
};

TEST_P(PrintRunTest, PageOneAloneIsOnePage)
{
    open();
    prompt.answer({1});
    EXPECT_TRUE(*imprimir({1}));
    const printing::PageDocument* d = shownDocument();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 1);
    EXPECT_TRUE(onPage(*d, 1, QStringLiteral("09")));
    EXPECT_EQ(prompt.busyDepth, 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Para Onde Pretende Imprimir?"));
    EXPECT_NE(BalancoSocialCurrentPrinter(), nullptr);
    EXPECT_EQ(frmBalancoSocialImprimir::instance(), nullptr);
}

TEST_P(PrintRunTest, PagesWithListsFollowInOrder)
{
    open();
    prompt.answer({1});
    imprimir({2, 5}, true);
    const printing::PageDocument* d = shownDocument();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 4);
    EXPECT_FALSE(onPage(*d, 1, QStringLiteral("Página 2")));
    EXPECT_TRUE(onPage(*d, 2, QStringLiteral("Página 2")));
    EXPECT_TRUE(onPage(*d, 4, QStringLiteral("Página 5")));
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_P(PrintRunTest, NothingChosenSaysSoAndStoresTheChoices)
{
    open();
    imprimir({});
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não seleccionou nada para Imprimir!")});
    EXPECT_EQ(shownDocument(), nullptr);
    EXPECT_EQ(GetSettingApp(QString(), QLatin1String(frmBalancoSocialImprimir::kSection), QStringLiteral("chkPag1")),
              QStringLiteral("0"));
}

TEST_P(PrintRunTest, NoDestinationOrNoPrinterKeepsTheDialogAsLeft)
{
    open();
    prompt.answer({0});
    imprimir({3});
    EXPECT_EQ(shownDocument(), nullptr);
    ASSERT_NE(frmBalancoSocialImprimir::instance(), nullptr);

    printers.any = false;
    prompt.answer({2});
    auto shown = whenModalShows(QStringLiteral("frmBalancoSocialImprimir"), [](QWidget* w) {
        EXPECT_EQ(ticked(*dialog(w)), QList<int>{3});
        sessiontest::click(w, "cmdImprimir");
    });
    sessiontest::click(window, "cmdImprimir");
    settle();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Erro de Impressora!")});
    EXPECT_NE(frmBalancoSocialImprimir::instance(), nullptr);
    EXPECT_EQ(shownDocument(), nullptr);
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_P(PrintRunTest, ARefusedButtonAndAnEmptyListRunNothing)
{
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Value) VALUES ('ana', '0001', ?, 0)"),
         {GetAppName() + QStringLiteral("frmBalancoSocial0cmdImprimir")});
    open();
    EXPECT_FALSE(*imprimir({1}));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Acesso Negado!")});

    exec(config, QStringLiteral("DELETE FROM acessos"));
    exec(company, QStringLiteral("DELETE FROM BalancoSocial"));
    window->cmdRefresh_Click();
    prompt.shown.clear();
    EXPECT_FALSE(*imprimir({1}));
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(shownDocument(), nullptr);
}

TEST_P(PrintRunTest, AReportThatCannotBeReadEndsTheRunWithItsError)
{
    printing::cPrinter printer;
    BalancoSocialPrintChoices choices;
    choices.pages[0] = true;
    BalancoSocialPrintRun::Report report;
    report.numRegisto = 1;
    company.close();
    prompt.answer({1});
    EXPECT_EQ(BalancoSocialPrintRun::run(config, company, choices, report, printer),
              BalancoSocialPrintRun::Outcome::Failed);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().contains(QLatin1Char('\r')));
    EXPECT_EQ(shownDocument(), nullptr);
    EXPECT_EQ(prompt.busyDepth, 0);
}

QUORVATH_INSTANTIATE_ENGINES(PrintRunTest);

}  // namespace
