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
// main window, whose own closing records the log-out (closeMainWindow says
// whether it closed); when there is none or it stays, records the log-out
// itself. Either way one entry is written, and the program ends.
void EndHandedOverSession(const std::function<bool()>& closeMainWindow);
