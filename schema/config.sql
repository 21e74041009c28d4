-- Configuration database (TovranaConfig). Types are dialect placeholders.
-- Codes and keys are text: a numeric column would turn '01' into 1.
CREATE TABLE RegistoAuditoria (
    NumRegisto {IDENTITY},
    CodEmpresa {TEXT},
    Modulo {TEXT},
    Accao {TEXT},
    Registo {TEXT},
    FormCaption {TEXT},
    Valor {MONEY},
    UID {TEXT},
    DataMov {TEXT},
    Hora {TEXT},
    DataSys {DATETIME}
);

-- Versao is the program version text, compared character by character.
CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT},
    ConvPwd {SMALLINT}
);

CREATE TABLE ConfProcessa (
    NumRegisto {IDENTITY},
    Versao {TEXT},
    nomeempresa {TEXT},
    ftpserver {TEXT},
    FtpPwd {TEXT},
    smtpserver {TEXT},
    SMTPLogin {TEXT},
    SMTPPassword {TEXT},
    SMTPFrom {TEXT},
    Pwd_CompMin {SMALLINT},
    Pwd_NumMai {SMALLINT},
    Pwd_NumMin {SMALLINT},
    Pwd_NumNum {SMALLINT},
    Pwd_NumEsp {SMALLINT},
    Pwd_Expira {SMALLINT},
    Pwd_ExpiraObriga {SMALLINT}
);

