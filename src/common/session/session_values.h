#pragma once

#include "common/numbers/currency.h"
#include "platform/db/filter.h"

#include <QList>
#include <QString>

// --- types of the company settings loaded with the main window ---
// One currency of the configuration database's Cambios, for amounts in words.
struct UnidadeMoeda {
    QString Codigo;
    QString Abreviatura;
    QString UnidadeSingular;
    QString UnidadePlural;
    QString SubMultiploSingular;
    QString SubMultiploPlural;
};
// --- end types of the company settings loaded with the main window ---

// The one set of program-wide session values: which server, who, which
// company, the last connection error, the workstation's formats and the
// company's settings. Every window and routine reads them directly. They sit
// with the common utilities because the utility object reads them too.
//
// Each block names where its values come from; later loaders add their own
// blocks below. Every value starts empty, 0 or false unless said otherwise.
struct SessionValues {
    // --- connection and identity (login window, hand-over, updater orders) ---
    QString ServerName;           // a registered server's text (db::ServerSpec)
    bool WindowsAuth = false;
    QString SQLLogin;
    QString SQLPassword;          // held for the run only; never logged or shown
    QString SQLServerVersion;     // engine generation found at login
    QString UserLogin;
    QString UserPassword;         // received on the command line only
    // --- end connection and identity ---

    // --- company (company selection, hand-over) ---
    QString CodEmpresa;
    QString NomeEmpresa;
    QString BaseDadosEmpresa;     // "Tovrana" + CodEmpresa
    // --- end company ---

    // --- last connection error (the open routines) ---
    qint32 LastErrNumber = 0;
    QString LastErrDescription;
    // --- end last connection error ---

    // --- modes ---
    bool HandOverMode = false;
    bool ModoAcessosBase = false;
    qint32 ContaAcessosBase = 0;
    // --- end modes ---

    // --- workstation formats and fixed values (start-up, regional settings) ---
    QString SepDecimal;
    QString SepMilhares;
    QString GrupoDigitos;
    QString FormatoData;
    QString SepData;
    QString SepDataLocal;
    QString SepHora;
    QString SQLWildcard;
    qint16 NumDecPrecisao = 0;
    qint16 NumDecTaxas = 0;
    // --- end workstation formats and fixed values ---

    // --- working period and company labels (main window's load) ---
    QString AnoTrabalho;
    QString MesTrabalho;
    QString CambNac;
    QString CambEuro;
    QString DescTabQuadros;
    QString DescTabQuadrosSing;
    // --- end working period and company labels ---

    // --- installation settings (company selection, from ConfProcessa) ---
    QString NomeInstalacao;
    QString SMTPServer;
    QString SMTPLogin;
    QString SMTPPassword;
    QString SMTPFrom;
    QString FTPServer;
    // --- end installation settings ---

    // --- company settings loaded with the main window ---
    // Zero-fill switches of the code tables, one per column of the
    // configuration database's Configura, in load order: 1 pads a typed code
    // with "0" to the table's width before it is looked up.
    qint16 ZAcumGlobDesc = 0;
    qint16 ZAcumGlobRem = 0;
    qint16 ZAgeBanc = 0;
    qint16 ZAssocPat = 0;
    qint16 ZBancos = 0;
    qint16 ZCAE = 0;
    qint16 ZCarreiras = 0;
    qint16 ZCatProf = 0;
    qint16 ZCompSeguros = 0;
    qint16 ZConcelhos = 0;
    qint16 ZDepartamentos = 0;
    qint16 ZDescontos = 0;
    qint16 ZDistritos = 0;
    qint16 ZEmpregados = 0;
    qint16 ZEscaloes = 0;
    qint16 ZEstabDir = 0;
    qint16 ZFaltas = 0;
    qint16 ZFormaGest = 0;
    qint16 ZFreguesias = 0;
    qint16 ZGrupoProf = 0;
    qint16 ZHabitLit = 0;
    qint16 ZHorarioTrab = 0;
    qint16 ZInstSegSoc = 0;
    qint16 ZSitCGA = 0;
    qint16 ZIRCT = 0;
    qint16 ZNatJuridica = 0;
    qint16 ZNiveisQual = 0;
    qint16 ZObsPrev = 0;
    qint16 ZPaises = 0;
    qint16 ZProcessamentos = 0;
    qint16 ZProfissoes = 0;
    qint16 ZQuadrosOri = 0;
    qint16 ZRegSegSoc = 0;
    qint16 ZRemuneracoes = 0;
    qint16 ZRepartFinancas = 0;
    qint16 ZSeccoes = 0;
    qint16 ZOutrasEntidades = 0;
    qint16 ZSitEmpreg = 0;
    qint16 ZSitNaEmp = 0;
    qint16 ZSituacaoMilitar = 0;
    qint16 ZTipoCartaCond = 0;
    qint16 ZTipoRecolha = 0;
    qint16 ZTiposFaltas = 0;
    qint16 ZTiposProcessamento = 0;
    qint16 ZTrataDesc = 0;
    qint16 ZTrataRem = 0;
    qint16 ZUnidadesOrg = 0;
    qint16 ZVinculos = 0;
    qint16 ZAcumGlobFaltas = 0;
    qint16 ZDoencas = 0;
    qint16 ZTipoContratos = 0;
    qint16 ZGrandeGrupo = 0;
    qint16 ZSubGrandeGrupo = 0;
    qint16 ZSubGrupo = 0;
    qint16 ZGrupoBase = 0;
    qint16 ZGrupoAreasFuncionais = 0;
    qint16 ZAreasFuncionais = 0;
    qint16 ZGrupoAreasTematicas = 0;
    qint16 ZSubAreasTematicas = 0;
    qint16 ZAreasTematicas = 0;
    qint16 ZDominiosFormacao = 0;
    qint16 ZEntidadesFormadoras = 0;
    qint16 ZModalidadesFormacao = 0;
    qint16 ZModosIngresso = 0;
    qint16 ZMotivosNaoExercicio = 0;
    qint16 ZMudancaCarreiraCategoria = 0;
    qint16 ZTiposCargos = 0;
    qint16 ZServicos = 0;
    qint16 ZOrganismos = 0;
    qint16 ZDepartamentosOrganismos = 0;
    qint16 ZNiveisOrganismos = 0;
    qint16 ZQuadros = 0;
    bool ConfiguraZLoaded = false;  // all 72 read by the last load
    // "1:01 - label;2:02 - label;..." for the 14 withholding tables.
    QString ListaDescTabIRS;
    // Currency units by ascending code; never empty.
    QList<UnidadeMoeda> TabelaUnidades{UnidadeMoeda{}};
    // --- end company settings loaded with the main window ---

