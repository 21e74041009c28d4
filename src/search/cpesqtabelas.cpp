#include "search/cpesqtabelas.h"

#include "common/ediv.h"
#include "common/lists/code_fields.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "controls/edatas.h"
#include "controls/inteiro.h"
#include "controls/number_text.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "platform/db/dialect.h"
#include "search/frmwpesq_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kSortValueRole = Qt::UserRole + 1;
constexpr int kHeaderTagRole = Qt::UserRole;

// A list row that sorts number columns by value and the others by text.
class PesqItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortValueRole);
        const QVariant b = other.data(column, kSortValueRole);
        if (a.isValid() && b.isValid())
            return a.toLongLong() < b.toLongLong();
        return text(column) < other.text(column);
    }
};

QString searchWildcard()
{
    const QString w = gSession().SQLWildcard;
    return w.isEmpty() ? QStringLiteral("%") : w;
}

bool isBrowseKey(const QString& key)
{
    return key.startsWith(u'\\') || key.startsWith(u'/');
}

}  // namespace

// The user's starts-with choice of the search windows; 1 means starts-with.
int SearchPrincipio()
{
    const QString v = GetSettingApp(QStringLiteral("Quorvath"), LoginSettingsSection(gSession().UserLogin),
                                    QStringLiteral("SearchPrincipio"), QStringLiteral("0,"));
    return int(leadingNumberText(v).toDouble());
}

QString SearchPattern(const QString& text, bool startsWith)
{
    const QString w = searchWildcard();
    return startsWith ? text + w : w + text + w;
}

cPesqTabelas::cPesqTabelas(QObject* parent) : QObject(parent), m_window(new frmWPesq)
{
    m_window->LimpaTudo();
    m_window->setCPesqTab(this);
    QTreeWidget* list = m_window->lvwTabela();
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, &cPesqTabelas::SortByColumn);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { MarkCurrentItem(item); });
}

cPesqTabelas::~cPesqTabelas()
{
    delete m_window.data();
}

QTreeWidget* cPesqTabelas::listView() const
{
    return m_window ? m_window->lvwTabela() : nullptr;
}

void cPesqTabelas::setKeyFieldType(qint32 type)
{
    // Any other value marks the type as set and keeps the comparison.
    if (type == 0 || !m_keyTypeSet)
        m_keyType = type == 0 ? 0 : 1;
    m_keyTypeSet = true;
}

void cPesqTabelas::setIdField(const QString& field)
{
    m_idField = field;
    m_idFieldSet = true;
}

void cPesqTabelas::AssignObjects(const QList<QWidget*>& aObjs)
{
    m_objects.clear();
    for (QWidget* w : aObjs)
        m_objects << QPointer<QWidget>(w);
}

void cPesqTabelas::AssignFields(const QStringList& aFields)
{
    m_fields = aFields.isEmpty() ? QStringList{QString()} : aFields;
}

