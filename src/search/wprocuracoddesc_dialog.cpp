#include "search/wprocuracoddesc_dialog.h"

#include "common/widgets/ediv_widgets.h"

namespace WProcuraCodDesc {

QList<SearchFrame> frames()
{
    using K = SearchOption::Kind;
    auto code = [](const QString& name, const QString& column) {
        return SearchOption{name, QStringLiteral("&1 Código"), column, K::Equals, false};
    };
    return {
        {QStringLiteral("CD"), QStringLiteral("fraCD"),
         {code(QStringLiteral("optCodigoCD"), QStringLiteral("Codigo")),
          {QStringLiteral("optDescricaoCD"), QStringLiteral("&2 Descrição"), QStringLiteral("Descricao"), K::Contains, true}}},
        {QStringLiteral("CDO"), QStringLiteral("fraCDO"),
         {code(QStringLiteral("optCodigoCDO"), QStringLiteral("Codigo")),
          {QStringLiteral("optDescricaoCDO"), QStringLiteral("&2 Descrição"), QStringLiteral("Descricao"), K::Contains, true},
          {QStringLiteral("optObservaCDO"), QStringLiteral("&3 Observações"), QStringLiteral("Observacoes"), K::Contains, true}}},
        {QStringLiteral("CN"), QStringLiteral("fraCN"),
         {code(QStringLiteral("optCodigoCN"), QStringLiteral("Codigo")),
          {QStringLiteral("optNomeCN"), QStringLiteral("&2 Nome"), QStringLiteral("Nome"), K::Contains, true}}},
        {QStringLiteral("CDD"), QStringLiteral("fraCDD"),
         {code(QStringLiteral("optCodigoCDD"), QStringLiteral("Codigo")),
          {QStringLiteral("optDescricaoCDD"), QStringLiteral("&2 Descrição"), QStringLiteral("descricao"), K::Contains, true},
          {QStringLiteral("optDataCDD"), QStringLiteral("&3 Data"), QStringLiteral("Data"), K::Date, false}}},
        {QStringLiteral("OD"), QStringLiteral("fraReflex"),
         {{QStringLiteral("optOrigemReflex"), QStringLiteral("&1 Origem"), QStringLiteral("conta0"), K::Matches, false},
          {QStringLiteral("optDestinoReflex"), QStringLiteral("&2 Destino"), QStringLiteral("conta1"), K::Matches, false}}},
        {QStringLiteral("EMP"), QStringLiteral("fraEMP"),
         {code(QStringLiteral("optCodigoEMP"), QStringLiteral("Empregados.Codigo")),
          {QStringLiteral("optNomeEMP"), QStringLiteral("&2 Nome"), QStringLiteral("Empregados.Nome"), K::Contains, false}}},
        {QStringLiteral("FAL"), QStringLiteral("fraFAL"),
         {code(QStringLiteral("optCodigoFAL"), QStringLiteral("Faltas.Codigo")),
          {QStringLiteral("optDescricaoFAL"), QStringLiteral("&2 Descrição"), QStringLiteral("Faltas.Descricao"), K::Contains, false},
          {QStringLiteral("optObservacoesFAL"), QStringLiteral("&3 Observações"), QStringLiteral("Faltas.Observacoes"), K::Contains, false}}},
    };
}

db::Filter ShowWprocura(bool& blnCanCancel, const QString& strTipoPesq, QWidget* parent)
{
    static const QList<SearchFrame> keys = frames();
    ConditionSearchDialog dialog(QStringLiteral("WProcuraCodDesc"), QStringLiteral("Pesquisa"), keys, strTipoPesq,
                                 parent);
    dialog.setProperty("HelpContextID", 520);
    EDivWidgets::CenterForm(&dialog);
    dialog.exec();
    blnCanCancel = dialog.Cancelou();
    return dialog.WherePesq();
}

}  // namespace WProcuraCodDesc
