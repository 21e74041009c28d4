-- Company database ("Tovrana" + company code). Types are dialect placeholders.

CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT}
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

CREATE TABLE PrintObjs (
    NumRegisto {IDENTITY},
    Codigo {TEXT},
    Descricao {TEXT}
);
