#include "common/widgets/clistviewmanager.h"

#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/recordset.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

class GridLinesDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

// A loaded row keeps its whole record beside the cells, by field name.
constexpr int kRecordRole = Qt::UserRole + 1;

QVariant recordValue(const QTreeWidgetItem* row, const QString& field, bool* found)
{
    const QVariantMap record = row->data(0, kRecordRole).toMap();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) {
            *found = true;
            return it.value();
        }
    }
    *found = false;
    return QVariant();
}

}  // namespace

CListViewManager::CListViewManager(QObject* parent) : QObject(parent) {}

void CListViewManager::setListView(QTreeWidget* list)
{
    m_list = list;
    m_columns.clear();
    if (!m_list)
        return;
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(0);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(m_allowSorting);
    // The user's grid-lines setting: a line under and beside every cell.
    const bool grid = gSession().gblnGrelhas;
    m_list->setProperty("GridLines", grid);
    if (grid && !dynamic_cast<GridLinesDelegate*>(m_list->itemDelegate()))
        m_list->setItemDelegate(new GridLinesDelegate(m_list));
}

void CListViewManager::setAllowSorting(bool allow)
{
    m_allowSorting = allow;
    if (m_list)
        m_list->setSortingEnabled(allow);
}

void CListViewManager::setMultiSelect(bool multi)
{
    if (m_list)
        m_list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CListViewManager::AppendColumns(const QString& ColumnCaption, int ColumnWidth, int ColumnAlign, qint16 ColumnType,
                                     qint16, const QString& DefValuesList, const QString& FieldName)
{
    if (!m_list)
        return;
    const int c = int(m_columns.size());
    m_columns.append(Column{FieldName, ColumnType, DefValuesList});
    m_list->setColumnCount(c + 1);
    QTreeWidgetItem* header = m_list->headerItem();
    header->setText(c, ColumnCaption);
    const Qt::Alignment align = ColumnAlign == 1 ? Qt::AlignRight : ColumnAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    header->setTextAlignment(c, align | Qt::AlignVCenter);
    if (ColumnWidth <= 0) {
        m_list->setColumnHidden(c, true);
    } else {
        m_list->setColumnHidden(c, false);
        m_list->setColumnWidth(c, EDivWidgets::TwipsToPixels(ColumnWidth));
    }
}

int CListViewManager::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QTreeWidgetItem* CListViewManager::itemAt(int item) const
{
    if (!m_list)
        return nullptr;
    if (item == 0)
        return m_list->currentItem();
    if (item < 1 || item > m_list->topLevelItemCount())
        return nullptr;
    return m_list->topLevelItem(item - 1);
}

int CListViewManager::AddNewItem(int Position)
{
    if (!m_list)
        return 0;
    auto* row = new QTreeWidgetItem;
    const int count = m_list->topLevelItemCount();
    const int at = Position <= 0 || Position > count ? count : Position - 1;
    m_list->insertTopLevelItem(at, row);
    for (int c = 0; c < m_columns.size(); ++c)
        row->setTextAlignment(c, Qt::Alignment(m_list->headerItem()->textAlignment(c)));
    m_list->setCurrentItem(row);
    return at + 1;
}

void CListViewManager::SetColumnValue(const QString& Field, const QVariant& Value, int Item)
{
    const int c = columnOf(Field);
    if (c < 0) {
        UserPrompt::current().message(QStringLiteral("O Campo Especificado (") + Field + QStringLiteral(") não foi encontrado!"),
                                      QString(), UserPrompt::Icon::Warning);
        return;
    }
    QTreeWidgetItem* row = itemAt(Item);
    if (!row) {
        UserPrompt::current().message(QStringLiteral("O Item Indicado Não Existe na Colecção!"), QString(),
                                      UserPrompt::Icon::Warning);
        return;
    }
    row->setData(c, Qt::UserRole, Value);
    row->setText(c, cellText(m_columns.at(c), Value));
}

QString CListViewManager::cellText(const Column& column, const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    const QString text = db::Field(value, true).toString();
    if (column.type == kCodedColumn && !column.values.isEmpty())
        return gEDiv().eselChave(text.trimmed(), column.values);
    if (column.type == kDateColumn) {
        const QDate d = db::Field::parseDate(value);
        return d.isValid() ? gEDiv().GData(d.toString(QStringLiteral("yyyy-MM-dd"))) : QString();
    }
    return text;
}

void CListViewManager::setFirstSQL(const QString& sql, const QVariantList& params)
{
    m_firstSql = sql;
    m_firstParams = params;
}

bool CListViewManager::Load(db::Connection& conn, const QString& sql, const QVariantList& params, bool keepPosition)
{
    if (!m_list)
        return false;
    QVariant previous;
    bool hadPrevious = false;
    if (keepPosition && m_list->currentItem())
        previous = recordValue(m_list->currentItem(), QStringLiteral("NumRegisto"), &hadPrevious);
    m_list->setSortingEnabled(false);
    m_list->clear();

    db::Recordset rs = conn.query(sql, params);
    QTreeWidgetItem* reselect = nullptr;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QVariantMap record;
        for (int i = 0; i < rs.fieldCount(); ++i)
            record.insert(rs.fieldName(i), rs.field(i).value());
        auto* row = new QTreeWidgetItem(m_list);
        row->setData(0, kRecordRole, record);
        for (int c = 0; c < m_columns.size(); ++c) {
            const Column& col = m_columns.at(c);
            bool found = false;
            const QVariant value = recordValue(row, col.field, &found);
            row->setTextAlignment(c, Qt::Alignment(m_list->headerItem()->textAlignment(c)));
            row->setData(c, Qt::UserRole, value);
            row->setText(c, cellText(col, value));
        }
        bool found = false;
        const QVariant id = recordValue(row, QStringLiteral("NumRegisto"), &found);
        if (!reselect && hadPrevious && found && !previous.isNull() && id == previous)
            reselect = row;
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

QVariant CListViewManager::GetColumnValue(const QString& Field, int Item, bool TextValue) const
{
    if (!m_list || m_list->topLevelItemCount() == 0)
        return QVariant();
    QTreeWidgetItem* row = itemAt(Item);
    if (!row) {
        UserPrompt::current().message(QStringLiteral("O Item Indicado Não Existe na Colecção!"), QString(),
                                      UserPrompt::Icon::Warning);
        return QVariant();
    }
    const int c = columnOf(Field);
    if (c < 0) {
        bool found = false;
        const QVariant value = recordValue(row, Field, &found);
        if (found && !TextValue)
            return value;
        UserPrompt::current().message(QStringLiteral("O Campo Especificado (") + Field + QStringLiteral(") não foi encontrado!"),
                                      QString(), UserPrompt::Icon::Warning);
        return QVariant();
    }
    return TextValue ? QVariant(row->text(c)) : row->data(c, Qt::UserRole);
}

void CListViewManager::RemoveItemIndex(int ItemIndex)
{
    if (!m_list)
        return;
    QTreeWidgetItem* row = itemAt(ItemIndex);
    if (!row)
        return;
    delete row;
}

void CListViewManager::SetSelectedItem(int Item)
{
    if (QTreeWidgetItem* row = itemAt(Item)) {
        m_list->setCurrentItem(row);
        m_list->scrollToItem(row);
    }
}

int CListViewManager::ItemCount() const { return m_list ? m_list->topLevelItemCount() : 0; }

int CListViewManager::SelectedIndex() const
{
    if (!m_list || !m_list->currentItem())
        return 0;
    return m_list->indexOfTopLevelItem(m_list->currentItem()) + 1;
}
