-- Accounting company database ("Dravelo" + code). Types are dialect placeholders.

CREATE TABLE Diario (
    NumRegisto {IDENTITY},
    Codigo {TEXT}
);
