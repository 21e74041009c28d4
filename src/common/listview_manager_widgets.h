#pragma once

#include "platform/db/connection.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <QTreeWidget>

// The list-view manager: fills a list from a query, one row per record, with
// the columns, display formats and fields it was given, and keeps each
// record's stored values and its NumRegisto (the row's identity) with the
// row.
class CListViewManager : public QObject {
    Q_OBJECT
public:
    // Display formats of AssignFormats.
    enum Format { AsStored = 0, ShortDate = 3, CodeListText = 4 };

    explicit CListViewManager(QObject* parent = nullptr);

    // Binds the manager to a list and applies the user's grid-lines setting
    // (gblnGrelhas; the list's property "GridLines" tells it).
    void setListView(QTreeWidget* list);
    QTreeWidget* listView() const { return m_list; }
    // False keeps a click on a column header from sorting.
    void setAllowSorting(bool allow);

    // Triples of caption, width in twips and alignment (0 left, 1 right,
    // 2 centre).
    void AssignColumns(const QVariantList& triples);
    // Triples of format, decimals and code list, one per column.
    void AssignFormats(const QVariantList& triples);
    // The field shown in each column.
    void AssignFields(const QStringList& fields);

    void setFirstSQL(const QString& sql, const QVariantList& params = {});
    QString FirstSQL() const { return m_firstSql; }
    QVariantList firstParams() const { return m_firstParams; }

    // Empties the list and fills it from the query; the row that was
    // selected stays selected when keepPosition is set and it is still
    // there, otherwise the first row is. A failing query is shown and
    // leaves the list empty.
    bool Load(db::Connection& conn, const QString& sql, const QVariantList& params, bool keepPosition);
    bool LoadFirst(db::Connection& conn, bool keepPosition) { return Load(conn, m_firstSql, m_firstParams, keepPosition); }

    int count() const;
    // A field's stored value in the selected row (index 0); empty when the
    // list has no rows or nothing is selected. With shownText, the text
    // the column shows.
    QVariant GetColumnValue(const QString& field, int index = 0, bool shownText = false) const;
    // Stores a value in a field of the selected row (index 0) and shows it
    // in that column's format.
    void SetColumnValue(const QString& field, const QVariant& value, int index = 0);

    // The text a value shows in a column.
    QString displayText(int column, const QVariant& value) const;

private:
    QTreeWidgetItem* selectedItem() const;
    int columnOf(const QString& field) const;

    QPointer<QTreeWidget> m_list;
    bool m_allowSorting = true;
    QVariantList m_columns;
    QVariantList m_formats;
    QStringList m_fields;
    QString m_firstSql;
    QVariantList m_firstParams;
};
