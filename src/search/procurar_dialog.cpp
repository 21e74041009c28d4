#include "search/procurar_dialog.h"

#include "common/userprompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

int FindNodeByTerms(const QStringList& nodeTexts, const QString& typed, int start)
{
    QStringList terms;
    for (const QString& part : typed.trimmed().split(QLatin1Char('+')))
        terms << part.trimmed();
    for (int i = qMax(0, start); i < nodeTexts.size(); ++i) {
        bool all = true;
        for (const QString& term : terms)
            all = all && nodeTexts.at(i).contains(term, Qt::CaseInsensitive);
        if (all)
            return i;
    }
    return -1;
}

QString ProcurarDialog::gstrTexto;

ProcurarDialog::ProcurarDialog(QTreeWidget* tree, std::function<QList<QTreeWidgetItem*>()> nodes, QWidget* parent)
    : QDialog(parent), m_tree(tree), m_nodes(std::move(nodes))
{
    setObjectName(QStringLiteral("frmProcurar"));
    setWindowTitle(QStringLiteral("Procurar"));

    auto* label = new QLabel(QStringLiteral("Texto a Procurar:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtTexto"));
    m_fromStart = new QRadioButton(QStringLiteral("do Início"), this);
    m_fromStart->setObjectName(QStringLiteral("optInicio"));
    m_fromPosition = new QRadioButton(QStringLiteral("A partir da Posição"), this);
    m_fromPosition->setObjectName(QStringLiteral("optApartir"));
    m_fromPosition->setChecked(true);
    m_text->setText(gstrTexto);
    setProperty("HelpContextID", 364);

    auto* find = new QPushButton(QStringLiteral("&Procurar"), this);
    find->setObjectName(QStringLiteral("cmdProcurar"));
    find->setDefault(true);
    auto* next = new QPushButton(QStringLiteral("Proc. Pró&ximo"), this);
    next->setObjectName(QStringLiteral("cmdProximo"));
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("cmdFechar"));
    connect(find, &QPushButton::clicked, this, &ProcurarDialog::search);
    connect(next, &QPushButton::clicked, this, &ProcurarDialog::searchNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    grid->addWidget(m_fromStart, 1, 1);
    grid->addWidget(m_fromPosition, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 2, 0, 1, 3);
}

void ProcurarDialog::reject()
{
    // "&Fechar", Esc or the frame: the text stays for the next dialog.
    m_closedByUser = true;
    gstrTexto = m_text->text();
    QDialog::reject();
}

void ProcurarDialog::search()
{
    m_pos = 1;
    if (m_fromPosition->isChecked() && m_tree && m_tree->currentItem()) {
        const int at = int(m_nodes().indexOf(m_tree->currentItem()));
        m_pos = at < 0 ? 1 : at + 1;
    }
    scan();
}

void ProcurarDialog::searchNext()
{
    m_pos = m_fromStart->isChecked() ? 1 : m_pos + 1;
    scan();
}

void ProcurarDialog::scan()
{
    if (!m_tree)
        return;
    const QList<QTreeWidgetItem*> nodes = m_nodes();
    QStringList texts;
    for (const QTreeWidgetItem* node : nodes)
        texts << node->text(0);
    const int found = FindNodeByTerms(texts, m_text->text(), m_pos - 1);
    QTreeWidgetItem* node = nullptr;
    if (found >= 0) {
        m_pos = found + 1;
        node = nodes.at(found);
    } else {
        UserPrompt::current().message(QStringLiteral("Não há mais Items com esta condição !"), QString(),
                                      UserPrompt::Icon::Information);
        m_pos = 1;
        node = nodes.isEmpty() ? nullptr : nodes.first();
    }
    if (node) {
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        node->setExpanded(true);
        m_tree->setCurrentItem(node);
        m_tree->scrollToItem(node);
    }
    done(QDialog::Accepted);
}
