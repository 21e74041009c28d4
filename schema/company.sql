-- Company database ("Tovrana" + company code). Types are dialect placeholders.

CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT}
);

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

CREATE TABLE Empregados (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Foto {BLOB}
);

CREATE TABLE Configura (
    NumRegisto {IDENTITY},
    Logotipo {BLOB},
    LogotipoRod {BLOB}
);
