#include "common/widgets/widgets_prompt.h"

#include "common/dialogs/alert_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(UserPrompt::Icon icon)
{
    switch (icon) {
    case UserPrompt::Icon::Information: return QMessageBox::Information;
    case UserPrompt::Icon::Warning: return QMessageBox::Warning;
    case UserPrompt::Icon::Critical: return QMessageBox::Critical;
    case UserPrompt::Icon::Question: return QMessageBox::Question;
    case UserPrompt::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

WidgetsPrompt::WidgetsPrompt(QWidget* parent) : m_parent(parent) {}

WidgetsPrompt::~WidgetsPrompt()
{
    delete m_progress;
    while (m_busyDepth-- > 0)
        QApplication::restoreOverrideCursor();
}

void WidgetsPrompt::message(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle() : title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

int WidgetsPrompt::question(const QString& text, const QStringList& buttons, const QString& title, int defaultButton,
                            Icon icon)
{
    // A question carried by the title alone is the choice dialog's: one line
    // per answer.
    if (text.isEmpty())
        return WAlert1::ask(title.isEmpty() ? programTitle() : title, buttons, m_parent);
    QMessageBox box(boxIcon(icon), title.isEmpty() ? programTitle() : title, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::ActionRole);
    QPushButton* escape = box.addButton(QMessageBox::Cancel);
    escape->hide();
    box.setEscapeButton(escape);
    if (defaultButton >= 1 && defaultButton <= added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added[defaultButton - 1]));
    box.exec();
    const int index = added.indexOf(box.clickedButton());
    return index < 0 ? 0 : index + 1;
}

void WidgetsPrompt::setBusy(bool busy)
{
    if (busy) {
        ++m_busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

void WidgetsPrompt::progress(const QString& text, int value, int maximum)
{
    if (maximum <= 0) {
        if (m_progress)
            m_progress->hide();
        return;
    }
    if (!m_progress) {
        m_progress = new QProgressDialog(m_parent);
        m_progress->setCancelButton(nullptr);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
    }
    m_progress->setLabelText(text);
    m_progress->setMaximum(maximum);
    m_progress->setValue(qBound(0, value, maximum));
    QApplication::processEvents();
}
