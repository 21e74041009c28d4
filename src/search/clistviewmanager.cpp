#include "search/clistviewmanager.h"

#include "common/dates/validate_time.h"
#include "common/ediv.h"
#include "common/numbers/amount_text.h"
#include "common/numbers/currency_db.h"
#include "common/numbers/exchange_rates.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/xml/clsmsxml.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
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

// The check mark every loaded item carries, shown only with check boxes on.
constexpr int kCheckRole = Qt::UserRole + 2;
const QString kSortPrefix = QStringLiteral("Mirov_ORD_");

bool needsSortColumn(qint32 type) { return type != CListViewManager::kTextColumn && type != CListViewManager::kText2Column; }

Qt::Alignment alignmentOf(qint32 align)
{
    return (align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// A database value as the text the cells keep: dates unformatted as
// "yyyy-mm-dd", Null as "".
QString valueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FormatValorSQL(v.value<Currency>());
    return db::Field(v, true).toString();
}

Currency amountOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return currencyOrZero(v);
}

QString amountShown(Currency amount, qint16 decimals) { return gEDiv().FDNum(amount, decimals); }

QString amountSortText(Currency amount)
{
    return gEDiv().Zerar(gEDiv().FDNum(amount, 4, 0, 0, QStringLiteral("SSM"), QStringLiteral(".")), qint16(20),
                         QStringLiteral("0"));
}

QString upperTrimmed(const QString& s) { return s.trimmed().toUpper(); }

void setBold(QTreeWidgetItem* item, int column, bool bold)
{
    QFont f = item->font(column);
    if (f.bold() != bold) {
        f.setBold(bold);
        item->setFont(column, f);
    }
}

}  // namespace

CListViewManager::CListViewManager(QObject* parent) : QObject(parent) {}

CListViewManager::~CListViewManager() { detach(); }

void CListViewManager::detach()
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_list)
        m_list->removeEventFilter(this);
    m_list = nullptr;
    m_lastItem = nullptr;
}

// --- frame ---

void CListViewManager::setListView(QTreeWidget* list)
{
    detach();
    m_list = list;
    if (!m_list)
        return;
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(false);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_list->header()->setStretchLastSection(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!m_multiSelectSet) {
        m_multiSelect = true;
        m_multiSelectSet = false;
    }
    m_list->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    const bool grid = gSession().gblnGrelhas;
    m_list->setProperty("GridLines", grid);
    if (grid && !dynamic_cast<GridLinesDelegate*>(m_list->itemDelegate()))
        m_list->setItemDelegate(new GridLinesDelegate(m_list));
    m_list->installEventFilter(this);

    m_connections << connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (WithListViewEvents() && m_allowSorting)
            lvwColumnClick(logical, true, 0);
    });
    m_connections << connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (WithListViewEvents())
            lvwItemClick(item, false);
    });
    m_connections << connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (m_quiet == 0 && WithListViewEvents() && item)
            lvwItemClick(item, false);
    });
    m_connections << connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_quiet != 0 || column != 0 || !m_checkBoxes || !item)
            return;
        const bool checked = item->checkState(0) == Qt::Checked;
        if (item->data(0, kCheckRole).toBool() == checked)
            return;
        item->setData(0, kCheckRole, checked);
        if (WithListViewEvents())
            lvwItemClick(item, true);
    });
}

void CListViewManager::setIdField(const QString& field)
{
    m_idField = field;
    m_idFieldSet = true;
}

void CListViewManager::setWithListViewEvents(bool on)
{
    m_withEvents = on;
    m_withEventsSet = true;
}

