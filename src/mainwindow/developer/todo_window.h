#pragma once

#include <QWidget>

class QTreeWidget;

// The developers' to-do notes ("TO DO"): seven fixed reminders.
class A_ToDo : public QWidget {
    Q_OBJECT
public:
    explicit A_ToDo(QWidget* parent = nullptr);
    QTreeWidget* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidget* m_list = nullptr;
};
