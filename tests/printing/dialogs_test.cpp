#include "printing_fixture.h"

#include "printing/wvsfind_dialog.h"
#include "printing/wvsprocessando_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace printing;
using printtest::mm;

namespace {

class Dialogs : public printtest::PrintTest {
protected:
    void TearDown() override
    {
        if (WVSProcessando::exists())
            WVSProcessando::instance().unload();
        WVSFind::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrintTest::TearDown();
    }
};

TEST_F(Dialogs, CancelInTheProgressWindowStopsTheNextWait)
{
    started(nullptr, QStringLiteral("Mapa de Férias"));
    printer.PNP();
    EXPECT_TRUE(printer.Wait());
    ASSERT_TRUE(WVSProcessando::exists());
    WVSProcessando& w = WVSProcessando::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Imprimindo..."));
    EXPECT_EQ(w.lblInfo()->text(), QStringLiteral("Imprimindo Página 2"));
    EXPECT_EQ(w.lblTitulo()->text(), QStringLiteral("Mapa de Férias"));
    w.cmdCancelar()->click();
    EXPECT_FALSE(printer.Wait());
    EXPECT_FALSE(WVSProcessando::exists());
    // A later job starts afresh.
    EXPECT_TRUE(printer.Wait());
}

TEST_F(Dialogs, EndOfTheDocumentClosesTheProgressWindow)
{
    started();
    EXPECT_TRUE(printer.Wait());
    ASSERT_TRUE(WVSProcessando::exists());
    printer.Show();
    EXPECT_FALSE(WVSProcessando::exists());
}

TEST_F(Dialogs, FindMovesDownThePageAndMarksHits)
{
    started();
    printer.PFont(QStringLiteral("Arial"), 10);
    for (int i = 0; i < 3; ++i)
        printer.L(QStringLiteral("Total do mês %1").arg(i), 30 + 10 * i, 10);
    printer.PNP();
    printer.L(QStringLiteral("total geral"), 40, 10);
    printer.Show();
    PageDocument& d = preview().doc;

    WVSFind& f = WVSFind::instance();
    f.prepare(d, 1, qint16(d.pageCount()), &preview());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Procurar"));
    f.txtTexto()->setText(QStringLiteral("Total"));
    f.chkDifMn()->setChecked(true);
    QList<double> tops;
    for (int i = 0; i < 3; ++i) {
        f.cmdProcurar()->click();
        EXPECT_EQ(preview().shownPage, 1);
        tops << mm(preview().shownArea.top());
    }
    EXPECT_LT(tops.at(0), tops.at(1));
    EXPECT_LT(tops.at(1), tops.at(2));
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Case matters: "total geral" is no hit; the range ends.
    f.cmdProcurar()->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Fim de Pesquisa!")});
    EXPECT_EQ(f.searchPosition(), 0);
    EXPECT_EQ(f.txtPagIni()->text(), QStringLiteral("1"));

    // Without case, a hit on page 2 moves the start page there, framed red.
    f.chkDifMn()->setChecked(false);
    f.chkMarca()->setChecked(true);
    f.txtTexto()->setText(QStringLiteral("geral"));
    f.cmdProcurar()->click();
    EXPECT_EQ(preview().shownPage, 2);
    EXPECT_EQ(f.txtPagIni()->text(), QStringLiteral("2"));
    EXPECT_EQ(d.previewPage, 2);
    const PageItem& frame = d.page(2).items.last();
    EXPECT_EQ(frame.kind, PageItem::Kind::Rect);
    EXPECT_EQ(frame.penColor, 255);
    EXPECT_EQ(frame.brushStyle, 1);

    f.txtTexto()->setText(QStringLiteral("inexistente"));
    f.cmdProcurar()->click();
    EXPECT_EQ(prompt.messages().size(), 2);
}

TEST_F(Dialogs, PageBoxesTakeOnlyNumbers)
{
    PageDocument d;
    WVSFind& f = WVSFind::instance();
    f.prepare(d, 1, 1);
    f.txtPagIni()->setText(QStringLiteral("abc"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.txtPagIni(), &out);
    EXPECT_EQ(f.txtPagIni()->text(), QStringLiteral("1"));
    f.txtPagFim()->setText(QStringLiteral("7"));
    QApplication::sendEvent(f.txtPagFim(), &out);
    EXPECT_EQ(f.txtPagFim()->text(), QStringLiteral("7"));
}

}  // namespace
