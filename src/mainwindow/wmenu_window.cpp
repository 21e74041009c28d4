#include "mainwindow/wmenu_window.h"

#include "common/session/developer_aids.h"
#include "common/widgets/ediv_widgets.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/session/window_registry.h"
#include "common/rights/cuseracessos.h"
#include "mainwindow/main_window_session.h"
#include "mainwindow/rights/menurights.h"
#include "mainwindow/sessionsettings.h"
#include "session/shared/base_rights_widgets.h"
#include "session/shared/listview_helpers_widgets.h"
#include "session/startup/about_dialog.h"
#include "session/startup/shutdown_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kAgendaInterval = 10000;
constexpr int kReminderInterval = 50000;
constexpr int kVersionInterval = 30000;
constexpr int kUserAcessosInterval = 50000;
constexpr int kMinimumWidthTwips = 11000;
constexpr int kMinimumHeightTwips = 7000;
constexpr int kHelpContext = 517;

QString actionKey(const QString& control, int index)
{
    return index > 0 ? control.toLower() + QLatin1Char('_') + QString::number(index) : control.toLower();
}

}  // namespace

WMenu::Hooks& WMenu::hooks()
{
    static Hooks h = [] {
        Hooks defaults;
        defaults.createBaseRights = RunCreateAcessosBase;
        defaults.showAbout = [](QWidget* parent) { AboutDialog::showAbout(parent); };
        return defaults;
    }();
    return h;
}

WMenu::WMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("WMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvath 2000 - Análise Estatística e Financeira"));
    SetFormIcon(this);
    setMinimumSize(EDivWidgets::TwipsToPixels(kMinimumWidthTwips), EDivWidgets::TwipsToPixels(kMinimumHeightTwips));

    m_area = new QMdiArea(this);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    // Audit entries name the window the user works in.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        QMdiSubWindow* sub = active;
        if (!sub) {
            const QList<QMdiSubWindow*> open = m_area->subWindowList(QMdiArea::CreationOrder);
            sub = open.isEmpty() ? nullptr : open.last();
        }
        gSession().FormCaptionActiva = sub && sub->widget() ? sub->widget()->windowTitle() : QString();
    });
    buildMenus();

    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("staInfo_%1").arg(i + 1));
        statusBar()->addPermanentWidget(label, i >= 2 ? 1 : 0);
        m_panels << label;
    }

    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &WMenu::showClock);
    m_agendaTimer = new QTimer(this);
    m_agendaTimer->setObjectName(QStringLiteral("tmrAgenda"));
    m_agendaTimer->setInterval(kAgendaInterval);
    connect(m_agendaTimer, &QTimer::timeout, this, &WMenu::agendaTick);
    m_reminderTimer = new QTimer(this);
    m_reminderTimer->setObjectName(QStringLiteral("tmrLembrete"));
    m_reminderTimer->setInterval(kReminderInterval);
    connect(m_reminderTimer, &QTimer::timeout, this, &WMenu::reminderTick);
    m_versionTimer = new QTimer(this);
    m_versionTimer->setObjectName(QStringLiteral("tmrVersao"));
    m_versionTimer->setInterval(kVersionInterval);
    connect(m_versionTimer, &QTimer::timeout, this, &WMenu::versionTick);
    // Its events go to the data scope, which sets its interval.
    m_userAcessosTimer = new QTimer(this);
    m_userAcessosTimer->setObjectName(QStringLiteral("tmrUserAcessos"));
    m_userAcessosTimer->setInterval(kUserAcessosInterval);
}

WMenu::~WMenu() { releaseUserScope(); }

void WMenu::buildMenus()
{
    QHash<QString, QMenu*> submenus;
    for (const MenuBarItem& item : MenuBarItems()) {
        QAction* action = nullptr;
        if (item.submenu) {
            QMenu* menu = menuBar()->addMenu(item.caption);
            menu->setObjectName(item.control);
            submenus.insert(item.control, menu);
            action = menu->menuAction();
        } else {
            action = menuBar()->addAction(item.caption);
        }
        action->setObjectName(item.control);
        m_actions.insert(actionKey(item.control, 0), action);
    }
    const Hooks& h = hooks();
    for (const MenuEntry& entry : MenuEntries()) {
        QAction* action = nullptr;
        if (entry.menu.isEmpty()) {
            action = m_actions.value(actionKey(entry.control, 0));
        } else {
            action = submenus.value(entry.menu)->addAction(entry.caption);
            action->setObjectName(entry.index > 0 ? entry.control + QLatin1Char('_') + QString::number(entry.index)
                                                  : entry.control);
            m_actions.insert(actionKey(entry.control, entry.index), action);
        }
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(entry.shortcut));
        action->setVisible(!entry.hidden);
        connect(action, &QAction::triggered, this, [this, entry] { runEntry(entry); });
        if (entry.kind == MenuEntry::Kind::Utility)
            m_utilityEntries << action;
        if (entry.kind == MenuEntry::Kind::LogOff)
            m_logOff = action;
    }
    m_utilityEntries[0]->setEnabled(bool(h.changePassword));
    m_utilityEntries[1]->setEnabled(bool(h.lockProgram));
    m_utilityEntries[2]->setEnabled(bool(h.createBaseRights));
}

QAction* WMenu::menuAction(const QString& control, int index) const { return m_actions.value(actionKey(control, index)); }