void CListViewManager::setMultiSelect(bool multi)
{
    m_multiSelect = multi;
    m_multiSelectSet = true;
    if (m_list)
        m_list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void CListViewManager::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    if (!m_list)
        return;
    ++m_quiet;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (on)
            item->setCheckState(0, item->data(0, kCheckRole).toBool() ? Qt::Checked : Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    --m_quiet;
}

bool CListViewManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (QTreeWidgetItem* current = m_list->currentItem())
            current->setSelected(true);
        break;
    case QEvent::KeyPress:
        if (WithListViewEvents()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!m_multiSelectSet)
                m_multiSelect = true;
            if (key->text() == QString(QChar(20)) && m_multiSelect) {
                m_list->selectAll();
                return true;
            }
        }
        break;
    case QEvent::KeyRelease:
        if (WithListViewEvents() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
            && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            emit KeyDelete();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// --- column model ---

int CListViewManager::shownCount() const
{
    int n = 0;
    for (const ColumnDef& d : m_cols)
        if (d.ColInUse && !d.ColIsSort)
            ++n;
    return n;
}

int CListViewManager::HeaderCount() const { return m_list ? shownCount() : 0; }

QVariant CListViewManager::HeaderTag(int header) const
{
    if (!m_list || header < 0 || header >= m_list->columnCount())
        return QVariant();
    return m_list->headerItem()->data(header, kHeaderTagRole);
}

// The tree's columns are the definitions in use: the shown ones with their
// widths, the sort ones hidden. A shown header's tag names its sort column
// when it has one.
void CListViewManager::rebuildHeaders()
{
    if (!m_list)
        return;
    int inUse = 0;
    while (inUse < m_cols.size() && m_cols.at(inUse).ColInUse)
        ++inUse;
    m_list->setColumnCount(inUse);
    QTreeWidgetItem* header = m_list->headerItem();
    for (int c = 0; c < inUse; ++c) {
        const ColumnDef& d = m_cols.at(c);
        header->setText(c, d.ColCaption);
        header->setTextAlignment(c, alignmentOf(d.ColAlign));
        if (d.ColIsSort) {
            header->setData(c, kHeaderTagRole, QVariant());
            m_list->setColumnHidden(c, true);
            continue;
        }
        int tag = c;
        for (int s = c + 1; s < inUse; ++s)
            if (m_cols.at(s).ColIsSort && m_cols.at(s).ColSource == c) {
                tag = s;
                break;
            }
        header->setData(c, kHeaderTagRole, tag);
        m_list->setColumnHidden(c, d.ColWidth <= 0);
        if (d.ColWidth > 0)
            m_list->setColumnWidth(c, EDivWidgets::TwipsToPixels(d.ColWidth));
    }
}

void CListViewManager::AssignColumns(const QVariantList& aColumns)
{
    if (aColumns.size() % 3 != 0) {
        UserPrompt::current().message(QStringLiteral("Erro Na Definição das Colunas"), QString(), UserPrompt::Icon::None);
        return;
    }
    if (aColumns.size() >= 3 && aColumns.at(2).toInt() != 0) {
        UserPrompt::current().message(QStringLiteral("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"),
                                      QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        return;
    }
    m_cols.clear();
    for (int i = 0; i + 2 < aColumns.size(); i += 3) {
        ColumnDef d;
        d.ColCaption = aColumns.at(i).toString();
        d.ColWidth = aColumns.at(i + 1).toInt();
        d.ColAlign = aColumns.at(i + 2).toInt();
        d.ColIndex = d.ColSource = qint16(i / 3);
        d.ColInUse = true;
        m_cols << d;
    }
    if (m_cols.isEmpty())
        m_cols << ColumnDef{};
    if (m_list) {
        m_list->clear();
        m_lastItem = nullptr;
    }
    rebuildHeaders();
}

void CListViewManager::AssignFormats(const QVariantList& aFormats)
{
    if (aFormats.size() % 3 != 0 || aFormats.size() / 3 != m_cols.size()) {
        UserPrompt::current().message(QStringLiteral("Erro Na Definição das Formatações!"), QString(),
                                      UserPrompt::Icon::Critical);
        return;
    }
    for (int k = 0; k < m_cols.size(); ++k) {
        bool ok = false;
        const int type = aFormats.at(3 * k).toInt(&ok);
        if (ok && type >= 0 && type <= 5)
            m_cols[k].ColType = type;
        m_cols[k].ColDecimals = qint16(aFormats.at(3 * k + 1).toInt());
        m_cols[k].ColValueList = aFormats.at(3 * k + 2).toString();
    }
    const int existing = int(m_cols.size());
    for (int i = 0; i < existing; ++i) {
        const ColumnDef& src = m_cols.at(i);
        if (!src.ColInUse || !needsSortColumn(src.ColType))
            continue;
        ColumnDef s;
        s.ColCaption = kSortPrefix + QString::number(i + 1) + QLatin1Char('_') + src.ColCaption;
        s.ColType = src.ColType;
        s.ColValueList = src.ColValueList;
        s.ColDecimals = src.ColDecimals;
        s.ColSource = qint16(i);
        s.ColIsSort = s.ColInUse = true;
        m_cols << s;
    }
    rebuildHeaders();
}

void CListViewManager::AssignFields(const QStringList& aFields)
{
    m_fields = aFields.isEmpty() ? QStringList{QString()} : aFields;
}

void CListViewManager::AppendColumns(const QString& ColumnCaption, qint32 ColumnWidth, qint32 ColumnAlign,
                                     qint32 ColumnType, qint16 DecimalPlaces, const QString& DefValuesList,
                                     const QString& FieldName)
{
    SetColumnHeaderCaptions();
    if (!FieldName.isEmpty()) {
        if (!m_fields.isEmpty() && m_fields.last().isEmpty())
            m_fields.last() = FieldName;
        else
            m_fields << FieldName;
    }
    QList<ColumnDef> shown;
    QList<ColumnDef> sorts;
    for (const ColumnDef& d : m_cols) {
        if (!d.ColInUse)
            continue;
        (d.ColIsSort ? sorts : shown) << d;
    }
    const int headersBefore = int(shown.size());
    ColumnDef d;
    d.ColCaption = ColumnCaption;
    d.ColIndex = d.ColSource = qint16(shown.size());
    d.ColType = ColumnType;
    d.ColValueList = DefValuesList;
    d.ColDecimals = DecimalPlaces;
    d.ColWidth = ColumnWidth;
    d.ColAlign = ColumnAlign;
    d.ColField = FieldName;
    d.ColInUse = true;
    shown << d;
    if (needsSortColumn(ColumnType)) {
        ColumnDef s = d;
        s.ColCaption = kSortPrefix + QString::number(headersBefore + 1) + QLatin1Char('_') + ColumnCaption;
        s.ColIndex = 0;
        s.ColIsSort = true;
        s.ColWidth = 0;
        sorts << s;
    }
    m_cols = shown + sorts;
    rebuildHeaders();
}

void CListViewManager::SetColumnHeaderCaptions()
{
    if (!m_list)
        return;
    const int n = std::min<int>(m_list->columnCount(), int(m_cols.size()));
    for (int c = 0; c < n; ++c)
        m_list->headerItem()->setText(c, m_cols.at(c).ColCaption);
}

// --- items ---

int CListViewManager::ItemCount() const { return m_list ? m_list->topLevelItemCount() : 0; }

int CListViewManager::SelectedIndex() const
{
    if (!m_list || !m_list->currentItem())
        return 0;
    return m_list->indexOfTopLevelItem(m_list->currentItem()) + 1;
}

QTreeWidgetItem* CListViewManager::itemAt(int ItemIndex) const
{
    if (!m_list)
        return nullptr;
    if (ItemIndex == 0)
        return m_list->currentItem();
    if (ItemIndex < 1 || ItemIndex > m_list->topLevelItemCount())
        return nullptr;
    return m_list->topLevelItem(ItemIndex - 1);
}

int CListViewManager::positionOf(QTreeWidgetItem* item) const
{
    return m_list && item ? m_list->indexOfTopLevelItem(item) + 1 : 0;
}

int CListViewManager::fieldIndex(const QString& field) const
{
    const QString wanted = upperTrimmed(field);
    for (int i = 0; i < m_fields.size(); ++i)
        if (upperTrimmed(m_fields.at(i)) == wanted)
            return i;
    return -1;
}

QTreeWidgetItem* CListViewManager::newItem() const
{
    auto* item = new QTreeWidgetItem;
    const int shown = shownCount();
    for (int c = 0; c < shown && c < m_cols.size(); ++c)
        if (m_cols.at(c).ColAlign != 0)
            item->setTextAlignment(c, alignmentOf(m_cols.at(c).ColAlign));
    return item;
}

void CListViewManager::setChecked(QTreeWidgetItem* item, bool on) const
{
    item->setData(0, kCheckRole, on);
    if (m_checkBoxes)
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void CListViewManager::SetItemChecked(int ItemIndex, bool Checked)
{
    QTreeWidgetItem* item = itemAt(ItemIndex);
    if (!item)
        return;
    ++m_quiet;
    setChecked(item, Checked);
    --m_quiet;
}

bool CListViewManager::IsChecked(int ItemIndex) const
{
    QTreeWidgetItem* item = itemAt(ItemIndex);
    return item && item->data(0, kCheckRole).toBool();
}

void CListViewManager::writeCell(QTreeWidgetItem* item, int column, const QString& text) const
{
    item->setText(column, text);
}

void CListViewManager::setCurrent(QTreeWidgetItem* item)
{
    if (!m_list)
        return;
    ++m_quiet;
    m_list->setCurrentItem(item);
    if (item)
        item->setSelected(true);
    --m_quiet;
}

void CListViewManager::HighlightItem(QTreeWidgetItem* item, bool Highlight)
{
    if (!item || !m_list || m_list->topLevelItemCount() == 0 || m_list->indexOfTopLevelItem(item) < 0)
        return;
    const int headers = HeaderCount();
    const int first = Highlight ? m_list->header()->logicalIndex(0) : -1;
    for (int c = 0; c < headers; ++c)
        setBold(item, c, c == first);
}

// --- loading ---

void CListViewManager::setFirstSQL(const QString& sql, const QVariantList& params)
{
    m_firstSql = sql;
    m_firstParams = params;
}

// Reads up to limit rows (all with -1): per row the value of each field name,
// then the IdField value. colIdx receives the recordset position of each.
bool CListViewManager::readRows(db::Recordset& rs, QList<QVariantList>* rows, QList<int>* colIdx, int limit) const
{
    colIdx->clear();
    QStringList names = m_fields;
    names << m_idField;
    const int count = rs.fieldCount();
    for (const QString& name : names) {
        int at = -1;
        if (!name.trimmed().isEmpty())
            for (int i = 0; i < count; ++i)
                if (rs.fieldName(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                    at = i;
                    break;
                }
        *colIdx << at;
    }
    for (; rs.ok() && !rs.eof() && limit != 0; rs.moveNext(), --limit) {
        QVariantList values;
        values.reserve(colIdx->size());
        for (int at : *colIdx)
            values << (at >= 0 ? rs.field(at).value() : QVariant());
        *rows << values;
    }
    return rs.ok();
}

// Writes the shown cells and the sort cells of one row; false (and nothing
// written) when an amount's currency has no rate.
// A cell text made from a value, kept for the rest of a load: lists repeat
// their dates, codes and amounts many times.
template <typename Key, typename Make>
QString CListViewManager::cachedText(int column, const Key& key, Make make)
{
    if (!m_caching)
        return make();
    QHash<Key, QString>& cache = cacheOf<Key>(column);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    const QString text = make();
    if (cache.size() < 4096)
        cache.insert(key, text);
    return text;
}

template <>
QHash<QString, QString>& CListViewManager::cacheOf<QString>(int column)
{
    if (m_textCache.size() <= column)
        m_textCache.resize(column + 1);
    return m_textCache[column];
}

template <>
QHash<qint64, QString>& CListViewManager::cacheOf<qint64>(int column)
{
    if (m_amountCache.size() <= column)
        m_amountCache.resize(column + 1);
    return m_amountCache[column];
}

void CListViewManager::FillItem(QTreeWidgetItem* item, const QVariantList& values, const QList<int>& colIdx,
                                bool* converted)
{
    *converted = true;
    const int shown = shownCount();
    const int fields = std::min<int>(int(m_fields.size()), shown);
    QStringList texts;
    texts.reserve(m_cols.size());
    for (int i = 0; i < fields; ++i) {
        const ColumnDef& d = m_cols.at(i);
        const QVariant& v = values.at(i);
        if (colIdx.at(i) < 0) {
            texts << QString();
            continue;
        }
        switch (d.ColType) {
        case kAmountColumn: {
            Currency amount = amountOf(v);
            if (!d.ColValueList.isEmpty()) {
                bool ok = false;
                amount = ConvertValorCambio(amount, d.ColValueList, QStringLiteral("-"), {}, {}, {}, &ok);
                if (!ok) {
                    *converted = false;
                    return;
                }
            }
            texts << cachedText(i, amount.raw(), [&] { return amountShown(amount, d.ColDecimals); });
            break;
        }
        case kDateColumn: {
            const QString text = valueText(v);
            texts << cachedText(i, text, [&] { return gEDiv().GData(text); });
            break;
        }
        case kCodedColumn: {
            const QString text = valueText(v);
            texts << (text.isEmpty() ? QString() : cachedText(i, text, [&] { return gEDiv().eselChave(text, d.ColValueList); }));
            break;
        }
        case kTimeColumn: {
            const QString text = valueText(v);
            texts << (text.isEmpty() ? QString() : cachedText(i, text, [&] { return FormatHora(text); }));
            break;
        }
        default:
            texts << valueText(v);
        }
    }
    for (int i = 0; i < fields; ++i)
        writeCell(item, i, texts.at(i));
    for (int s = shown; s < m_cols.size(); ++s) {
        const ColumnDef& d = m_cols.at(s);
        if (!d.ColInUse || !d.ColIsSort)
            continue;
        const int src = d.ColSource;
        const QVariant v = src >= 0 && src < values.size() - 1 ? values.at(src) : QVariant();
        if (d.ColType == kAmountColumn) {
            const Currency amount = amountOf(v);
            writeCell(item, s, cachedText(s, amount.raw(), [&] { return amountSortText(amount); }));
        } else {
            writeCell(item, s, valueText(v));
        }
    }
}

void CListViewManager::addItemsBatch(QList<QTreeWidgetItem*>& pending)
{
    if (!pending.isEmpty() && m_list)
        m_list->addTopLevelItems(pending);
    pending.clear();
}

bool CListViewManager::Load(db::Connection& connConnection, const QString& strSqlStatement, const QVariantList& params,
                            bool blnKeepPosition)
{
    if (!m_list)
        return false;
    const int keep = m_list->topLevelItemCount() == 0 ? 1 : std::max(1, SelectedIndex());
    ++m_quiet;
    m_list->clear();
    --m_quiet;
    m_lastItem = nullptr;

    QString sql = strSqlStatement.trimmed();
    QVariantList values = params;
    if (!sql.isEmpty()) {
        if (m_firstSql.trimmed().isEmpty())
            setFirstSQL(sql, params);
        m_lastSql = sql;
        m_lastParams = params;
    } else if (!m_lastSql.trimmed().isEmpty()) {
        sql = m_lastSql;
        values = m_lastParams;
    } else {
        sql = m_firstSql.trimmed();
        values = m_firstParams;
    }
    if (sql.isEmpty())
        return true;
    if (!m_idFieldSet) {
        m_idField = QStringLiteral("NumRegisto");
    }

    db::Recordset rs = connConnection.query(sql, values);
    QList<QVariantList> rows;
    QList<int> colIdx;
    const bool readOk = rs.ok() && readRows(rs, &rows, &colIdx, -1);
    const db::DbError error = rs.ok() ? db::DbError() : rs.error();
    rs.close();

    int count = int(rows.size());
    if (readOk || !rows.isEmpty())
        emit RecordCount(count);

    const bool perRow = isSignalConnected(QMetaMethod::fromSignal(&CListViewManager::ActualRecord));
    const int idAt = int(m_fields.size());
    const bool tags = !m_idField.isEmpty();
    bool converted = true;
    QList<QTreeWidgetItem*> pending;
    pending.reserve(perRow ? 1 : rows.size());
    m_list->setUpdatesEnabled(false);
    m_caching = true;
    m_textCache.clear();
    m_amountCache.clear();
    int added = 0;
    for (const QVariantList& row : std::as_const(rows)) {
        QTreeWidgetItem* item = newItem();
        FillItem(item, row, colIdx, &converted);
        if (!converted) {
            delete item;
            break;
        }
        if (tags && colIdx.at(idAt) >= 0)
            item->setData(0, kItemTagRole, row.at(idAt));
        setChecked(item, true);
        pending << item;
        if (perRow)
            addItemsBatch(pending);
        if (m_cancel)
            break;
        ++added;
        int n = added;
        if (perRow)
            emit ActualRecord(n);
    }
    addItemsBatch(pending);
    m_caching = false;
    m_textCache.clear();
    m_amountCache.clear();
    m_list->setUpdatesEnabled(true);

    if (!readOk) {
        UserPrompt::current().message(error.text(), QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    if (blnKeepPosition && m_list->topLevelItemCount() > 0) {
        if (QTreeWidgetItem* current = m_list->currentItem())
            current->setSelected(false);
        setCurrent(m_list->topLevelItem(std::min(keep, m_list->topLevelItemCount()) - 1));
    }
    if (m_list->topLevelItemCount() == 0) {
        m_lastItem = nullptr;
    } else {
        m_lastItem = m_list->currentItem();
        HighlightItem(m_lastItem, true);
    }
    SetColumnHeaderCaptions();
    if (!converted)
        return false;
    m_cancel = false;
    return true;
}

// --- values ---

QVariant CListViewManager::GetColumnValue(const QString& Field, int ItemIndex, bool TextValue) const
{
    if (ItemCount() == 0)
        return QVariant();
    if (ItemIndex < 0)
        ItemIndex = 0;
    QTreeWidgetItem* item = itemAt(ItemIndex);
    if (!item)
        return QVariant();
    if (upperTrimmed(Field) == upperTrimmed(m_idField))
        return item->data(0, kItemTagRole);
    const int i = fieldIndex(Field);
    if (i < 0 || i >= shownCount())
        return QVariant();
    const int s = HeaderTag(i).toInt();
    if (TextValue)
        return item->text(i);
    switch (m_cols.at(s).ColType) {
    case kAmountColumn:
        return toVariant(ParseValor(item->text(i)));
    case kDateColumn:
    case kCodedColumn:
    case kTimeColumn:
        return item->text(s);
    default:
        return item->text(i);
    }
}

void CListViewManager::SetColumnValue(const QString& Field, const QVariant& Value, int ItemIndex)
{
    if (ItemCount() == 0)
        return;
    if (ItemIndex < 0)
        ItemIndex = 0;
    QTreeWidgetItem* item = itemAt(ItemIndex);
    if (!item)
        return;
    if (upperTrimmed(Field) == upperTrimmed(m_idField)) {
        item->setData(0, kItemTagRole, Value);
        return;
    }
    const int i = fieldIndex(Field);
    if (i < 0 || i >= shownCount())
        return;
    const ColumnDef& d = m_cols.at(i);
    const int c = d.ColIndex;
    const int s = HeaderTag(c).toInt();
    const QString text = valueText(Value);
    switch (d.ColType) {
    case kTextColumn:
    case kText2Column:
        writeCell(item, c, text);
        break;
    case kDateColumn:
        writeCell(item, c, gEDiv().GData(text));
        writeCell(item, s, text);
        break;
    case kAmountColumn: {
        const Currency amount = amountOf(Value);
        writeCell(item, c, amountShown(amount, d.ColDecimals));
        writeCell(item, s, amountSortText(amount));
        break;
    }
    case kCodedColumn:
        writeCell(item, c, text.isEmpty() ? QString() : gEDiv().eselChave(text, d.ColValueList));
        writeCell(item, s, text);
        break;
    case kTimeColumn:
        writeCell(item, c, FormatHora(text));
        writeCell(item, s, text);
        break;
    default:
        break;
    }
}

bool CListViewManager::AddItem(db::Connection& connActiva, const QString& strSQL, const QVariantList& params)
{
    if (!m_list)
        return false;
    HighlightItem(m_lastItem, false);
    if (!m_idFieldSet)
        m_idField = QStringLiteral("NumRegisto");
    db::Recordset rs = connActiva.query(strSQL, params);
    QList<QVariantList> rows;
    QList<int> colIdx;
    if (!rs.ok() || !readRows(rs, &rows, &colIdx, 1))
        return false;
    bool converted = true;
    if (!rows.isEmpty()) {
        QTreeWidgetItem* item = newItem();
        FillItem(item, rows.first(), colIdx, &converted);
        if (!converted) {
            delete item;
            return false;
        }
        if (!m_idField.isEmpty() && colIdx.last() >= 0)
            item->setData(0, kItemTagRole, rows.first().last());
        setChecked(item, true);
        m_list->addTopLevelItem(item);
        m_lastItem = item;
    }
    if (m_list->topLevelItemCount() == 0) {
        m_lastItem = nullptr;
    } else if (m_lastItem) {
        setCurrent(m_lastItem);
        m_list->scrollToItem(m_lastItem);
        HighlightItem(m_lastItem, true);
    }
    emit ListItemClick(m_list->currentItem(), m_lastItem);
    return true;
}

bool CListViewManager::UpdateSelectedItem(db::Connection& connActiva, const QString& strSQL, const QVariantList& params)
{
    if (!m_list)
        return false;
    db::Recordset rs = connActiva.query(strSQL, params);
    QList<QVariantList> rows;
    QList<int> colIdx;
    if (!rs.ok() || !readRows(rs, &rows, &colIdx, 1))
        return false;
    QTreeWidgetItem* item = m_list->currentItem();
    bool converted = true;
    if (item && !rows.isEmpty()) {
        for (int c = 1; c < item->columnCount(); ++c)
            item->setText(c, QString());
        FillItem(item, rows.first(), colIdx, &converted);
    }
    m_lastItem = item;
    HighlightItem(item, true);
    return converted;
}

int CListViewManager::AddNewItem(int ItemIndex)
{
    if (!m_list)
        return 0;
    const int defs = int(std::count_if(m_cols.begin(), m_cols.end(), [](const ColumnDef& d) { return d.ColInUse; }));
    QTreeWidgetItem* item = newItem();
    if (ItemIndex <= 0) {
        m_list->addTopLevelItem(item);
        setCurrent(item);
        setChecked(item, true);
        HighlightItem(m_lastItem, false);
        m_lastItem = item;
        HighlightItem(item, true);
        m_list->scrollToItem(item);
        for (int c = 1; c < defs; ++c)
            item->setText(c, QString());
        return m_list->topLevelItemCount();
    }
    const int p = std::min(ItemIndex, m_list->topLevelItemCount() + 1);
    for (int c = 1; c < defs; ++c)
        item->setText(c, QString());
    m_list->insertTopLevelItem(p - 1, item);
    setChecked(item, true);
    HighlightItem(m_lastItem, false);
    setCurrent(item);
    m_lastItem = item;
    HighlightItem(item, true);
    m_list->scrollToItem(item);
    return p;
}

void CListViewManager::reselectAt(int position)
{
    if (!m_list)
        return;
    const int count = m_list->topLevelItemCount();
    if (count == 0) {
        m_lastItem = nullptr;
        return;
    }
    moveCurrentTo(m_list->topLevelItem(std::clamp(position, 1, count) - 1));
}

// The target becomes the selected, highlighted current item; none keeps the
// control's own selection.
void CListViewManager::moveCurrentTo(QTreeWidgetItem* target)
{
    HighlightItem(m_lastItem, false);
    if (target) {
        setCurrent(target);
        m_list->scrollToItem(target);
    }
    m_lastItem = m_list->currentItem();
    HighlightItem(m_lastItem, true);
}

void CListViewManager::RemoveItemIndex(int ItemIndex)
{
    const int count = ItemCount();
    if (count == 0 || ItemIndex < 0 || ItemIndex > count)
        return;
    QTreeWidgetItem* item = itemAt(ItemIndex);
    if (!item)
        return;
    const int position = positionOf(item);
    if (item == m_lastItem)
        m_lastItem = nullptr;
    ++m_quiet;
    delete item;
    --m_quiet;
    reselectAt(position);
}

void CListViewManager::RemoveMarkedItems(const QString& MarkChar)
{
    if (ItemCount() == 0)
        return;
    const int position = std::max(1, SelectedIndex());
    HighlightItem(m_lastItem, false);
    if (QTreeWidgetItem* current = m_list->currentItem())
        current->setSelected(false);
    ++m_quiet;
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->data(0, kItemTagRole).toString() == MarkChar) {
            if (item == m_lastItem)
                m_lastItem = nullptr;
            delete item;
        }
    }
    --m_quiet;
    reselectAt(position);
}

void CListViewManager::RemoveItemID(qint32 IdNumber)
{
    for (int i = 0; i < ItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        bool ok = false;
        const qlonglong tag = item->data(0, kItemTagRole).toString().trimmed().toLongLong(&ok);
        if (ok && tag == IdNumber) {
            if (item == m_lastItem)
                m_lastItem = nullptr;
            ++m_quiet;
            delete item;
            --m_quiet;
            reselectAt(i + 1);
            return;
        }
    }
}

void CListViewManager::CopyItem(int ItemIndex, QTreeWidget* DestinListView, int ToPosition)
{
    if (!DestinListView || ItemIndex <= 0 || ItemIndex > ItemCount())
        return;
    const QTreeWidgetItem* src = m_list->topLevelItem(ItemIndex - 1);
    auto* copy = new QTreeWidgetItem;
    for (int c = 0; c < src->columnCount(); ++c)
        copy->setText(c, src->text(c));
    copy->setData(0, kItemTagRole, src->data(0, kItemTagRole));
    if (ToPosition <= 0 || ToPosition > DestinListView->topLevelItemCount())
        DestinListView->addTopLevelItem(copy);
    else
        DestinListView->insertTopLevelItem(ToPosition - 1, copy);
}

CListViewManager* CListViewManager::CloneMe(QTreeWidget* DestinListView, bool CopyItems, QObject* parent) const
{
    auto* clone = new CListViewManager(parent);
    if (!DestinListView)
        return clone;
    DestinListView->clear();
    DestinListView->setColumnCount(0);
    clone->setListView(DestinListView);
    clone->m_allowSorting = m_allowSorting;
    clone->setFirstSQL(m_firstSql, m_firstParams);
    if (m_idFieldSet || !m_idField.isEmpty())
        clone->setIdField(m_idField);
    clone->setMultiSelect(m_multiSelect);
    clone->m_parentForm = m_parentForm;
    clone->setWithListViewEvents(m_withEventsSet ? m_withEvents : true);
    clone->m_checkBoxes = m_checkBoxes;
    int shown = 0;
    for (const ColumnDef& d : m_cols) {
        if (!d.ColInUse || d.ColIsSort)
            continue;
        clone->AppendColumns(d.ColCaption, d.ColWidth, d.ColAlign, d.ColType, d.ColDecimals, d.ColValueList,
                             shown < m_fields.size() ? m_fields.at(shown) : QString());
        ++shown;
    }
    if (CopyItems && ItemCount() > 0) {
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < ItemCount(); ++i) {
            const QTreeWidgetItem* src = m_list->topLevelItem(i);
            QTreeWidgetItem* copy = clone->newItem();
            for (int c = 0; c < src->columnCount(); ++c)
                copy->setText(c, src->text(c));
            items << copy;
        }
        DestinListView->addTopLevelItems(items);
        clone->SetSelectedItem(positionOf(m_lastItem));
    }
    return clone;
}

void CListViewManager::ChangeItemColor(qint32 Color, int ItemIndex)
{
    const int count = ItemCount();
    if (count == 0)
        return;
    if (ItemIndex < 0)
        ItemIndex = 1;
    if (ItemIndex == 0 || ItemIndex > count)
        ItemIndex = SelectedIndex();
    QTreeWidgetItem* item = itemAt(ItemIndex);
    if (!item)
        return;
    const QColor colour(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    for (int c = 0; c < std::max(1, item->columnCount()); ++c)
        item->setForeground(c, colour);
}

int CListViewManager::FindItem(const QString& FieldName, const QVariant& Value, int InicialIndex) const
{
    const int count = ItemCount();
    if (count == 0)
        return -1;
    for (int i = std::max(0, InicialIndex); i <= count; ++i) {
        const QVariant cell = GetColumnValue(FieldName, i, false);
        if (!cell.isValid())
            continue;
        const bool equal = cell.metaType() == QMetaType::fromType<Currency>()
                               ? cell.value<Currency>() == amountOf(Value)
                               : valueText(cell) == valueText(Value);
        if (equal)
            return i;
    }
    return -1;
}

// --- sorting and selection ---

void CListViewManager::lvwColumnClick(int header, bool SetOrder, qint16 SortOrder)
{
    SetColumnHeaderCaptions();
    if (ItemCount() == 0 || header < 0 || header >= HeaderCount())
        return;
    int k = HeaderTag(header).toInt();
    if (m_cols.at(header).ColType == kCodedColumn)
        k = header;
    m_sortOrder = SetOrder ? qint16(1 - m_sortOrder) : SortOrder;
    const Qt::SortOrder order = m_sortOrder != 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QString suffix = m_sortOrder != 0 ? QStringLiteral(" (Des.)") : QStringLiteral(" (Asc.)");
    ++m_quiet;
    m_list->sortItems(k, order);
    --m_quiet;
    m_list->headerItem()->setText(header, m_cols.at(header).ColCaption + suffix);
    if (QTreeWidgetItem* current = m_list->currentItem())
        m_list->scrollToItem(current);
}

void CListViewManager::OrderByField(const QString& FieldName, qint16 Order)
{
    const QString wanted = FieldName.trimmed().toLower();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).trimmed().toLower() == wanted) {
            lvwColumnClick(i, false, Order);
            return;
        }
}

void CListViewManager::SetColumnOrder(const QString& FieldName, qint16 NewPos)
{
    const int i = fieldIndex(FieldName);
    if (i < 0 || !m_list || i >= HeaderCount())
        return;
    QHeaderView* header = m_list->header();
    if (NewPos > 0)
        header->moveSection(header->visualIndex(i), std::min<int>(NewPos, HeaderCount()) - 1);
    else if (NewPos == -1)
        header->moveSection(header->visualIndex(i), m_cols.at(i).ColIndex);
    HighlightItem(m_list->currentItem(), true);
    m_list->viewport()->update();
}

void CListViewManager::SetColumnVisible(const QString& FieldName, bool Value)
{
    const int i = fieldIndex(FieldName);
    if (i < 0 || !m_list || i >= HeaderCount())
        return;
    const int width = Value ? m_cols.at(i).ColWidth : 0;
    m_list->setColumnHidden(i, width <= 0);
    if (width > 0)
        m_list->setColumnWidth(i, EDivWidgets::TwipsToPixels(width));
    m_list->viewport()->update();
}

void CListViewManager::lvwItemClick(QTreeWidgetItem* lvwItem, bool FromItemCheck)
{
    if (!lvwItem || !m_list)
        return;
    QTreeWidgetItem* previous = m_list->indexOfTopLevelItem(m_lastItem) >= 0 ? m_lastItem : nullptr;
    if (lvwItem != previous)
        emit ListItemClick(lvwItem, previous);
    if (previous) {
        HighlightItem(previous, false);
        if (FromItemCheck && previous != lvwItem)
            previous->setSelected(false);
    }
    HighlightItem(lvwItem, true);
    m_lastItem = lvwItem;
    if (m_list->currentItem() != lvwItem)
        setCurrent(lvwItem);
}

void CListViewManager::SetSelectedItem(int ItemIndex)
{
    if (ItemCount() == 0) {
        m_lastItem = nullptr;
        return;
    }
    if (ItemIndex >= 1)
        reselectAt(ItemIndex);
    else
        moveCurrentTo(m_list->currentItem());
    emit ListItemClick(m_lastItem, nullptr);
}

qint32 CListViewManager::GetCheckedCount() const
{
    if (ItemCount() == 0 || !m_checkBoxes)
        return 0;
    qint32 n = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, kCheckRole).toBool())
            ++n;
    return n;
}

