#include "mainwindow/wmenu_window.h"

#include "common/ediv_widgets.h"
#include "common/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/frmclose.h"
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
constexpr int kMinimumWidthTwips = 11000;
constexpr int kMinimumHeightTwips = 7000;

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
    setMinimumSize(EDivWidgets::TwipsToPixels(kMinimumWidthTwips), EDivWidgets::TwipsToPixels(kMinimumHeightTwips));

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

    m_info = menuBar()->addAction(QStringLiteral("In&fo"));
    m_info->setObjectName(QStringLiteral("mnuInfo"));
    m_info->setEnabled(bool(h.about));
    connect(m_info, &QAction::triggered, this, [this] {
        if (hooks().about)
            hooks().about(this);
    });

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
    m_info->setEnabled(enabled && bool(hooks().about));
}

void WMenu::showAndLoad()
{
    show();
    load();
}

void WMenu::load()
{
    if (gSession().HandOverMode && !m_shutdownWatch)
        m_shutdownWatch = new FrmClose([this] { shutdownLogOff(); }, this);
    setTopMenusEnabled(false);
    m_loading = true;
    MainWindowLoadResult r;
    {
        BusyCursor busy;
        r = LoadMainWindowSession();
    }
    startupAgendaCheck(r.agendaItems);
    startupReminderCheck(r.reminders);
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
