#include "common/dialogs/wpesquisa_dialog.h"

#include "common/ediv_system.h"
#include "common/widgets/ediv_widgets.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

WPesquisaDialog::WPesquisaDialog(QWidget* parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("WPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa de Registos"));
    setWindowIcon(A_NaoApagar::Icon());
    m_list->setObjectName(QStringLiteral("lvwPesquisa"));
    auto* choose = new QPushButton(QStringLiteral("&Selecionar"), this);
    choose->setObjectName(QStringLiteral("cmdSelecionar"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    connect(choose, &QPushButton::clicked, this, &WPesquisaDialog::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { select(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(EDivWidgets::TwipsToPixels(9600), EDivWidgets::TwipsToPixels(5400));
}

bool WPesquisaDialog::load(db::Connection& conn, const QString& Tabela, const QString& Chave,
                           const QList<FieldCondition>& condicoes, const QString& Campo1, const QString& Campo2,
                           const QString& Campo3, const QString& strColuna1, const QString& strColuna2,
                           const QString& strColuna3, const QStringList& OrderBy)
{
    m_search = Chave;
    m_list->clear();
    QVariantList columns{strColuna1, 1000, 0, strColuna2, 4000, 0};
    if (!Campo3.isEmpty())
        columns << strColuna3 << 4000 << 0;
    EDivWidgets::CreateListViewCol(m_list, columns);

    QStringList fields{Campo1, Campo2};
    if (!Campo3.isEmpty())
        fields << Campo3;
    for (const QString& f : fields)
        if (!db::Dialect::isValidIdentifier(f) || !conn.dialect().columnExists(conn, Tabela, f))
            return false;
    if (!db::Dialect::isValidIdentifier(Tabela) || !conn.dialect().tableExists(conn, Tabela))
        return false;
    QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Tabela
                  + QStringLiteral(" WHERE NumRegisto > 0");
    QVariantList params;
    if (!appendConditions(conn, Tabela, condicoes, sql, params))
        return false;
    QStringList order;
    for (const QString& o : OrderBy) {
        if (!db::Dialect::isValidIdentifier(o) || !conn.dialect().columnExists(conn, Tabela, o))
            return false;
        order << o;
    }
    order << QStringLiteral("NumRegisto");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    db::Recordset rs = conn.query(sql, params);
    if (!rs.ok())
        return false;
    // Containment without regard to case, the same on both engines.
    const QString wanted = Chave.trimmed();
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < fields.size(); ++i)
            row << rs.field(i).toString();
        if (!wanted.isEmpty() && !row.at(1).contains(wanted, Qt::CaseInsensitive))
            continue;
        new QTreeWidgetItem(m_list, row);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    return true;
}

void WPesquisaDialog::select()
{
    QTreeWidgetItem* current = m_list->currentItem();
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
    if (!dialog.load(connPesquisa, Tabela, Chave, strClausulaSQL, Campo1, Campo2, Campo3, strColuna1, strColuna2,
                     strColuna3, OrderBy)) {
        UserPrompt::current().message(QStringLiteral("Não foi possível ler a tabela %1.").arg(Tabela), QString(),
                                      UserPrompt::Icon::Critical);
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.chosen();
    for (int i = 0; i < 3 && i < chosen.size(); ++i)
        m_resultado[i] = chosen.at(i);
}
