-- Configuration database (TovranaConfig). Types are dialect placeholders.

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

CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT}
);

CREATE TABLE ConfProcessa (
    NumRegisto {IDENTITY},
    Versao {TEXT}
);

CREATE TABLE Configura (
    NumRegisto {IDENTITY},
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
    NumDecTaxas {SMALLINT},
    CambNac {TEXT},
    CambEuro {TEXT},
    DescTabQuadros {TEXT},
    DescTabQuadrosSing {TEXT}
);

CREATE TABLE Cambios (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Abreviatura {TEXT},
    UnidadeSingular {TEXT},
    UnidadePlural {TEXT},
    SubMultiploSingular {TEXT},
    SubMultiploPlural {TEXT}
);

CREATE TABLE Lembrete (
    NumRegisto {IDENTITY},
    DataAviso {DATE},
    Assunto {TEXT},
    UtilAviso {TEXT},
    Situacao {SMALLINT}
);

CREATE TABLE UserManagement (
    NumRegisto {IDENTITY},
    LoginName {TEXT},
    Password {TEXT},
    ValidaInterno {SMALLINT},
    AdminTasks {SMALLINT},
    AllDatabases {SMALLINT}
);

CREATE TABLE UserDatabases (
    NumRegisto {IDENTITY},
    LoginName {TEXT},
    Db_Name {TEXT}
);

CREATE TABLE Empresas (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT},
    AcessoPrincipal {SMALLINT},
    AcessoIndependente {SMALLINT}
);