QWidget* WMenu::openWindow(const QString& name) const { return m_windows.value(name.toLower()).data(); }

QString WMenu::panelText(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void WMenu::setTopMenusEnabled(bool enabled)
{
    for (const QString& control : LoadLockedMenus())
        if (QAction* a = menuAction(control))
            a->setEnabled(enabled);
}

void WMenu::showAndLoad()
{
    show();
    m_agendaTimer->start();
    m_versionTimer->start();
    load();
}

void WMenu::load()
{
    setProperty("HelpContextID", kHelpContext);
    SessionValues& s = gSession();
    // While the base rights are made, every window is loaded for its buttons only.
    if (s.ModoAcessosBase)
        return;
    if (s.HandOverMode && !m_shutdownWindow)
        m_shutdownWindow = new ShutdownWindow([this] { return close(); }, this);
    setTopMenusEnabled(false);
    m_loading = true;
    ResetLoadValues();
    {
        BusyCursor busy;
        ReadWorkstationFlags();
        RunStartupLoaders();
    }
    startupAgendaCheck();
    startupReminderCheck();
    MainWindowLoadResult loaded;
    {
        BusyCursor busy;
        loaded = LoadDatabaseSettings();
    }
    if (!loaded.completed) {
        // The load cannot go on; the user can still log off.
        m_loading = false;
        return;
    }
    fillStatusBar();
    {
        BusyCursor busy;
        FinishSessionLoad(loaded);
        createUserScope();
    }
    setSectorEntries();
    m_loading = false;
    setTopMenusEnabled(true);
    m_clockTimer->start(1000);
    showClock();
    showMaximized();
    ReadWorkstationFlag(QStringLiteral("ControlaCategoriasIRT"), QStringLiteral("0"), s.gblnControlaCategoriasIRT);
}

void WMenu::createUserScope()
{
    releaseUserScope();
    m_userAcessos = std::make_unique<cUserAcessos>(m_userAcessosTimer);
    SetUserAcessos(m_userAcessos.get());
    m_userAcessos->setLogin(gSession().UserLogin);
    m_userAcessosTimer->start();
}

void WMenu::releaseUserScope()
{
    if (m_userAcessosTimer)
        m_userAcessosTimer->stop();
    if (gobjUserAcessos() == m_userAcessos.get())
        SetUserAcessos(nullptr);
    m_userAcessos.reset();
}

void WMenu::setSectorEntries()
{
    if (gSession().gblnFuncPublica) {
        menuAction(QStringLiteral("mnuVerHist"))->setVisible(false);
        menuAction(QStringLiteral("mnuCheckProc"))->setEnabled(false);
    } else {
        menuAction(QStringLiteral("mnuVerificaInconsistIncidenciasFP"))->setVisible(false);
    }
}

void WMenu::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[0]->setText(now.time().toString(QStringLiteral("HH:mm")));
    m_panels[1]->setText(now.date().toString(QStringLiteral("dd-MM-yyyy")));
}

void WMenu::fillStatusBar()
{
    const SessionValues& s = gSession();
    m_panels[2]->setText(s.UserLogin);
    m_panels[3]->setText(s.CodEmpresa + QStringLiteral(" - ") + s.NomeEmpresa);
    m_panels[4]->setText(WorkingYearText());
    m_panels[5]->setText(WorkingMonthText());
}

void WMenu::runEntry(const MenuEntry& entry)
{
    switch (entry.kind) {
    case MenuEntry::Kind::OpenWindow:
        runWindowEntry(entry);
        break;
    case MenuEntry::Kind::Utility:
        runUtilityEntry(entry.index);
        break;
    case MenuEntry::Kind::Info:
        runInfoEntry();
        break;
    case MenuEntry::Kind::LogOff:
        close();
        break;
    }
}

void WMenu::runWindowEntry(const MenuEntry& entry)
{
    if (CheckMenuRight(entry.rightsWindow, entry.rightsButton) != MenuRight::Allowed)
        return;
    showWindow(entry.windowFor(gSession().gblnFuncPublica));
}

void WMenu::showWindow(const QString& name)
{
    QPointer<QWidget>& instance = m_windows[name.toLower()];
    if (!instance) {
        const RegisteredWindow* registered = WindowRegistry::find(name);
        if (!registered || !registered->factory) {
            UserPrompt::current().message(WindowRegistry::notAvailableText(name), QString(),
                                          UserPrompt::Icon::Information);
            return;
        }
        const WindowDescriptor descriptor = registered->descriptor;
        QWidget* window = registered->factory();
        if (!window)
            return;
        if (window->objectName().isEmpty())
            window->setObjectName(descriptor.name);
        if (window->windowTitle().isEmpty())
            window->setWindowTitle(descriptor.caption);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = m_area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The frame goes with its window, however the window is closed.
        connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        instance = window;
    }
    QWidget* frame = instance->parentWidget();
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    instance->show();
    if (sub) {
        sub->show();
        m_area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        instance->raise();
        instance->activateWindow();
    }
}

void WMenu::runInfoEntry()
{
    if (hooks().showAbout)
        hooks().showAbout(this);
}

// A double click on the empty workspace opens the official form images
// loader, in a build that carries the developer windows.
bool WMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::MouseButtonDblClick)
        DeveloperAids::mainWindowBackgroundDoubleClicked();
    return QMainWindow::eventFilter(watched, event);
}
