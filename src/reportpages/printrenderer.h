#pragma once

#include "reportpages/pagedef.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace db {
class Connection;
struct DbError;
}  // namespace db
namespace printing {
class cPrinter;
}

// One drawing step of an overlay print page, in page order.
struct OverlayItem {
    enum class Kind { Font, Year, Boxes, Text, Count, Digits, Value, Margins, Image, Fill, Offset };
    Kind kind = Kind::Value;
    // A stored column, "total:" + a total's name or "lookup:" + a lookup's.
    QString source;
    double line = 0;  // mm below the vertical offset
    double col = 0;   // mm right of the horizontal offset
    double col2 = 0;  // value boxes: right edge
    // Font
    QString fontName;
    double fontSize = 9;
    bool bold = false, italic = false;
    // Boxes: characters from..from+length-1 (0: to the end), printed only
    // when the text is longer than longerThan (0: always).
    int from = 1, length = 0, longerThan = 0;
    bool upper = false, drop = false, trim = false;
    // Count: boxes the count is padded to.
    int width = 0;
    // Digits of an amount.
    int decimals = 2, intDigits = 12, thousands = 1;
    double boxWidth = 4, distChar = 4.5, distIntDec = 3, distGroups = 0;
    bool dropZero = true;
    // Image (positions fixed, whatever the offsets): name, col, line, size.
    QString image;
    double imageWidth = 0, imageHeight = 0;
    int align = 0;
    // Fill
    int brushStyle = 0, penStyle = 0, brushColor = 0xFFFFFF, penColor = 0;
    double penWidth = 0.1;
    // Offset: the deltas
    int dx = 0, dy = 0;
};

// A description read from the configuration database: column descricao of
// table where each column equals the row's value of its source column.
struct OverlayLookup {
    QString name;
    QString table;
    QList<QPair<QString, QString>> match;  // column, source column
};

// One questionnaire page drawn over the official form.
struct OverlayPageDef {
    int page = 0;
    int dx = 0, dy = 0;  // the page's own move of the offsets
    std::optional<OverlayItem> image;  // drawn before the totals, on the image flag
    QList<OverlayLookup> lookups;
    QList<TotalRule> totals;  // operands: columns, or "total:" + an earlier total
    QList<OverlayItem> items;
};

// One row of a listing item: the men's and women's cells of a pair, or a
// single cell (women empty).
struct ListingRow {
    QString label;
    QString men;
    QString women;
};
struct ListingItem {
    QString text;
    QList<ListingRow> rows;
};
struct ListingDef {
    int page = 0;  // questionnaire page; its lists are saved under page - 1
    QList<ListingItem> items;
};

namespace PrintDefs {

std::optional<OverlayPageDef> parseOverlay(const QByteArray& json, QString* error);
// dimensions: name -> key parts and labels.
std::optional<QList<ListingDef>> parseListings(const QByteArray& json, const QByteArray& dimensions, QString* error);

// The print definitions of a family compiled into the program; a page
// without one is nullopt with no error.
std::optional<OverlayPageDef> overlay(const QString& family, int page, QString* error);
QList<ListingDef> listings(const QString& family, QString* error);

}  // namespace PrintDefs

// Draws the print pages of a family's saved report on one printer object.
class PrintRenderer {
public:
    struct Options {
        qint32 numRegisto = 0;
        qint16 dx = 0, dy = 0;  // offsets, mm
        bool image = false;     // values over the official page image
        QString year;           // the report's year as the list shows it
    };

    PrintRenderer(const QString& family, printing::cPrinter& printer);

    // Draws one overlay page of the report. A report that is not there draws
    // nothing; false, with the error, only when the report cannot be read.
    bool printOverlay(const OverlayPageDef& page, db::Connection& config, db::Connection& company,
                      const Options& options, db::DbError* error);

private:
    QString m_family;
    printing::cPrinter& m_printer;
};
