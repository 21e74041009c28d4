#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// The hand-over session's watch on the desktop: when the session ends
// (commitDataRequest), the application quits (aboutToQuit) or the program
// is told to terminate (SIGTERM), it runs the log-off it was given, once,
// whichever comes first or how many come.
class FrmClose : public QObject {
    Q_OBJECT
public:
    explicit FrmClose(std::function<void()> logOff, QObject* parent = nullptr);
    ~FrmClose() override;

    // What each of the three does.
    void trigger();
    bool triggered() const { return m_done; }

private:
    void readSignal();

    std::function<void()> m_logOff;
    bool m_done = false;
    QSocketNotifier* m_notifier = nullptr;
};