qint32 CListViewManager::GetSelectedCount() const
{
    return ItemCount() == 0 ? 0 : qint32(m_list->selectedItems().size());
}

// --- XML copies ---

QString CListViewManager::ListViewToXML(bool WithColDefs) const
{
    XmlDocument doc;
    XmlElement* root = doc.createElement(QStringLiteral("clistviewmanager"));
    doc.appendChild(nullptr, root);
    if (WithColDefs) {
        XmlElement* defs = doc.createElement(QStringLiteral("coldefs"));
        doc.appendChild(root, defs);
        int shown = 0;
        for (const ColumnDef& d : m_cols) {
            if (!d.ColInUse || d.ColIsSort)
                continue;
            XmlElement* col = doc.createElement(QStringLiteral("col"));
            doc.appendChild(defs, col);
            col->setAttribute(QStringLiteral("colcaption"), d.ColCaption);
            col->setAttribute(QStringLiteral("coltype"), QString::number(d.ColType));
            col->setAttribute(QStringLiteral("collistvaluescambios"), d.ColValueList);
            col->setAttribute(QStringLiteral("colnumdec"), QString::number(d.ColDecimals));
            col->setAttribute(QStringLiteral("colwidth"), QString::number(d.ColWidth));
            col->setAttribute(QStringLiteral("colalignment"), QString::number(d.ColAlign));
            // Columns defined by AssignColumns name their field in the field list only.
            const QString field = !d.ColField.isEmpty() ? d.ColField
                                  : shown < m_fields.size() ? m_fields.at(shown) : QString();
            col->setAttribute(QStringLiteral("fieldname"), field);
            ++shown;
        }
    }
    XmlElement* items = doc.createElement(QStringLiteral("items"));
    doc.appendChild(root, items);
    for (int i = 1; i <= ItemCount(); ++i) {
        XmlElement* item = doc.createElement(QStringLiteral("item"));
        doc.appendChild(items, item);
        for (const QString& field : m_fields)
            if (XmlDocument::isValidName(field))
                item->setAttribute(field, valueText(GetColumnValue(field, i, false)));
    }
    return doc.xml();
}

