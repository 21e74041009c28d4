-- Company database ("Tovrana" + company code). Types are dialect placeholders.

CREATE TABLE Actualiza (
    NumRegisto {IDENTITY},
    Versao {TEXT}
);
