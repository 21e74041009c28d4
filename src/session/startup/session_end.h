#pragma once

#include <QObject>
#include <functional>

// The end of a handed-over session from outside the program: the desktop's
// end of session (commitDataRequest) or a SIGTERM. Each is turned into one
// ending() in the event loop.
class SessionEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

signals:
    void ending();

private:
    void readSignal();
    class QSocketNotifier* m_notifier = nullptr;
};

// What the hidden shutdown window does when the session ends: closes the
// main window (whose own closing records the log-out and ends a handed-over
// program), and when the program still runs, records the log-out itself
// and ends it.
void EndHandedOverSession(const std::function<void()>& closeMainWindow);