    // --- formula time types (main window's load) ---
    // Time-type letters of the collection formulas, from Configura.
    QString TipoTempR0;
    QString TipoTempRA;
    QString TipoTempR19;
    QString TipoTempR20;
    QString TipoTempR1;
    QString TipoTempR9;
    QString TipoTempR11;
    QString TipoTempR14;
    QString TipoTempR2;
    QString TipoTempR21;
    QString TipoTempR22;
    // --- end formula time types ---

    // --- accounting company (accounting integration and its preview) ---
    // Decimal places of the accounting company's amounts (its Configura's
    // CasasDecVal); journal amounts are rounded to them. CasasDecValLido
    // says they were read, so that nothing is written with a guess.
    qint16 CasasDecVal = 0;
    bool CasasDecValLido = false;
    // --- end accounting company ---

    // --- modal print preview (printing object) ---
    // True while a print preview is shown modally; the main window's agenda
    // and reminder timers open nothing meanwhile.
    bool PreviewModalOpen = false;
    // --- end modal print preview ---

    // --- password policy (login and password change, from ConfProcessa) ---
    // Minimum length, upper-case letters, lower-case letters, digits and
    // symbols of a password; 0 is no rule.
    qint16 PwdCompMin = 0;
    qint16 PwdNumMai = 0;
    qint16 PwdNumMin = 0;
    qint16 PwdNumNum = 0;
    qint16 PwdNumEsp = 0;
    // --- end password policy ---

