#pragma once

#include "platform/spreadsheet/xlsx_writer.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace printing {

// The save dialog of the calling window; it asks before overwriting.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The chosen path; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString& title, const QString& filter, const QString& folder,
                                   const QString& proposed) = 0;
};

// Writes records into a new worksheet, cell by cell, columns A to Z (1 to
// 26), with the current font and border, and saves the workbook.
class CExportExcel {
public:
    // A new, empty workbook; row 1, column 1.
    void InitFile();
    // Asks where to save (starting in the user's documents folder) with
    // NomeFicheiro proposed; false, FileName unchanged, when cancelled.
    bool ShowDialog(const QString& NomeFicheiro, SaveFileChooser& dlgFile);
    // One row from column A; refused whole, nothing written, when it holds
    // more than 26 values.
    bool AppendRecordCompleto(const QVariantList& aFields);
    // One cell of the current row, in Coluna or the current column; Number
    // writes the text read as an amount. The current column moves on by one.
    // A column outside 1 to 26 is refused and nothing is written.
    bool AppendField(const QVariant& varDado, std::optional<qint16> Coluna = std::nullopt, bool Number = false);
    // The next row when any cell written in this one holds a text; column 1.
    void CloseRecord();
    void PFont(const QString& FontName = QStringLiteral("Arial"), qint16 FontSize = 10, bool FontBold = false,
               bool FontItalic = false, bool FontUnderline = false);
    void SetBorderOn() { m_border = true; }
    void SetBorderOff() { m_border = false; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    // Saves under FileName (".xls" as ".xlsx"); an existing file is replaced
    // only by a complete one. False with the reason in lastError().
    bool CloseFile();

    qint32 currentRow() const { return m_row; }
    qint16 currentColumn() const { return m_column; }
    const QString& lastError() const { return m_error; }

private:
    void write(qint16 column, const QVariant& value);
    bool refuse(qint16 column);

    spreadsheet::XlsxBook m_book;
    qint32 m_row = 1;
    qint16 m_column = 1;
    QString m_fileName;
    QString m_fontName;
    qint16 m_fontSize = 0;
    bool m_bold = false, m_italic = false, m_underline = false;
    bool m_border = false;
    QString m_shadow[26];  // the current row's texts, A to Z
    QString m_error;
};

}  // namespace printing
