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

CREATE TABLE Empresas (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    AcessoPrincipal {SMALLINT},
    AcessoIndependente {SMALLINT}
);
