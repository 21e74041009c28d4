#include "common/widgets/form_helpers.h"

#include "common/widgets/ediv_widgets.h"
#include "common/text/text_pieces.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QWidget>

namespace {

double tagValue(const QWidget* w)
{
    return textpieces::leadingNumber(EDivWidgets::Tag(w));
}

QList<QWidget*> namedControls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            out << w;
    return out;
}

}  // namespace

void SetFormControlsEnabled(QWidget* window, bool flag)
{
    if (!window)
        return;
    const QList<QWidget*> controls = namedControls(window);
    for (QWidget* c : controls)
        if (tagValue(c) <= 1 && c->objectName().startsWith(QStringLiteral("txt")))
            c->setEnabled(flag);

    for (QWidget* c : controls) {
        const QString name = c->objectName();
        if (name.toLower() == QStringLiteral("cmdcancelar"))
            c->setEnabled(true);
        if (tagValue(c) > 1)
            continue;
        const QString three = name.left(3);
        const QString four = name.left(4);
        if (three == QStringLiteral("lvw"))
            continue;
        if (three.toUpper() == QStringLiteral("PAG") || three == QStringLiteral("cmd") || three == QStringLiteral("chk")
            || four == QStringLiteral("edat") || four == QStringLiteral("eval") || three == QStringLiteral("lbl")
            || three == QStringLiteral("opt") || four == QStringLiteral("esel") || three == QStringLiteral("fra")
            || name.left(5).toLower() == QStringLiteral("sstab") || four.toLower() == QStringLiteral("eint")
            || four.toLower() == QStringLiteral("ecbm")) {
            c->setEnabled(flag);
        } else if (four.toLower() == QStringLiteral("deci")) {
            c->setEnabled(false);
        }
    }
}

void SwitchTabFrame(const QList<QWidget*>& frames, int& shown, int next)
{
    if (shown >= 0 && shown < frames.size())
        frames[shown]->setEnabled(false);
    if (next >= 0 && next < frames.size())
        frames[next]->setEnabled(true);
    shown = next;
}

bool IsFormLoaded(QString& name)
{
    name = name.trimmed().toUpper();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName().toUpper() == name)
            return true;
        for (QMdiSubWindow* sub : top->findChildren<QMdiSubWindow*>())
            if (sub->widget() && sub->widget()->objectName().toUpper() == name)
                return true;
    }
    return false;
}

void InvertSelListView(QTreeWidget* list)
{
    if (!list)
        return;
    const int n = list->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}