-- One row: currencies, decimal places, time units of the calculation rules,
-- tax-table labels and the zero-fill switch of each code table.
CREATE TABLE Configura (
    NumRegisto {IDENTITY},
    CambNac {TEXT},
    CambEuro {TEXT},
    NumDecTaxas {SMALLINT},
    NumDecQuant {SMALLINT},
    NumDecLimites {SMALLINT},
    NumDecDescontos {SMALLINT},
    NumDecFaltas {SMALLINT},
    NumDecRemune {SMALLINT},
    RegularizaIRS {SMALLINT},
    TipoArredQuant {SMALLINT},
    percincapacidade {MONEY},
    percincapacidadeConj {MONEY},
    IncapacidadeDependentes {SMALLINT},
    IncapacidadeDependentesConj {SMALLINT},
    TipoTempR0 {TEXT},
    TipoTempRA {TEXT},
    TipoTempR1 {TEXT},
    TipoTempR2 {TEXT},
    TipoTempR9 {TEXT},
    TipoTempR11 {TEXT},
    TipoTempR14 {TEXT},
    TipoTempR19 {TEXT},
    TipoTempR20 {TEXT},
    TipoTempR21 {TEXT},
    TipoTempR22 {TEXT},
    ListaTrataDescontos {TEXT},
    ArredRemune0 {SMALLINT},
    ArredRemuneParcTot0 {SMALLINT},
    ArredRemune1 {SMALLINT},
    ArredRemuneParcTot1 {SMALLINT},
    ArredRemune2 {SMALLINT},
    ArredRemuneParcTot2 {SMALLINT},
    ArredRemune3 {SMALLINT},
    ArredRemuneParcTot3 {SMALLINT},
    ArredRemune4 {SMALLINT},
    ArredRemuneParcTot4 {SMALLINT},
    ArredRemune5 {SMALLINT},
    ArredRemuneParcTot5 {SMALLINT},
    ArredRemune6 {SMALLINT},
    ArredRemuneParcTot6 {SMALLINT},
    ArredRemune7 {SMALLINT},
    ArredRemuneParcTot7 {SMALLINT},
    ArredRemune8 {SMALLINT},
    ArredRemuneParcTot8 {SMALLINT},
    ArredRemune9 {SMALLINT},
    ArredRemuneParcTot9 {SMALLINT},
    ArredRemune10 {SMALLINT},
    ArredRemuneParcTot10 {SMALLINT},
    ArredRemune11 {SMALLINT},
    ArredRemuneParcTot11 {SMALLINT},
    ArredRemune12 {SMALLINT},
    ArredRemuneParcTot12 {SMALLINT},
    ArredRemune13 {SMALLINT},
    ArredRemuneParcTot13 {SMALLINT},
    ArredRemune14 {SMALLINT},
    ArredRemuneParcTot14 {SMALLINT},
    ArredRemune15 {SMALLINT},
    ArredRemuneParcTot15 {SMALLINT},
    ArredRemune16 {SMALLINT},
    ArredRemuneParcTot16 {SMALLINT},
    ArredRemune17 {SMALLINT},
    ArredRemuneParcTot17 {SMALLINT},
    ArredRemune18 {SMALLINT},
    ArredRemuneParcTot18 {SMALLINT},
    ArredRemune19 {SMALLINT},
    ArredRemuneParcTot19 {SMALLINT},
    ArredRemune20 {SMALLINT},
    ArredRemuneParcTot20 {SMALLINT},
    ArredRemune21 {SMALLINT},
    ArredRemuneParcTot21 {SMALLINT},
    ArredRemune22 {SMALLINT},
    ArredRemuneParcTot22 {SMALLINT},
    ArredRemune23 {SMALLINT},
    ArredRemuneParcTot23 {SMALLINT},
    ArredRemune24 {SMALLINT},
    ArredRemuneParcTot24 {SMALLINT},
    DescTabIrs1 {TEXT},
    DescTabIrs2 {TEXT},
    DescTabIrs3 {TEXT},
    DescTabIrs4 {TEXT},
    DescTabIrs5 {TEXT},
    DescTabIrs6 {TEXT},
    DescTabIrs7 {TEXT},
    DescTabIrs8 {TEXT},
    DescTabIrs9 {TEXT},
    DescTabIrs10 {TEXT},
    DescTabIrs11 {TEXT},
    DescTabIrs12 {TEXT},
    DescTabIrs13 {TEXT},
    DescTabIrs14 {TEXT},
    ZAcumGlobDesc {SMALLINT},
    ZAcumGlobRem {SMALLINT},
    ZAgeBanc {SMALLINT},
    ZAssocPat {SMALLINT},
    ZBancos {SMALLINT},
    ZCAE {SMALLINT},
    ZCarreiras {SMALLINT},
    ZCatProf {SMALLINT},
    ZCompSeguros {SMALLINT},
    ZConcelhos {SMALLINT},
    ZDepartamentos {SMALLINT},
    ZDescontos {SMALLINT},
    ZDistritos {SMALLINT},
    ZEmpregados {SMALLINT},
    ZEscaloes {SMALLINT},
    ZEstabDir {SMALLINT},
    ZFaltas {SMALLINT},
    ZFormaGest {SMALLINT},
    ZFreguesias {SMALLINT},
    ZGrupoProf {SMALLINT},
    ZHabitLit {SMALLINT},
    ZHorarioTrab {SMALLINT},
    ZInstSegSoc {SMALLINT},
    ZSitCGA {SMALLINT},
    ZIRCT {SMALLINT},
    ZNatJuridica {SMALLINT},
    ZNiveisQual {SMALLINT},
    ZObsPrev {SMALLINT},
    ZPaises {SMALLINT},
    ZProcessamentos {SMALLINT},
    ZProfissoes {SMALLINT},
    ZQuadrosOri {SMALLINT},
    ZRegSegSoc {SMALLINT},
    ZRemuneracoes {SMALLINT},
    ZRepartFinancas {SMALLINT},
    ZSeccoes {SMALLINT},
    ZOutrasEntidades {SMALLINT},
    ZSitEmpreg {SMALLINT},
    ZSitNaEmp {SMALLINT},
    ZSituacaoMilitar {SMALLINT},
    ZTipoCartaCond {SMALLINT},
    ZTipoRecolha {SMALLINT},
    ZTiposFaltas {SMALLINT},
    ZTiposProcessamento {SMALLINT},
    ZTrataDesc {SMALLINT},
    ZTrataRem {SMALLINT},
    ZUnidadesOrg {SMALLINT},
    ZVinculos {SMALLINT},
    ZAcumGlobFaltas {SMALLINT},
    ZDoencas {SMALLINT},
    ZTipoContratos {SMALLINT},
    ZGrandeGrupo {SMALLINT},
    ZSubGrandeGrupo {SMALLINT},
    ZSubGrupo {SMALLINT},
    ZGrupoBase {SMALLINT},
    ZGrupoAreasFuncionais {SMALLINT},
    ZAreasFuncionais {SMALLINT},
    ZGrupoAreasTematicas {SMALLINT},
    ZSubAreasTematicas {SMALLINT},
    ZAreasTematicas {SMALLINT},
    ZDominiosFormacao {SMALLINT},
    ZEntidadesFormadoras {SMALLINT},
    ZModalidadesFormacao {SMALLINT},
    ZModosIngresso {SMALLINT},
    ZMotivosNaoExercicio {SMALLINT},
    ZMudancaCarreiraCategoria {SMALLINT},
    ZTiposCargos {SMALLINT},
    ZServicos {SMALLINT},
    ZOrganismos {SMALLINT},
    ZDepartamentosOrganismos {SMALLINT},
    ZNiveisOrganismos {SMALLINT},
    ZQuadros {SMALLINT},
    DescTabQuadros {TEXT},
    DescTabQuadrosSing {TEXT}
);

