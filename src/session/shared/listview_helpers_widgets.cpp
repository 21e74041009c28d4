#include "session/shared/listview_helpers_widgets.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>

namespace {

QIcon makeIcon(const QColor& colour, QChar letter)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(letter));
    return QIcon(pm);
}

const QIcon& iconFor(FormIconKind kind)
{
    static const QIcon report = makeIcon(QColor(0x2e, 0x6d, 0xa4), QLatin1Char('R'));
    static const QIcon configuration = makeIcon(QColor(0x6b, 0x8e, 0x23), QLatin1Char('C'));
    static const QIcon other = makeIcon(QColor(0x8b, 0x1a, 0x1a), QLatin1Char('Q'));
    switch (kind) {
    case FormIconKind::Report: return report;
    case FormIconKind::Configuration: return configuration;
    case FormIconKind::Other: break;
    }
    return other;
}

bool showsCheckBoxes(const QTreeWidget* list)
{
    const QTreeWidgetItem* first = list->topLevelItem(0);
    return first && first->data(0, Qt::CheckStateRole).isValid();
}

QString tagOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

}  // namespace

void SetFormIcon(QWidget* window)
{
    if (window)
        window->setWindowIcon(iconFor(FormIconKindFor(window->objectName())));
}

db::Filter BuildWhereListView(QTreeWidget* list, const QString& tablePrefix, const QString& field,
                              const QString& valueSource, const QString& valueType, bool wantedChecked,
                              const QString& op, bool distinct)
{
    const int n = list->topLevelItemCount();
    if (n == 0)
        return db::Filter::none();
    const bool checkBoxes = showsCheckBoxes(list);
    bool numericSource = false;
    const double sub = valueSource.trimmed().toDouble(&numericSource);
    const int column = numericSource ? int(std::lround(sub)) : 0;
    QStringList values;
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (checkBoxes && (item->checkState(0) == Qt::Checked) != wantedChecked)
            continue;
        if (valueSource.isEmpty())
            values << item->text(0);
        else if (valueSource == QLatin1String("TAG"))
            values << tagOf(item);
        else if (numericSource)
            values << item->text(column);
        else
            values << item->text(0);
    }
    return BuildWhereValues(values, tablePrefix, field, valueType, op, distinct);
}

void RemoveListViewItemsByTag(QTreeWidget* list, const QString& tag)
{
    int i = 0;
    while (i < list->topLevelItemCount()) {
        if (tagOf(list->topLevelItem(i)) == tag) {
            delete list->takeTopLevelItem(i);
            i = 0;
        } else {
            ++i;
        }
    }
}

void SetDescTabQuadrosForm(QWidget* window, const QString& exclusions)
{
    if (!window)
        return;
    const QString excluded = exclusions.toLower();
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!excluded.isEmpty() && !w->objectName().isEmpty()
            && excluded.contains(w->objectName().toLower() + QLatin1Char(';')))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(ReplaceDescTabQuadros(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(ReplaceDescTabQuadros(button->text()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int t = 0; t < tabs->count(); ++t)
                tabs->setTabText(t, ReplaceDescTabQuadros(tabs->tabText(t)));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            QTreeWidgetItem* header = tree->headerItem();
            for (int c = 0; c < header->columnCount(); ++c)
                header->setText(c, ReplaceDescTabQuadros(header->text(c)));
        }
    }
}
