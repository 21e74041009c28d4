#include "search/wpesquisa_dialog.h"

#include "common/ediv_system.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "platform/db/dialect.h"
#include "search/cpesqtabelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

WPesquisaDialog::WPesquisaDialog(QWidget* parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("WPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa de Registos"));
    setWindowIcon(A_NaoApagar::Icon());
    setProperty("HelpContextID", 518);
    m_list->setObjectName(QStringLiteral("lvwTabela"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsClickable(true);
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("TotReg"));
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("txtChave"));
    auto* dots = new QPushButton(QStringLiteral("..."), this);
    dots->setObjectName(QStringLiteral("cmdProcura"));
    dots->setFocusPolicy(Qt::ClickFocus);  // it works by taking the focus from the key box
    auto* choose = new QPushButton(QStringLiteral("&Selecionar"), this);
    choose->setObjectName(QStringLiteral("cmdSelecionar"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {dots, choose, cancel})
        b->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &WPesquisaDialog::Selecionar);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Selecionar(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &WPesquisaDialog::sortByHeader);
    m_key->installEventFilter(this);
    m_list->installEventFilter(this);

    auto* found = new QHBoxLayout;
    found->addWidget(new QLabel(QStringLiteral("Foram Encontrados"), this));
    found->addWidget(m_count);
    found->addWidget(new QLabel(QStringLiteral("Registos"), this));
    found->addStretch();
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("Chave Pesquisa :"), this));
    keyRow->addWidget(m_key, 1);
    keyRow->addWidget(dots);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(found);
    layout->addWidget(m_list, 1);
    layout->addLayout(keyRow);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_key);
    resize(EDivWidgets::TwipsToPixels(6615), EDivWidgets::TwipsToPixels(3705));
}

QString WPesquisaDialog::searchText() const
{
    return m_key->text();
}

void WPesquisaDialog::load(db::Connection& conn, const QString& Tabela, const QString& Chave,
                           const QList<FieldCondition>& condicoes, const QString& Campo1, const QString& Campo2,
                           const QString& Campo3, const QString& strColuna1, const QString& strColuna2,
                           const QString& strColuna3, const QStringList& OrderBy)
{
    m_conn = &conn;
    m_table = Tabela;
    m_conditions = condicoes;
    m_campo1 = Campo1;
    m_campo2 = Campo2;
    m_campo3 = Campo3;
    m_order = OrderBy;
    m_key->setText(Chave);
    // Exchange rates: the euro column from 2002 on.
    if (Tabela.toUpper() == QStringLiteral("CAMBIOS"))
        m_campo3 = gSession().AnoTrabalho >= QStringLiteral("2002") ? QStringLiteral("valor1") : QStringLiteral("valor");
    m_list->clear();
    QVariantList columns{strColuna1, 1000, 0, strColuna2, 4000, 0};
    if (!m_campo3.isEmpty())
        columns << strColuna3 << 4000 << 0;
    EDivWidgets::CreateListViewCol(m_list, columns);
    m_sortToggle = 0;
    m_sortColumn = 0;
    m_sortOrder = Qt::AscendingOrder;
    LoadSearchList();
}

