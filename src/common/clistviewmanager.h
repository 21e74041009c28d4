#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QTreeWidget>

// The list-view manager: columns bound to field names over a list view (a
// QTreeWidget), rows addressed by 1-based index (0 is the selected row),
// each cell keeping its stored value beside the text shown.
class CListViewManager : public QObject {
    Q_OBJECT
public:
    // Column type whose cells show the description of their code in the
    // column's coded option list.
    static constexpr qint16 kCodedColumn = 4;

    explicit CListViewManager(QObject* parent = nullptr);

    void setListView(QTreeWidget* list);
    QTreeWidget* ListView() const { return m_list; }
    void setMultiSelect(bool multi);

    // Width in twips (0 hides the column); alignment 0 left, 1 right, 2 centred.
    void AppendColumns(const QString& ColumnCaption, int ColumnWidth, int ColumnAlign = 0, qint16 ColumnType = 0,
                       qint16 DecimalPlaces = 0, const QString& DefValuesList = QString(),
                       const QString& FieldName = QString());

    // Position 0 appends an empty row at the end and selects it; the new
    // row's index.
    int AddNewItem(int Position = 0);
    void SetColumnValue(const QString& Field, const QVariant& Value, int Item = 0);
    // The stored value, or the text shown; an empty list gives an invalid
    // value, and a row or field that does not exist its message.
    QVariant GetColumnValue(const QString& Field, int Item = 0, bool TextValue = false) const;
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

    QPointer<QTreeWidget> m_list;
    QList<Column> m_columns;
};
