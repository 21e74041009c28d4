-- Accounting company database ("Dravelo" + code). Types are dialect placeholders.
-- The accounting product owns these tables; the payroll integration reads them.

-- Chart of accounts: ContaCP with dots as shown, ContaSP the same without dots.
CREATE TABLE Contas (
    NumRegisto {IDENTITY},
    ContaCP {TEXT},
    ContaSP {TEXT} NOT NULL,
    Titulo {TEXT},
    Tipo {TEXT},
    Contribuinte {TEXT},
    clifor {TEXT}
);
CREATE UNIQUE INDEX Ix_Contas_ContaSP ON Contas (ContaSP);

CREATE TABLE CodigosIva (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT},
    codiva {TEXT},
    contaiva {TEXT}
);
CREATE UNIQUE INDEX Ix_CodigosIva_Codigo ON CodigosIva (Codigo);

-- taxa and ValImposto are percentages.
CREATE TABLE taxasiva (
    NumRegisto {IDENTITY},
    codigo {TEXT} NOT NULL,
    taxa {MONEY},
    incluido {SMALLINT},
    combustiveis {SMALLINT},
    ValImposto {MONEY}
);
CREATE UNIQUE INDEX Ix_taxasiva_codigo ON taxasiva (codigo);

CREATE TABLE TemplatesReflexao (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT},
    tipo {SMALLINT}
);

-- Lines of the reflection templates, one tree per template, read in path order.
CREATE TABLE templatesreflexaoramos (
    NumRegisto {IDENTITY},
    codigo {TEXT},
    tipo {SMALLINT},
    contaprincipalsp {TEXT},
    path {TEXT},
    pathrelative {TEXT},
    contacp {TEXT},
    contasp {TEXT},
    afecta {TEXT},
    diario {TEXT},
    codiva {TEXT},
    contaiva {TEXT},
    percreflex {MONEY},
    descricao {TEXT},
    DescritivoPrincipal {SMALLINT},
    SinalRecap {SMALLINT},
    podealterar {SMALLINT},
    Acerto1 {SMALLINT},
    NaoSomaPai {SMALLINT}
);
CREATE INDEX Ix_templatesreflexaoramos_path ON templatesreflexaoramos (tipo, codigo, contaprincipalsp, path);

-- Account equivalences between the old chart (POC) and the new one (SNC).
CREATE TABLE SNC_Equivalencias (
    NumRegisto {IDENTITY},
    ContaSPPOC {TEXT},
    ContaCPSNC {TEXT}
);
CREATE INDEX Ix_SNC_Equivalencias_POC ON SNC_Equivalencias (ContaSPPOC);

-- The accounting journal; the payroll writes lines through InsertMovDiario.
CREATE TABLE MovDiario (
    NumRegisto {IDENTITY},
    TipoTabela {SMALLINT},
    Contacp {TEXT} NOT NULL,
    Contasp {TEXT} NOT NULL,
    Numero {TEXT},
    Descricao {TEXT},
    Valor {MONEY} NOT NULL,
    Afecta {TEXT} NOT NULL,
    Data {TEXT},
    Diario {TEXT},
    CCusto {TEXT},
    CodIva {TEXT},
    ValIva {MONEY} NOT NULL,
    TaxaIva {MONEY},
    ValRecap {MONEY} NOT NULL,
    SinalRecap {SMALLINT} NOT NULL,
    Sinal {SMALLINT} NOT NULL,
    Integracao {SMALLINT} NOT NULL,
    DataIntegracao {TEXT},
    Reflete {SMALLINT} NOT NULL,
    Ligacao {TEXT},
    Utilizador {TEXT} NOT NULL,
    DataSys {DATETIME},
    DescricaoContra {TEXT},
    Contribuinte {TEXT},
    Conferido {SMALLINT},
    Empregado {TEXT},
    NomeEmpregado {TEXT},
    ObservacaoGeral {TEXT},
    ContaQueGerouIva {TEXT},
    ChaveIntegracaoMovReq {TEXT}
);
CREATE INDEX Ix_MovDiario_Contasp ON MovDiario (Contasp);

-- Settings of the accounting company, one row: decimal places of amounts
-- (CasasDecVal) and of VAT amounts (ArreIva), automatic VAT codes.
CREATE TABLE Configura (
    NumRegisto {IDENTITY},
    CasasDecVal {SMALLINT},
    codivaauto {SMALLINT},
    ArreIva {SMALLINT}
);