void cPesqTabelas::AssignColumns(const QVariantList& aColumns)
{
    if (aColumns.size() % 3 != 0 || aColumns.isEmpty()) {
        UserPrompt::current().message(QStringLiteral("Erro Na Definição das Colunas"), QString(),
                                      UserPrompt::Icon::None);
        return;
    }
    if (aColumns.at(2).toInt() != 0) {
        UserPrompt::current().message(QStringLiteral("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"),
                                      QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        return;
    }
    m_columns.clear();
    m_current = nullptr;
    QTreeWidget* list = listView();
    const int n = int(aColumns.size() / 3);
    if (list) {
        list->clear();
        list->setColumnCount(n);
    }
    for (int i = 0; i < n; ++i) {
        PesqColumn c;
        c.caption = aColumns.at(i * 3).toString();
        c.listPosition = qint16(i);
        c.sourceField = qint16(i);
        c.defined = true;
        m_columns << c;
        if (!list)
            continue;
        list->headerItem()->setText(i, c.caption);
        list->headerItem()->setData(i, kHeaderTagRole, i);
        const int align = aColumns.at(i * 3 + 2).toInt();
        list->headerItem()->setTextAlignment(
            i, align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        list->setColumnWidth(i, aColumns.at(i * 3 + 1).toInt() / 15);
    }
}

void cPesqTabelas::AssignFormats(const QVariantList& aFormats)
{
    if (aFormats.size() != m_columns.size() * 3) {
        UserPrompt::current().message(QStringLiteral("Erro Na Definição das Formatações!"), QString(),
                                      UserPrompt::Icon::Critical);
        return;
    }
    for (int k = 0; k < m_columns.size(); ++k) {
        const int format = aFormats.at(k * 3).toInt();
        if (format >= 0 && format <= 4)
            m_columns[k].format = format;
        m_columns[k].decimals = qint16(aFormats.at(k * 3 + 1).toInt());
        m_columns[k].valueList = aFormats.at(k * 3 + 2).toString();
    }
    QTreeWidget* list = listView();
    const int existing = int(m_columns.size());
    for (int k = 0; k < existing; ++k) {
        const PesqColumn& c = m_columns.at(k);
        if (c.format != 1 && c.format != 3 && c.format != 4)
            continue;
        PesqColumn sort;
        sort.caption = QStringLiteral("ORD_") + c.caption;
        sort.format = c.format;
        sort.decimals = c.decimals;
        sort.valueList = c.valueList;
        sort.sourceField = c.listPosition;
        sort.listPosition = qint16(m_columns.size());
        m_columns << sort;
        if (!list)
            continue;
        const int index = int(m_columns.size()) - 1;
        list->setColumnCount(index + 1);
        list->headerItem()->setText(index, sort.caption);
        list->headerItem()->setData(index, kHeaderTagRole, index);
        list->setColumnHidden(index, true);
        list->headerItem()->setData(c.listPosition, kHeaderTagRole, index);
    }
}

QString cPesqTabelas::qualified(db::Connection& conn, const QString& name, bool* ok) const
{
    *ok = false;
    const QStringList parts = name.trimmed().split(u'.');
    if (parts.size() > 2)
        return QString();
    const QString table = parts.size() == 2 ? parts.first() : m_table;
    const QString column = parts.last();
    if (!db::Dialect::isValidIdentifier(table) || !db::Dialect::isValidIdentifier(column)
        || !conn.dialect().columnExists(conn, table, column))
        return QString();
    *ok = true;
    return table + u'.' + column;
}

bool cPesqTabelas::prepare(db::Connection& conn, const QString& table, QString* error)
{
    m_table = table.trimmed();
    if (!conn.isOpen()) {
        *error = QStringLiteral("A ligação à base de dados não está aberta.");
        return false;
    }
    if (!db::Dialect::isValidIdentifier(m_table) || !conn.dialect().tableExists(conn, m_table)) {
        *error = QStringLiteral("Tabela inválida: ") + table;
        return false;
    }
    bool ok = false;
    m_fieldSql.clear();
    for (const QString& f : m_fields) {
        const QString q = qualified(conn, f, &ok);
        if (!ok) {
            *error = QStringLiteral("Campo inválido: ") + f;
            return false;
        }
        m_fieldSql << q;
    }
    m_idSql.clear();
    if (!m_idField.trimmed().isEmpty()) {
        m_idSql = qualified(conn, m_idField, &ok);
        if (!ok) {
            *error = QStringLiteral("Campo inválido: ") + m_idField;
            return false;
        }
    }
    m_keySql = m_fieldSql.first();
    if (!m_keyFieldName.trimmed().isEmpty()) {
        QStringList parts;
        for (const QString& part : m_keyFieldName.split(u'+')) {
            parts << qualified(conn, part, &ok);
            if (!ok) {
                *error = QStringLiteral("Campo inválido: ") + m_keyFieldName;
                return false;
            }
        }
        m_keySql = parts.size() == 1 ? parts.first() : u'(' + parts.join(QStringLiteral(" || ")) + u')';
    }
    QString joins;
    for (const PesqJoin& j : m_joins) {
        const QString left = qualified(conn, j.leftColumn, &ok);
        const bool okLeft = ok;
        const QString right = qualified(conn, j.rightColumn, &ok);
        if (!okLeft || !ok || !db::Dialect::isValidIdentifier(j.table) || !conn.dialect().tableExists(conn, j.table)) {
            *error = QStringLiteral("Junção inválida: ") + j.table;
            return false;
        }
        joins += QStringLiteral(" LEFT JOIN ") + j.table + QStringLiteral(" ON ") + left + QStringLiteral(" = ") + right;
    }
    QStringList select = m_fieldSql;
    if (!m_idSql.isEmpty())
        select << m_idSql;
    m_sqlStatement = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table
                     + joins;
    return true;
}

int cPesqTabelas::fieldIndex(const QString& name) const
{
    const QString wanted = name.trimmed().toUpper();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).trimmed().toUpper() == wanted)
            return i;
    return -1;
}