CREATE TABLE Empresas (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    AcessoPrincipal {SMALLINT},
    AcessoIndependente {SMALLINT},
    Utilizador {TEXT}
);
CREATE UNIQUE INDEX Ix_Empresas_Codigo ON Empresas (Codigo);

-- Password holds a password hash, never the password.
CREATE TABLE UserManagement (
    NumRegisto {IDENTITY},
    LoginName {TEXT} NOT NULL,
    Password {TEXT},
    AdminTasks {SMALLINT},
    AllDatabases {SMALLINT},
    ValidaInterno {SMALLINT},
    PrimActUtil {DATETIME},
    LastDtAlteraPass {DATETIME},
    AlteraPwd {SMALLINT}
);
CREATE UNIQUE INDEX Ix_UserManagement_Login ON UserManagement (LoginName);

CREATE TABLE UserDatabases (
    NumRegisto {IDENTITY},
    LoginName {TEXT},
    Db_Name {TEXT}
);
CREATE INDEX Ix_UserDatabases_Login ON UserDatabases (LoginName);

CREATE TABLE acessos (
    NumRegisto {IDENTITY},
    Utilizador {TEXT},
    Chave {TEXT},
    Chave1 {TEXT},
    Form {TEXT},
    Ctrl {TEXT},
    CtrlCap {TEXT},
    Value {SMALLINT},
    Empresa {TEXT},
    Caption {TEXT}
);
CREATE UNIQUE INDEX Ix_Acessos ON acessos (Empresa, Utilizador, Chave);
CREATE UNIQUE INDEX Ix_Acessos_2 ON acessos (Empresa, Utilizador, Chave);
CREATE INDEX Ix_Acessos_1 ON acessos (Empresa, Utilizador, Chave1);
CREATE INDEX indxNumReg ON acessos (NumRegisto);

CREATE TABLE Lembrete (
    NumRegisto {IDENTITY},
    DataAviso {DATE},
    Assunto {TEXT},
    UtilAviso {TEXT},
    Situacao {SMALLINT}
);

CREATE TABLE Cambios (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Abreviatura {TEXT},
    UnidadeSingular {TEXT},
    UnidadePlural {TEXT},
    SubMultiploSingular {TEXT},
    SubMultiploPlural {TEXT},
    Valor {MONEY},
    Valor1 {MONEY}
);
CREATE UNIQUE INDEX Ix_Cambios_Codigo ON Cambios (Codigo);

CREATE TABLE Categorias (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT},
    Ordem {INT}
);
CREATE UNIQUE INDEX Ix_Categorias_Codigo ON Categorias (Codigo);

