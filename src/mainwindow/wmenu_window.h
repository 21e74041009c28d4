#pragma once

#include <QMainWindow>
#include <functional>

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
        std::function<void(QWidget* parent)> showAgenda;        // agenda items are due
        std::function<void(QWidget* parent)> showReminders;     // reminders are due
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

    // Timer events, also callable directly.
    void agendaTick();
    void reminderTick();
    void versionTick();

signals:
    // The window closed in an ordinary session: the company selection follows.
    void loggedOff();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void setTopMenusEnabled(bool enabled);
    void fillStatusBar();
    void showClock();
    void runUtilityEntry(int index);

    QMdiArea* m_area = nullptr;
    QList<QMenu*> m_topMenus;
    QList<QAction*> m_utilityEntries;
    QAction* m_logOff = nullptr;
    QList<QLabel*> m_panels;
    QTimer* m_agendaTimer = nullptr;
    QTimer* m_reminderTimer = nullptr;
    QTimer* m_versionTimer = nullptr;
    QTimer* m_clockTimer = nullptr;
    int m_agendaTicks = 0;
    int m_reminderTicks = 0;
    bool m_loading = false;
    bool m_closed = false;
};