void WPesquisaDialog::LoadSearchList()
{
    BusyCursor busy;
    m_list->clear();
    m_count->setText(QStringLiteral("0"));
    if (!m_conn || !m_conn->isOpen())
        return;
    db::Connection& conn = *m_conn;
    QStringList fields{m_campo1, m_campo2};
    if (!m_campo3.isEmpty())
        fields << m_campo3;
    if (!db::Dialect::isValidIdentifier(m_table) || !conn.dialect().tableExists(conn, m_table))
        return;
    for (const QString& f : fields)
        if (!db::Dialect::isValidIdentifier(f) || !conn.dialect().columnExists(conn, m_table, f))
            return;
    QStringList select;
    for (int i = 0; i < fields.size(); ++i)
        select << fields.at(i) + QStringLiteral(" AS Campo") + QString::number(i + 1);
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table
                  + QStringLiteral(" WHERE NumRegisto > 0");
    QVariantList params;
    if (!appendConditions(conn, m_table, m_conditions, sql, params))
        return;
    const QString key = m_key->text().trimmed();
    if (!key.isEmpty()) {
        sql += QStringLiteral(" AND ") + conn.dialect().likeNoCase(m_campo2, QStringLiteral("?"));
        params << SearchPattern(key, false);
    }
    QStringList order;
    for (const QString& o : m_order) {
        if (!db::Dialect::isValidIdentifier(o) || !conn.dialect().columnExists(conn, m_table, o))
            return;
        order << o;
    }
    order << QStringLiteral("NumRegisto");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    db::Recordset rs = conn.query(sql, params);
    if (!rs.ok())
        return;
    const bool recap = m_table.toUpper() == QStringLiteral("DESCMOVIMENTOS")
                       && m_campo3.toUpper() == QStringLiteral("RECAPITULATIVO");
    QList<QTreeWidgetItem*> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < fields.size(); ++i)
            row << rs.field(i).toString();
        if (recap) {
            bool number = false;
            const double v = row.at(2).toDouble(&number);
            if (number && v == 1)
                row[2] = QStringLiteral("+");
            else if (number && v == 0)
                row[2] = QStringLiteral("N/A");
            else if (number && v == -1)
                row[2] = QStringLiteral("-");
        }
        rows << new QTreeWidgetItem(row);
    }
    m_list->addTopLevelItems(rows);
    // The list keeps itself sorted: by the first column until a header is clicked.
    m_list->sortItems(m_sortColumn, m_sortOrder);
    m_count->setText(QString::number(rows.size()));
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void WPesquisaDialog::sortByHeader(int column)
{
    m_sortToggle = 1 - m_sortToggle;
    m_sortColumn = column;
    m_sortOrder = m_sortToggle == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_list->sortItems(m_sortColumn, m_sortOrder);
    m_list->setFocus(Qt::OtherFocusReason);
}

void WPesquisaDialog::Selecionar()
{
    QTreeWidgetItem* current = m_list->topLevelItemCount() > 0 ? m_list->currentItem() : nullptr;
    if (!current) {
        UserPrompt::current().message(QStringLiteral("Não Existe Registo Selecionado !"), QString(),
                                      UserPrompt::Icon::Warning);
        return;
    }
    m_chosen.clear();
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_chosen << current->text(c);
    accept();
}

bool WPesquisaDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_key) {
                LoadSearchList();
                m_list->setFocus(Qt::OtherFocusReason);
            } else if (watched == m_list) {
                Selecionar();
            }
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_key && isVisible()) {
        LoadSearchList();
    }
    return QDialog::eventFilter(watched, event);
}

WPesquisa& WPesquisa::instance()
{
    static WPesquisa window;
    return window;
}

void WPesquisa::ShowWpesquisa(const QString& Tabela, db::Connection& connPesquisa, const QString& Chave,
                              const QList<FieldCondition>& strClausulaSQL, const QString& Campo1,
                              const QString& Campo2, const QString& Campo3, const QString& strColuna1,
                              const QString& strColuna2, const QString& strColuna3, const QStringList& OrderBy,
                              QWidget* parent)
{
    for (QString& r : m_resultado)
        r.clear();
    WPesquisaDialog dialog(parent);
    dialog.load(connPesquisa, Tabela, Chave, strClausulaSQL, Campo1, Campo2, Campo3, strColuna1, strColuna2,
                strColuna3, OrderBy);
    EDivWidgets::CenterForm(&dialog);
    dialog.list()->setFocus(Qt::OtherFocusReason);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.chosen();
    for (int i = 0; i < 3 && i < chosen.size(); ++i)
        m_resultado[i] = chosen.at(i);
}
