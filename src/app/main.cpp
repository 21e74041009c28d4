#include "common/widgets_prompt.h"
#include "version.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationName(QStringLiteral("Quorvath"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVATH_VERSION_TEXT));

    QMainWindow window;
    WidgetsPrompt prompt(&window);
    UserPrompt::install(&prompt);

    window.setWindowTitle(UserPrompt::programTitle());
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.menuBar()->addMenu(QStringLiteral("&Utilitários"));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Versão ") + QApplication::applicationVersion()));
    window.resize(1024, 720);
    window.show();
    const int rc = app.exec();
    UserPrompt::install(nullptr);
    return rc;
}
