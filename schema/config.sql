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
