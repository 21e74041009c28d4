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