bool CListViewManager::XMLToListview(const QString& strxml, bool WithColDefs)
{
    if (!m_list)
        return false;
    ++m_quiet;
    m_list->clear();
    --m_quiet;
    m_lastItem = nullptr;
    XmlDocument doc;
    if (!doc.loadXml(strxml))
        return false;
    if (WithColDefs) {
        m_fields = QStringList{QString()};
        m_cols = QList<ColumnDef>{ColumnDef{}};
        m_list->setColumnCount(0);
        static const char* const names[] = {"colcaption", "colwidth", "colalignment", "coltype", "colnumdec",
                                            "collistvaluescambios", "fieldname"};
        for (const XmlElement* col : doc.elementsByTagName(QStringLiteral("col"))) {
            QStringList v;
            for (const char* name : names) {
                if (!col->hasAttribute(QLatin1String(name)))
                    return false;
                v << col->attribute(QLatin1String(name));
            }
            bool okWidth = false, okAlign = false, okType = false, okDec = false;
            const qint32 width = v.at(1).trimmed().toInt(&okWidth);
            const qint32 align = v.at(2).trimmed().toInt(&okAlign);
            const qint32 type = v.at(3).trimmed().toInt(&okType);
            const qint16 decimals = v.at(4).trimmed().toShort(&okDec);
            if (!okWidth || !okAlign || !okType || !okDec)
                return false;
            AppendColumns(v.at(0), width, align, type, decimals, v.at(5), v.at(6));
        }
    }
    for (const XmlElement* element : doc.elementsByTagName(QStringLiteral("item"))) {
        const int p = AddNewItem(0);
        bool any = false;
        for (int j = 0; j < m_fields.size(); ++j) {
            const QString& field = m_fields.at(j);
            if (field.isEmpty() || !element->hasAttribute(field))
                continue;
            any = true;
            const QString text = element->attribute(field);
            const bool isId = upperTrimmed(field) == upperTrimmed(m_idField);
            if (!isId && j < m_cols.size() && m_cols.at(j).ColType == kAmountColumn) {
                const std::optional<Currency> amount = Currency::fromString(text.trimmed());
                if (!amount)
                    return false;
                SetColumnValue(field, toVariant(*amount), p);
            } else {
                SetColumnValue(field, text, p);
            }
        }
        if (!any)
            RemoveItemIndex(p);
    }
    return true;
}
