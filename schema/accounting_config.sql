-- Configuration database of the accounting product (DraveloConfig). Types are
-- dialect placeholders. The accounting product owns it; the payroll reads it.

-- Journals.
CREATE TABLE Diarios (
    NumRegisto {IDENTITY},
    Codigo {TEXT} NOT NULL,
    Descricao {TEXT}
);
CREATE UNIQUE INDEX Ix_Diarios_Codigo ON Diarios (Codigo);
