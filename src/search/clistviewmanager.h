#pragma once

#include "platform/db/connection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// One column of the manager: the shown columns first, in header order, then
// the hidden sort columns whose cells hold texts that sort correctly.
struct ColumnDef {
    QString ColCaption;
    qint16 ColIndex = 0;
    qint32 ColType = 0;
    qint16 ColDecimals = 0;
    qint16 ColSource = 0;
    QString ColValueList;  // coded option list, or an amount's currency code
    bool ColIsSort = false;
    bool ColInUse = false;
    qint32 ColWidth = 0;  // twips
    QString ColField;
    qint32 ColAlign = 0;  // 0 left, 1 right, 2 centre
};

// The list-view manager: binds a list view (a QTreeWidget in detail view) to
// the rows of a query, with typed, formatted and sortable columns addressed by
// field name. Items are 1-based positions, 0 being the selected item.
//
// The tree widget holds the shown columns and, after them, one hidden column
// per sort column; HeaderCount() is the shown count. A header's tag (the
// definition whose cells sort it) is its data role kHeaderTagRole; an item's
// tag is role Qt::UserRole of column 0.
class CListViewManager : public QObject {
    Q_OBJECT
public:
    enum ColumnType : qint32 { kTextColumn = 0, kAmountColumn = 1, kText2Column = 2, kDateColumn = 3,
                               kCodedColumn = 4, kTimeColumn = 5 };
    static constexpr int kHeaderTagRole = Qt::UserRole;
    static constexpr int kItemTagRole = Qt::UserRole;

    explicit CListViewManager(QObject* parent = nullptr);
    ~CListViewManager() override;

    // --- frame ---
    void setListView(QTreeWidget* list);
    QTreeWidget* ListView() const { return m_list; }
    void setParentForm(QWidget* form) { m_parentForm = form; }
    QWidget* ParentForm() const { return m_parentForm; }
    void setIdField(const QString& field);
    QString IdField() const { return m_idField; }
    void setCancel(bool cancel) { m_cancel = cancel; }
    bool Cancel() const { return m_cancel; }
    void setWithListViewEvents(bool on);
    bool WithListViewEvents() const { return m_withEventsSet ? m_withEvents : true; }
    void setAllowSorting(bool allow) { m_allowSorting = allow; }
    bool AllowSorting() const { return m_allowSorting; }
    void setMultiSelect(bool multi);
    bool MultiSelect() const { return m_multiSelect; }
    // Check boxes shown beside the items (loaded items carry check marks
    // either way).
    void setCheckBoxes(bool on);
    bool CheckBoxes() const { return m_checkBoxes; }
    QTreeWidgetItem* LastItemClicked() const { return m_lastItem; }
    qint16 SortOrder() const { return m_sortOrder; }

    // --- column model ---
    // Triples of caption, width (twips) and alignment; replaces all columns.
    void AssignColumns(const QVariantList& aColumns);
    // Triples of type, decimals and value list, one per column; adds the
    // sort columns.
    void AssignFormats(const QVariantList& aFormats);
    void AssignFields(const QStringList& aFields);
    void AppendColumns(const QString& ColumnCaption, qint32 ColumnWidth, qint32 ColumnAlign = 0, qint32 ColumnType = 0,
                       qint16 DecimalPlaces = 0, const QString& DefValuesList = QString(),
                       const QString& FieldName = QString());
    void SetColumnHeaderCaptions();
    const QList<ColumnDef>& ColumnDefs() const { return m_cols; }
    const QStringList& FieldNames() const { return m_fields; }
    // The shown columns' headers.
    int HeaderCount() const;
    QVariant HeaderTag(int header) const;  // 0-based header

    // --- loading ---
    // An empty statement reloads LastSQL (else FirstSQL) with its values.
    // False when the query failed (shown) or a currency could not be
    // converted; the rows read before stay.
    bool Load(db::Connection& connConnection, const QString& strSqlStatement, const QVariantList& params = {},
              bool blnKeepPosition = false);
    void setFirstSQL(const QString& sql, const QVariantList& params = {});
    QString FirstSQL() const { return m_firstSql; }
    QString LastSQL() const { return m_lastSql; }
    bool LoadFirst(db::Connection& conn, bool keepPosition) { return Load(conn, QString(), {}, keepPosition); }

