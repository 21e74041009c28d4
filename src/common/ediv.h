#pragma once

#include "common/currency.h"
#include "common/rowcondition.h"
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
    // Stores the bytes of a picture file in a binary column of the first row
    // the condition picks (the row must exist); an empty path stores a single
    // zero byte, which clears the picture. Failures are shown to the user.
    void AddImagemToTable(const QString& strImgFilePath, db::Connection& connDb, const QString& strTable,
                          const QString& strField, const RowFilter& sqlWHERE);
    // The bytes of such a column in the first row the condition picks; empty
    // when there is no row or it cannot be read. Shows nothing. The widgets
    // part shows them in a picture control (ediv_widgets_files.h).
    QByteArray GetImagemBytesFromTable(db::Connection& connDb, const QString& strTable, const QString& strField,
                                       const RowFilter& sqlWHERE);
    // One field of the first row of a saved recordset file, found by name
    // without regard to case; an invalid value when there is no row or the
    // row has no such field. A missing or unreadable file gives an invalid
    // value and the reason in error. The file is XML: the first element whose
    // local name is "row" (in any namespace, so also "z:row" of the XML
    // persistence format) is the first row, one attribute per field.
    QVariant GetFileFieldValue(const QString& FileName, const QString& Field, QString* error = nullptr);
    // === end file-in-table store ===

private:
    EDiv();

    // === private state: dates ===
    // === end private state: dates ===

    // === private state: other ===
    // === end private state: other ===
};

inline EDiv& gEDiv() { return EDiv::instance(); }
