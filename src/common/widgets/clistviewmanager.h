#pragma once

#include "platform/db/connection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QTreeWidget>

// The list-view manager: columns bound to field names over a list view (a
// QTreeWidget), rows addressed by 1-based index (0 is the selected row),
// each cell keeping its stored value beside the text shown. A list loaded
// from a query also keeps each row's whole record, its NumRegisto being the
// row's identity.
class CListViewManager : public QObject {
    Q_OBJECT
public:
    // Column type whose cells show the description of their code in the
    // column's coded option list.
    static constexpr qint16 kCodedColumn = 4;
    // Column type whose cells show a date in the short date format.
    static constexpr qint16 kDateColumn = 3;

    explicit CListViewManager(QObject* parent = nullptr);

    // Also applies the user's grid-lines setting (gblnGrelhas; the list's
    // property "GridLines" tells it).
    void setListView(QTreeWidget* list);
    QTreeWidget* ListView() const { return m_list; }
    void setMultiSelect(bool multi);
    // False keeps a click on a column header from sorting.
    void setAllowSorting(bool allow);

    // Width in twips (0 hides the column); alignment 0 left, 1 right, 2 centred.
    void AppendColumns(const QString& ColumnCaption, int ColumnWidth, int ColumnAlign = 0, qint16 ColumnType = 0,
                       qint16 DecimalPlaces = 0, const QString& DefValuesList = QString(),
                       const QString& FieldName = QString());

    // Position 0 appends an empty row at the end and selects it; the new
    // row's index.
    int AddNewItem(int Position = 0);
    void SetColumnValue(const QString& Field, const QVariant& Value, int Item = 0);
    // The stored value, or the text shown; an empty list gives an invalid
    // value, and a row or field that does not exist its message. A field
    // that is no column is looked up in the row's record (NumRegisto too).
    QVariant GetColumnValue(const QString& Field, int Item = 0, bool TextValue = false) const;

    // The query of the first load, with its bound values.
    void setFirstSQL(const QString& sql, const QVariantList& params = {});
    QString FirstSQL() const { return m_firstSql; }
    // Empties the list and fills it with one row per record of the query;
    // the row that was selected stays selected when keepPosition is set and
    // it is still there, otherwise the first row is. A failing query is
    // shown and leaves the list empty.
    bool Load(db::Connection& conn, const QString& sql, const QVariantList& params, bool keepPosition);
    bool LoadFirst(db::Connection& conn, bool keepPosition)
    {
        return Load(conn, m_firstSql, m_firstParams, keepPosition);
    }
    void RemoveItemIndex(int ItemIndex = 0);
    void SetSelectedItem(int Item);

    int ItemCount() const;
    // 1-based; 0 without a selected row.
    int SelectedIndex() const;

private:
    struct Column {
        QString field;
        qint16 type = 0;
        QString values;
    };
    int columnOf(const QString& field) const;
    QTreeWidgetItem* itemAt(int item) const;
    QString cellText(const Column& column, const QVariant& value) const;

    QPointer<QTreeWidget> m_list;
    QList<Column> m_columns;
    bool m_allowSorting = false;
    QString m_firstSql;
    QVariantList m_firstParams;
};
