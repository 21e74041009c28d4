#include "common/dialogs/wprocura_dialog.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "common/userprompt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

WProcuraDialog::WProcuraDialog(QTreeWidget* list, int columns, QWidget* parent) : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("WProcura"));
    setWindowTitle(QStringLiteral("Procurar"));
    auto* choices = new QGroupBox(QStringLiteral("Procurar em :"), this);
    choices->setObjectName(QStringLiteral("fraColunas"));
    auto* choiceLayout = new QVBoxLayout(choices);
    const int offered = qMin(columns, list ? list->columnCount() : 0);
    for (int c = 0; c < offered; ++c) {
        auto* option = new QRadioButton(list->headerItem()->text(c).trimmed(), choices);
        option->setObjectName(QStringLiteral("optColuna_%1").arg(c));
        option->setProperty("Tag", QStringLiteral("1"));
        choiceLayout->addWidget(option);
        m_columns << option;
    }
    if (!m_columns.isEmpty())
        m_columns.first()->setChecked(true);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtProcura"));
    m_text->setProperty("Tag", QStringLiteral("1"));
    m_search = new QPushButton(QStringLiteral("&Procurar"), this);
    m_search->setObjectName(QStringLiteral("cmdProcurar"));
    m_next = new QPushButton(QStringLiteral("&Próximo"), this);
    m_next->setObjectName(QStringLiteral("cmdProximo"));
    m_next->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdFechar"));
    for (QPushButton* b : {m_search, m_next, m_close}) {
        b->setAutoDefault(false);
        b->setProperty("Tag", QStringLiteral("1"));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(m_search, &QPushButton::clicked, this, [this] { find(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { find(true); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_text, &QLineEdit::textChanged, this, [this] { m_next->setEnabled(false); });
    InstallKeyPreview(this, m_close);
}

void WProcuraDialog::find(bool next)
{
    if (!m_list)
        return;
    int column = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i)->isChecked())
            column = i;
    const QString wanted = m_text->text().trimmed().toUpper();
    const int from = next && m_found >= 0 ? m_found + 1 : 0;
    for (int r = from; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_list->topLevelItem(r);
        if (row->text(column).toUpper().contains(wanted)) {
            m_found = r;
            m_list->setCurrentItem(row);
            m_list->scrollToItem(row);
            m_next->setEnabled(true);
            return;
        }
    }
    m_next->setEnabled(false);
    UserPrompt::current().message(QStringLiteral("Não foi Encontrado nenhum item !"), QString(),
                                  UserPrompt::Icon::Information);
}

namespace WProcura {

int ShowWprocura(QTreeWidget* list, int columns, QWidget* parent)
{
    WProcuraDialog dialog(list, columns, parent);
    EDivWidgets::CenterForm(&dialog, parent);
    dialog.exec();
    return dialog.found();
}

}  // namespace WProcura
