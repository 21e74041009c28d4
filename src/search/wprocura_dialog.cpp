#include "search/wprocura_dialog.h"

#include "common/ediv_system.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPointer<WProcuraDialog> gWProcura;

}  // namespace

WProcuraDialog::WProcuraDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WProcura"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowIcon(A_NaoApagar::Icon());
    setProperty("HelpContextID", 519);
    auto* label = new QLabel(QStringLiteral("&Frase a Procurar :"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtPesq"));
    label->setBuddy(m_text);
    m_columns = new QGroupBox(QStringLiteral("&Colunas"), this);
    m_columns->setObjectName(QStringLiteral("fraColunas"));
    new QVBoxLayout(m_columns);
    auto* direction = new QGroupBox(QStringLiteral("Direcção"), this);
    m_up = new QRadioButton(QStringLiteral("C&ima"), direction);
    m_up->setObjectName(QStringLiteral("optCima"));
    m_down = new QRadioButton(QStringLiteral("&Baixo"), direction);
    m_down->setObjectName(QStringLiteral("optBaixo"));
    m_down->setChecked(true);
    auto* directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);
    m_cancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_proximo = new QPushButton(QStringLiteral("&Próximo"), this);
    m_proximo->setObjectName(QStringLiteral("cmdProximo"));
    m_proximo->hide();
    m_procurar = new QPushButton(QStringLiteral("P&rocurar"), this);
    m_procurar->setObjectName(QStringLiteral("cmdProcurar"));
    m_procurar->setDefault(true);
    for (QPushButton* b : {m_cancelar, m_proximo})
        b->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cancelar);
    buttons->addWidget(m_proximo);
    buttons->addWidget(m_procurar);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1, 1, 2);
    layout->addWidget(m_columns, 1, 0);
    layout->addWidget(direction, 1, 1);
    layout->addLayout(buttons, 1, 2);

    connect(m_procurar, &QPushButton::clicked, this, &WProcuraDialog::Procurar);
    connect(m_proximo, &QPushButton::clicked, this, &WProcuraDialog::Proximo);
    // Esc presses it too: QDialog rejects, and the dialog goes.
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &QObject::deleteLater);
}

void WProcuraDialog::setList(QTreeWidget* list, int columns)
{
    m_list = list;
    const int offered = list ? qMin(columns, list->columnCount()) : 0;
    for (int i = 1; i <= offered; ++i) {
        QRadioButton* option = i <= m_options.size() ? m_options.at(i - 1) : nullptr;
        if (!option) {
            option = new QRadioButton(m_columns);
            option->setObjectName(QStringLiteral("optPesq_%1").arg(i));
            m_columns->layout()->addWidget(option);
            m_options << option;
            connect(option, &QRadioButton::clicked, this, [this, i] { chooseColumn(i); });
        }
        option->setText(list->headerItem()->text(i - 1).trimmed());
        option->setVisible(true);
        option->setEnabled(true);
    }
}

void WProcuraDialog::chooseColumn(int column)
{
    m_column = column;
    if (m_list && m_list->isSortingEnabled())
        m_list->sortByColumn(column - 1, Qt::AscendingOrder);
}

bool WProcuraDialog::FindInList(const QString& text, int start)
{
    if (!m_list)
        return false;
    const bool down = m_down->isChecked();
    const int rows = m_list->topLevelItemCount();
    bool hit = false;
    for (int r = start; down ? r < rows : r >= 0; r += down ? 1 : -1) {
        if (r < 0 || r >= rows)
            break;
        QTreeWidgetItem* row = m_list->topLevelItem(r);
        if (row->text(m_column - 1).trimmed().toUpper().contains(text)) {
            m_found = r;
            m_list->setCurrentItem(row);
            hide();
            hit = true;
            break;
        }
    }
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
    return hit;
}

void WProcuraDialog::Procurar()
{
    const QString text = m_text->text().trimmed().toUpper();
    // Upwards the find starts at the last row.
    const int start = m_down->isChecked() || !m_list ? 0 : m_list->topLevelItemCount() - 1;
    if (FindInList(text, start)) {
        m_proximo->show();
        return;
    }
    UserPrompt::current().message(QStringLiteral("Não foi Encontrado nenhum item !"), QString(),
                                  UserPrompt::Icon::Information);
}

void WProcuraDialog::Proximo()
{
    if (!m_list)
        return;
    const int selected = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    const int start = selected + (m_down->isChecked() ? 1 : -1);
    if (!FindInList(m_text->text().trimmed().toUpper(), start))
        UserPrompt::current().message(QStringLiteral("Não foi Encontrado mais nenhum item !"), QString(),
                                      UserPrompt::Icon::Information);
}

namespace WProcura {

int ShowWprocura(QTreeWidget* list, int columns, QWidget* parent)
{
    if (!gWProcura) {
        gWProcura = new WProcuraDialog(parent);
        EDivWidgets::CenterForm(gWProcura);
    }
    WProcuraDialog* dialog = gWProcura;
    dialog->setList(list, columns);
    dialog->exec();
    return gWProcura ? gWProcura->found() : -1;
}

}  // namespace WProcura
