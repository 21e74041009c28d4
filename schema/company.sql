-- Company database ("Tovrana" + company code). Types are dialect placeholders.
-- Codes and keys are text: a numeric column would turn '01' into 1.
CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT},
    ConvPwd {SMALLINT}
);

CREATE TABLE Empresa (
    NumRegisto {IDENTITY},
    Designacao {TEXT},
    TipoEmpresa {TEXT},
    Ano {TEXT},
    Nif {TEXT},
    Nipc {TEXT},
    Niss {TEXT},
    Morada {TEXT},
    Localidade {TEXT},
    CodPostal {TEXT},
    Distrito {TEXT},
    Concelho {TEXT},
    Freguesia {TEXT},
    Telefone {TEXT},
    Fax {TEXT},
    Email {TEXT},
    RepFinancas {TEXT},
    ActividadePrincipal {TEXT},
    Cae {TEXT},
    NatJuridica {TEXT}
);

-- One row: working period, processing switches (Proc = run key of a kind of
-- movement, AltProc = whether it may be changed), receipt origins, labels.
CREATE TABLE Configura (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Mes {TEXT},
    MultiMes {SMALLINT},
    RegistaProcessamentosMensais {SMALLINT},
    ActHistorico {SMALLINT},
    IndiceAbonoFalhas {SMALLINT},
    ValAbonoFalhas {MONEY},
    NumDecTotRecibo {SMALLINT},
    TipoArredTotRecibo {SMALLINT},
    NumDecHorasExtra {SMALLINT},
    TipoArredHorasExtra {SMALLINT},
    FuncPubTipoNumeroFolhas {SMALLINT},
    PodeRepetirNumFolhas {SMALLINT},
    FuncPubUltNumeroUnico {INT},
    FuncPubUltNumeroAjCusto {INT},
    FuncPubUltNumeroHorasExtra {INT},
    FuncPubUltNumeroOrdenados {INT},
    TipoArredTransportes {SMALLINT},
    ValSubsRefeicao {MONEY},
    TipoCalculoFaltas {SMALLINT},
    AtrasoSubsRefFerias {SMALLINT},
    ValRemuneComplementar {MONEY},
    UsaNifNipc {TEXT},
    CalcAntiguidade {SMALLINT},
    RecolheNAPB {SMALLINT},
    RepeteLancaIguais {SMALLINT},
    FuncPubVerQuadroOri {SMALLINT},
    FuncPubVerUnidadeOrg {SMALLINT},
    DescTabQuadros {TEXT},
    DescTabQuadrosSing {TEXT},
    ContabServer {TEXT},
    ContabLogin {TEXT},
    ContabEmpresa {TEXT},
    SNC_ContabServer {TEXT},
    SNC_ContabLogin {TEXT},
    SNC_ContabEmpresa {TEXT},
    SNC_AnoIni {TEXT},
    ContabPwd {TEXT},
    SNC_ContabPwd {TEXT},
    GundrevelPwd {TEXT},
    ProcRemDescFixos {TEXT},
    ProcFaltas {TEXT},
    AltProcFaltas {SMALLINT},
    ProcVencParc {TEXT},
    AltprocVencParc {SMALLINT},
    ProcDescParc {TEXT},
    AltProcDescParc {SMALLINT},
    ProcSubsRefeicao {TEXT},
    AltProcSubsRefeicao {SMALLINT},
    ProcTransportes {TEXT},
    AltProcTransportes {SMALLINT},
    ProcDescontos {TEXT},
    AltProcDescontos {SMALLINT},
    ProcoutrosAbonos {TEXT},
    AltProcoutrosAbonos {SMALLINT},
    ProcSubsFerias {TEXT},
    AltProcSubsFerias {SMALLINT},
    ProcSubsNatal {TEXT},
    AltProcSubsNatal {SMALLINT},
    ProcAjCusto {TEXT},
    AltProcAjCusto {SMALLINT},
    ProcHorasExtra {TEXT},
    AltProcHorasExtra {SMALLINT},
    ProcRectroactivos {TEXT},
    AltProcRectroactivos {SMALLINT},
    ProcSubFeriasParcial {TEXT},
    AltProcSubFeriasParcial {SMALLINT},
    ProcSubNatalParcial {TEXT},
    AltProcSubNatalParcial {SMALLINT},
    ProcFaltasSubsFerias {TEXT},
    AltProcFaltasSubsFerias {SMALLINT},
    ProcFaltasSubsNatal {TEXT},
    AltProcFaltasSubsNatal {SMALLINT},
    ProcAbonoFamilia {TEXT},
    AltProcAbonoFamilia {SMALLINT},
    ProcAbonosFalhas {TEXT},
    AltProcAbonosFalhas {SMALLINT},
    ProcAnulacoes {TEXT},
    AltProcAnulacoes {SMALLINT},
    ProcDespesasRepresent {TEXT},
    AltProcDespesasRepresent {SMALLINT},
    ProcDiuturnidades {TEXT},
    AltProcDiuturnidades {SMALLINT},
    ProcGratificacoes {TEXT},
    AltProcGratificacoes {SMALLINT},
    ProcPrestacoesComplement {TEXT},
    AltProcPrestacoesComplement {SMALLINT},
    ProcRemunComplement {TEXT},
    AltProcRemunComplement {SMALLINT},
    ProcReposicoes {TEXT},
    AltProcReposicoes {SMALLINT},
    ProcSubFixacao {TEXT},
    AltProcSubFixacao {SMALLINT},
    ProcVencExerc {TEXT},
    AltProcVencExerc {SMALLINT},
    ProcRemCompensatoria {TEXT},
    AltProcRemCompensatoria {SMALLINT},
    ProcOutrasGratificacoes {TEXT},
    AltProcOutrasGratificacoes {SMALLINT},
    ProcComplementoVencimento {TEXT},
    AltProcComplementoVencimento {SMALLINT},
    ProcIsencaoHorario {TEXT},
    AltProcIsencaoHorario {SMALLINT},
    ProcPremioProdutividade {TEXT},
    AltProcPremioProdutividade {SMALLINT},
    ProcOutrosPremios {TEXT},
    AltProcOutrosPremios {SMALLINT},
    RecibosProvAjCusto {SMALLINT},
    RecibosProvHorasExtra {SMALLINT},
    RecibosProvTransportes {SMALLINT},
    RecibosProvSubsRefeicao {SMALLINT},
    RecibosProvRecRemuneracoes {SMALLINT},
    RecibosProvRecDescontos {SMALLINT},
    RecibosProvRecVencimentoParcial {SMALLINT},
    RecibosProvRecDescontosParciais {SMALLINT},
    RecibosProvRecRemuneracoesDoCadastro {SMALLINT},
    RecibosProvRecDescontosDoCadastro {SMALLINT},
    RecibosProvRecSubNatalCadastro {SMALLINT},
    RecibosProvRecSubFeriasDoCadastro {SMALLINT},
    RecibosProvProcAcertosIRS {SMALLINT},
    RecibosProvProcAcertosSelo {SMALLINT},
    RecibosProvProcRectroactivos {SMALLINT},
    ConfirmaAlteraCadastro {SMALLINT},
    STIRSMes_Per {MONEY},
    STIRSMes_Desconto {TEXT},
    SalMinimoSTIRS {MONEY},
    STIRSMEs_AplicaVE {SMALLINT},
    STIRSMEs_AplicaSF {SMALLINT},
    STIRSMEs_AplicaSN {SMALLINT},
    STIRSMes_IncIRS {SMALLINT},
    STIRSMes_IncideTx {SMALLINT},
    STIRSMes_LimInfRend {MONEY},
    STIRSMes_ParteAbateContaSind {SMALLINT},
    DescSegunda {SMALLINT},
    DescTerca {SMALLINT},
    DescQuarta {SMALLINT},
    DescQuinta {SMALLINT},
    DescSexta {SMALLINT},
    DescSabado {SMALLINT},
    DescDomingo {SMALLINT},
    TipoEncerraDiasUteisRemune {SMALLINT},
    DiaEncerraDiasUteisRemune {SMALLINT},
    -- holiday entitlement
    TipoFerias {SMALLINT},
    NumDiasFeriasIguais {MONEY},
    NumDiasFeriasIguaisSuplemento {MONEY},
    LimInfIdades1 {INT},
    LimSupIdades1 {INT},
    NumDiasFeriasLim1 {MONEY},
    LimInfIdades2 {INT},
    LimSupIdades2 {INT},
    NumDiasFeriasLim2 {MONEY},
    LimInfIdades3 {INT},
    LimSupIdades3 {INT},
    NumDiasFeriasLim3 {MONEY},
    LimInfIdades4 {INT},
    LimSupIdades4 {INT},
    NumDiasFeriasLim4 {MONEY},
    LimInfIdades5 {INT},
    LimSupIdades5 {INT},
    NumDiasFeriasLim5 {MONEY},
    -- company codes of the databases that hold earlier years, with their date ranges
    AnoAnt1 {TEXT},
    AnoAnt1Di {TEXT},
    AnoAnt1Df {TEXT},
    AnoAnt2 {TEXT},
    AnoAnt2Di {TEXT},
    AnoAnt2Df {TEXT},
    AnoAnt3 {TEXT},
    AnoAnt3Di {TEXT},
    AnoAnt3Df {TEXT},
    AnoAnt4 {TEXT},
    AnoAnt4Di {TEXT},
    AnoAnt4Df {TEXT},
    AnoAnt5 {TEXT},
    AnoAnt5Di {TEXT},
    AnoAnt5Df {TEXT},
    AnoAnt6 {TEXT},
    AnoAnt6Di {TEXT},
    AnoAnt6Df {TEXT},
    FaltasCarreiraFuncPub {SMALLINT},
    Logotipo {BLOB},
    LogotipoRod {BLOB},
    AlturaLogoCab {INT},
    LarguraLogoCab {INT},
    AlturaLogoRod {INT},
    LarguraLogoRod {INT},
    -- garnishment: gross limits and the unseizable percentage
    Penhora_IliqLimInf {MONEY},
    Penhora_IliqLimSup {MONEY},
    Penhora_PerImpenhoravel {MONEY},
    -- how holidays take the meal subsidy of their month
    DeduzSubsRefMesFerias {SMALLINT},
    DedSubsRefRepartida {SMALLINT},
    -- 1: a saved result without income category takes the employee's CodigoIRS
    UpdateCategRendim {SMALLINT}
);

