#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <utility>

// Spreadsheet files (.xlsx) written through libxlsxwriter: a one-sheet book
// filled in memory, cell by cell, and written out whole.
namespace spreadsheet {

enum class HAlign { None, Left, Centre, Right };

struct CellStyle {
    QString fontName;     // empty: the sheet's default font
    double fontSize = 0;  // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign align = HAlign::None;
    bool border = false;
    QString numberFormat;  // empty: General

    bool operator==(const CellStyle&) const = default;
};

struct SaveError {
    int number = 0;
    QString description;
};

class XlsxBook {
public:
    // Rows and columns from 0; a later write to a cell replaces it. shown is
    // the text as the user sees it, which sizes the column.
    void writeText(int row, int column, const QString& text, const CellStyle& style = {});
    void writeNumber(int row, int column, double value, const CellStyle& style = {}, const QString& shown = {});
    void writeDate(int row, int column, const QDate& date, const CellStyle& style = {}, const QString& shown = {});
    void writeBoolean(int row, int column, bool value, const CellStyle& style = {});
    // A cell with no value; kept only when its style shows (a border).
    void writeBlank(int row, int column, const CellStyle& style = {});
    bool isEmpty() const { return m_cells.empty(); }

    // Written to a temporary file beside fileName and moved over it once
    // complete, so a failed save leaves an existing file as it was. Columns A
    // to Z are sized to the longest text written in them.
    bool save(const QString& fileName, SaveError* error = nullptr) const;

private:
    enum class Kind { Text, Number, Date, Boolean, Blank };
    struct Cell {
        Kind kind = Kind::Blank;
        QString text;
        double number = 0;
        QDate date;
        CellStyle style;
        QString shown;
    };
    void put(int row, int column, Cell cell);

    std::map<std::pair<int, int>, Cell> m_cells;
};

// A chosen file name as the book is saved: ".xls" (any case) becomes
// ".xlsx", and a name without ".xlsx" gets it.
QString xlsxFileName(const QString& chosen);
// The sheet's name of a column counted from 1: A to Z, AA, AB, ...
QString columnName(int column);

}  // namespace spreadsheet
