#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class ShutdownWindow;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class cUserAcessos;
struct MenuEntry;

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
        std::function<void(QWidget* parent)> showAbout;         // "In&fo"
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
    // The entries of the utilities menu that act on the session, in order.
    QList<QAction*> utilityEntries() const { return m_utilityEntries; }
    QAction* logOffEntry() const { return m_logOff; }
    // A menu entry, or an item of the bar, by its control name (and index
    // within a control array); nullptr when there is none.
    QAction* menuAction(const QString& control, int index = 0) const;

    // The open instance of a window the menu opened, or nullptr.
    QWidget* openWindow(const QString& name) const;
    // The session's data scope, while the window is open after its load.
    cUserAcessos* userAcessos() const { return m_userAcessos.get(); }
    QTimer* userAcessosTimer() const { return m_userAcessosTimer; }
    // True once the close request has logged the user off.
    bool hasLoggedOff() const { return m_closed; }
    // The hidden window that, in the hand-over mode, logs off and ends the
    // program when the desktop's session ends (null in an ordinary session).
    ShutdownWindow* shutdownWindow() const { return m_shutdownWindow; }

    // Timer events, also callable directly. A tick that comes while the
    // previous one of its timer is still showing something does nothing.
    void agendaTick();
    void reminderTick();
    void versionTick();
    bool reminderTimerActive() const;
    qint16 agendaTickCount() const { return m_agendaTicks; }
    qint16 reminderTickCount() const { return m_reminderTicks; }

    // The load's checks for agenda items and reminders: each window is
    // shown when the user has items due; the reminders stand below the
    // agenda.
    void startupAgendaCheck();
    void startupReminderCheck();

signals:
    // The window closed in an ordinary session: the company selection follows.
    void loggedOff();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void load();
    void createUserScope();
    void releaseUserScope();
    void setSectorEntries();
    void setTopMenusEnabled(bool enabled);
    void fillStatusBar();
    void showClock();
    void runEntry(const MenuEntry& entry);
    void runWindowEntry(const MenuEntry& entry);
    void runUtilityEntry(int index);
    void runInfoEntry();
    void showWindow(const QString& name);

    QMdiArea* m_area = nullptr;
    QHash<QString, QAction*> m_actions;  // by control name in lower case ("mnumudapass_2" for an array)
    QList<QAction*> m_utilityEntries;
    QAction* m_logOff = nullptr;
    QHash<QString, QPointer<QWidget>> m_windows;  // by window name in lower case
    QList<QLabel*> m_panels;
    QTimer* m_agendaTimer = nullptr;
    QTimer* m_reminderTimer = nullptr;
    QTimer* m_versionTimer = nullptr;
    QTimer* m_userAcessosTimer = nullptr;
    QTimer* m_clockTimer = nullptr;
    std::unique_ptr<cUserAcessos> m_userAcessos;
    ShutdownWindow* m_shutdownWindow = nullptr;
    qint16 m_agendaTicks = 0;
    qint16 m_reminderTicks = 0;
    bool m_inAgendaTick = false;
    bool m_inReminderTick = false;
    bool m_inVersionTick = false;
    bool m_loading = false;
    bool m_closed = false;
};
