#pragma once

#include "common/rights/scope_condition.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"
#include "search/frmwpesq_dialog.h"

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

// The user's starts-with choice of the search windows ("SearchPrincipio"
// of the login's settings); 1 means starts-with, anything else contains.
int SearchPrincipio();
// The LIKE pattern of a search text: starting with it, or containing it.
QString SearchPattern(const QString& text, bool startsWith);

// A table joined to the lookup's table: LEFT JOIN table ON left = right,
// both sides "Table.Column" names checked against the catalogue.
struct PesqJoin {
    QString table;
    QString leftColumn;
    QString rightColumn;
};

// The extra condition of a lookup: a filter of bound values and the user's
// data scope, each checked before use.
struct PesqWhere {
    PesqWhere() = default;
    PesqWhere(const db::Filter& f) : filter(f) {}
    PesqWhere(const ScopeCondition& s) : scope(s) {}
    PesqWhere(const db::Filter& f, const ScopeCondition& s) : filter(f), scope(s) {}
    db::Filter filter;
    ScopeCondition scope;
    // Further scope conditions, each ANDed (an employee's five dimensions).
    QList<ScopeCondition> moreScopes;
};

// One column of the browse list: the visible ones first, then the hidden
// sort columns of formats 1, 3 and 4.
struct PesqColumn {
    QString caption;
    qint16 listPosition = 0;
    qint32 format = 0;  // 0 text, 1 number, 2 text without sort column, 3 date, 4 coded value
    qint16 decimals = 0;
    qint16 sourceField = 0;
    QString valueList;
    bool defined = false;
};

// The lookup behind a code field: finds a typed code in its table and fills
// the caller's controls, or opens the browse window where the user searches
// the table and picks a row. One object serves one lookup.
//
// Table, field, key, join and order names are checked against the
// catalogue; every typed key, pattern and condition value is bound.
class cPesqTabelas : public QObject {
    Q_OBJECT
public:
    explicit cPesqTabelas(QObject* parent = nullptr);
    ~cPesqTabelas() override;

    // strAndWhere limits the rows (the user's data scope, say); strOrderBy
    // holds column names, each optionally followed by " DESC".
    void Pesq(const QString& strKey, const QString& strTabela, db::Connection& connActiva, bool blnZerar = false,
              qint16 intNumZeros = 0, bool ForBrowse = false, const PesqWhere& strAndWhere = {},
              const QStringList& strOrderBy = {}, bool blnKeepFocus = true, const QString& strMessage = {});

    // Triples of caption, width (twips) and alignment (0 left, 1 right, 2 centre).
    void AssignColumns(const QVariantList& aColumns);
    // Triples of format, decimals and coded value list, one per definition.
    void AssignFormats(const QVariantList& aFormats);
    // Field i fills control i and column i; "Column" or "Table.Column".
    void AssignFields(const QStringList& aFields);
    // Text boxes, labels, Valor, Edatas, SelOpta, Inteiro and check boxes;
    // other kinds are passed over.
    void AssignObjects(const QList<QWidget*>& aObjs);
    // Fills the browse list from the statement.
    void Load(db::Connection& connConnection, const QString& strSqlStatement, const QVariantList& params = {});

    void setKeyFieldType(qint32 type);
    void setJoins(const QList<PesqJoin>& joins) { m_joins = joins; }
    // The select part, built by the first lookup from the checked names.
    QString SQLStatement() const { return m_sqlStatement; }
    bool ValidateState() const { return m_validateState; }
    void setCodPostFlag(bool on) { m_codPost = on; }
    qint32 IdFieldValue() const { return m_idFieldValue; }
    bool ShowMsg() const { return m_showMsg; }
    void setShowMsg(bool on) { m_showMsg = on; }
    QString IdField() const { return m_idField; }
    void setIdField(const QString& field);
    bool DoesRowCount() const { return m_doesRowCount; }
    void setDoesRowCount(bool on) { m_doesRowCount = on; }
    // A column, or columns joined by "+" (their texts joined).
    QString KeyFieldName() const { return m_keyFieldName; }
    void setKeyFieldName(const QString& name) { m_keyFieldName = name; }
    bool IdFieldIsString() const { return m_idFieldIsString; }
    void setIdFieldIsString(bool on) { m_idFieldIsString = on; }

    // A value of the picked (row 0: the selected) row; invalid when none.
    QVariant GetItemFieldValue(const QString& field, int row = 0) const;
    // The SQL expression the browse window searches for a column choice;
    // empty for a choice that is none of the lookup's columns.
    QString searchExpression(const QString& choice) const;

    const QList<PesqColumn>& columns() const { return m_columns; }
    // The browse window of this lookup (kept until the lookup ends).
    frmWPesq* browseWindow() const { return m_window; }
    QTreeWidget* listView() const;

    // The list's events.
    void SortByColumn(int section);
    void MarkCurrentItem(QTreeWidgetItem* item);

private:
    enum class Source { Direct, List };
    bool prepare(db::Connection& conn, const QString& table, QString* error);
    QString qualified(db::Connection& conn, const QString& name, bool* ok) const;
    void fillBoundControls(const QList<QVariant>& values, Source source);
    void ClearBoundControls();
    void FocusFirstTextBox();
    void AddListRow(const QVariantList& values, const QVariant& id);
    void ResetColumnCaptions();
    void dropWindow();
    void showFailure(const QString& text);
    int fieldIndex(const QString& name) const;

    QList<QPointer<QWidget>> m_objects;
    QStringList m_fields{QString()};
    QList<PesqColumn> m_columns{PesqColumn{}};
    QString m_idField;
    bool m_idFieldSet = false;
    bool m_idFieldIsString = false;
    qint32 m_idFieldValue = 0;
    qint32 m_keyType = 0;
    bool m_keyTypeSet = false;
    QString m_keyFieldName;
    QList<PesqJoin> m_joins;
    QString m_sqlStatement;
    bool m_codPost = false;
    bool m_showMsg = true;
    bool m_doesRowCount = true;
    bool m_validateState = false;
    int m_sortFlag = 0;

    // Checked names of the current lookup.
    QString m_table;
    QStringList m_fieldSql;
    QString m_keySql;
    QString m_idSql;

    QPointer<frmWPesq> m_window;
    QTreeWidgetItem* m_current = nullptr;
};
