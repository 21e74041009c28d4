// The main window's timers: the working period, the agenda and reminder
// checks, and the version watch.

#include "mainwindow/wmenu_window.h"

#include "common/widgets/form_helpers.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "mainwindow/agenda/frmagendaavisos_window.h"
#include "mainwindow/agenda/frmlembreteavisos_window.h"
#include "mainwindow/main_window_session.h"
#include "session/company/audit.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr qint16 kChecksEvery = 5;

// Keeps a timer's tick from running again while it still shows something.
class TickGuard {
public:
    explicit TickGuard(bool& running) : m_running(running), m_entered(!running) { m_running = true; }
    ~TickGuard()
    {
        if (m_entered)
            m_running = false;
    }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    bool& m_running;
    bool m_entered;
};

bool isLoaded(const char* window)
{
    QString name = QLatin1String(window);
    return IsFormLoaded(name);
}

// The hourglass, shown and taken away at once, as the checks always did.
void flickBusy()
{
    UserPrompt::current().setBusy(true);
    UserPrompt::current().setBusy(false);
}

}  // namespace

bool WMenu::reminderTimerActive() const { return m_reminderTimer->isActive(); }

void WMenu::agendaTick()
{
    TickGuard guard(m_inAgendaTick);
    if (!guard.entered())
        return;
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

    if (!fifth || isLoaded("frmAgendaAvisos"))
        return;
    flickBusy();
    if (CheckMsgAgenda(QString(), QString()) > 0 && !gSession().PreviewModalOpen)
        FrmAgendaAvisos::ShowForm(m_area);
}

void WMenu::reminderTick()
{
    TickGuard guard(m_inReminderTick);
    if (!guard.entered())
        return;
    if (++m_reminderTicks < kChecksEvery)
        return;
    m_reminderTicks = 0;
    if (isLoaded("frmLembreteAvisos"))
        return;
    flickBusy();
    if (CheckLembreteUser(QString(), QString()) > 0 && !gSession().PreviewModalOpen)
        FrmLembreteAvisos::ShowForm(m_area);
}

void WMenu::startupAgendaCheck()
{
    if (CheckMsgAgenda(QString(), QString()) > 0)
        FrmAgendaAvisos::ShowForm(m_area);
}

void WMenu::startupReminderCheck()
{
    if (CheckLembreteUser(QString(), QString()) <= 0)
        return;
    FrmLembreteAvisos* reminders = FrmLembreteAvisos::LoadForm(m_area);
    FrmAgendaAvisos* agenda = FrmAgendaAvisos::instance();
    if (agenda && isLoaded("frmAgendaAvisos")) {
        QWidget* frame = reminders->frameWindow();
        frame->move(frame->x(), agenda->frameWindow()->height());
    }
    FrmLembreteAvisos::ShowForm(m_area);
}

void WMenu::versionTick()
{
    TickGuard guard(m_inVersionTick);
    if (!guard.entered())
        return;
    VersionWatch([this] {
        if (isMinimized())
            showMaximized();
    });
}
