#include "search/code_fields_widgets.h"

#include "common/text/text_pieces.h"
#include "common/userprompt.h"
#include "search/wpesquisa_dialog.h"

#include <QLabel>
#include <QLineEdit>

void ValidateCodigoTabela(CodigoTabela& tabela, db::Connection& conn, QLineEdit* campo, QLabel* descricao)
{
    if (!campo)
        return;
    auto setLabel = [descricao](const QString& text) {
        if (descricao)
            descricao->setText(text);
    };
    if (campo->text().trimmed().isEmpty()) {
        setLabel(QString());
        return;
    }
    const qsizetype slash = campo->text().indexOf(u'\\');
    if (slash >= 0) {
        WPesquisa& search = WPesquisa::instance();
        search.ShowWpesquisa(tabela.Tabela, conn, campo->text().mid(slash + 1), tabela.Condicoes, tabela.CampoCodigo,
                             tabela.CampoDescricao, tabela.Campo3, tabela.Coluna1, tabela.Coluna2, tabela.Coluna3,
                             tabela.OrdenarPor, campo->window());
        campo->setText(search.Resultado1());
        setLabel(search.Resultado2());
        return;
    }
    if (tabela.Zeros) {
        const QString trimmed = campo->text().trimmed();
        if (tabela.Comprimento < trimmed.size())
            tabela.Comprimento = qint16(trimmed.size());
        campo->setText(textpieces::zerar(trimmed, tabela.Comprimento));
    }
    const CodigoEncontrado found = ProcuraCodigoTabela(conn, tabela, campo->text());
    switch (found.estado) {
    case CodigoEncontrado::Estado::Encontrado:
        campo->setText(found.codigo);
        setLabel(found.descricao);
        if (tabela.GuardaNumRegisto)
            campo->setProperty("Tag", QString::number(found.numRegisto));
        break;
    case CodigoEncontrado::Estado::Inexistente:
        if (tabela.Mensagem)
            UserPrompt::current().message(
                QStringLiteral("Registo Inexistente! Se necessitar, use '\\' no Campo para Pesquisar."),
                QStringLiteral("Tente de Novo"), UserPrompt::Icon::Warning);
        campo->clear();
        setLabel(QString());
        campo->setFocus(Qt::OtherFocusReason);
        break;
    case CodigoEncontrado::Estado::Falhou:
        break;
    }
}
