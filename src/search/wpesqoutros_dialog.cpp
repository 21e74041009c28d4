#include "search/wpesqoutros_dialog.h"

#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QPointer>

namespace {

QPointer<WPesqOutros> gOpen;

}  // namespace

WPesqOutros::WPesqOutros(const QString& tipoPesq, QWidget* parent)
    : ConditionSearchDialog(QStringLiteral("WPesqOutros"), QStringLiteral(" Pesquisa"), frames(), tipoPesq, parent)
{
}

QList<SearchFrame> WPesqOutros::frames()
{
    using K = SearchOption::Kind;
    auto opt = [](const char* name, const char* caption, const char* column, K kind, bool empty = false) {
        return SearchOption{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(column), kind, empty};
    };
    static const QList<SearchFrame> keys = {
        {QStringLiteral("CAM"), QStringLiteral("fraCAM"),
         {opt("optCodigoCAM", "&1 Código", "Codigo", K::Equals), opt("optAbreviaturaCAM", "&2 Abreviatura", "Abreviatura", K::Contains, true),
          opt("optDataCAM", "&3 Data Actualização", "DataActualiza", K::Date), opt("optSimboloCAM", "&4 Simbolo", "simbolo", K::Contains, true)}},
        {QStringLiteral("CAL"), QStringLiteral("fraCAL"),
         {opt("optDescricaoCAL", "&1 Descrição", "Calendario.Descricao", K::Contains, true), opt("optDiaCAL", "&2 Dia", "Calendario.dia", K::Day),
          opt("optMesCAL", "&3 Mês", "Calendario.mes", K::Month), opt("optSimboloCAL", "&4 Símbolo", "simbolo", K::Contains, true)}},
        {QStringLiteral("IRT"), QStringLiteral("fraIRT"),
         {opt("optCodigoIRT", "&1 Código", "Codigo", K::Equals), opt("optDescricaoIRT", "&2 Descrição", "Descricao", K::Contains, true),
          opt("optObservaIRT", "&3 Observações", "observacoes", K::Contains, true)}},
        {QStringLiteral("AGB"), QStringLiteral("fraAGB"),
         {opt("optBancoAGB", "&1 Banco", "Banco", K::Equals), opt("optCodigoAGB", "&2 Agência", "Agencia", K::Equals),
          opt("optDescricaoAGB", "&3 Descrição", "Descricao", K::Contains, true), opt("optObservaAGB", "&4 Observações", "observacoes", K::Contains, true)}},
        {QStringLiteral("CNO"), QStringLiteral("fraCNO"),
         {opt("optCodigoCNO", "&1 Código", "codigo", K::Equals), opt("optNomeCNO", "&2 Nome", "nome", K::Contains, true),
          opt("optObservaCNO", "&3 Observações", "observa", K::Contains, true)}},
        {QStringLiteral("PRO"), QStringLiteral("fraPRO"),
         {opt("optCodigoPRO", "&1 Código", "Codigo", K::Equals), opt("optDescricaoPRO", "&2 Descrição", "Descricao", K::Contains, true),
          opt("optObservaPRO", "&3 Observações", "Observacoes", K::Contains, true), opt("optCodOficialPRO", "&4 Cod. Oficial", "CodOficial", K::Contains, true)}},
        {QStringLiteral("UTI"), QStringLiteral("fraUTI"),
         {opt("optCodigoUTI", "&1 Código", "Codigo", K::Equals), opt("optDescricaoUTI", "&2 LogIn", "Login", K::Contains, true)}},
        {QStringLiteral("ACD"), QStringLiteral("fraACD"),
         {opt("optAcumCodACD", "&1 Acum. Descontos (Cód.)", "LigaAcumDescontos.AcumDescontos", K::Equals),
          opt("optAcumDescACD", "&2 Acum. Descontos (Desc.)", "AcumDescontos.Descricao", K::Contains),
          opt("optDescCodACD", "&3 Desconto (Cód.)", "LigaAcumDescontos.Desconto", K::Equals),
          opt("optDescDescACD", "&4 Desconto (Desc.)", "Descontos.Descricao", K::Contains)}},
        {QStringLiteral("VIN"), QStringLiteral("fraVIN"),
         {opt("optRegimeVIN", "&1 Regime (Cód.)", "ValIndice.Regime", K::Equals), opt("optGrupoVIN", "&2 Grupo (Cód.)", "ValIndice.Grupo", K::Equals),
          opt("optCarreiraVIN", "&3 Carreira (Cód.)", "ValIndice.Carreira", K::Equals),
          opt("optCategoriasVIN", "&4 Categoria (Cód.)", "ValIndice.Categoria", K::Equals),
          opt("optRegimeDescVin", "&5 Regime (Des.)", "RegFunPub.Descricao", K::Contains),
          opt("optGrupoDescVin", "&6 Grupo (Des.)", "GrupoProf.Descricao", K::Contains),
          opt("optCarreiraDescVin", "&7 Carreira (Des.)", "Carreiras.Descricao", K::Contains),
          opt("optCategDescVin", "&8 Categoria (Des.)", "Categorias.Descricao", K::Contains)}},
        {QStringLiteral("REM"), QStringLiteral("fraREM"),
         {opt("optCodigoREM", "&1 Código", "Remuneracoes.Codigo", K::Equals), opt("optDescricaoRem", "&2 Descrição", "Remuneracoes.Descricao", K::Contains)}},
        {QStringLiteral("POS"), QStringLiteral("fraPOS"),
         {opt("optCodigoPOS", "&1 Código", "Codigo", K::Equals), opt("optDescricaoPOS", "&2 Descrição", "Descricao", K::Contains),
          opt("optRuaPOS", "&3 Rua", "Rua", K::Contains)}},
        {QStringLiteral("FRG"), QStringLiteral("fraFRG"),
         {opt("optCodFRG", "&1 Código", "Freguesias.Codigo", K::Equals), opt("optDescFRG", "&2 Descrição", "Freguesias.Descricao", K::Contains)}},
        {QStringLiteral("CON"), QStringLiteral("fraCON"),
         {opt("optCodCON", "&1 Código", "Concelhos.Codigo", K::Equals), opt("optDescCON", "&2 Descrição", "Concelhos.Descricao", K::Contains)}},
        {QStringLiteral("OMA"), QStringLiteral("fraOMA"),
         {opt("optEmpregadoCodOMA", "&1 Empregado (Cód.)", "ObsMapas.Empregado", K::Equals),
          opt("optEmpregadoNomeOMA", "&2 Empregado (Nome)", "Empregados.Nome", K::Contains),
          opt("optObservacoesOMA", "&3 Observações", "ObsMapas.Observacoes", K::Contains)}},
        {QStringLiteral("UID"), QStringLiteral("fraUID"), {opt("optUID", "&1 Login", "UserAcessos.Login", K::Contains)}},
    };
    return keys;
}