QString cPesqTabelas::searchExpression(const QString& choice) const
{
    if (!m_keyFieldName.isEmpty() && choice.trimmed().compare(m_keyFieldName.trimmed(), Qt::CaseInsensitive) == 0)
        return m_keySql;
    const int i = fieldIndex(choice);
    return i >= 0 && i < m_fieldSql.size() ? m_fieldSql.at(i) : QString();
}

void cPesqTabelas::showFailure(const QString& text)
{
    UserPrompt::current().message(text, QString(), UserPrompt::Icon::None);
}

void cPesqTabelas::dropWindow()
{
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
    m_window = nullptr;
    m_current = nullptr;
}

void cPesqTabelas::Pesq(const QString& strKey, const QString& strTabela, db::Connection& connActiva, bool blnZerar,
                        qint16 intNumZeros, bool ForBrowse, const PesqWhere& strAndWhere,
                        const QStringList& strOrderBy, bool blnKeepFocus, const QString& strMessage)
{
    QString key = strKey.trimmed();
    m_validateState = false;
    if (key.isEmpty() && !ForBrowse) {
        ClearBoundControls();
        FocusFirstTextBox();
        return;
    }
    if (!m_idFieldSet && m_idField.isEmpty())
        m_idField = QStringLiteral("NumRegisto");
    if (!m_keyTypeSet)
        m_keyType = 0;
    if (m_columns.size() == 1 && m_columns.first().caption.isEmpty()) {
        AssignColumns({QStringLiteral("Código"), 1000, 0, QStringLiteral("Descrição"), 5100, 0});
        AssignFormats({0, 0, QString(), 0, 0, QString()});
    }
    if (m_fields.size() == 1 && m_fields.first().isEmpty())
        m_fields = {QStringLiteral("Codigo"), QStringLiteral("Descricao")};

    QString failure;
    if (!prepare(connActiva, strTabela, &failure)) {
        showFailure(failure);
        dropWindow();
        return;
    }
    const db::Dialect& dialect = connActiva.dialect();

    // The caller's condition and order, checked like the fields.
    bool ok = true;
    db::Filter where(strAndWhere.filter.join());
    for (const db::Filter::Term& t : strAndWhere.filter.terms()) {
        const QString column = qualified(connActiva, t.column, &ok);
        if (!ok)
            break;
        where.where(column, t.op, t.value);
    }
    QList<ScopeCondition> scopes{strAndWhere.scope};
    scopes << strAndWhere.moreScopes;
    for (const ScopeCondition& scope : std::as_const(scopes))
        if (ok && scope.restricts() && !scope.column().isEmpty())
            qualified(connActiva, scope.column(), &ok);
    QStringList order;
    for (const QString& o : strOrderBy) {
        if (!ok)
            break;
        QStringList parts = o.simplified().split(u' ');
        const QString column = qualified(connActiva, parts.first(), &ok);
        const QString direction = parts.size() == 2 ? parts.last().toUpper() : QString();
        if (parts.size() > 2 || (parts.size() == 2 && direction != u"DESC" && direction != u"ASC"))
            ok = false;
        order << (direction.isEmpty() ? column : column + u' ' + direction);
    }
    if (!ok) {
        showFailure(QStringLiteral("Condição ou ordem inválida na pesquisa de ") + strTabela);
        dropWindow();
        return;
    }
    QVariantList whereParams;
    QString whereSql = where.sql(dialect, &whereParams);
    for (const ScopeCondition& scope : std::as_const(scopes))
        whereSql += scope.sql(dialect, &whereParams);
    auto orderClause = [this](QStringList columns) {
        if (columns.isEmpty())
            return QString();
        if (!m_idSql.isEmpty() && !columns.contains(m_idSql, Qt::CaseInsensitive))
            columns << m_idSql;
        return QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
    };

    QString value = key;
    if (m_codPost && !key.isEmpty() && !isBrowseKey(key)) {
        value = FormatCodigoComSeparador(key, QStringLiteral("-"), 4, 3);
        if (value.isEmpty() && !ForBrowse) {
            UserPrompt::current().message(QStringLiteral("Código Postal Inválido!"), QStringLiteral("Atenção:"),
                                          UserPrompt::Icon::Warning);
            ClearBoundControls();
            return;
        }
    } else if (blnZerar) {
        value = gEDiv().Zerar(key, intNumZeros);
    }
    const bool startsWith = SearchPrincipio() == 1;

    QString searchColumnSql;
    QString chooserKey;
    QString whereKey;
    QVariantList whereKeyParams;
    QString searchText;
    if (ForBrowse) {
        key.clear();
        value.clear();
    } else {
        // Direct lookup; a key that cannot be a number is not found.
        bool numeric = true;
        QVariant bound = value;
        if (m_keyType == 1) {
            bound = value.toDouble(&numeric);
        }
        bool found = false;
        if (numeric) {
            const QString condition =
                m_keyType == 1 ? m_keySql + QStringLiteral(" = ?") : dialect.textEquals(m_keySql, QStringLiteral("?"));
            QVariantList params{bound};
            params << whereParams;
            QString sql = m_sqlStatement + QStringLiteral(" WHERE ") + condition + whereSql;
            const QString orderSql = orderClause(order);
            sql += orderSql.isEmpty() && !m_idSql.isEmpty() ? QStringLiteral(" ORDER BY ") + m_idSql : orderSql;
            db::Recordset rs = connActiva.query(sql, params);
            if (!rs.ok()) {
                showFailure(QString::number(rs.error().number) + u'\r' + rs.error().description);
                dropWindow();
                return;
            }
            if (!rs.eof()) {
                found = true;
                QList<QVariant> values;
                for (int i = 0; i < m_fieldSql.size(); ++i)
                    values << rs.field(i).value();
                fillBoundControls(values, Source::Direct);
                if (!m_idSql.isEmpty()) {
                    bool isNumber = false;
                    const qint64 id = rs.field(int(m_fieldSql.size())).value().toLongLong(&isNumber);
                    if (isNumber)
                        m_idFieldValue = qint32(id);
                }
            }
        }
        if (found)
            return;
        if (!isBrowseKey(key)) {
            ClearBoundControls();
            if (m_showMsg) {
                const QString use = QStringLiteral("Use '\\' ou '/' no Campo para Pesquisar!");
                if (m_table.compare(QStringLiteral("empregados"), Qt::CaseInsensitive) == 0)
                    UserPrompt::current().message(QStringLiteral("Registo Inexistente ou não Autorizado!\r") + use,
                                                  QStringLiteral("Registo não Encontrado :"),
                                                  UserPrompt::Icon::Information);
                else
                    UserPrompt::current().message((strMessage.isEmpty() ? QString() : strMessage + u'\r') + use,
                                                  QStringLiteral("Registo Inexistente:"),
                                                  UserPrompt::Icon::Information);
            }
            if (blnKeepFocus) {
                QCoreApplication::processEvents();
                FocusFirstTextBox();
                QCoreApplication::processEvents();
                m_validateState = true;
            }
            dropWindow();
            return;
        }
        const int column = key.startsWith(u'\\') && m_fields.size() >= 2 ? 1 : 0;
        searchColumnSql = column == 0 ? m_keySql : m_fieldSql.at(column);
        chooserKey = column == 0 && !m_keyFieldName.isEmpty() ? m_keyFieldName : m_fields.at(column);
        if (key.size() > 1) {
            searchText = key.mid(1);
            whereKey = QStringLiteral(" AND ") + dialect.likeNoCase(searchColumnSql, QStringLiteral("?"));
            whereKeyParams << SearchPattern(searchText, startsWith);
        }
        if (order.isEmpty())
            order << searchColumnSql;
    }

    if (!m_window) {
        // A lookup used twice: a fresh window with the same definitions.
        m_window = new frmWPesq;
        m_window->setCPesqTab(this);
    }
    frmWPesq* window = m_window;
    QString choices = (m_keyFieldName.isEmpty() ? m_fields.first() : m_keyFieldName) + u':'
                      + m_columns.first().caption + u';';
    for (int i = 1; i < m_columns.size() && i < m_fields.size(); ++i)
        if (m_columns.at(i).defined && !m_columns.at(i).caption.trimmed().isEmpty())
            choices += m_fields.at(i) + u':' + m_columns.at(i).caption + u';';
    window->eselColuna()->setLista(choices);
    QString whereIni = QStringLiteral(" WHERE ");
    if (m_idSql.isEmpty())
        whereIni += QStringLiteral("1 = 1");
    else
        whereIni += m_idSql + (m_idFieldIsString ? QStringLiteral(" <> ''") : QStringLiteral(" > 0"));
    whereIni += whereSql;
    if (ForBrowse) {
        if (m_fields.size() == 1) {
            order = QStringList{m_fieldSql.first()};
        } else {
            chooserKey = m_fields.at(1);
            if (order.isEmpty())
                order << m_fieldSql.at(1);
        }
    }
    if (!chooserKey.isEmpty())
        window->eselColuna()->setChave(chooserKey);
    window->txtKey()->setText(searchText);
    window->setConnActiva(&connActiva);
    window->setStrSelect(m_sqlStatement);
    window->setStrWhereIni(whereIni, whereParams);
    window->setStrWhereKey(whereKey, whereKeyParams);
    window->setStrOrder(orderClause(order));
    window->setStrTable(m_table);
    QWidget* owner = nullptr;
    for (const QPointer<QWidget>& w : m_objects)
        if (w) {
            owner = w->window();
            break;
        }
    if (owner && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags() | Qt::Dialog);
    window->exec();

    if (!window->Cancel()) {
        const QVariant id = GetItemFieldValue(m_idField);
        if (id.isValid() && !id.toString().isEmpty() && !m_idFieldIsString)
            m_idFieldValue = qint32(id.toLongLong());
        QList<QVariant> values;
        for (const QString& f : m_fields)
            values << GetItemFieldValue(f);
        fillBoundControls(values, Source::List);
    } else {
        m_idFieldValue = 0;
        if (!m_objects.isEmpty())
            if (auto* box = qobject_cast<QLineEdit*>(m_objects.first().data()))
                if (isBrowseKey(box->text().trimmed()))
                    ClearBoundControls();
        m_validateState = true;
    }
    dropWindow();
    FocusFirstTextBox();
}

