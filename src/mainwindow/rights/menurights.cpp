#include "mainwindow/rights/menurights.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/db/connections.h"
#include "session/startup/program_identity.h"

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

MenuEntry window(const char* menu, const char* control, const char* caption, const char* name)
{
    MenuEntry e;
    e.menu = text(menu);
    e.control = text(control);
    e.caption = text(caption);
    e.rightsWindow = text(name);
    e.window = text(name);
    return e;
}

MenuEntry hiddenEntry(const char* menu, const char* control, const char* caption, const char* name)
{
    MenuEntry e = window(menu, control, caption, name);
    e.hidden = true;
    return e;
}

// Checked under the private sector's window, opening the public sector's own
// window there.
MenuEntry bySector(const char* menu, const char* control, const char* caption, const char* name,
                   const char* publicName)
{
    MenuEntry e = window(menu, control, caption, name);
    e.publicWindow = text(publicName);
    return e;
}

// Its right is a button of the main window.
MenuEntry stampDuty(const char* menu, const char* control, const char* caption, const char* name)
{
    MenuEntry e = window(menu, control, caption, name);
    e.rightsWindow = QStringLiteral("WMenu");
    e.rightsButton = text(name);
    return e;
}

MenuEntry utility(const char* control, int index, const char* caption, const char* shortcut, bool hidden)
{
    MenuEntry e;
    e.menu = QStringLiteral("mnuUtilitarios");
    e.control = text(control);
    e.index = index;
    e.caption = text(caption);
    e.shortcut = text(shortcut);
    e.kind = MenuEntry::Kind::Utility;
    e.hidden = hidden;
    return e;
}

MenuEntry barAction(const char* control, const char* caption, MenuEntry::Kind kind)
{
    MenuEntry e;
    e.control = text(control);
    e.caption = text(caption);
    e.kind = kind;
    return e;
}

}  // namespace

const QList<MenuBarItem>& MenuBarItems()
{
    static const QList<MenuBarItem> items = {
        {QStringLiteral("mnuAnalise"), QStringLiteral("&Análise"), true},
        {QStringLiteral("mnuEstatistica"), QStringLiteral("&Estatística"), true},
        {QStringLiteral("mnuBalSoc"), QStringLiteral("&Balanço Social"), true},
        {QStringLiteral("mnuRelatorioUnico"), QStringLiteral("&Relatório Único"), false},
        {QStringLiteral("mnuImpDocs"), QStringLiteral("&Documentos Oficiais"), true},
        {QStringLiteral("mnuMapasAnteriores"), QStringLiteral("Ma&pas  Anteriores"), true},
        {QStringLiteral("mnuUtilitarios"), QStringLiteral("&Utilitários"), true},
        {QStringLiteral("mnuInfo"), QStringLiteral("In&fo"), false},
        {QStringLiteral("mnuLogOff"), QStringLiteral("Log&Off"), false},
    };
    return items;
}

