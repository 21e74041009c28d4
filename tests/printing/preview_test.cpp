#include "printing_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QPrintPreviewWidget>

using namespace printing;

namespace {

class ModelessPreview : public printtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        PreviewHost::installFactory({});  // the real window
    }
    static QDialog* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("WVSPrint") && w->isVisible())
                return qobject_cast<QDialog*>(w);
        return nullptr;
    }
};

TEST_F(ModelessPreview, ModelessWindowShowsThePagesAndKeepsTheCaptureUntilClosed)
{
    QString capture;
    {
        cPrinter p;
        ASSERT_EQ(p.Init(nullptr, QStringLiteral("Listagem")), 0);
        p.PFont(QStringLiteral("Arial"), 14, true);
        p.L(QStringLiteral("Primeira página"), 20, 10);
        p.PNP();
        p.L(QStringLiteral("Segunda página"), 20, 10);
        capture = p.GetFilenameExportExcel();
        p.Show(false);
    }
    QDialog* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listagem"));
    auto* view = w->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(view->pageCount(), 2);
    EXPECT_TRUE(QFile::exists(capture));
    if (!qEnvironmentVariable("QUORVATH_PRINT_REFERENCES").isEmpty())
        w->grab().save(qEnvironmentVariable("QUORVATH_PRINT_REFERENCES") + QStringLiteral("/preview.png"));
    w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(capture));
    EXPECT_EQ(window(), nullptr);
}

}  // namespace