void cPesqTabelas::fillBoundControls(const QList<QVariant>& values, Source source)
{
    for (int i = 0; i < m_objects.size() && i < values.size(); ++i) {
        QWidget* control = m_objects.at(i);
        const QVariant& v = values.at(i);
        if (!control || !v.isValid() || v.isNull())
            continue;
        const int format = i < m_columns.size() && m_columns.at(i).defined ? m_columns.at(i).format : 0;
        const QString list = i < m_columns.size() ? m_columns.at(i).valueList : QString();
        const QString text = v.metaType() == QMetaType::fromType<Currency>()
                                 ? v.value<Currency>().toString(m_columns.value(i).decimals)
                                 : v.toString();
        if (auto* valor = qobject_cast<Valor*>(control)) {
            valor->setValor(v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                                             : currencyOrZero(v));
        } else if (auto* data = qobject_cast<Edatas*>(control)) {
            if (source == Source::Direct || format == 3)
                data->setConteudoAMD(text);
            else
                data->setConteudo(text);
        } else if (auto* opta = qobject_cast<SelOpta*>(control)) {
            opta->setChave(text);
        } else if (auto* inteiro = qobject_cast<Inteiro*>(control)) {
            inteiro->setValor(qint16(text.toDouble()));
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            const int state = qint16(text.toDouble());
            check->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            box->setText(format == 4 ? gEDiv().eselChave(text, list) : text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(format == 4 ? gEDiv().eselChave(text, list) : format == 3 ? gEDiv().GData(text) : text);
        }
    }
}

void cPesqTabelas::ClearBoundControls()
{
    QCoreApplication::processEvents();
    for (const QPointer<QWidget>& control : m_objects) {
        if (!control)
            continue;
        if (auto* valor = qobject_cast<Valor*>(control.data()))
            valor->setValor(Currency());
        else if (auto* data = qobject_cast<Edatas*>(control.data()))
            data->setConteudoAMD(QString());
        else if (auto* box = qobject_cast<QLineEdit*>(control.data()))
            box->clear();
        else if (auto* label = qobject_cast<QLabel*>(control.data()))
            label->clear();
    }
}

void cPesqTabelas::FocusFirstTextBox()
{
    for (const QPointer<QWidget>& control : m_objects)
        if (auto* box = qobject_cast<QLineEdit*>(control.data())) {
            if (box->isVisible() && box->isEnabled())
                box->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void cPesqTabelas::Load(db::Connection& connConnection, const QString& strSqlStatement, const QVariantList& params)
{
    QTreeWidget* list = listView();
    if (!list)
        return;
    list->clear();
    m_current = nullptr;
    list->setSortingEnabled(false);
    db::Recordset rs = connConnection.query(strSqlStatement, params);
    // The rows are read first, so the count is known before they are shown.
    QList<QVariantList> rows;
    QVariantList ids;
    if (!rs.ok()) {
        UserPrompt::current().message(QString::number(rs.error().number) + QStringLiteral(" - ")
                                          + rs.error().description,
                                      QString(), UserPrompt::Icon::Critical);
    } else {
        const int fields = int(m_fieldSql.size());
        const int columns = rs.fieldCount();
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            for (int i = 0; i < fields && i < columns; ++i)
                row << rs.field(i).value();
            rows << row;
            ids << (columns > fields ? rs.field(fields).value() : QVariant());
        }
        rs.close();
    }
    const qsizetype count = rows.size();
    frmWPesq* window = m_window;
    if (window) {
        if (m_doesRowCount) {
            window->prgEvo()->setMaximum(count < 1 ? 1 : int(count));
            window->prgEvo()->setValue(0);
            window->rowCountPanel()->setText(QStringLiteral("Nº. de Registos: ") + QString::number(count));
        } else {
            window->prgEvo()->setMaximum(1);
            window->prgEvo()->setValue(1);
            window->rowCountPanel()->clear();
        }
        window->cmdCancelPesq()->setEnabled(true);
    }
    for (qsizetype counter = 0; counter < count; ++counter) {
        if (counter % 10 == 0 && window) {
            if (window->CanceledPesq())
                break;
            window->repaint();
            QCoreApplication::processEvents();
            if (!m_window || window->CanceledPesq())
                break;
        }
        AddListRow(rows.at(counter), ids.at(counter));
        if (m_doesRowCount && window)
            window->prgEvo()->setValue(int(counter + 1));
    }
    if (!m_window)
        return;
    window->cmdCancelPesq()->setEnabled(false);
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        MarkCurrentItem(list->topLevelItem(0));
    }
    ResetColumnCaptions();
}

void cPesqTabelas::AddListRow(const QVariantList& values, const QVariant& id)
{
    QTreeWidget* list = listView();
    if (!list)
        return;
    auto* item = new PesqItem;
    item->setData(0, Qt::UserRole, id);
    for (int i = 0; i < m_columns.size(); ++i) {
        const PesqColumn& c = m_columns.at(i);
        if (c.defined) {
            if (i >= values.size())
                continue;
            const QVariant& v = values.at(i);
            QString shown;
            switch (c.format) {
            case 1:
                shown = v.isNull() ? QString() : gEDiv().FDNum(currencyOrZero(v), c.decimals);
                break;
            case 3: shown = gEDiv().GData(v.toString()); break;
            case 4: shown = gEDiv().eselChave(v.toString(), c.valueList); break;
            default: shown = v.toString(); break;
            }
            item->setText(i, shown);
            continue;
        }
        if (c.sourceField >= values.size())
            continue;
        const QVariant& v = values.at(c.sourceField);
        if (c.format == 1) {
            const Currency amount = currencyOrZero(v);
            item->setText(i, gEDiv().Zerar(amount.toString(c.decimals), qint16(20)));
            item->setData(i, kSortValueRole, amount.raw());
        } else {
            item->setText(i, v.toString());
        }
    }
    list->addTopLevelItem(item);
}

void cPesqTabelas::ResetColumnCaptions()
{
    QTreeWidget* list = listView();
    if (!list)
        return;
    for (int i = 0; i < m_columns.size() && i < list->columnCount(); ++i)
        list->headerItem()->setText(i, m_columns.at(i).caption);
}

void cPesqTabelas::SortByColumn(int section)
{
    ResetColumnCaptions();
    QTreeWidget* list = listView();
    if (!list || list->topLevelItemCount() == 0 || section < 0 || section >= m_columns.size())
        return;
    const int k = list->headerItem()->data(section, kHeaderTagRole).toInt();
    m_sortFlag = 1 - m_sortFlag;
    const bool descending = m_sortFlag == 1;
    list->sortItems(k, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    list->headerItem()->setText(section, m_columns.at(section).caption
                                             + (descending ? QStringLiteral(" (Des.)") : QStringLiteral(" (Asc.)")));
    if (list->currentItem())
        list->scrollToItem(list->currentItem());
}

void cPesqTabelas::MarkCurrentItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    auto setBold = [](QTreeWidgetItem* row, bool bold) {
        for (int c = 0; c < row->columnCount(); ++c) {
            QFont f = row->font(c);
            f.setBold(bold);
            row->setFont(c, f);
        }
    };
    QTreeWidget* list = listView();
    if (m_current && list && list->indexOfTopLevelItem(m_current) >= 0)
        setBold(m_current, false);
    setBold(item, true);
    m_current = item;
    if (list)
        list->setCurrentItem(item);
}

QVariant cPesqTabelas::GetItemFieldValue(const QString& field, int row) const
{
    QTreeWidget* list = listView();
    if (!list || list->topLevelItemCount() == 0)
        return QVariant();
    if (row < 0)
        row = 0;
    if (row > list->topLevelItemCount())
        return QVariant();
    QTreeWidgetItem* item = row == 0 ? list->currentItem() : list->topLevelItem(row - 1);
    if (!item)
        return QVariant();
    if (field.trimmed().toUpper() == m_idField.trimmed().toUpper())
        return item->data(0, Qt::UserRole);
    const int f = fieldIndex(field);
    if (f < 0 || f >= m_columns.size())
        return QVariant();
    const int k = list->headerItem()->data(f, kHeaderTagRole).toInt();
    if (k >= item->columnCount() || k >= m_columns.size())
        return QVariant();
    if (m_columns.at(k).format == 1) {
        const QVariant raw = item->data(k, kSortValueRole);
        return raw.isValid() ? toVariant(Currency::fromRaw(raw.toLongLong())) : QVariant();
    }
    return item->text(k);
}
