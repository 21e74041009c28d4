#pragma once

#include <QWidget>
#include <functional>

class SessionEndWatcher;

// "CloseApp": the window the main window loads hidden in a handed-over
// session. It is never shown; when the session is ended from outside (or
// the window is closed) it closes the main window, makes sure the log-out is
// recorded once, and ends the program.
class ShutdownWindow : public QWidget {
    Q_OBJECT
public:
    // closeMainWindow closes the main window, whose own closing records the
    // log-out; it answers whether the window closed.
    explicit ShutdownWindow(std::function<bool()> closeMainWindow, QWidget* parent = nullptr);
    ~ShutdownWindow() override;

    SessionEndWatcher* watcher() const { return m_watcher; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> m_closeMainWindow;
    SessionEndWatcher* m_watcher = nullptr;
    bool m_ending = false;
};