const QList<MenuEntry>& MenuEntries()
{
    static const QList<MenuEntry> entries = {
        window("mnuAnalise", "mnuPainel", "Painel Financeiro", "frmPainel"),
        window("mnuAnalise", "mnuMapaCustos", "Mapa de Custos", "frmImpMapaCustos"),
        window("mnuAnalise", "mnuImpMapaContabilAnosMeses", "Mapa de Análise de Custos Entre Períodos",
               "frmImpMapaContabilAnosMeses"),
        window("mnuAnalise", "mnuImpPrevisaoIntegra", "Previsão dos Valores de Integração", "frmImpPrevisaoIntegracao"),
        window("mnuAnalise", "mnuMapaAnalSubDivisoes", "Mapa de Análise de Custos por Sub-Divisões",
               "frmImpMapaSubDivisoes"),
        window("mnuAnalise", "mnuImpMapaClassOrca", "Mapa de Valores por Classificações Económicas",
               "frmImpMapaClassOrca"),
        window("mnuAnalise", "mnuImpInconsistMapas", "Listagem de Verificação de Inconsistências em Mapas",
               "frmImpVerificaMapas"),
        window("mnuAnalise", "mnuImpMapaTrabSup", "Mapa de Trabalho Suplementar (Alternativo)", "frmImpMapaTrabSupFP"),
        window("mnuAnalise", "mnuImpMapaDistribuiVenc", "Mapa de Distribuição de Vencimentos por Intervalos",
               "frmImpMapaDistribuiVenc"),
        window("mnuEstatistica", "mnuEstatIdSexHab", "Estatística Idades / Sexo / Habilitações Literárias",
               "frmImpEstatisticaIdHa"),
        window("mnuEstatistica", "mnuOrganigrama", "Organigrama da Instituição", "frmImpOrganigrama"),
        window("mnuEstatistica", "mnuImpDistribuicaoMeses", "Distribuição dos Funcionários por Meses",
               "frmImpMapaMovimentacaoFuncionarios"),
        window("mnuEstatistica", "mnuImpEntradasSaidas", "Listagem de Funcionários Entrados / Saídos",
               "frmImpEntradasSaidas"),
        window("mnuEstatistica", "mnuImpMapaDistribuiCateg", "Distruibuição dos Empregados por Categorias",
               "frmImpMapaDistribuiCategorias"),
        window("mnuEstatistica", "mnuEstatHorasEx", "Estatística de Movimentos de Horas Extra",
               "frmMovHorasExtraEstatistica"),
        window("mnuEstatistica", "mnuEstatSubsRef", "Estatística de Movimentos de Subs. de Refeição",
               "frmMovSubsRefeicaoEstatistica"),
        window("mnuEstatistica", "mnuEstatAjCusto", "Estatística de Movimentos de Aj. Custo",
               "frmMovAjCustoEstatistica"),
        window("mnuEstatistica", "mnuEstatTransportes", "Estatística de  Movimentos de Transportes",
               "frmMovTransportesEstatistica"),
        window("mnuEstatistica", "mnuImpMapaFaltasAno", "Mapa de Faltas por Período", "frmImpMapaFaltasAno"),
        window("mnuEstatistica", "mnuImpMapaHSST", "Mapa de Apoio ao Preenchimento do Relatório de SHST",
               "frmImpApoioHST"),
        window("mnuEstatistica", "mnuImpMapaApoioCustoMaoObra",
               "Mapa de Apoio ao Preenchimento do Inquérito ao Custo da Mão-de-Obra", "frmImpApoioCustoMaoObra"),
        window("mnuBalSoc", "mnuBalSocPriv", "Privada", "frmBalancoSocial0"),
        window("mnuBalSoc", "mnuBalSocFP", "Função Pública (2003)", "frmBalSocFP0"),
        window("mnuBalSoc", "mnuBalSocFP2004", "Função Pública (Posterior a 2003)", "frmBalSocFP_2004_0"),
        window("mnuBalSoc", "mnuBalSocFP2010", "Função Pública (Versão Simplificada - 2010)", "frmBalSocFP_2010_0"),
        window("", "mnuRelatorioUnico", "&Relatório Único", "frmRelatorioUnico"),
        window("mnuImpDocs", "mnuImpDocsOfi", "Impressão de Documentos Configurados", "frmImpDocumentos"),
        window("mnuImpDocs", "mnuImpMapaFerias", "Mapa de Férias", "frmImpMapaFerias"),
        window("mnuImpDocs", "mnuImpMapaFeriasFuncPub", "Mapa de Férias (Função Pública)", "frmImpMapaFeriasFuncPub"),
        window("mnuImpDocs", "mnuEstatisticaDEEP", "Estatística DEEP (Inquérito aos Ganhos / Duração do Trabalho)",
               "frmEstatistica2005"),
        stampDuty("mnuImpDocs", "mnuImpGuiaImpostoSelo", "Impressão da Guia Imposto Selo", "frmImpGuiaImpostoSelo"),
        window("mnuImpDocs", "mnuImpHorarioTrab", "Horário de Trabalho", "frmImpMapaHorario"),
        hiddenEntry("mnuImpDocs", "mnuImpRelImpSelo", "Impressão da Relação de Pagamento de Imposto de Selo",
                    "frmImpRelPagaImpostoSelo"),
        bySector("mnuImpDocs", "mnuimpdecfunpub", "Declaração de IRS (Mod. Alternativo / Fun. Pública)",
                 "frmImpDeclaraIRSFuncPub", "frmImpDeclaraIRSFuncPubFP"),
        window("mnuImpDocs", "mnuImpDecIRSIRC", "Declarações de IRS / IRC", "frmImpDeclaraIRS"),
        window("mnuImpDocs", "mnuImpModelo10_2008", "Modelo 10", "frmImpModelo10_2008"),
        window("mnuImpDocs", "mnuimpnotasanuaisassid", "Notas Anuais de Assiduidade",
               "frmImpNotaAssiduidadesEmpregados"),
        window("mnuImpDocs", "mnuImpAnexo2", "Anexo II (Formadores)", "frmImpAnexo2"),
        window("mnuImpDocs", "mnuGuiaMarcha", "Guias de Vencimento", "frmImpGuiaMarcha"),
        window("mnuImpDocs", "mnuImpMapaLugaresServicos", "Mapa de Lugares por Serviços", "frmImpMapaLugaresServicos"),
        window("mnuImpDocs", "mnuFIndepend", "Ficheiro de Contribuições de Funcionários / Empresas",
               "frmTabFichContrib"),
        window("mnuImpDocs", "mnuImpRelAnualADSE", "Relação Anual de Comparticipações da ADSE",
               "frmImpRelacaoAnualADSE"),
        window("mnuImpDocs", "mnuGuiasAdmi", "Guias de Admissão de Novos Funcionários", "frmImpGuiaAdmiFuncionarios"),
        window("mnuImpDocs", "mnuImpGuiasEnquadra", "Impressão de Guias Inscrição/Enquadramento de Funcionários",
               "frmImpGuiaInscriFuncionarios"),
        window("mnuImpDocs", "mnuEstatisticaDETEFP", "Estatística DETEFP", "frmEstatistica"),
        window("mnuImpDocs", "mnuImpMapaIntegraCarr", "Mapa de Integração nas novas Carreiras (F.P.)",
               "frmImpListaCarreiras"),
        window("mnuImpDocs", "mnuImpMapaDiasUteis", "Mapa de Controlo de Dias Úteis", "frmImpMapaDiasUteis"),
        window("mnuImpDocs", "mnuImpCartaoDoenca", "Requerimento do Cartão Europeu de Seguro de Doença (ADSE)",
               "frmImpCartSeguroDoenca"),
        window("mnuImpDocs", "mnuImpE128", "Formulário E128 (ADSE)", "frmImpE128"),
        window("mnuImpDocs", "mnuImpMapaSegSocADSE", "Mapa de Modalidades da Seg. Social (ADSE)",
               "frmImpMapaSegSocADSE"),
        window("mnuImpDocs", "mnuImpListaAnt", "Listas de Antiguidade", "frmImpListaAntiguidades"),
        window("mnuMapasAnteriores", "mnuImpModelo43", "Impressão do Modelo 41 / 43 do IRS", "frmImpModelo43"),
        window("mnuMapasAnteriores", "mnuImpModelo44", "Impressão do Modelo 42 / 44 do IRC", "frmImpModelo44"),
        window("mnuMapasAnteriores", "mnuImpMapaPrev", "Mapa da Previdência (Versão Antiga)", "frmImpMapaPrevidencia"),
        window("mnuMapasAnteriores", "mnuImpGuiasPrev", "Guias da Previdência (Dependentes - Versão Antiga)",
               "frmImpMapaGuiaPrev"),
        window("mnuMapasAnteriores", "mnuimpanexoj", "Impressão do Anexo J", "frmImpModeloAnexoJ"),
        bySector("mnuMapasAnteriores", "mnuImpModelo10", "Impressão do Modelo 10 (2007)", "frmImpModelo10",
                 "frmImpModelo10FP"),
        window("mnuMapasAnteriores", "mnuImpPassaporteAzul", "Requerimento do Passaporte Azul", "frmImpPassaporteAzul"),
        window("mnuMapasAnteriores", "mnuImpQuadroPessoal", "Quadro de Pessoal", "frmImpQuadroPessoal"),
        window("mnuUtilitarios", "mnuEtiquetas", "Configuração / Impresão de Etiquetas", "frmEtiquetas"),
        window("mnuUtilitarios", "mnuConfiguraDoc", "Configuração de Documentos", "frmConfiguraDoc"),
        window("mnuUtilitarios", "mnuExportTXT", "Exportação de Cadastro para Ficheiros Externos",
               "frmExportCadastroTXT"),
        window("mnuUtilitarios", "mnuEmprtCadastrosEmpresas",
               "Exportação / Importação de Cadastro de Funcionários Entre Empresas", "frmExportImportCadastro"),
        window("mnuUtilitarios", "mnuExportDroap", "Exportação para Ficheiro Central Pessoal (XML)", "frmExportDROAP"),
        window("mnuUtilitarios", "mnuExportCadastroXML", "Exportação de Cadastro para Outras Instituições",
               "frmExportImportCadastroXML"),
        utility("mnuMudaPass", 1, "Mudar Password", "Ctrl+P", true),
        utility("mnuMudaPass", 2, "Bloquear Programa", "Ctrl+B", false),
        utility("mnuMudaPass", 3, "Criação de Acessos Base", "", false),
        window("mnuUtilitarios", "mnuCheckDocumentos", "Verificação de Falhas em Documentos", "frmCheckDocumentos"),
        window("mnuUtilitarios", "mnuVerHist",
               "Verificação de Inconsistências entre Histórico e Recolha de Processamentos", "frmVerificaIncHistProc"),
        window("mnuUtilitarios", "mnuEditProc", "Editar Valores dos Processamentos", "frmAlteraHistCC"),
        window("mnuUtilitarios", "mnuCheckProc", "Verificação / Acerto Automático dos Dados do Processamento",
               "frmCheckDadosProcessamento"),
        window("mnuUtilitarios", "mnuVerificaInconsistIncidenciasFP", "Verificação de Inconsistências em Incidências",
               "frmVerificaIncidenciasIRSFP"),
        window("mnuUtilitarios", "mnuMovFaltasRectifica", "Rectificações em contagens de Tempo",
               "frmMovFaltasRectifica"),
        barAction("mnuInfo", "In&fo", MenuEntry::Kind::Info),
        barAction("mnuLogOff", "Log&Off", MenuEntry::Kind::LogOff),
    };
    return entries;
}

const QStringList& LoadLockedMenus()
{
    static const QStringList menus = {QStringLiteral("mnuAnalise"),       QStringLiteral("mnuEstatistica"),
                                      QStringLiteral("mnuBalSoc"),        QStringLiteral("mnuUtilitarios"),
                                      QStringLiteral("mnuInfo"),          QStringLiteral("mnuImpDocs"),
                                      QStringLiteral("mnuRelatorioUnico")};
    return menus;
}

MenuRight CheckMenuRight(const QString& window, const QString& button)
{
    const SessionValues& s = gSession();
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return MenuRight::NotConnected;
    }
    // A check that fails on the database refuses as well.
    const bool allowed = gEDiv().AccCheckAcesso(c, s.UserLogin, s.CodEmpresa, GetAppName(), window, button);
    c.close();
    if (!allowed) {
        UserPrompt::current().message(QStringLiteral("Acesso Negado!"), QString(), UserPrompt::Icon::Critical);
        return MenuRight::Refused;
    }
    return MenuRight::Allowed;
}
