#pragma once

#include "common/numbers/currency.h"
#include "printing/cprintereevalues.h"
#include "platform/spreadsheet/xlsx_writer.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The spreadsheet export of a printed listing: the capture file read back,
// its cells laid out on a grid by their printed positions (every distinct
// column position a column; every distinct line of a page a row), and the
// grid written as a workbook with amounts and dates as numbers and dates.
namespace printing {

struct GridCell {
    QString text;
    QString fontName;
    qint16 fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint32 alignment = -1;  // 0 left, 1 centred, 2 right; other: none
};

class CaptureGrid {
public:
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Row and column from 1; nullptr for an empty cell.
    const GridCell* cell(int row, int column) const;
    // Every filled cell with its row and column, by row then column.
    void forEach(const std::function<void(int row, int column, const GridCell&)>& f) const;

    // Captured texts and memos (lines carry no value and take no place) laid
    // out: a cell's column is its PosX's rank among the distinct ones, its
    // row the rank of its page and PosY; a later item on a taken cell wins.
    // Final_Column and Final_Line of the items are set.
    static CaptureGrid layOut(QList<CPrinterEEValues>& items);

private:
    int m_rows = 0;
    int m_columns = 0;
    QHash<qint64, GridCell> m_cells;
};

// The items of a capture file in recording order; false with the reason
// when the file cannot be read (items then empty).
bool readCaptureFile(const QString& fileName, QList<CPrinterEEValues>& items, QString* error = nullptr);

// What a grid cell's text becomes in the sheet, by its alignment: a
// right-aligned number an amount, a day-month-year text a date, anything
// else the text itself (never a formula).
struct SheetValue {
    enum class Kind { Text, Amount, Date } kind = Kind::Text;
    QString text;
    Currency amount;
    int decimals = 0;
    QDate date;
};
SheetValue sheetValueOf(const QString& text, qint32 alignment);

// Writes the grid as a workbook (an ".xls" name is saved as ".xlsx"); an
// existing file is replaced only by a complete one. progress receives the
// cells done and their total. False with the error.
bool exportGrid(const CaptureGrid& grid, const QString& fileName, spreadsheet::SaveError* error = nullptr,
                const std::function<void(qint64 done, qint64 total)>& progress = {});

}  // namespace printing
