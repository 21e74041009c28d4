#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace sessiontest {

// Runs `act` on the next modal window whose object name is `name` as soon
// as it shows (modal windows block their caller, so the test acts from
// the event loop). The returned flag tells whether it showed.
inline std::shared_ptr<bool> whenModalShows(const QString& name, std::function<void(QWidget*)> act, int timeoutMs = 10000)
{
    auto shown = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, shown, name, act, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *shown = true;
            act(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            // Whatever modal window is open must not keep the test waiting.
            if (modal)
                modal->close();
        }
    });
    timer->start();
    return shown;
}

template <typename T>
T* child(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void click(QWidget* window, const char* name)
{
    if (auto* b = child<QAbstractButton>(window, name))
        b->click();
}

inline void type(QWidget* window, const char* name, const QString& text)
{
    if (auto* e = child<QLineEdit>(window, name))
        e->setText(text);
}

// Integrated authentication connects as the workstation's account; on the
// test server that is the test role.
class IntegratedLoginAs {
public:
    explicit IntegratedLoginAs(const QString& role) : m_old(qgetenv("PGUSER")), m_had(qEnvironmentVariableIsSet("PGUSER"))
    {
        qputenv("PGUSER", role.toLocal8Bit());
    }
    ~IntegratedLoginAs()
    {
        if (m_had)
            qputenv("PGUSER", m_old);
        else
            qunsetenv("PGUSER");
    }
    IntegratedLoginAs(const IntegratedLoginAs&) = delete;
    IntegratedLoginAs& operator=(const IntegratedLoginAs&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

// Lets queued work (first activations, deferred deletions) run.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace sessiontest
