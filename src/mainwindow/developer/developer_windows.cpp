#include "mainwindow/developer/developer_windows.h"

#include "common/session/developer_aids.h"
#include "common/session/window_registry.h"
#include "mainwindow/developer/develop_window.h"
#include "mainwindow/developer/official_images_window.h"
#include "mainwindow/developer/todo_window.h"

#include <QPointer>

void RegisterDeveloperWindows()
{
    WindowRegistry::add(WindowDescriptor{QStringLiteral("AdicionaImagensOficiais"), QStringLiteral("Form1"),
                                         {{QStringLiteral("Command1"), QStringLiteral("Ver")},
                                          {QStringLiteral("cmdImagem"), QStringLiteral("Imagem")},
                                          {QStringLiteral("cmdGravar"), QStringLiteral("Gravar")},
                                          {QStringLiteral("cmdFechar"), QStringLiteral("Fechar")},
                                          {QStringLiteral("Command2"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("Command3"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("Command5"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("Command6"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("Command7"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("Command4"), QStringLiteral("GravarBalSocFP")},
                                          {QStringLiteral("cmdExportar"), QStringLiteral("Exportar")}}},
                        [] { return new AdicionaImagensOficiais; });
    WindowRegistry::add(WindowDescriptor{QStringLiteral("aaaDevelop"), QStringLiteral("aaaDevelop"), {}},
                        [] { return new aaaDevelop; });
    WindowRegistry::add(WindowDescriptor{QStringLiteral("A_ToDo"), QStringLiteral("TO DO"), {}}, [] { return new A_ToDo; });

    DeveloperAids::Hooks hooks;
    hooks.mainWindowBackground = [] {
        static QPointer<AdicionaImagensOficiais> window;
        if (!window)
            window = new AdicionaImagensOficiais;
        window->show();
        window->raise();
        window->activateWindow();
    };
    hooks.showControls = [](QWidget* target) { aaaDevelop::ShowForm(target); };
    DeveloperAids::install(std::move(hooks));
}
