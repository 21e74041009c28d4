#pragma once

#include <QMainWindow>
#include <functional>

class FrmClose;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

// The main window: a multiple-document window with the menu bar, the status
// bar and the session's timers. Its load turns the chosen company into a
// working session; closing it logs off (in the hand-over mode it ends the
// program).
class WMenu : public QMainWindow {
    Q_OBJECT
public:
    // What other windows plug into the main window. An entry without a
    // function is shown disabled; nothing is shown for a missing window.
    struct Hooks {
        std::function<void(QWidget* parent)> changePassword;   // "Mudar Password"
        std::function<void(QWidget* parent, const QString& server, const QString& login)> lockProgram;  // "Bloquear Programa"
        std::function<void(QWidget* parent)> createBaseRights;  // "Criação de Acessos Base"
        std::function<void(QWidget* parent)> about;             // "In&fo"
    };
    static Hooks& hooks();

    explicit WMenu(QWidget* parent = nullptr);
    ~WMenu() override;

    // Shows the window and runs its load.
    void showAndLoad();
    bool isLoading() const { return m_loading; }
    QMdiArea* workspace() const { return m_area; }

    // The status bar's panels, left to right: time, date, login, company,
    // working year, working month.
    QString panelText(int panel) const;
    // The entries of the utilities menu, in order.
    QList<QAction*> utilityEntries() const { return m_utilityEntries; }
    QAction* logOffEntry() const { return m_logOff; }
    QAction* infoEntry() const { return m_info; }
    // True once the close request has logged the user off.
    bool hasLoggedOff() const { return m_closed; }
    // The hand-over session's watch on the desktop's shutdown (null in an
    // ordinary session): it logs off and ends the program.
    FrmClose* shutdownWatch() const { return m_shutdownWatch; }

    // Timer events, also callable directly. A tick that comes while the
    // previous one of its timer is still showing something does nothing.
    void agendaTick();
    void reminderTick();
    void versionTick();
    bool reminderTimerActive() const;
    qint16 agendaTickCount() const { return m_agendaTicks; }
    qint16 reminderTickCount() const { return m_reminderTicks; }

    // The load's checks, given how many agenda items and reminders the user
    // has due: each window is shown when he has some; the reminders stand
    // below the agenda.
    void startupAgendaCheck(qint16 due);
    void startupReminderCheck(qint16 due);

signals:
    // The window closed in an ordinary session: the company selection follows.
    void loggedOff();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void shutdownLogOff();
    void setTopMenusEnabled(bool enabled);
    void fillStatusBar();
    void showClock();
    void runUtilityEntry(int index);

    QMdiArea* m_area = nullptr;
    QList<QMenu*> m_topMenus;
    QList<QAction*> m_utilityEntries;
    QAction* m_logOff = nullptr;
    QAction* m_info = nullptr;
    FrmClose* m_shutdownWatch = nullptr;
    QList<QLabel*> m_panels;
    QTimer* m_agendaTimer = nullptr;
    QTimer* m_reminderTimer = nullptr;
    QTimer* m_versionTimer = nullptr;
    QTimer* m_clockTimer = nullptr;
    qint16 m_agendaTicks = 0;
    qint16 m_reminderTicks = 0;
    bool m_inAgendaTick = false;
    bool m_inReminderTick = false;
    bool m_inVersionTick = false;
    bool m_loading = false;
    bool m_closed = false;
};
