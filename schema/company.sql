-- Company database ("Tovrana" + company code). Types are dialect placeholders.

CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT}
);

CREATE TABLE Configura (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Mes {TEXT},
    MultiMes {SMALLINT},
    DescTabQuadros {TEXT},
    DescTabQuadrosSing {TEXT}
);

CREATE TABLE Empresa (
    NumRegisto {IDENTITY},
    Ano {TEXT},
    Designacao {TEXT},
    TipoEmpresa {TEXT}
);

CREATE TABLE Agenda (
    NumRegisto {IDENTITY},
    DataAviso {DATE},
    Empregado {TEXT},
    Assunto {TEXT},
    TipoAgenda {SMALLINT},
    UtilAviso {TEXT},
    Situacao {SMALLINT}
);

CREATE TABLE Users (
    NumRegisto {IDENTITY},
    Login {TEXT},
    Ano {TEXT},
    Mes {TEXT}
);
