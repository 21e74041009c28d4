#include "common/processing_progress.h"
#include "common/dialogs/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

const QString kDesignText = QStringLiteral("Processando Dados.  Aguarde Por Favor!");

void closeIfOpen()
{
    if (frmProcessando::exists())
        frmProcessando::instance().UnloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override { closeIfOpen(); }
    void TearDown() override { closeIfOpen(); }
};

TEST_F(ProgressWindow, AnEmptyTextKeepsTheCurrentOne)
{
    frmProcessando& w = frmProcessando::instance();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvath 2000"));
    w.SetValor(0, QString());
    EXPECT_EQ(w.lblInfo()->text(), kDesignText);
    w.SetValor(0, QStringLiteral("Processando Empregado (1)"));
    w.SetValor(0, QString());
    EXPECT_EQ(w.lblInfo()->text(), QStringLiteral("Processando Empregado (1)"));
}

TEST_F(ProgressWindow, ValuesOutsideTheRangeLeaveTheBar)
{
    frmProcessando& w = frmProcessando::instance();
    w.pgMax(3);
    w.pgMin(0);
    w.ShowForm();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pgBar()->maximum(), 3);
    for (int i = 1; i <= 5; ++i)
        w.SetValor(i, QStringLiteral("Item %1").arg(i));
    EXPECT_EQ(w.pgBar()->value(), 3);
    EXPECT_EQ(w.lblInfo()->text(), QStringLiteral("Item 5"));
}

TEST_F(ProgressWindow, ARangeTheBarRefusesIsNotApplied)
{
    frmProcessando& w = frmProcessando::instance();
    w.pgMax(0);
    w.pgMin(0);
    w.ShowForm();
    EXPECT_EQ(w.pgBar()->minimum(), 0);
    EXPECT_EQ(w.pgBar()->maximum(), 100);
    w.pgMax(50);
    w.pgMin(60);
    w.ShowForm();
    EXPECT_EQ(w.pgBar()->minimum(), 0);
    EXPECT_EQ(w.pgBar()->maximum(), 50);
}

TEST_F(ProgressWindow, ClosingReleasesTheInstance)
{
    frmProcessando& first = frmProcessando::instance();
    first.pgMax(10);
    first.ShowForm();
    first.SetValor(4, QStringLiteral("Página 4"));
    first.UnloadForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmProcessando::exists());

    // The logic's progress creates a fresh window, not shown until ShowForm.
    installProgressWindow();
    ProcessingProgress::current().SetValor(1, QString());
    ProcessingProgress::install(nullptr);
    ASSERT_TRUE(frmProcessando::exists());
    frmProcessando& again = frmProcessando::instance();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.lblInfo()->text(), kDesignText);
    EXPECT_EQ(again.pgBar()->maximum(), 100);
    EXPECT_EQ(again.pgBar()->value(), 1);
}

}  // namespace