bool WPesqOutros::checkRange(const SearchOption& option, const QString& text)
{
    if (text.isEmpty() || (option.kind != SearchOption::Kind::Day && option.kind != SearchOption::Kind::Month))
        return true;
    const double value = TypedNumber(text);
    const bool day = option.kind == SearchOption::Kind::Day;
    if (value >= 1 && value <= (day ? 31 : 12))
        return true;
    UserPrompt::current().message(
        day ? QStringLiteral("Não pode introduzir valores inferiores a 1 e superiores a 31!\rPor favor, altere o valor "
                             "ou a opção de Procura")
            : QStringLiteral("Não pode introduzir valores inferiores a 1 e superiores a 12! Por favor, altere o valor "
                             "ou a opção de Procura"),
        QStringLiteral("Informação:"), UserPrompt::Icon::Information);
    return false;
}

db::Filter WPesqOutros::ShowWprocura(bool& blnCanCancel, const QString& strTipoPesq, QWidget* parent)
{
    if (gOpen && gOpen->isVisible()) {
        blnCanCancel = gOpen->Cancelou();
        return gOpen->WherePesq();
    }
    WPesqOutros dialog(strTipoPesq, parent);
    gOpen = &dialog;
    EDivWidgets::CenterForm(&dialog);
    dialog.exec();
    blnCanCancel = dialog.Cancelou();
    return dialog.WherePesq();
}
