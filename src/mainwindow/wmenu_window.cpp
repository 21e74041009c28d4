#include "mainwindow/wmenu_window.h"

#include "common/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/main_window_session.h"
#include "session/company/audit.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kAgendaInterval = 10000;
constexpr int kReminderInterval = 50000;
constexpr int kVersionInterval = 30000;
constexpr int kChecksEvery = 5;

}  // namespace

WMenu::Hooks& WMenu::hooks()
{
    static Hooks h;
    return h;
}

WMenu::WMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("WMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvath 2000 - Análise Estatística e Financeira"));
    SetFormIcon(this);
    // 11000 by 7000 twips.
    setMinimumSize(733, 467);

    m_area = new QMdiArea(this);
    setCentralWidget(m_area);

    QMenu* utilities = menuBar()->addMenu(QStringLiteral("&Utilitários"));
    utilities->setObjectName(QStringLiteral("mnuUtilitarios"));
    m_topMenus << utilities;
    const QStringList captions = {QStringLiteral("Mudar Password"), QStringLiteral("Bloquear Programa"),
                                  QStringLiteral("Criação de Acessos Base")};
    for (int i = 0; i < captions.size(); ++i) {
        QAction* a = utilities->addAction(captions[i]);
        a->setObjectName(QStringLiteral("mnuMudaPass_%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { runUtilityEntry(i + 1); });
        m_utilityEntries << a;
    }
    m_utilityEntries[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    const Hooks& h = hooks();
    m_utilityEntries[0]->setEnabled(bool(h.changePassword));
    m_utilityEntries[1]->setEnabled(bool(h.lockProgram));
    m_utilityEntries[2]->setEnabled(bool(h.createBaseRights));

    m_logOff = menuBar()->addAction(QStringLiteral("Log&Off"));
    m_logOff->setObjectName(QStringLiteral("mnuLogOff"));
    connect(m_logOff, &QAction::triggered, this, &QWidget::close);

    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("staInfo_%1").arg(i + 1));
        statusBar()->addPermanentWidget(label, i >= 2 ? 1 : 0);
        m_panels << label;
    }

    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &WMenu::showClock);
    m_agendaTimer = new QTimer(this);
    m_agendaTimer->setInterval(kAgendaInterval);
    connect(m_agendaTimer, &QTimer::timeout, this, &WMenu::agendaTick);
    m_reminderTimer = new QTimer(this);
    m_reminderTimer->setInterval(kReminderInterval);
    connect(m_reminderTimer, &QTimer::timeout, this, &WMenu::reminderTick);
    m_versionTimer = new QTimer(this);
    m_versionTimer->setInterval(kVersionInterval);
    connect(m_versionTimer, &QTimer::timeout, this, &WMenu::versionTick);
}

WMenu::~WMenu() = default;

QString WMenu::panelText(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void WMenu::setTopMenusEnabled(bool enabled)
{
    for (QMenu* m : m_topMenus)
        m->setEnabled(enabled);
}

void WMenu::showAndLoad()
{
    show();
    load();
}

void WMenu::load()
{
    setTopMenusEnabled(false);
    m_loading = true;
    MainWindowLoadResult r;
    {
        BusyCursor busy;
        r = LoadMainWindowSession();
    }
    if (r.agendaItems > 0 && hooks().showAgenda)
        hooks().showAgenda(this);
    if (r.reminders > 0 && hooks().showReminders)
        hooks().showReminders(this);
    fillStatusBar();
    m_loading = false;
    if (!r.completed)
        return;
    setTopMenusEnabled(true);
    m_clockTimer->start(1000);
    showClock();
    m_agendaTimer->start();
    m_versionTimer->start();
    showMaximized();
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

void WMenu::agendaTick()
{
    ++m_agendaTicks;
    const bool fifth = m_agendaTicks >= kChecksEvery;
    if (fifth)
        m_agendaTicks = 0;
    if (!RefreshWorkingPeriod())
        return;
    m_panels[4]->setText(WorkingYearText());
    m_panels[5]->setText(WorkingMonthText());
    if (!m_reminderTimer->isActive())
        m_reminderTimer->start();
    if (fifth && hooks().showAgenda && CheckMsgAgenda(QString(), QString()) > 0)
        hooks().showAgenda(this);
}

void WMenu::reminderTick()
{
    if (++m_reminderTicks < kChecksEvery)
        return;
    m_reminderTicks = 0;
    if (hooks().showReminders && CheckLembreteUser(QString(), QString()) > 0)
        hooks().showReminders(this);
}

void WMenu::versionTick() { VersionWatch(); }

void WMenu::runUtilityEntry(int index)
{
    const Hooks& h = hooks();
    const SessionValues& s = gSession();
    switch (index) {
    case 1:
        if (h.changePassword)
            h.changePassword(this);
        break;
    case 2:
        if (h.lockProgram)
            h.lockProgram(this, s.ServerName, s.UserLogin);
        break;
    case 3:
        if (h.createBaseRights) {
            showMinimized();
            h.createBaseRights(this);
            showMaximized();
        }
        break;
    default:
        break;
    }
}

void WMenu::closeEvent(QCloseEvent* event)
{
    if (m_loading) {
        event->ignore();
        return;
    }
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    m_agendaTimer->stop();
    m_reminderTimer->stop();
    m_versionTimer->stop();
    LogOutCompany();
    event->accept();
    if (gSession().HandOverMode)
        QCoreApplication::exit(0);
    else
        emit loggedOff();
}
