#pragma once

#include "common/currency.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The utility object: one instance for the whole run, reached through
// gEDiv(). It holds no window: members that work on windows and controls live
// in the widgets part (ediv_widgets.h); members that ask the user something go
// through UserPrompt.
//
// Members are grouped by subject; each group is implemented in its own
// ediv_*.cpp file.
class EDiv {
public:
    static EDiv& instance();
    EDiv(const EDiv&) = delete;
    EDiv& operator=(const EDiv&) = delete;

    // === text, array and conversion helpers (ediv_text.cpp) ===
    // === end text, array and conversion helpers ===

    // === database helpers (ediv_db.cpp) ===
    // === end database helpers ===

    // === rounding of amounts (ediv_rounding.cpp) ===
    // === end rounding of amounts ===

    // === number formatting and parsing (ediv_numbers.cpp) ===
    // === end number formatting and parsing ===

    // === access rights (ediv_rights.cpp) ===
    // === end access rights ===

    // === choice dialog (ediv_alert.cpp) ===
    // === end choice dialog ===

    // === dates and regional settings (ediv_dates.cpp) ===
    // === end dates and regional settings ===

    // === amounts and dates in words (ediv_words.cpp) ===
    // === end amounts and dates in words ===

    // === printer and system helpers (ediv_system.cpp) ===
    // === end printer and system helpers ===

    // === legacy ciphers (ediv_legacy_ciphers.cpp) ===
    // Keyless scrambler of older stored passwords: each Windows-1252 code has
    // its two halves exchanged and all bits inverted. It is its own inverse,
    // so the two names are one function.
    QString OLD_Encrypt(const QString& Frase) const;
    QString OLD_Decrypt(const QString& Frase) const;
    // Hexadecimal Blowfish text under the installation's legacy key. A text
    // that is blank gives an empty result.
    QString OLD_BlowFishEncrypt(const QString& ToCrypt) const;
    // ok, when given, is false for a text that is not such a value; the result
    // then holds the deciphered but uncut bytes.
    QString OLD_BlowFishDecrypt(const QString& toDecrypt, bool* ok = nullptr) const;
    // === end legacy ciphers ===

    // === file-in-table store (ediv_files.cpp) ===
    // === end file-in-table store ===

private:
    EDiv();

    // === private state: dates ===
    // === end private state: dates ===

    // === private state: other ===
    // === end private state: other ===
};

inline EDiv& gEDiv() { return EDiv::instance(); }