    // --- main window's load: workstation flags, sector, settings of both Configura tables ---
    // Workstation flags of the login (settings group named by the login).
    bool gblnContinuaAdicionar = false;
    bool gblnGrelhas = false;
    bool gblnVeTreeContas = false;
    bool gblnFiltrosPrimeiraPag = false;
    bool gblnControlaCategoriasIRT = false;
    // Empresa.TipoEmpresa "PU": a public-sector body.
    bool gblnFuncPublica = false;
    // Grouped deductions of independent workers keep their remuneration's treatment.
    bool gblnMantemRemOrigem = false;
    // Configuration database's Configura (CambNac, CambEuro, NumDecTaxas and
    // the time types have blocks of their own above).
    qint16 NumDecQuant = 0;
    qint16 TipoArredQuant = 0;
    qint16 NumDecDescontos = 0;
    qint16 NumDecFaltas = 0;
    qint16 NumDecRemune = 0;
    qint16 IncapacidadeDependentes = 0;
    qint16 IncapacidadeDependentesConj = 0;
    // Whether the configuration's Configura row (the NumDec* above) was read.
    bool NumDecLidos = false;
    // Company's Configura.
    bool gblnNaoRegistaProcMensais = false;
    qint16 IndiceAbonoFalhas = 0;
    Currency ValAbonoFalhas;
    qint16 NumDecTotRecibo = 0;
    qint16 TipoArredTotRecibo = 0;
    // Run key of each kind of movement (Proc...) and whether it may be changed (AltProc...).
    QString ProcRemDescFixos;
    QString ProcFaltas;
    bool AltProcFaltas = false;
    QString ProcVencParc;
    bool AltprocVencParc = false;
    QString ProcDescParc;
    bool AltProcDescParc = false;
    QString ProcSubsRefeicao;
    bool AltProcSubsRefeicao = false;
    QString ProcTransportes;
    bool AltProcTransportes = false;
    QString ProcDescontos;
    bool AltProcDescontos = false;
    QString ProcoutrosAbonos;
    bool AltProcoutrosAbonos = false;
    QString ProcSubsFerias;
    bool AltProcSubsFerias = false;
    QString ProcSubsNatal;
    bool AltProcSubsNatal = false;
    QString ProcAjCusto;
    bool AltProcAjCusto = false;
    QString ProcHorasExtra;
    bool AltProcHorasExtra = false;
    QString ProcRectroactivos;
    bool AltProcRectroactivos = false;
    QString ProcSubFeriasParcial;
    bool AltProcSubFeriasParcial = false;
    QString ProcSubNatalParcial;
    bool AltProcSubNatalParcial = false;
    QString ProcFaltasSubsFerias;
    bool AltProcFaltasSubsFerias = false;
    QString ProcFaltasSubsNatal;
    bool AltProcFaltasSubsNatal = false;
    QString ProcAbonoFamilia;
    bool AltProcAbonoFamilia = false;
    QString ProcAbonosFalhas;
    bool AltProcAbonosFalhas = false;
    QString ProcAnulacoes;
    bool AltProcAnulacoes = false;
    QString ProcDespesasRepresent;
    bool AltProcDespesasRepresent = false;
    QString ProcDiuturnidades;
    bool AltProcDiuturnidades = false;
    QString ProcGratificacoes;
    bool AltProcGratificacoes = false;
    QString ProcPrestacoesComplement;
    bool AltProcPrestacoesComplement = false;
    QString ProcRemunComplement;
    bool AltProcRemunComplement = false;
    QString ProcReposicoes;
    bool AltProcReposicoes = false;
    QString ProcSubFixacao;
    bool AltProcSubFixacao = false;
    QString ProcVencExerc;
    bool AltProcVencExerc = false;
    QString ProcRemCompensatoria;
    bool AltProcRemCompensatoria = false;
    QString ProcOutrasGratificacoes;
    bool AltProcOutrasGratificacoes = false;
    QString ProcComplementoVencimento;
    bool AltProcComplementoVencimento = false;
    QString ProcIsencaoHorario;
    bool AltProcIsencaoHorario = false;
    QString ProcPremioProdutividade;
    bool AltProcPremioProdutividade = false;
    QString ProcOutrosPremios;
    bool AltProcOutrosPremios = false;
    bool RecolheNAPB = false;
    bool RepeteLancaIguais = false;
    Currency ValRemuneComplementar;
    // The MovRec origins that count for receipts; empty when the company has
    // no settings row.
    db::Filter gstrWhereProvenienciaRecibos;
    bool FuncPubVerQuadroOri = false;
    bool FuncPubVerUnidadeOrg = false;
    // Monthly surcharge settings (company's Configura).
    Currency STIRSMes_Per;
    QString STIRSMes_Desconto;
    Currency SalMinimoSTIRS;
    qint16 STIRSMEs_AplicaVE = 0;
    qint16 STIRSMEs_AplicaSF = 0;
    qint16 STIRSMEs_AplicaSN = 0;
    qint16 STIRSMes_IncIRS = 0;
    qint16 STIRSMes_IncideTx = 0;
    Currency STIRSMes_LimInfRend;
    qint16 STIRSMes_ParteAbateContaSind = 0;
    // Whether LoadConfigProcessamento read the surcharge defaults and the
    // company type (gblnFuncPublica) whole.
    bool ConfigProcessamentoLida = false;
    // --- end main window's load ---

    // --- audit caption (main window) ---
    // Caption of the active child window, else of the most recently loaded
    // one still open: the window an audit entry names.
    QString FormCaptionActiva;
    // --- end audit caption ---

    // --- month lock (LoadConfigProcessamento) ---
    // Whether the movements of the working month may still be changed.
    bool gPodeMexer = false;
    // The company's ActHistorico switch.
    bool gActHistorico = false;
    // --- end month lock ---

    // --- last navigation key (report windows with the payroll-run picker) ---
    // 1 after Enter, -1 after Esc, 0 otherwise.
    qint16 LastNavigationKey = 0;
    // --- end last navigation key ---

    // --- help file (start-up) ---
    QString HelpFile;             // folder of "PathManual" + "manual quorvath.chm"
    // --- end help file ---
};

// The run's one set. Tests reset it with `gSession() = SessionValues();`.
SessionValues& gSession();