CREATE TABLE EstabDir (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    Sede {SMALLINT},
    Morada {TEXT},
    Localidade {TEXT},
    CodPostal {TEXT},
    Distrito {TEXT},
    Concelho {TEXT},
    Freguesia {TEXT},
    Regiao {TEXT},
    Telefone {TEXT},
    Fax {TEXT},
    Email {TEXT},
    ActividadePrincipal {TEXT},
    CAE {TEXT},
    IRCT {TEXT},
    SegSocial {TEXT},
    CodigoOficialQP {TEXT},
    NumPessoas {INT}
);
CREATE UNIQUE INDEX Ix_EstabDir_Codigo ON EstabDir (Codigo);

CREATE TABLE Departamento (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_Departamento_Codigo ON Departamento (Codigo);

CREATE TABLE Seccao (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_Seccao_Codigo ON Seccao (Codigo);

CREATE TABLE Quadros (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_Quadros_Codigo ON Quadros (Codigo);

-- Per-user settings; Ano and Mes are the user's own working period (text).
CREATE TABLE Users (
    NumRegisto {IDENTITY},
    Login {TEXT},
    Msg {SMALLINT},
    Recepcao {SMALLINT},
    DataSys {DATETIME},
    Ano {TEXT},
    Mes {TEXT},
    SMTPPassword {TEXT}
);
CREATE INDEX Ix_Users_Login ON Users (Login);

-- Data scope of each login: Todos* 1 = every code of the dimension, else the
-- codes of the matching Lista* (";"-separated); *Def are the login's defaults.
CREATE TABLE UserAcessos (
    NumRegisto {IDENTITY},
    Login {TEXT},
    TodosQuadros {SMALLINT},
    ListaQuadros {TEXT},
    TodosEstabelecimentos {SMALLINT},
    ListaEstabelecimentos {TEXT},
    TodosDepartamentos {SMALLINT},
    ListaDepartamentos {TEXT},
    TodasSeccoes {SMALLINT},
    ListaSeccoes {TEXT},
    TodosEmpregados {SMALLINT},
    ListaEmpregados {TEXT},
    QuadroDef {TEXT},
    EstabelecimentoDef {TEXT},
    DepartamentoDef {TEXT},
    SeccaoDef {TEXT},
    SitEmpresaDef {TEXT},
    ControlaAccCadastro {SMALLINT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_UserAcessos_Login ON UserAcessos (Login);

-- Company situations a login may pick (SitEmpresaEnabled 1 or Null) and the
-- control rights that apply to employees in that situation.
CREATE TABLE UserAcessosSitEmpresa (
    NumRegisto {IDENTITY},
    SitEmpresa {TEXT},
    Login {TEXT},
    SitEmpresaEnabled {SMALLINT},
    ListaControlos {TEXT}
);
CREATE INDEX Ix_UserAcessosSitEmpresa ON UserAcessosSitEmpresa (SitEmpresa, Login);

-- Situacao and TipoAgenda are numeric codes of fixed option lists.
CREATE TABLE Agenda (
    NumRegisto {IDENTITY},
    DataAviso {DATE},
    Empregado {TEXT},
    Assunto {TEXT},
    TipoAgenda {SMALLINT},
    UtilAviso {TEXT},
    Situacao {SMALLINT}
);
CREATE INDEX Ix_Agenda_DataAviso ON Agenda (DataAviso);

CREATE TABLE Empregados (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    CodigoOficial {TEXT},
    Nome {TEXT},
    TipoRendimento {TEXT},
    Situacao {TEXT},
    SituaEmpresa {TEXT},
    Sexo {TEXT},
    DataNasce {DATE},
    EstadoCivil {TEXT},
    NumBi {TEXT},
    NifEmpregado {TEXT},
    NumBenefSegSocial {TEXT},
    SegurancaSocial {TEXT},
    Morada {TEXT},
    Localidade {TEXT},
    CodigoPostal {TEXT},
    Pais {TEXT},
    Distrito {TEXT},
    Concelho {TEXT},
    Freguesia {TEXT},
    Telefone {TEXT},
    Telemovel {TEXT},
    Email {TEXT},
    AdmiEmpresa {DATE},
    SaidaEmpresa {DATE},
    MotivoSaida {TEXT},
    Estabelec {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    Quadro {TEXT},
    CategProfis {TEXT},
    Profissao {TEXT},
    NivelQualif {TEXT},
    HabilitLiter {TEXT},
    TipoContrato {TEXT},
    InicioContrato {DATE},
    FimContrato {DATE},
    Irtc {TEXT},
    Horario {TEXT},
    NumDiasTrabalhoMensal {MONEY},
    NumHorasDia {MONEY},
    NumHorasSemanais {MONEY},
    FormaPagam {TEXT},
    TxsFormaPagamento {TEXT},
    Banco {TEXT},
    Nib {TEXT},
    Sindicato {TEXT},
    NumSindicato {TEXT},
    DatAdmSindicato {DATE},
    TabelaIRS {TEXT},
    TipoMapaIRS {TEXT},
    TitulRendim {TEXT},
    NumeroDepend {SMALLINT},
    Deficiente {SMALLINT},
    Deficientes {TEXT},
    Pensionista {TEXT},
    SocioEmpresa {SMALLINT},
    TrabEstudante {SMALLINT},
    RemCargoEsc {TEXT},
    Carreira {TEXT},
    Escalao {TEXT},
    Indice {INT},
    GrupoPessoal {TEXT},
    WebPassword {TEXT},
    ObsGeral {TEXT},
    Foto {BLOB},
    DescSegunda {SMALLINT},
    DescTerca {SMALLINT},
    DescQuarta {SMALLINT},
    DescQuinta {SMALLINT},
    DescSexta {SMALLINT},
    DescSabado {SMALLINT},
    DescDomingo {SMALLINT},
    TipoArredIRS {SMALLINT},
    HorasExNaoRespeitaLimites {SMALLINT},
    LimiteHorasExtra {MONEY},
    HExtraTipoCalculo {SMALLINT},
    HExtraValorCalculo {MONEY},
    HExtraIndiceCalculo {INT},
    MaxHorasExDescanso {MONEY},
    -- -1: the company's default applies.
    STIRSMes_AplicaVE {SMALLINT},
    STIRSMes_AplicaSF {SMALLINT},
    STIRSMes_AplicaSN {SMALLINT},
    CargoChefia {TEXT},
    EstabelecDestaque {TEXT},
    DepartamentoDestaque {TEXT},
    SeccaoDestaque {TEXT},
    RegimeDestaque {TEXT},
    GrupoProfDestaque {TEXT},
    CarreiraDestaque {TEXT},
    CategoriaDestaque {TEXT},
    EscalaoDestaque {TEXT},
    IndiceDestaque {SMALLINT},
    DestacadoInstituicao {SMALLINT},
    NifEmpregadoSufixo {TEXT},
    PosicaoRem {TEXT},
    NivelRem {TEXT},
    PosicaoRemDestaque {TEXT},
    NivelRemDestaque {TEXT},
    ImprimeNivelRem {SMALLINT},
    Banco2 {TEXT},
    AgenciaBanc2 {TEXT},
    Nib2 {TEXT},
    MapasOutrosRend {TEXT},
    DataIngressoFuncPub {DATE},
    NaoSaiBalSocPriv {SMALLINT},
    PerRemuneComplementar {MONEY},
    NumPagamentosMensais {MONEY},
    MediaRendimentosAnuais {MONEY},
    RegimeFPub {TEXT},
    STIRSMes_TxCadastroVE {MONEY},
    STIRSMes_TxCadastroSF {MONEY},
    STIRSMes_TxCadastroSN {MONEY},
    STIRSMes_Tabela {SMALLINT},
    -- withholding framing and the household's disability
    OptaTabelaIRSPens {SMALLINT},
    UsaTabIRSFP {SMALLINT},
    ConjugeDeficiente {SMALLINT},
    DependentesIncapacidadeConj {SMALLINT},
    -- private social balance: qualification level, situation start, rest days (1 = Sunday .. 7 = Saturday)
    NivelQualifBS {TEXT},
    InicioSituacao {DATE},
    DescansoObrigatorio {SMALLINT},
    DescansoComplementar {SMALLINT},
    NaoAplicaCortes {SMALLINT},
    -- income category of the employee's income-tax declaration
    CodigoIRS {TEXT}
);
CREATE UNIQUE INDEX Ix_Empregados_Codigo ON Empregados (Codigo);

-- One row per remuneration ('R') or deduction ('D') line of a month; the lines
-- of one movement share NumeroMov and are told apart by IndiceMov.
-- Ano is text, Mes a number.
CREATE TABLE MovRec (
    NumRegisto {IDENTITY},
    NumeroMov {INT},
    IndiceMov {INT},
    Empregado {TEXT} NOT NULL,
    Ano {TEXT} NOT NULL,
    Mes {INT} NOT NULL,
    AnoRefere {TEXT},
    MesRefere {INT},
    DataMov {DATE},
    Proveniencia {INT},
    Processamento {TEXT},
    Processamento_Numero {INT},
    Processamento_Data {DATE},
    Processamento_Descricao {TEXT},
    Processamento_Observacoes {TEXT},
    Processado {SMALLINT},
    IDRemunDesconto {TEXT},
    RemunDesconto {TEXT},
    TrataRemunDesconto {TEXT},
    DescricaoRemunDesconto {TEXT},
    Quantidade {MONEY},
    ValRemunDesconto {MONEY},
    IncidenciaRemunDesconto {MONEY},
    ValDescontoEmpresa {MONEY},
    IncidenciaDescontoEmpresa {MONEY},
    Unidade {TEXT},
    Dias {MONEY},
    Horas {MONEY},
    Estabelec {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    Quadro {TEXT},
    SubDivisao {TEXT},
    CategEmpregado {TEXT},
    IndiceEmpregado {INT},
    InstSegSocial {TEXT},
    NumBenefSegSocial {TEXT},
    Observacoes {TEXT},
    IntegraSubsRefeicao {SMALLINT},
    IntegraCreditos {SMALLINT},
    IntegraFerias {SMALLINT},
    IntegraRecibo {SMALLINT},
    IrsProporcional {SMALLINT},
    RegularizaDescontos {SMALLINT},
    IncidenciaCalculo {MONEY},
    HistPenhorasNumSeq {INT},
    ChaveRectro {TEXT},
    Falta {SMALLINT},
    ChaveMov {TEXT},
    AnoCalculo {TEXT},
    MesCalculo {INT},
    ForceAutonomo {SMALLINT},
    IRSOldReg {SMALLINT},
    Rec_SF_SN_Parc {SMALLINT},
    STIRSMes_AplicaVE {SMALLINT},
    STIRSMes_AplicaSF {SMALLINT},
    STIRSMes_AplicaSN {SMALLINT},
    STIRSMes_IncIRS {SMALLINT},
    -- the surcharge settings copied onto the line when it was posted
    STIRSMes_CfgCadastroAplicaVE {SMALLINT},
    STIRSMes_CfgCadastroAplicaSF {SMALLINT},
    STIRSMes_CfgCadastroAplicaSN {SMALLINT},
    STIRSMes_TxCadastroVE {MONEY},
    STIRSMes_TxCadastroSF {MONEY},
    STIRSMes_TxCadastroSN {MONEY},
    STIRSMes_IncideTx {SMALLINT},
    STIRSMes_LimInfRend {MONEY},
    STIRSMes_ParteAbateContaSind {SMALLINT},
    STIRSMes_SalMinimo {MONEY},
    STIRSMes_Tabela {SMALLINT},
    Pensionista {TEXT},
    OptaTabelaIRSPens {SMALLINT},
    EstadoCivil {TEXT},
    Deficiente {SMALLINT},
    TitulRendim {TEXT},
    TabelaIRS {TEXT},
    TabelaIRSReporte {TEXT},
    AnoTabelaIRS {TEXT},
    MediaRendimentosAnuais {MONEY},
    NumeroDepend {SMALLINT},
    TipoMapaIRS {TEXT},
    NumHorasSemanais {MONEY},
    NumDiasTrabalhoMensal {MONEY},
    Cadastro_TipoVal {SMALLINT},
    Cadastro_TipoQuantidade {SMALLINT},
    Cadastro_Quantidade {MONEY},
    Penhora_TipoLim {SMALLINT},
    Penhora_TrataAutonomo {SMALLINT},
    Penhora_ProcParc {SMALLINT},
    Retro_DescTrataAutonomo {SMALLINT},
    Retro_DescTrataRemOrigem {TEXT},
    Cortes_ChaveMovOrigem {TEXT},
    TipoGratificacaoCGA {SMALLINT},
    Reposicao {SMALLINT},
    CargoChefia {TEXT},
    EstabelecDestaque {TEXT},
    DepartamentoDestaque {TEXT},
    SeccaoDestaque {TEXT},
    RegimeDestaque {TEXT},
    GrupoProfDestaque {TEXT},
    CarreiraDestaque {TEXT},
    CategoriaDestaque {TEXT},
    EscalaoDestaque {TEXT},
    IndiceDestaque {SMALLINT},
    DestacadoInstituicao {SMALLINT},
    Carreira {TEXT},
    NifEmpregadoSufixo {TEXT},
    PosicaoRem {TEXT},
    NivelRem {TEXT},
    PosicaoRemDestaque {TEXT},
    NivelRemDestaque {TEXT},
    ImprimeNivelRem {SMALLINT},
    Banco2 {TEXT},
    AgenciaBanc2 {TEXT},
    Nib2 {TEXT},
    SubsRef_ValDia {MONEY},
    SubsRef_Sinal {SMALLINT},
    SegSocEliminar {SMALLINT},
    RemuneTrataAutonomo {SMALLINT},
    RemuneJuntaAutonomos {SMALLINT},
    CalculaProporcionaisAutonomos {SMALLINT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    HorasEx_NumHoras {MONEY},
    HorasEx_ValHora {MONEY},
    HorasEx_ValHoraOriginal {MONEY},
    HorasEx_TipoLinha {SMALLINT},
    HorasEx_ValVencimento {MONEY},
    DataOcorre {TEXT},
    Cred_Quantidade {MONEY},
    Cred_DataAplic {TEXT},
    Utilizador {TEXT},
    DataSys {DATETIME},
    TipoArredIRS {SMALLINT},
    DataIni {TEXT},
    DataFim {TEXT},
    -- absence lines
    HoraIni {TEXT},
    HoraFim {TEXT},
    RegCadastro {SMALLINT},
    DataEfeitoDescontos {TEXT},
    Ferias_NumDias {MONEY},
    Ferias_DiasAcum {MONEY},
    SubsRef_NumDias {INT},
    FaltaRPIgnorada {SMALLINT},
    Faltas_NaoAfectaDiasPrev {SMALLINT},
    Faltas_TipoLinha {SMALLINT},
    Faltas_Codigo {TEXT},
    Faltas_Descricao {TEXT},
    Faltas_PerAplic {MONEY},
    Faltas_TipoPer {SMALLINT},
    Faltas_Tipo {TEXT},
    Faltas_Unidade {TEXT},
    Faltas_Paga {SMALLINT},
    Faltas_Justificada {SMALLINT},
    Faltas_NumDias {MONEY},
    Faltas_NumHoras {MONEY},
    Faltas_NumMinutos {MONEY},
    Faltas_RepeteMesSeguinte {SMALLINT},
    Faltas_DescontaDiasTrabalho {SMALLINT},
    Faltas_PeriodosFerias {SMALLINT},
    Faltas_PeriodosFeriasTemLimite {SMALLINT},
    Faltas_PeriodosFeriasAnoDesconta {TEXT},
    Faltas_PeriodosFeriasLimite {MONEY},
    Faltas_PeriodosFeriasTipoLimite {TEXT},
    Faltas_PeriodosFeriasFormaDesconta {SMALLINT},
    Faltas_PeriodosFeriasDesconto {MONEY},
    Faltas_SubsFerias {SMALLINT},
    Faltas_SubsFeriasTemLimite {SMALLINT},
    Faltas_SubsFeriasLimite {MONEY},
    Faltas_SubsFeriasTipoLimite {TEXT},
    Faltas_SubsFeriasFormaDesconta {SMALLINT},
    Faltas_SubsNatal {SMALLINT},
    Faltas_SubsNatalTipoCalculo {SMALLINT},
    Faltas_SubsNatalTemLimite {SMALLINT},
    Faltas_SubsNatalLimite {MONEY},
    Faltas_SubsNatalTipoLimite {TEXT},
    Faltas_SubsNatalFormaDesconta {SMALLINT},
    Faltas_SubsNatalDescontoAcum {MONEY},
    Faltas_SubsRefeicao {SMALLINT},
    Faltas_SubsRefeicaoTemLimite {SMALLINT},
    Faltas_SubsRefeicaoLimite {MONEY},
    Faltas_SubsRefeicaoTipoLimite {TEXT},
    Faltas_SubsRefeicaoFormaDesconta {SMALLINT},
    Faltas_Carreira {SMALLINT},
    Faltas_CarreiraUnidade {TEXT},
    Faltas_CarreiraSeguidasInterpoladas {TEXT},
    Faltas_CarreiraTemLimite {SMALLINT},
    Faltas_CarreiraLimite {MONEY},
    Faltas_CarreiraTipoLimite {TEXT},
    Faltas_CarreiraFormaDesconta {SMALLINT},
    Faltas_CarreiraDesconto {MONEY},
    Faltas_CarreiraDescontou {SMALLINT},
    Faltas_CarreiraContaAntiguidade {SMALLINT},
    Faltas_Aposentacao {SMALLINT},
    Faltas_AposentacaoUnidade {TEXT},
    Faltas_AposentacaoSeguidasInterpoladas {TEXT},
    Faltas_AposentacaoTemLimite {SMALLINT},
    Faltas_AposentacaoLimite {MONEY},
    Faltas_AposentacaoTipoLimite {TEXT},
    Faltas_AposentacaoFormaDesconta {SMALLINT},
    Faltas_AposentacaoDesconto {MONEY},
    Faltas_AposentacaoDescontou {SMALLINT},
    Faltas_AposentacaoContaAntiguidade {SMALLINT},
    Faltas_Sobrevivencia {SMALLINT},
    Faltas_SobrevivenciaUnidade {TEXT},
    Faltas_SobrevivenciaSeguidasInterpoladas {TEXT},
    Faltas_SobrevivenciaTemLimite {SMALLINT},
    Faltas_SobrevivenciaLimite {MONEY},
    Faltas_SobrevivenciaTipoLimite {TEXT},
    Faltas_SobrevivenciaFormaDesconta {SMALLINT},
    Faltas_SobrevivenciaDesconto {MONEY},
    Faltas_SobrevivenciaDescontou {SMALLINT},
    Faltas_SobrevivenciaContaAntiguidade {SMALLINT},
    Faltas_CGA {SMALLINT},
    Faltas_CGAUnidade {TEXT},
    Faltas_CGASeguidasInterpoladas {TEXT},
    Faltas_CGATemLimite {SMALLINT},
    Faltas_CGALimite {MONEY},
    Faltas_CGATipoLimite {TEXT},
    Faltas_CGAFormaDesconta {SMALLINT},
    Faltas_CGADesconto {MONEY},
    Faltas_CGADescontou {SMALLINT},
    Faltas_CGAContaAntiguidade {SMALLINT},
    Faltas_ListaTrataDescontoIgnorar {TEXT},
    Faltas_NaoAfectaTaxaIRS {SMALLINT},
    Faltas_FeriasPeriodoSuplementar {SMALLINT},
    Faltas_FeriasPeriodoSuplementarFormaDesconta {SMALLINT},
    Faltas_AfectaOutras {SMALLINT},
    Faltas_JaRepetiu {SMALLINT},
    Faltas_SegSocialMapa {SMALLINT},
    Faltas_SegSocialMapaUnidade {TEXT},
    Faltas_SegSocialMapaTemLimite {SMALLINT},
    Faltas_SegSocialMapaLimite {MONEY},
    Faltas_SegSocialMapaTipoLimite {TEXT},
    Faltas_SegSocialMapaFormaDesconta {SMALLINT},
    Faltas_SegSocialMapaDesconto {MONEY},
    Faltas_SindicatosMapa {SMALLINT},
    Faltas_SindicatosMapaUnidade {TEXT},
    Faltas_SindicatosMapaTemLimite {SMALLINT},
    Faltas_SindicatosMapaLimite {MONEY},
    Faltas_SindicatosMapaTipoLimite {TEXT},
    Faltas_SindicatosMapaFormaDesconta {SMALLINT},
    Faltas_SindicatosMapaDesconto {MONEY},
    Faltas_MseMapa {SMALLINT},
    Faltas_MseMapaUnidade {TEXT},
    Faltas_MseMapaTemLimite {SMALLINT},
    Faltas_MseMapaLimite {MONEY},
    Faltas_MseMapaTipoLimite {TEXT},
    Faltas_MseMapaFormaDesconta {SMALLINT},
    Faltas_MseMapaDesconto {MONEY},
    Faltas_OutraMapa {SMALLINT},
    Faltas_OutraMapaUnidade {TEXT},
    Faltas_OutraMapaTemLimite {SMALLINT},
    Faltas_OutraMapaLimite {MONEY},
    Faltas_OutraMapaTipoLimite {TEXT},
    Faltas_OutraMapaFormaDesconta {SMALLINT},
    Faltas_OutraMapaDesconto {MONEY},
    Faltas_SegSocialValor {SMALLINT},
    Faltas_SegSocialValorTemLimite {SMALLINT},
    Faltas_SegSocialValorLimite {MONEY},
    Faltas_SegSocialValorFormaDesconta {SMALLINT},
    Faltas_SegSocialValorDesconto {MONEY},
    Faltas_SindicatosValor {SMALLINT},
    Faltas_SindicatosValorTemLimite {SMALLINT},
    Faltas_SindicatosValorLimite {MONEY},
    Faltas_SindicatosValorFormaDesconta {SMALLINT},
    Faltas_SindicatosValorDesconto {MONEY},
    Faltas_MseValor {SMALLINT},
    Faltas_MseValorTemLimite {SMALLINT},
    Faltas_MseValorLimite {MONEY},
    Faltas_MseValorFormaDesconta {SMALLINT},
    Faltas_MseValorDesconto {MONEY},
    Faltas_OutraValor {SMALLINT},
    Faltas_OutraValorTemLimite {SMALLINT},
    Faltas_OutraValorLimite {MONEY},
    Faltas_OutraValorFormaDesconta {SMALLINT},
    Faltas_OutraValorDesconto {MONEY},
    -- holiday lines taken before the deductions were configured
    FeriasAntesConfDed {SMALLINT},
    -- remuneration cuts: the month's switch
    Cortes_Aplica {SMALLINT}
);
CREATE INDEX Ix_MovRec_EmpAnoMes ON MovRec (Empregado, Ano, Mes);
CREATE INDEX Ix_MovRec_AnoMes ON MovRec (Ano, Mes);
CREATE INDEX Ix_MovRec_NumeroMov ON MovRec (NumeroMov, IndiceMov);
CREATE INDEX Ix_MovRec_FolhaChave ON MovRec (FolhaChave);
-- Absence lines by origin and end date (the year-boundary absences), and the
-- few lines that deduct holiday days, by the year they deduct from.
CREATE INDEX Ix_MovRec_FaltasFim ON MovRec (Proveniencia, IndiceMov, DataFim);
CREATE INDEX Ix_MovRec_FeriasDesconto ON MovRec (Faltas_PeriodosFeriasAnoDesconta, AnoRefere);
-- A year's working and worked days per employee and month, read from the
-- index alone rather than from the wide movement rows.
CREATE INDEX Ix_MovRec_DiasMes ON MovRec (Ano, Empregado, Mes, IDRemunDesconto, TrataRemunDesconto, Proveniencia,
    Faltas_Paga, Dias, NumDiasTrabalhoMensal);

-- Deductions of a movement: a row with Remuneracao = the line's remuneration
-- code names a deduction that falls on that line; the row with an empty
-- Remuneracao holds the deduction's own settings and amounts for the movement.
CREATE TABLE MovRec_Descontos (
    NumRegisto {IDENTITY},
    NumeroMov {INT} NOT NULL,
    Remuneracao {TEXT},
    Desconto {TEXT},
    DescricaoDesconto {TEXT},
    TrataDesconto {TEXT},
    TipoDesconto {TEXT},
    Natureza {SMALLINT},
    PerEmpregado {MONEY},
    PerEmpresa {MONEY},
    IncidenciaEmpregado {MONEY},
    ValEmpregado {MONEY},
    IncidenciaEmpresa {MONEY},
    ValEmpresa {MONEY},
    TipoIncidencia {TEXT},
    TrataIncidencia {TEXT},
    OutroDesconto {TEXT},
    OutroDescontoTrata {TEXT},
    OutroDescontoDescricao {TEXT},
    OutroDescontoTipo {TEXT},
    IncideFalta {TEXT},
    -- limits and side of the deduction and of its other deduction
    Sujeito {TEXT},
    CondicoesDesconto {TEXT},
    TipoLimite {TEXT},
    AplicLimite {TEXT},
    TrataLimite {SMALLINT},
    LimEmpresa {MONEY},
    LimEmpregado {MONEY},
    NaoVaiTabIrs {SMALLINT},
    OutroDescontoSujeito {TEXT},
    OutroDescontoCondicoes {TEXT},
    OutroDescontoTipoLimite {TEXT},
    OutroDescontoAplicLimite {TEXT},
    OutroDescontoTrataLimite {SMALLINT},
    LimEmpresaOutroDesconto {MONEY},
    ValEmpresaOutroDesconto {MONEY},
    PerEmpresaOutroDesconto {MONEY},
    LimEmpregadoOutroDesconto {MONEY},
    ValEmpregadoOutroDesconto {MONEY},
    PerEmpregadoOutroDesconto {MONEY}
);
CREATE INDEX Ix_MovRec_Descontos_Mov ON MovRec_Descontos (NumeroMov, Remuneracao, Desconto);

-- One row per column of a payroll sheet, repeating the sheet's header.
CREATE TABLE MovRec_Folhas (
    NumRegisto {IDENTITY},
    Ano {TEXT} NOT NULL,
    Mes {INT} NOT NULL,
    Folha_Numero {INT} NOT NULL,
    Folha_Tipo {INT} NOT NULL,
    Folha_Modelo {TEXT},
    Folha_ModeloDesc {TEXT},
    Folha_DataEmissao {DATE},
    Folha_DataConferencia {DATE},
    Folha_NumAutorizacao {TEXT},
    Folha_ObsContraCapa {TEXT},
    Folha_IndiceColuna {INT},
    Folha_TipoColuna {TEXT},
    Folha_TrataColuna {TEXT},
    Folha_DescricaoColuna {TEXT},
    Folha_AfectaTotalColuna {SMALLINT},
    Folha_ImpTotalizadorColuna {SMALLINT},
    Folha_TrataAdicColuna {TEXT},
    Folha_DescOrient {TEXT},
    Folha_DescSize {INT},
    Folha_ComprimentoColuna {MONEY},
    AcumRemune {TEXT},
    CapituloEmpregado {TEXT},
    DivisaoEmpregado {TEXT},
    SubDivisaoEmpregado {TEXT},
    CodigoEmpregado {TEXT},
    AlineaEmpregado {TEXT},
    AlOrganicaEmpregado {TEXT},
    CapituloEmpresa {TEXT},
    DivisaoEmpresa {TEXT},
    SubDivisaoEmpresa {TEXT},
    CodigoEmpresa {TEXT},
    AlineaEmpresa {TEXT},
    AlOrganicaEmpresa {TEXT},
    AcumulaDescEmpregado {SMALLINT},
    AcumulaDescEmpresa {SMALLINT},
    TipoCalculoEntidade {SMALLINT},
    AcumFaltas {TEXT},
    TipoCalculoFaltas {SMALLINT},
    CenCustoEmpregado {TEXT},
    CenCustoEmpresa {TEXT},
    DestaquesInstituicao {SMALLINT},
    TipoCalculoRemDoenca {SMALLINT},
    TipoCalculoRemune {SMALLINT},
    GuiaReceitaTipo {SMALLINT},
    Contribuinte {TEXT},
    Utilizador {TEXT},
    DataSys {DATETIME}
);
CREATE INDEX Ix_MovRec_Folhas_Folha ON MovRec_Folhas (Ano, Mes, Folha_Numero, Folha_Tipo, Folha_Modelo);

-- Employee history tables whose protected columns hold hexadecimal Blowfish
-- text; reports read them through readable temporary copies.
CREATE TABLE HistIncapacidades (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Data {TEXT},
    Tipo {TEXT},
    RegCadastro {SMALLINT},
    Observacoes {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);

CREATE TABLE HistDoencas (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Data {TEXT},
    Doenca {TEXT},
    NumDiasAusencia {MONEY},
    RegCadastro {SMALLINT},
    Observacoes {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT},
    Confirmada {SMALLINT},
    FacRisco {TEXT}
);

CREATE TABLE HistActividadesMedicina (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Data {TEXT},
    Tipo {TEXT},
    Valor {MONEY},
    RegCadastro {SMALLINT},
    Observacoes {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT},
    MotivoExameOcasional {TEXT},
    OutrosCustos {MONEY},
    Exame {TEXT},
    FacRisco {TEXT},
    Vacina {TEXT},
    AccoesPromoSau {TEXT}
);

CREATE TABLE HistAccoesDisciplinares (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Data {TEXT},
    Situacao {TEXT},
    Decidido {TEXT},
    DataResolucao {TEXT},
    Consequencia {TEXT},
    Observacoes {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);

CREATE TABLE HistObsFolhas (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Mes {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    Folha_DeclaraContraCapa {TEXT},
    Folha_ObsGeral {TEXT},
    Folha_ObsContraCapa {TEXT},
    DataEmissao {TEXT}
);

-- Register of the processed public-sector payroll sheets.
CREATE TABLE SelFolhas (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Mes {INT},
    Folha_Tipo {INT},
    Folha_Numero {INT},
    Folha_ModeloCOD {TEXT},
    Folha_ModeloDesc {TEXT},
    Contribuinte {TEXT},
    Observacoes {TEXT},
    FolhaChave {TEXT},
    Folha_DataEmissao {TEXT},
    DataIntegracao {TEXT},
    Ano_Mes {TEXT}
);
CREATE INDEX Ix_SelFolhas_FolhaChave ON SelFolhas (FolhaChave);

-- Each employee's amounts on a payroll sheet.
CREATE TABLE HistLiquidosFolha (
    NumRegisto {IDENTITY},
    Folha_numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    Empregado {TEXT},
    Mes {INT},
    Ano {TEXT},
    ValorLiquido {MONEY},
    ValorAdiantadoAJCusto {MONEY},
    ValorIRSHorasExtra {MONEY},
    FolhaChave {TEXT}
);
CREATE INDEX Ix_HistLiquidosFolha_Folha ON HistLiquidosFolha (Empregado, Ano, Mes, Folha_numero, Folha_Tipo);

-- Remarks printed on an employee's payslip of a month; an empty run serves every run.
CREATE TABLE HistObsRecibo (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Ano {TEXT},
    Mes {INT},
    Processamento {TEXT},
    Observacoes {TEXT},
    TipoObs {TEXT}
);

-- An employee's fixed remunerations (TipoRemune "VE"): whole value (TipoVal 0)
-- or unit value times a quantity chosen by TipoQuantidade.
-- TipoIncidencia: C file remunerations, T all, U the treatments listed in TrataIncidencia.
CREATE TABLE EmpregadoDescontos (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Desconto {TEXT},
    TipoIncidencia {TEXT},
    TrataIncidencia {TEXT},
    PercEmpregado {MONEY},
    ValorEmpregado {MONEY},
    PercEmpresa {MONEY},
    ValorEmpresa {MONEY},
    LimiteEmpresa {MONEY},
    LimiteEmpregado {MONEY}
);

-- One employee's fixed retentions per month; ano and mes are text.
CREATE TABLE EmpregadoRetencoes (
    NumRegisto {IDENTITY},
    EmpregadoInstituicao {TEXT},
    Empregado {TEXT},
    Mes {TEXT},
    Ano {TEXT},
    GrupoDesconto {TEXT},
    Desconto {TEXT},
    Retem {SMALLINT},
    Percentagem {MONEY},
    Valor {MONEY},
    Dinamico {SMALLINT},
    DataSys {DATETIME},
    Utilizador {TEXT},
    Rectificado {SMALLINT}
);

CREATE TABLE EmpregadoRemuneracoes (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Remuneracao {TEXT},
    TipoRemune {TEXT},
    Valor {MONEY},
    TipoVal {SMALLINT},
    TipoQuantidade {SMALLINT},
    Quantidade {MONEY}
);

CREATE TABLE PrintObjs (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT}
);
-- Codes are numbered by the program; two workstations never keep the same one.
CREATE UNIQUE INDEX Ix_PrintObjs_Codigo ON PrintObjs (Codigo);

-- Settings tables that keep credentials of other modules and services.
CREATE TABLE ConfiguraIntegraGest (
    NumRegisto {IDENTITY},
    Password {TEXT}
);

CREATE TABLE InstSegSocial (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT},
    RegimeSegSoc {TEXT},
    SegSocPwd {TEXT}
);

-- The withholding brackets (configuration IRS) as they stood for a
-- processed month: AnoEmpresa and Mes ("03") name that month.
CREATE TABLE IRShist (
    NumRegisto {IDENTITY},
    AnoEmpresa {TEXT} NOT NULL,
    Mes {TEXT} NOT NULL,
    Ano {TEXT},
    Tabela {TEXT},
    TipoMapa {TEXT},
    LimiteInferior {MONEY},
    LimiteSuperior {MONEY},
    Nivel0 {MONEY},
    Nivel1 {MONEY},
    Nivel2 {MONEY},
    Nivel3 {MONEY},
    Nivel4 {MONEY},
    Nivel5 {MONEY},
    NaoCasado {MONEY},
    Casado1Tit {MONEY},
    Casado2Tit {MONEY},
    ValRendNaoFixo {MONEY}
);
CREATE INDEX Ix_IRShist_AnoMes ON IRShist (AnoEmpresa, Mes);

CREATE TABLE RP_Configura (
    NumRegisto {IDENTITY},
    NacAdminPWD {TEXT},
    NitSQLPassword {TEXT},
    EscolasPassword {TEXT},
    PassEncerra {TEXT},
    TipoEncerramentoMes {SMALLINT},
    DiaEncerraMes {SMALLINT}
);

CREATE TABLE ConfiguraFLOrdenados (
    NumRegisto {IDENTITY},
    HalvquintPassword {TEXT}
);

CREATE TABLE ConfiguraFolhaAjCusto (
    NumRegisto {IDENTITY},
    HalvquintPassword {TEXT}
);

CREATE TABLE ConfiguraFolhaHorasEx (
    NumRegisto {IDENTITY},
    HalvquintPassword {TEXT}
);

CREATE TABLE EK_ServerConfig (
    NumRegisto {IDENTITY},
    SQLPassword {TEXT}
);

CREATE TABLE RP_EmpRelPonto (
    NumRegisto {IDENTITY},
    Pin {TEXT}
);

-- Time counts of an employee: Tipo 1 an initial count of the whole time up
-- to Data, 2 an additional count; Refere is the kind of count (0 to 7).
CREATE TABLE HistContagensTempo (
    NumRegisto {IDENTITY},
    Empregado {TEXT} NOT NULL,
    Data {DATE},
    Tipo {INT},
    Refere {INT},
    Anos {MONEY},
    Meses {MONEY},
    Dias {MONEY}
);
CREATE INDEX Ix_HistContagensTempo_Empregado ON HistContagensTempo (Empregado, Refere, Data);

CREATE TABLE HistSaidasPessoal (
    NumRegisto {IDENTITY},
    Empregado {TEXT} NOT NULL,
    Data {DATE},
    MotivoNaoExercicio {TEXT},
    Tipo {SMALLINT}
);
CREATE INDEX Ix_HistSaidasPessoal_Empregado ON HistSaidasPessoal (Empregado, Data);

-- Ocorrencia 5, 6 and 7 are returns and admissions that end a period out
-- of service.
CREATE TABLE HistAdmitidosRegressados (
    NumRegisto {IDENTITY},
    Empregado {TEXT} NOT NULL,
    Data {DATE},
    Ocorrencia {INT}
);
CREATE INDEX Ix_HistAdmitidosRegressados_Empregado ON HistAdmitidosRegressados (Empregado, Data);

-- Bonus periods of the holiday entitlement, by month and day.
CREATE TABLE ConfiguraPeriodosFerias (
    NumRegisto {IDENTITY},
    MesIni {SMALLINT},
    DiaIni {SMALLINT},
    MesFim {SMALLINT},
    DiaFim {SMALLINT},
    PeriodoDefinido {SMALLINT},
    PeriodoUtilMesIni {SMALLINT},
    PeriodoUtilDiaIni {SMALLINT},
    PeriodoUtilMesFim {SMALLINT},
    PeriodoUtilDiaFim {SMALLINT},
    AfectaSubsFerias {SMALLINT},
    NumDiasSubsFerias {SMALLINT},
    NumDiasBonus {MONEY}
);

-- The one-row configuration of the private social balance: which code stands
-- for each qualification column, contract, schedule and accumulator item.
CREATE TABLE ConfiguraBalancoSocial (
    NumRegisto {IDENTITY},
    ConverteFaltas {SMALLINT},
    categoria1 {TEXT},
    categoria2 {TEXT},
    categoria3 {TEXT},
    categoria4 {TEXT},
    categoria5 {TEXT},
    categoria6 {TEXT},
    categoria7 {TEXT},
    categoria8 {TEXT},
    contratopermanente {TEXT},
    contratotermocerto {TEXT},
    contratotermoincerto {TEXT},
    contratooutros {TEXT},
    situacaoQuadro {TEXT},
    HorarioIrregular {TEXT},
    HorarioIsento {TEXT},
    HorarioNormalFixo {TEXT},
    HorarioNormalFlexivel {TEXT},
    HorarioOutro {TEXT},
    HorarioReduzido {TEXT},
    HorarioTurno {TEXT},
    Acum21 {TEXT},
    Acum211 {TEXT},
    Acum212 {TEXT},
    Acum22 {TEXT},
    Acum23 {TEXT},
    Acum25 {TEXT},
    Acum26 {TEXT},
    Acum27 {TEXT},
    Acum511 {TEXT},
    Acum512 {TEXT},
    Acum513 {TEXT},
    Acum521 {TEXT},
    Acum522 {TEXT},
    Acum523 {TEXT},
    Acum531 {TEXT},
    Acum532 {TEXT},
    Acum533 {TEXT},
    Acum534 {TEXT},
    Acum541 {TEXT},
    Acum542 {TEXT},
    Acum543 {TEXT},
    Acum544 {TEXT},
    Acum545 {TEXT},
    Acum546 {TEXT},
    Acum547 {TEXT},
    Acum548 {TEXT},
    Acum549 {TEXT}
);

-- Employee histories the social balance counts.
CREATE TABLE HistPromocoes (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Ano {TEXT},
    Tipo {TEXT},
    Data {DATE},
    TipoContrato {TEXT},
    DataFimContrato {DATE},
    -- promotions recorded together share a number
    NumeroSeq {INT}
);
CREATE INDEX Ix_HistPromocoes_Empregado ON HistPromocoes (Empregado);

CREATE TABLE HistAcidentesServico (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    DataOcorrencia {DATE},
    Local {SMALLINT},
    Tipo {SMALLINT},
    NumDiasBaixa {INT}
);
CREATE INDEX Ix_HistAcidentesServico_Empregado ON HistAcidentesServico (Empregado);

CREATE TABLE HistHabilitProf (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Data {DATE},
    NumHoras {MONEY},
    TipoAccaoFormacao {SMALLINT},
    EntidadeFormadora {TEXT},
    NomeAccao {TEXT}
);
CREATE INDEX Ix_HistHabilitProf_Empregado ON HistHabilitProf (Empregado);

-- Lines of the employees' annual income statements of a year.
CREATE TABLE DecIRS (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    NifEmpresa {TEXT},
    NifEmpregado {TEXT},
    Empregado {TEXT},
    TipoRend {TEXT},
    CategRendim {TEXT},
    LocalRend {TEXT},
    TrataDesconto {INT},
    Incidencia {MONEY},
    ValDesc {MONEY},
    ValIRC {MONEY},
    DataSys {DATETIME},
    Utilizador {TEXT}
);

-- Lines of the annual income declaration; the header repeats on every line.
CREATE TABLE Modelo10_2008 (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    NifEmpresa {TEXT},
    DtEmissao {TEXT},
    DtAlteracao {TEXT},
    Retencoes {MONEY},
    Compensacoes {MONEY},
    NifRepLegal {TEXT},
    NifToc {TEXT},
    DecSubstituicao {SMALLINT},
    Q0603 {SMALLINT},
    DecAnuQ0601 {SMALLINT},
    DecAnuQ0602 {SMALLINT},
    DecAnuQ0603 {SMALLINT},
    DecAnuQ0604 {SMALLINT},
    DecAnuQ0605 {SMALLINT},
    PerVolumeNegocios {MONEY},
    CodActividade {TEXT},
    NifEmpregado {TEXT},
    Empregado {TEXT},
    Nome {TEXT},
    TipoRend {TEXT},
    CategRendim {TEXT},
    LocalRend {TEXT},
    TrataDesconto {INT},
    Incidencia {MONEY},
    ValDesc {MONEY},
    ValIRC {MONEY},
    ValDescontosObrigatorios {MONEY},
    ValSindicato {MONEY},
    ValRendAnosAnt {MONEY},
    NumeroAnos {SMALLINT},
    ValSobretaxa {MONEY},
    DataSys {DATETIME},
    Utilizador {TEXT}
);

-- Official tax forms as printed (payment guides), one row per stored form.
CREATE TABLE HistModelos (
    NumRegisto {IDENTITY},
    Modelo {INT},
    Ano {TEXT},
    MesIni {SMALLINT},
    MesFim {SMALLINT},
    Mnemonica {TEXT},
    DescEmpresa {TEXT},
    MoradaEmpresa {TEXT},
    LocalidadeEmpresa {TEXT},
    CodPostalEmpresa {TEXT},
    TelefoneEmpresa {TEXT},
    NifEmpresa {TEXT},
    Valor1 {MONEY},
    Valor2 {MONEY},
    Valor3 {MONEY},
    Valor4 {MONEY},
    Valor5 {MONEY},
    Valor6 {MONEY},
    Valor7 {MONEY},
    Valor8 {MONEY},
    Valor9 {MONEY},
    Valor10 {MONEY},
    Valor11 {MONEY},
    Valor12 {MONEY},
    Regiao {TEXT},
    ResidentesPortugal {SMALLINT},
    DataEmissao {TEXT},
    DataLimitePagamento {TEXT},
    Exercicio {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);

-- The year of the withholding tables that a working month uses.
CREATE TABLE IRSAnoMes (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Mes {TEXT},
    AnoIRS {TEXT}
);

-- An employee's dependants (1 = yes in Deficiente and DependentesIncapacidade).
CREATE TABLE EmpregadoDependentes (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    Deficiente {SMALLINT},
    DependentesIncapacidade {SMALLINT}
);
CREATE INDEX Ix_EmpregadoDependentes_Empregado ON EmpregadoDependentes ({TEXTKEY(Empregado)});

-- The employee file searched by code as codes compare (trailing blanks and
-- letter case aside).
CREATE INDEX Ix_Empregados_CodigoTexto ON Empregados ({TEXTKEY(Codigo)});
CREATE INDEX Ix_EmpregadoRemuneracoes_Empregado ON EmpregadoRemuneracoes ({TEXTKEY(Empregado)});
CREATE INDEX Ix_EmpregadoDescontos_Empregado ON EmpregadoDescontos ({TEXTKEY(Empregado)});
CREATE INDEX Ix_EmpregadoRetencoes_Empregado ON EmpregadoRetencoes ({TEXTKEY(Empregado)});
-- The same for the movements and histories that a report reads employee by
-- employee.
CREATE INDEX Ix_MovRec_EmpregadoTexto ON MovRec ({TEXTKEY(Empregado)}, Ano);
-- A load of saved results takes the employee's tax data by movement dates.
CREATE INDEX Ix_MovRec_EmpregadoData ON MovRec ({TEXTKEY(Empregado)}, DataMov);
CREATE INDEX Ix_HistSaidasPessoal_EmpregadoTexto ON HistSaidasPessoal ({TEXTKEY(Empregado)});
CREATE INDEX Ix_HistPromocoes_EmpregadoTexto ON HistPromocoes ({TEXTKEY(Empregado)});
CREATE INDEX Ix_HistAcidentesServico_EmpregadoTexto ON HistAcidentesServico ({TEXTKEY(Empregado)});
CREATE INDEX Ix_HistHabilitProf_EmpregadoTexto ON HistHabilitProf ({TEXTKEY(Empregado)});

-- The private social balance's yearly reports and the employees behind their cells.
-- BEGIN report pages: private (generated by quorvath-pageddl)
CREATE TABLE BalancoSocial (
    NumRegisto {IDENTITY},
    NumeroMov {INT},
    Ano {TEXT},
    Q01Nome {TEXT}
);
CREATE UNIQUE INDEX Ix_BalancoSocial_NumeroMov ON BalancoSocial (NumeroMov);
CREATE TABLE BalancoSocialEnquadra (
    NumRegisto {IDENTITY},
    NumeroMov {INT},
    Pag {SMALLINT},
    Chave {TEXT},
    ListaEmpregados {TEXT}
);
CREATE UNIQUE INDEX Ix_BalancoSocialEnquadra_Chave ON BalancoSocialEnquadra (NumeroMov, Pag, Chave);
-- END report pages: private

-- Garnishments of wages: the total to pay and the deduction code it is taken through.
CREATE TABLE HistPenhoras (
    NumRegisto {IDENTITY},
    Empregado {TEXT},
    NumSeq {INT},
    Activo {SMALLINT},
    Data {TEXT},
    Valor {MONEY},
    CodDesconto {TEXT},
    Observacoes {TEXT},
    RetiraNoFim {SMALLINT},
    Depositante {TEXT},
    Banco {TEXT},
    DescontoPer {TEXT},
    Juiz {TEXT},
    Processo {TEXT},
    Oficio {TEXT},
    Tribunal {TEXT},
    Localidade {TEXT},
    Assinante {TEXT},
    NomeAssinante {TEXT},
    NumPagamentosIni {INT},
    ValPagoIni {MONEY},
    Cab1 {TEXT},
    Cab2 {TEXT},
    Cab3 {TEXT},
    Cab4 {TEXT},
    Cab5 {TEXT},
    Cab6 {TEXT},
    ImpAutorizacao {SMALLINT},
    ImpNumDeposito {SMALLINT},
    ImpValEuros {SMALLINT},
    ImpNumBi {SMALLINT},
    ImpNumContrib {SMALLINT},
    Nib {TEXT},
    NumConta {TEXT},
    OrdemReferencia {TEXT},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistPenhoras_Empregado ON HistPenhoras (Empregado, NumSeq);

-- An employee's document history; attached documents follow NumeroMov.
CREATE TABLE HistDocEmpregado (
    NumRegisto {IDENTITY},
    NumeroMov {INT},
    Empregado {TEXT},
    Data {TEXT},
    Assunto {TEXT},
    Observacoes {TEXT},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistDocEmpregado_NumeroMov ON HistDocEmpregado (NumeroMov);

-- Literary qualifications of an employee.
CREATE TABLE HistHabilitLiter (
    NumRegisto {IDENTITY},
    Empregado {TEXT} NOT NULL,
    Habilitacao {TEXT}
);
CREATE INDEX Ix_HistHabilitLiter_EmpregadoTexto ON HistHabilitLiter ({TEXTKEY(Empregado)});

-- Situations of an employee in the company, each valid from DataIni.
CREATE TABLE HistSitEmpresa (
    NumRegisto {IDENTITY},
    Empregado {TEXT} NOT NULL,
    DataIni {DATE},
    Situacao {TEXT}
);
CREATE INDEX Ix_HistSitEmpresa_EmpregadoTexto ON HistSitEmpresa ({TEXTKEY(Empregado)});

-- Saved remuneration lines of a payroll result, one row per line, in the
-- order of the save.
CREATE TABLE HistCCRemuneracoes (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    AnoRefere {TEXT},
    Beneficiario {TEXT},
    ChaveRectro {TEXT},
    DataMov {TEXT},
    DescricaoRemune {TEXT},
    DescricaoTrataRemune {TEXT},
    Estabelecimento {TEXT},
    IndiceMov {SMALLINT},
    InstSegSocial {TEXT},
    IRSProporcional {SMALLINT},
    JuntaAutonomos {SMALLINT},
    MesRefere {SMALLINT},
    NumDias {MONEY},
    NumeroMov {INT},
    NumHoras {MONEY},
    ObsPrev {TEXT},
    Processamento {TEXT},
    Proveniencia {SMALLINT},
    Quantidade {MONEY},
    Remuneracao {TEXT},
    TipoGratificacaoCGA {SMALLINT},
    TrataAutonomo {SMALLINT},
    TrataRemune {INT},
    UnidadeMov {TEXT},
    Valor {MONEY},
    ValRemunDesconto {MONEY},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    IncidenciaRemunDesconto {MONEY},
    DataSys {DATETIME},
    Utilizador {TEXT},
    RemAuxSegSocial {SMALLINT},
    Cortes_ChaveMovOrigem {TEXT}
);
CREATE INDEX Ix_HistCCRemuneracoes_EmpAnoMes ON HistCCRemuneracoes ({TEXTKEY(Empregado)}, Ano, Mes);
-- A year's lines of one treatment (the overtime of the social balance), month by month.
CREATE INDEX Ix_HistCCRemuneracoes_AnoTrata ON HistCCRemuneracoes (Ano, TrataRemune, Mes);
-- A year's employees, each with his months together (the months with results of the social balance).
CREATE INDEX Ix_HistCCRemuneracoes_AnoEmp ON HistCCRemuneracoes (Ano, {TEXTKEY(Empregado)}, Mes, Empregado);

-- Saved deductions of a payroll result, each tied to its remuneration line
-- by NumeroMov, IndiceMov and Remuneracao.
CREATE TABLE HistCCDescontos (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    NumeroMov {INT},
    IndiceMov {SMALLINT},
    Remuneracao {TEXT},
    ChaveRectro {TEXT},
    Codigo {TEXT},
    DescricaoDesconto {TEXT},
    DescricaoTrataDesconto {TEXT},
    IncidenciaEmpregado {MONEY},
    IncidenciaEmpresa {MONEY},
    RetencaoEmpregado {SMALLINT},
    RetencaoEmpresa {MONEY},
    RetTaxaEmpregado {MONEY},
    RetTaxaEmpresa {MONEY},
    RetTipoEmpregado {TEXT},
    RetTipoEmpresa {MONEY},
    RetValorEmpregado {MONEY},
    RetValorEmpresa {MONEY},
    TaxaEmpregado {MONEY},
    TaxaEmpresa {MONEY},
    TipoDesconto {TEXT},
    TrataDesconto {INT},
    ValorEmpregado {MONEY},
    ValorEmpresa {MONEY},
    CategRendim {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistCCDescontos_EmpAnoMes ON HistCCDescontos ({TEXTKEY(Empregado)}, Ano, Mes);

-- Saved grouped deductions of a payroll result: Sujeito 1 the employee's
-- side, 0 the employer's.
CREATE TABLE HistCCDescontosAgrupados (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Sujeito {SMALLINT},
    AnoRefere {TEXT},
    CGATipoGratificacao {SMALLINT},
    Descricao {TEXT},
    Incidencia {MONEY},
    IncidenciaAutonomo {MONEY},
    MesRefere {SMALLINT},
    RetFixada {SMALLINT},
    Taxa {MONEY},
    TrataAutonomo {SMALLINT},
    TrataDesconto {INT},
    TrataRemOrigem {INT},
    Valor {MONEY},
    ValorAutonomo {MONEY},
    Incidencia_Save {MONEY},
    CategRendim {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistCCDescontosAgrupados_EmpAnoMes ON HistCCDescontosAgrupados ({TEXTKEY(Empregado)}, Ano, Mes);

-- Saved fixed-deduction work table of a payroll result, in table order.
CREATE TABLE HistgmvDescontosFixos (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Codigo {TEXT},
    TrataDesconto {INT},
    TipoDesconto {TEXT},
    DescricaoTrataDesconto {TEXT},
    DescricaoDesconto {TEXT},
    Taxa {MONEY},
    TaxaEmpresa {MONEY},
    Incidencia {MONEY},
    Quantidade {MONEY},
    Valor {MONEY},
    ValorNaoArred {MONEY},
    IncidenciaEmpresa {MONEY},
    ValorEmpresa {MONEY},
    ValorEmpresaNaoArred {MONEY},
    Processamento {TEXT},
    DataMov {TEXT},
    Observacao {TEXT},
    ChaveRectro {TEXT},
    Proveniencia {INT},
    NumeroMov {INT},
    IndiceMov {INT},
    Reservado {SMALLINT},
    MesRefere {SMALLINT},
    AnoRefere {TEXT},
    Estabelecimento {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    CategRendim {TEXT},
    RetroTrataAutonomo {SMALLINT},
    RetroTrataRemOrigem {INT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistgmvDescontosFixos_EmpAnoMes ON HistgmvDescontosFixos ({TEXTKEY(Empregado)}, Ano, Mes);

-- Saved absence entries of a payroll result, valued on the remuneration
-- CodigoRemuneracao.
CREATE TABLE HistgmvMovRecFaltas (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Codigo {TEXT},
    DescricaoFalta {TEXT},
    TrataRemune {INT},
    CodigoRemuneracao {TEXT},
    DescricaoRemuneracao {TEXT},
    DataMov {TEXT},
    Processamento {TEXT},
    Dias {MONEY},
    Horas {MONEY},
    Quantidade {MONEY},
    ValorUnitario {MONEY},
    Unidade {TEXT},
    Incidencia {MONEY},
    Valor {MONEY},
    TemIRS {SMALLINT},
    IncideFaltaIRS {TEXT},
    DescontaSubsNatal {SMALLINT},
    DescontaSubsFerias {SMALLINT},
    DescontaSubsRefeicao {SMALLINT},
    Paga {SMALLINT},
    Justificada {SMALLINT},
    Processada {SMALLINT},
    TempProcessada {SMALLINT},
    MesRefere {SMALLINT},
    AnoRefere {TEXT},
    ChaveRectro {TEXT},
    NumeroMov {INT},
    IndiceMov {SMALLINT},
    ListaTrataDescontoIgnorar {TEXT},
    TipoLinhaFaltas {SMALLINT},
    Estabelecimento {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    InstSegSocial {TEXT},
    Cortes_ChaveMovOrigem {TEXT},
    vFaltas {SMALLINT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistgmvMovRecFaltas_EmpAnoMes ON HistgmvMovRecFaltas ({TEXTKEY(Empregado)}, Ano, Mes);

-- The consistency check's copies of the five saved-result tables, column for
-- column.
CREATE TABLE HistCCRemuneracoes_Check_Proc (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    AnoRefere {TEXT},
    Beneficiario {TEXT},
    ChaveRectro {TEXT},
    DataMov {TEXT},
    DescricaoRemune {TEXT},
    DescricaoTrataRemune {TEXT},
    Estabelecimento {TEXT},
    IndiceMov {SMALLINT},
    InstSegSocial {TEXT},
    IRSProporcional {SMALLINT},
    JuntaAutonomos {SMALLINT},
    MesRefere {SMALLINT},
    NumDias {MONEY},
    NumeroMov {INT},
    NumHoras {MONEY},
    ObsPrev {TEXT},
    Processamento {TEXT},
    Proveniencia {SMALLINT},
    Quantidade {MONEY},
    Remuneracao {TEXT},
    TipoGratificacaoCGA {SMALLINT},
    TrataAutonomo {SMALLINT},
    TrataRemune {INT},
    UnidadeMov {TEXT},
    Valor {MONEY},
    ValRemunDesconto {MONEY},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    IncidenciaRemunDesconto {MONEY},
    DataSys {DATETIME},
    Utilizador {TEXT},
    RemAuxSegSocial {SMALLINT},
    Cortes_ChaveMovOrigem {TEXT}
);
CREATE INDEX Ix_HistCCRemuneracoes_Check_Proc_EmpAnoMes ON HistCCRemuneracoes_Check_Proc ({TEXTKEY(Empregado)}, Ano, Mes);

CREATE TABLE HistCCDescontos_Check_Proc (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    NumeroMov {INT},
    IndiceMov {SMALLINT},
    Remuneracao {TEXT},
    ChaveRectro {TEXT},
    Codigo {TEXT},
    DescricaoDesconto {TEXT},
    DescricaoTrataDesconto {TEXT},
    IncidenciaEmpregado {MONEY},
    IncidenciaEmpresa {MONEY},
    RetencaoEmpregado {SMALLINT},
    RetencaoEmpresa {MONEY},
    RetTaxaEmpregado {MONEY},
    RetTaxaEmpresa {MONEY},
    RetTipoEmpregado {TEXT},
    RetTipoEmpresa {MONEY},
    RetValorEmpregado {MONEY},
    RetValorEmpresa {MONEY},
    TaxaEmpregado {MONEY},
    TaxaEmpresa {MONEY},
    TipoDesconto {TEXT},
    TrataDesconto {INT},
    ValorEmpregado {MONEY},
    ValorEmpresa {MONEY},
    CategRendim {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistCCDescontos_Check_Proc_EmpAnoMes ON HistCCDescontos_Check_Proc ({TEXTKEY(Empregado)}, Ano, Mes);

CREATE TABLE HistCCDescontosAgrupados_Check_Proc (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Sujeito {SMALLINT},
    AnoRefere {TEXT},
    CGATipoGratificacao {SMALLINT},
    Descricao {TEXT},
    Incidencia {MONEY},
    IncidenciaAutonomo {MONEY},
    MesRefere {SMALLINT},
    RetFixada {SMALLINT},
    Taxa {MONEY},
    TrataAutonomo {SMALLINT},
    TrataDesconto {INT},
    TrataRemOrigem {INT},
    Valor {MONEY},
    ValorAutonomo {MONEY},
    Incidencia_Save {MONEY},
    CategRendim {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistCCDescontosAgrupados_Check_Proc_EmpAnoMes ON HistCCDescontosAgrupados_Check_Proc ({TEXTKEY(Empregado)}, Ano, Mes);

CREATE TABLE HistgmvDescontosFixos_Check_Proc (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Codigo {TEXT},
    TrataDesconto {INT},
    TipoDesconto {TEXT},
    DescricaoTrataDesconto {TEXT},
    DescricaoDesconto {TEXT},
    Taxa {MONEY},
    TaxaEmpresa {MONEY},
    Incidencia {MONEY},
    Quantidade {MONEY},
    Valor {MONEY},
    ValorNaoArred {MONEY},
    IncidenciaEmpresa {MONEY},
    ValorEmpresa {MONEY},
    ValorEmpresaNaoArred {MONEY},
    Processamento {TEXT},
    DataMov {TEXT},
    Observacao {TEXT},
    ChaveRectro {TEXT},
    Proveniencia {INT},
    NumeroMov {INT},
    IndiceMov {INT},
    Reservado {SMALLINT},
    MesRefere {SMALLINT},
    AnoRefere {TEXT},
    Estabelecimento {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    CategRendim {TEXT},
    RetroTrataAutonomo {SMALLINT},
    RetroTrataRemOrigem {INT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistgmvDescontosFixos_Check_Proc_EmpAnoMes ON HistgmvDescontosFixos_Check_Proc ({TEXTKEY(Empregado)}, Ano, Mes);

CREATE TABLE HistgmvMovRecFaltas_Check_Proc (
    NumRegisto {IDENTITY},
    vSave {TEXT},
    Processamento_Numero {INT},
    Folha_Numero {INT},
    Folha_Tipo {INT},
    Folha_ModeloCOD {TEXT},
    FolhaChave {TEXT},
    Mes {INT},
    Ano {TEXT},
    Empregado {TEXT} NOT NULL,
    Codigo {TEXT},
    DescricaoFalta {TEXT},
    TrataRemune {INT},
    CodigoRemuneracao {TEXT},
    DescricaoRemuneracao {TEXT},
    DataMov {TEXT},
    Processamento {TEXT},
    Dias {MONEY},
    Horas {MONEY},
    Quantidade {MONEY},
    ValorUnitario {MONEY},
    Unidade {TEXT},
    Incidencia {MONEY},
    Valor {MONEY},
    TemIRS {SMALLINT},
    IncideFaltaIRS {TEXT},
    DescontaSubsNatal {SMALLINT},
    DescontaSubsFerias {SMALLINT},
    DescontaSubsRefeicao {SMALLINT},
    Paga {SMALLINT},
    Justificada {SMALLINT},
    Processada {SMALLINT},
    TempProcessada {SMALLINT},
    MesRefere {SMALLINT},
    AnoRefere {TEXT},
    ChaveRectro {TEXT},
    NumeroMov {INT},
    IndiceMov {SMALLINT},
    ListaTrataDescontoIgnorar {TEXT},
    TipoLinhaFaltas {SMALLINT},
    Estabelecimento {TEXT},
    Departamento {TEXT},
    Seccao {TEXT},
    SubDivisao {TEXT},
    InstSegSocial {TEXT},
    Cortes_ChaveMovOrigem {TEXT},
    vFaltas {SMALLINT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_HistgmvMovRecFaltas_Check_Proc_EmpAnoMes ON HistgmvMovRecFaltas_Check_Proc ({TEXTKEY(Empregado)}, Ano, Mes);

-- Remuneration cuts: a variable band (LimVarIni..LimVarFim, rate PerVarIni
-- rising to PerVarFim at LimFixo) and a fixed rate from LimFixo on; rates in
-- percent. ControlaLimInf 1: no cut brings a base below LimVarIni.
CREATE TABLE CortesRem (
    NumRegisto {IDENTITY},
    LimVarIni {MONEY},
    LimVarFim {MONEY},
    PerVarIni {MONEY},
    PerVarFim {MONEY},
    LimFixo {MONEY},
    PerFixa {MONEY},
    ControlaLimInf {SMALLINT}
);
