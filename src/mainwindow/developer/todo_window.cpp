#include "mainwindow/developer/todo_window.h"

#include "common/widgets/ediv_widgets.h"

#include <QTreeWidget>

A_ToDo::A_ToDo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("A_ToDo"));
    setWindowTitle(QStringLiteral("TO DO"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(EDivWidgets::TwipsToPixels(7815), EDivWidgets::TwipsToPixels(3825));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setGeometry(0, 0, EDivWidgets::TwipsToPixels(7815), EDivWidgets::TwipsToPixels(3615));
    EDivWidgets::CreateListViewCol(m_list, {QStringLiteral("TODO"), 8000, 0});
    for (const char* text :
         {"Não esquecer fazer uma verificação de movimentos para bloquear os cambios nas configurações",
          "não se pode alterar a retenção fixa se houver já recolhas para o mês",
          "Quando houver recolha de faltas não se pode mexer nas remunerações para o mês até processar as mesmas",
          "Depois de Faltas Prontas,Atenção função de limites de férias que tem que contar com faltas dadas no ano anterior",
          "Não esquecer os limites nos descontos inseridos na recolha", "as faltas podem descontar na estatistica",
          "quando recolher subsidio de férias e natal parciais , tem que perguntar se o IRS é proporcional"})
        new QTreeWidgetItem(m_list, {QString::fromUtf8(text)});
}

void A_ToDo::resizeEvent(QResizeEvent* event)
{
    // The outer size of the window, not its inside: the list runs under the
    // borders, as it always has.
    m_list->setGeometry(0, 0, frameGeometry().width(), frameGeometry().height());
    QWidget::resizeEvent(event);
}
