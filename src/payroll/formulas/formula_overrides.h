#pragma once

#include "common/numbers/currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The caller's texts of the formula calculator, read as data: the input
// overrides ("R3:1112,300X;R6:2110X") and the excluded formulas ("R3, R4").
// Nothing in them is ever run or put into a statement.

// One override of a formula's input: whether the input is shown and
// editable, and the value it takes (none for "X").
struct InputOverride {
    qint16 Input = 0;
    bool Visible = true;
    bool Enabled = true;
    std::optional<Currency> Valor;
};

// The overrides of one formula, in the order written.
struct FormulaOverrides {
    QString CodFormula;
    // The text after the colon, as the caller wrote it.
    QString Texto;
    QList<InputOverride> Itens;

    // The first item for that input, when there is one.
    const InputOverride* item(int input) const;
};

struct OverrideList {
    QList<FormulaOverrides> Entradas;

    // The first entry whose code equals code, both trimmed (case counts).
    const FormulaOverrides* entrada(const QString& code) const;
};

// Entries separated by ";", each "code:items"; items separated by ",", each
// the input's digit (1 to 9), "0"/"1" for visible, "0"/"1" for enabled, then
// "X" or an amount in the workstation's marks. Blank entries are passed
// over. A flag digit other than 0 or 1 shows the flag message and reads
// false. Anything else malformed gives nullopt and a message naming the entry
// or item and the reason.
std::optional<OverrideList> ParseFormulaOverrides(const QString& texto, QString* erro);

// Codes separated by ",", each trimmed; blank ones are passed over.
QStringList ParseExcludedFormulas(const QString& texto);