CREATE TABLE Paises (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    TipoPais {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_Paises_Codigo ON Paises (Codigo);

CREATE TABLE Distrito (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_Distrito_Codigo ON Distrito (Codigo);

-- A municipality code is unique only within its district.
CREATE TABLE Concelhos (
    NumRegisto {IDENTITY},
    Distrito {TEXT} NOT NULL,
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_Concelhos_Codigo ON Concelhos (Distrito, Codigo);

CREATE TABLE CodPostal (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    Rua {TEXT}
);
CREATE UNIQUE INDEX Ix_CodPostal_Codigo ON CodPostal (Codigo);

CREATE TABLE SitNaEmpresa (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_SitNaEmpresa_Codigo ON SitNaEmpresa (Codigo);

-- TipoSituacao: 0 processing allowed, 1 collection only, 2 not allowed, 3 without collection.
CREATE TABLE SitEmpregados (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    TipoSituacao {SMALLINT}
);
CREATE UNIQUE INDEX Ix_SitEmpregados_Codigo ON SitEmpregados (Codigo);

-- FPRemUnica 1: the career is paid by remuneration level (table FPRemUnica).
CREATE TABLE Carreiras (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    FPRemUnica {SMALLINT}
);

-- The value of index 100 of a scale; an empty grupo, carreira or categoria matches all.
CREATE TABLE ValIndice (
    NumRegisto {IDENTITY},
    Regime {TEXT},
    Grupo {TEXT},
    Carreira {TEXT},
    Categoria {TEXT},
    Valor {MONEY}
);

CREATE TABLE FPRemUnica (
    NumRegisto {IDENTITY},
    NivelRem {INT},
    ValRem {MONEY}
);

-- Complementary-remuneration percentage by index, level and salary bands.
CREATE TABLE RemuneComplementar (
    NumRegisto {IDENTITY},
    IndiceIni {INT},
    IndiceFim {INT},
    NivelRemIni {INT},
    NivelRemFim {INT},
    ValRemIni {MONEY},
    ValRemFim {MONEY},
    Perc {MONEY}
);

-- Treatment codes are two-digit text ("00", "05", "55").
CREATE TABLE Remuneracoes (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    TrataRemune {TEXT},
    TrataDescAutonomo {SMALLINT},
    JuntaAutonomos {SMALLINT},
    CGAGratificacao {SMALLINT},
    -- the remuneration code a cut of this remuneration is posted under
    RemCortes {TEXT},
    RemuneNaoPagaFolha {SMALLINT},
    Suplementos {TEXT},
    OutrosSuplementos {TEXT},
    PrestacaoServicos {SMALLINT}
);
CREATE UNIQUE INDEX Ix_Remuneracoes_Codigo ON Remuneracoes (Codigo);

CREATE TABLE Descontos (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    TrataDesconto {TEXT},
    TipoDesconto {TEXT},
    Natureza {SMALLINT},
    OutroDesconto {TEXT},
    Penhora_TipoLim {SMALLINT},
    Penhora_TrataAutonomo {SMALLINT},
    Penhora_ProcParc {SMALLINT},
    Reposicao {SMALLINT},
    CategRendim {TEXT},
    TipoRendimento {TEXT},
    TipoLimite {TEXT},
    AplicLimite {TEXT},
    CondicoesDesconto {TEXT},
    -- "1" the employee's share only, "0" the employer's, else both
    Sujeito {TEXT}
);
CREATE UNIQUE INDEX Ix_Descontos_Codigo ON Descontos (Codigo);

-- The deductions that fall on a remuneration.
CREATE TABLE RemunDescontos (
    NumRegisto {IDENTITY},
    Remuneracao {TEXT} NOT NULL,
    Desconto {TEXT} NOT NULL,
    -- the share of each side in the deduction and in its other deduction
    ValEmpregado {MONEY},
    PerEmpregado {MONEY},
    LimEmpregado {MONEY},
    ValEmpresa {MONEY},
    PerEmpresa {MONEY},
    LimEmpresa {MONEY},
    ValEmpregadoOutroDesconto {MONEY},
    PerEmpregadoOutroDesconto {MONEY},
    LimEmpregadoOutroDesconto {MONEY},
    ValEmpresaOutroDesconto {MONEY},
    PerEmpresaOutroDesconto {MONEY},
    LimEmpresaOutroDesconto {MONEY},
    TrataLimite {SMALLINT},
    TrataLimiteOutroDesconto {SMALLINT}
);
CREATE INDEX Ix_RemunDescontos_Remuneracao ON RemunDescontos (Remuneracao);

-- Social-security regimes: Taxa is the whole rate, TaxaEmpregado the employee's part.
CREATE TABLE RegSegSocial (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    Taxa {MONEY},
    TaxaEmpregado {MONEY}
);

-- Withholding brackets in force: one row per table, map type, year and band.
CREATE TABLE IRS (
    NumRegisto {IDENTITY},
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

-- Reductions of the withholding rate for simulations: a band of amounts in
-- force from AnoIni-MesIni to AnoFim-MesFim (months written with two digits).
CREATE TABLE SobreIRS (
    NumRegisto {IDENTITY},
    AnoIni {TEXT},
    MesIni {TEXT},
    AnoFim {TEXT},
    MesFim {TEXT},
    ValRemIni {MONEY},
    ValRemFim {MONEY},
    Taxa {MONEY}
);

-- One row: page images of official forms (picture bytes) and spreadsheet
-- templates (Base64 text of a zip archive holding the file).
CREATE TABLE ImagensOficiais (
    NumRegisto {IDENTITY},
    Estatistica1 {BLOB},
    Estatistica2 {BLOB},
    Estatistica3 {BLOB},
    Estatistica4 {BLOB},
    BalancoSocial1 {BLOB},
    BalancoSocial2 {BLOB},
    BalancoSocial3 {BLOB},
    BalancoSocial4 {BLOB},
    BalancoSocial5 {BLOB},
    BalancoSocial6 {BLOB},
    BalancoSocial7 {BLOB},
    BalancoSocial8 {BLOB},
    BalancoSocial9 {BLOB},
    BalancoSocial10 {BLOB},
    BalancoSocial11 {BLOB},
    Modelo2 {BLOB},
    Modelo42 {BLOB},
    Modelo43 {BLOB},
    Modelo44 {BLOB},
    AnexoJ1 {BLOB},
    AnexoJ2 {BLOB},
    MapaPrevidencia {BLOB},
    QuadroPessoalRosto {BLOB},
    QuadroPessoalEmpregados {BLOB},
    Modelo10 {BLOB},
    Modelo10_2008 {BLOB},
    GuiaNovosFunc1 {BLOB},
    GuiaNovosFunc2 {BLOB},
    GuiaIncNovFunc1 {BLOB},
    GuiaIncNovFunc2 {BLOB},
    BalSocFP {TEXT},
    BalSocFP2004 {TEXT},
    BalSocFP2005 {TEXT},
    BalSocFP2006 {TEXT},
    BalSocFP2010 {TEXT},
    MapaADSE {TEXT}
);

-- Holidays: Ano "0" repeats every year; an empty district or municipality
-- holds everywhere.
CREATE TABLE Calendario (
    NumRegisto {IDENTITY},
    Distrito {TEXT},
    Concelho {TEXT},
    Dia {TEXT},
    Mes {TEXT},
    Ano {TEXT},
    TipoFeriado {TEXT},
    Simbolo {TEXT},
    Descricao {TEXT},
    DataSys {DATETIME},
    Utilizador {TEXT}
);
CREATE INDEX Ix_Calendario_DiaMes ON Calendario (Mes, Dia);

-- Rounding rule of a deduction treatment for one month.
CREATE TABLE TipoArredTrataDesc (
    NumRegisto {IDENTITY},
    TrataDesconto {SMALLINT},
    Ano {TEXT},
    Mes {TEXT},
    TipoArred {SMALLINT},
    ParcTot {SMALLINT}
);
CREATE INDEX Ix_TipoArredTrataDesc ON TipoArredTrataDesc (TrataDesconto, Ano, Mes);

CREATE TABLE CAE (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_CAE_Codigo ON CAE (Codigo);

CREATE TABLE Habilitacoes (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT},
    -- schooling level, "01" to "09"
    TipoHabilit {TEXT}
);
CREATE UNIQUE INDEX Ix_Habilitacoes_Codigo ON Habilitacoes (Codigo);

CREATE TABLE TipoContratos (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_TipoContratos_Codigo ON TipoContratos (Codigo);

CREATE TABLE SitNaProfissao (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_SitNaProfissao_Codigo ON SitNaProfissao (Codigo);

CREATE TABLE RegTrabalho (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_RegTrabalho_Codigo ON RegTrabalho (Codigo);

CREATE TABLE NiveisQualif (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_NiveisQualif_Codigo ON NiveisQualif (Codigo);

CREATE TABLE NatJuridica (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_NatJuridica_Codigo ON NatJuridica (Codigo);

CREATE TABLE AssociaPatronais (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT}
);
CREATE UNIQUE INDEX Ix_AssociaPatronais_Codigo ON AssociaPatronais (Codigo);

CREATE TABLE Profissao (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodigoOficialQP {TEXT},
    CodigoOficialIntegracao {TEXT}
);
CREATE UNIQUE INDEX Ix_Profissao_Codigo ON Profissao (Codigo);

-- Absence types: what an absence of each code is counted in and which
-- entitlements it reduces.
CREATE TABLE Faltas (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    Tipo {TEXT},
    Unidade {TEXT},
    Pago {SMALLINT},
    Justificada {SMALLINT},
    DescontaDiasTrabalho {SMALLINT},
    PeriodosFerias {SMALLINT},
    PeriodosFeriasTemLimite {SMALLINT},
    PeriodosFeriasLimite {MONEY},
    PeriodosFeriasTipoLimite {TEXT},
    PeriodosFeriasAnoDesconta {TEXT},
    PeriodosFeriasFormaDesconta {SMALLINT},
    SubsFerias {SMALLINT},
    SubsFeriasTemLimite {SMALLINT},
    SubsFeriasLimite {MONEY},
    SubsFeriasTipoLimite {TEXT},
    SubsFeriasFormaDesconta {SMALLINT},
    SubsNatal {SMALLINT},
    SubsNatalTipoCalculo {SMALLINT},
    SubsNatalTemLimite {SMALLINT},
    SubsNatalLimite {MONEY},
    SubsNatalTipoLimite {TEXT},
    SubsNatalFormaDesconta {SMALLINT},
    SubsRefeicao {SMALLINT},
    SubsRefeicaoTemLimite {SMALLINT},
    SubsRefeicaoLimite {MONEY},
    SubsRefeicaoTipoLimite {TEXT},
    SubsRefeicaoFormaDesconta {SMALLINT},
    SubsRefeicaoRemune {TEXT},
    Carreira {SMALLINT},
    CarreiraUnidade {TEXT},
    CarreiraSeguidasInterpoladas {TEXT},
    CarreiraTemLimite {SMALLINT},
    CarreiraLimite {MONEY},
    CarreiraTipoLimite {TEXT},
    CarreiraFormaDesconta {SMALLINT},
    Aposentacao {SMALLINT},
    AposentacaoUnidade {TEXT},
    AposentacaoSeguidasInterpoladas {TEXT},
    AposentacaoTemLimite {SMALLINT},
    AposentacaoLimite {MONEY},
    AposentacaoTipoLimite {TEXT},
    AposentacaoFormaDesconta {SMALLINT},
    Sobrevivencia {SMALLINT},
    SobrevivenciaUnidade {TEXT},
    SobrevivenciaSeguidasInterpoladas {TEXT},
    SobrevivenciaTemLimite {SMALLINT},
    SobrevivenciaLimite {MONEY},
    SobrevivenciaTipoLimite {TEXT},
    SobrevivenciaFormaDesconta {SMALLINT},
    CGA {SMALLINT},
    CGAUnidade {TEXT},
    CGASeguidasInterpoladas {TEXT},
    CGATemLimite {SMALLINT},
    CGALimite {MONEY},
    CGATipoLimite {TEXT},
    CGAFormaDesconta {SMALLINT},
    FuncPubFactor1 {MONEY},
    FuncPubFactor2 {MONEY},
    ListaTrataDescontoIgnorar {TEXT},
    ListaTrataRemuneIgnorar {TEXT},
    ModoConfiguraTrataDescontos {SMALLINT},
    NaoAfectaTaxaIRS {SMALLINT},
    TipoDeducaoRemQuantIndicada {SMALLINT},
    FeriasPeriodoSuplementar {SMALLINT},
    FeriasPeriodoSuplementarFormaDesconta {SMALLINT},
    MaxFaltasAno {MONEY},
    MaxFaltasMes {MONEY},
    MaxFaltasSeguidas {MONEY},
    FaltaAfectaOutras {SMALLINT},
    SubsRefeicaoContaHistFerias {SMALLINT},
    TpDedRemDiasUt {SMALLINT},
    RPIgnorada {SMALLINT},
    NaoAfectaDiasPrev {SMALLINT},
    ListaTrataRemEspecial {TEXT},
    TipoLancaDias {SMALLINT},
    FaltaLimiteQuant {MONEY},
    FaltaLimiteCod {TEXT},
    CGADescontaPub {SMALLINT},
    TipoFaltaBalancoSocial {TEXT},
    AfectaContagemBalSoc {SMALLINT}
);
CREATE UNIQUE INDEX Ix_Faltas_Codigo ON Faltas (Codigo);

-- Periods in which a time count of a career stands still; one 0/1 column
-- per count.
CREATE TABLE InterrupcaoContagens (
    NumRegisto {IDENTITY},
    DataInicial {DATE},
    DataFinal {DATE},
    Carreira {TEXT},
    ContaFuncPub {SMALLINT},
    ContaPrivada {SMALLINT},
    ContaInstituicao {SMALLINT},
    ContaCarreira {SMALLINT},
    ContaCategoria {SMALLINT},
    ContaEscalao {SMALLINT},
    ContaIndice {SMALLINT},
    ContaCGA {SMALLINT}
);

-- Collective agreements; FeriasControladasIRT 1 gives the agreement's holiday
-- settings precedence over the company's.
CREATE TABLE IRT (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    FeriasControladasIRT {SMALLINT},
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
    ValSubsRef {MONEY}
);

-- The bonus periods of an agreement (IRT = its Codigo).
CREATE TABLE IRT_PeriodosFerias (
    NumRegisto {IDENTITY},
    IRT {TEXT},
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

CREATE TABLE MotivosNaoExercicio (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    CodigoOficialIntegracao {TEXT}
);

-- Absence codes (Falta) grouped by the maps' accumulators (AcumFaltas).
CREATE TABLE LigaAcumFaltas (
    NumRegisto {IDENTITY},
    AcumFaltas {TEXT},
    Falta {TEXT}
);

-- Remuneration codes grouped by accumulator (AcumRemune), with how a
-- declaration takes each linked line.
CREATE TABLE LigaAcumRemuneracoes (
    NumRegisto {IDENTITY},
    AcumRemune {TEXT},
    Remuneracao {TEXT},
    EntraPrev {TEXT},
    TipoValor {TEXT},
    TrataDesconto {TEXT}
);
CREATE INDEX Ix_LigaAcumRemuneracoes_Acum ON LigaAcumRemuneracoes (AcumRemune);

-- Occupational diseases.
CREATE TABLE Doencas (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    CodOficial {TEXT}
);
CREATE UNIQUE INDEX Ix_Doencas_Codigo ON Doencas (Codigo);

-- Monthly IRS surcharge rates: per period (yyyy + mm keys), withholding
-- table and income band; Taxa0..Taxa5 by number of dependants.
CREATE TABLE STIRS_2016 (
    NumRegisto {IDENTITY},
    AnoIni {TEXT},
    MesIni {TEXT},
    AnoFim {TEXT},
    MesFim {TEXT},
    ValMensal {SMALLINT},
    ComDep {SMALLINT},
    Tabela {SMALLINT},
    ValRemIni {MONEY},
    ValRemFim {MONEY},
    Taxa0 {MONEY},
    Taxa1 {MONEY},
    Taxa2 {MONEY},
    Taxa3 {MONEY},
    Taxa4 {MONEY},
    Taxa5 {MONEY}
);

-- Remuneration accumulators.
CREATE TABLE AcumRemune (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_AcumRemune_Codigo ON AcumRemune (Codigo);

-- Processing codes of the payroll runs.
CREATE TABLE processamentos (
    NumRegisto {IDENTITY},
    codigo {TEXT},
    descricao {TEXT}
);

-- Working schedules; Isencao 1 marks an exemption from working hours.
CREATE TABLE HorarioTrabalho (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    Isencao {SMALLINT}
);

-- Employment links.
CREATE TABLE Vinculos (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT}
);
