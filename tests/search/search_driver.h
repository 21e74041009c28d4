#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace searchtest {

// Runs act on the next modal window of type T named name once ready(window)
// holds; after ten seconds whatever modal window is open is closed, so that
// no case waits for ever. The flag tells whether act ran.
template <typename T>
std::shared_ptr<bool> whenShown(const QString& name, std::function<void(T*)> act,
                                std::function<bool(T*)> ready = {})
{
    auto shown = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, shown, name, act, ready] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* w = qobject_cast<T*>(modal);
        if (w && w->isVisible() && w->objectName() == name && (!ready || ready(w))) {
            timer->stop();
            timer->deleteLater();
            *shown = true;
            act(w);
        } else if (clock->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
            if (modal)
                modal->close();
        }
    });
    timer->start();
    return shown;
}

// The texts of one column of a list, from the top.
inline QStringList column(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

}  // namespace searchtest
