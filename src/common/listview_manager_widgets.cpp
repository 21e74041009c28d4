#include "common/listview_manager_widgets.h"

#include "common/ediv.h"
#include "common/ediv_widgets.h"
#include "common/session_values.h"
#include "common/userprompt.h"
#include "platform/db/recordset.h"

#include <QTreeWidget>

namespace {

// Where a row keeps its record: the identity in Qt::UserRole of column 0
// (the row's tag), the stored values by field name beside it.
constexpr int kValuesRole = Qt::UserRole + 1;

QVariantMap valuesOf(const QTreeWidgetItem* item) { return item->data(0, kValuesRole).toMap(); }

QVariant lookupKey(const QVariantMap& values, const QString& field)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

}  // namespace

CListViewManager::CListViewManager(QObject* parent) : QObject(parent) {}

void CListViewManager::setListView(QTreeWidget* list)
{
    m_list = list;
    if (!list)
        return;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(m_allowSorting);
    // The user's grid-lines setting: a line under and beside every cell.
    list->setProperty("GridLines", gSession().gblnGrelhas);
    list->setStyleSheet(gSession().gblnGrelhas
                            ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight); "
                                             "border-bottom: 1px solid palette(midlight); }")
                            : QString());
}

void CListViewManager::setAllowSorting(bool allow)
{
    m_allowSorting = allow;
    if (m_list)
        m_list->setSortingEnabled(allow);
}

void CListViewManager::AssignColumns(const QVariantList& triples)
{
    m_columns = triples;
    if (!m_list)
        return;
    EDivWidgets::CreateListViewCol(m_list, triples);
    m_list->setSortingEnabled(m_allowSorting);
}

void CListViewManager::AssignFormats(const QVariantList& triples) { m_formats = triples; }

void CListViewManager::AssignFields(const QStringList& fields) { m_fields = fields; }

void CListViewManager::setFirstSQL(const QString& sql, const QVariantList& params)
{
    m_firstSql = sql;
    m_firstParams = params;
}

QString CListViewManager::displayText(int column, const QVariant& value) const
{
    const int at = column * 3;
    const int format = at < m_formats.size() ? m_formats.at(at).toInt() : AsStored;
    if (value.isNull() || !value.isValid())
        return QString();
    switch (format) {
    case ShortDate: {
        const QDate d = db::Field::parseDate(value);
        return d.isValid() ? gEDiv().GData(d.toString(QStringLiteral("yyyy-MM-dd"))) : QString();
    }
    case CodeListText: {
        const QString list = at + 2 < m_formats.size() ? m_formats.at(at + 2).toString() : QString();
        return gEDiv().eselChave(db::Field(value, true).toString().trimmed(), list);
    }
    default:
        return db::Field(value, true).toString();
    }
}

bool CListViewManager::Load(db::Connection& conn, const QString& sql, const QVariantList& params, bool keepPosition)
{
    if (!m_list)
        return false;
    QVariant previous;
    if (keepPosition) {
        if (const QTreeWidgetItem* item = selectedItem())
            previous = item->data(0, Qt::UserRole);
    }
    m_list->setSortingEnabled(false);
    m_list->clear();

    db::Recordset rs = conn.query(sql, params);
    QTreeWidgetItem* reselect = nullptr;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QVariantMap values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values.insert(rs.fieldName(i), rs.field(i).value());
        auto* item = new QTreeWidgetItem(m_list);
        const QVariant id = rs.field(QStringLiteral("NumRegisto")).value();
        item->setData(0, Qt::UserRole, id);
        item->setData(0, kValuesRole, values);
        for (int c = 0; c < m_fields.size(); ++c)
            item->setText(c, displayText(c, lookupKey(values, m_fields.at(c))));
        if (!reselect && previous.isValid() && !previous.isNull() && id == previous)
            reselect = item;
    }
    const bool ok = rs.ok();
    if (!ok) {
        m_list->clear();
        UserPrompt::current().message(rs.error().text(), QString(), UserPrompt::Icon::Critical);
    }
    m_list->setSortingEnabled(m_allowSorting);
    if (!reselect && m_list->topLevelItemCount() > 0)
        reselect = m_list->topLevelItem(0);
    if (reselect) {
        m_list->setCurrentItem(reselect);
        reselect->setSelected(true);
    }
    return ok;
}

int CListViewManager::count() const { return m_list ? m_list->topLevelItemCount() : 0; }

QTreeWidgetItem* CListViewManager::selectedItem() const
{
    if (!m_list || m_list->topLevelItemCount() == 0)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    return m_list->currentItem();
}

int CListViewManager::columnOf(const QString& field) const
{
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant CListViewManager::GetColumnValue(const QString& field, int index, bool shownText) const
{
    if (index != 0)
        return QVariant();
    const QTreeWidgetItem* item = selectedItem();
    if (!item)
        return QVariant();
    if (shownText) {
        const int c = columnOf(field);
        return c >= 0 ? QVariant(item->text(c)) : QVariant();
    }
    if (field.compare(QStringLiteral("NumRegisto"), Qt::CaseInsensitive) == 0)
        return item->data(0, Qt::UserRole);
    return lookupKey(valuesOf(item), field);
}

void CListViewManager::SetColumnValue(const QString& field, const QVariant& value, int index)
{
    if (index != 0)
        return;
    QTreeWidgetItem* item = selectedItem();
    if (!item)
        return;
    QVariantMap values = valuesOf(item);
    bool replaced = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            replaced = true;
        }
    }
    if (!replaced)
        values.insert(field, value);
    item->setData(0, kValuesRole, values);
    const int c = columnOf(field);
    if (c >= 0)
        item->setText(c, displayText(c, value));
}
