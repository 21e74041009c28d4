#include "common/clistviewmanager.h"

#include "common/ediv.h"
#include "common/ediv_widgets.h"
#include "common/userprompt.h"

#include <QHeaderView>
#include <QTreeWidget>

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
    const Column& col = m_columns.at(c);
    const QString text = Value.isNull() ? QString() : Value.toString();
    row->setText(c, col.type == kCodedColumn && !col.values.isEmpty() ? gEDiv().eselChave(text, col.values) : text);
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