    // --- values and editing ---
    // The amount (Currency), the code, the unformatted date or time, the
    // text; the tag for IdField; invalid when there is no such cell.
    QVariant GetColumnValue(const QString& Field, int ItemIndex = 0, bool TextValue = false) const;
    void SetColumnValue(const QString& Field, const QVariant& Value, int ItemIndex = 0);
    bool AddItem(db::Connection& connActiva, const QString& strSQL, const QVariantList& params = {});
    bool UpdateSelectedItem(db::Connection& connActiva, const QString& strSQL, const QVariantList& params = {});
    int AddNewItem(int ItemIndex = 0);
    void RemoveItemIndex(int ItemIndex = 0);
    void RemoveMarkedItems(const QString& MarkChar);
    void RemoveItemID(qint32 IdNumber);
    void CopyItem(int ItemIndex, QTreeWidget* DestinListView, int ToPosition);
    CListViewManager* CloneMe(QTreeWidget* DestinListView, bool CopyItems, QObject* parent = nullptr) const;
    // Colour as B×65536 + G×256 + R.
    void ChangeItemColor(qint32 Color, int ItemIndex = 0);
    int FindItem(const QString& FieldName, const QVariant& Value, int InicialIndex = 0) const;

    // --- sorting and selection ---
    void lvwColumnClick(int header, bool SetOrder, qint16 SortOrder = 0);
    void OrderByField(const QString& FieldName, qint16 Order);
    void SetColumnOrder(const QString& FieldName, qint16 NewPos);
    void SetColumnVisible(const QString& FieldName, bool Value);
    void lvwItemClick(QTreeWidgetItem* lvwItem, bool FromItemCheck);
    void SetSelectedItem(int ItemIndex);
    qint32 GetCheckedCount() const;
    qint32 GetSelectedCount() const;
    bool IsChecked(int ItemIndex) const;
    // Ticks or clears an item (0 the selected one) without raising its events.
    void SetItemChecked(int ItemIndex, bool Checked);

    // --- XML copies ---
    QString ListViewToXML(bool WithColDefs) const;
    // False on a text that does not parse or a bad column or amount; what
    // was added before stays.
    bool XMLToListview(const QString& strxml, bool WithColDefs);

    int ItemCount() const;
    // 1-based; 0 without a selected item.
    int SelectedIndex() const;

signals:
    void RecordCount(int& lngNumRegs);
    void ActualRecord(int& lngRecordNumber);
    void ListItemClick(QTreeWidgetItem* Item, QTreeWidgetItem* PreviousItem);
    void KeyDelete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void detach();
    void HighlightItem(QTreeWidgetItem* item, bool Highlight);
    void FillItem(QTreeWidgetItem* item, const QVariantList& values, const QList<int>& present, bool* converted);
    bool readRows(db::Recordset& rs, QList<QVariantList>* rows, QList<int>* colIdx, int limit) const;
    QTreeWidgetItem* itemAt(int ItemIndex) const;
    int positionOf(QTreeWidgetItem* item) const;
    int fieldIndex(const QString& field) const;
    int shownCount() const;
    void rebuildHeaders();
    void reselectAt(int position);
    void moveCurrentTo(QTreeWidgetItem* target);
    void setCurrent(QTreeWidgetItem* item);
    void addItemsBatch(QList<QTreeWidgetItem*>& pending);
    QTreeWidgetItem* newItem() const;
    void setChecked(QTreeWidgetItem* item, bool on) const;
    void writeCell(QTreeWidgetItem* item, int column, const QString& text) const;
    template <typename Key, typename Make>
    QString cachedText(int column, const Key& key, Make make);
    template <typename Key>
    QHash<Key, QString>& cacheOf(int column);

    QPointer<QTreeWidget> m_list;
    QPointer<QWidget> m_parentForm;
    QStringList m_fields{QString()};
    QList<ColumnDef> m_cols{ColumnDef{}};
    QString m_firstSql;
    QVariantList m_firstParams;
    QString m_lastSql;
    QVariantList m_lastParams;
    QString m_idField;
    bool m_idFieldSet = false;
    bool m_cancel = false;
    QTreeWidgetItem* m_lastItem = nullptr;
    bool m_withEvents = true;
    bool m_withEventsSet = false;
    bool m_allowSorting = true;
    bool m_multiSelect = false;
    bool m_multiSelectSet = false;
    bool m_checkBoxes = false;
    qint16 m_sortOrder = 0;
    int m_quiet = 0;  // the manager itself moves the current item
    QList<QMetaObject::Connection> m_connections;
    bool m_caching = false;
    QList<QHash<QString, QString>> m_textCache;
    QList<QHash<qint64, QString>> m_amountCache;
};
