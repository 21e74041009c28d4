#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Page definitions: what a report page window shows, stores and computes,
// read from JSON against a closed schema (an unknown member, a missing one or
// one of the wrong type refuses the whole definition).

struct CellCalc {
    QString key;       // the computation's item key
    int column = 0;    // position of the column in the item
    QString side;      // "H", "M" or "T"
};

struct CellDef {
    enum class Kind { Value, Text };
    QString key;       // control name: "evalQ11HomQuaSup", "txtAno"
    Kind kind = Kind::Value;
    QString column;    // stored column; empty for a cell that is not stored
    int tab = 0;
    QString caption;
    int decimals = -1;  // -1: the family's default
    bool total = false;  // computed by the totals rules, no list, no entry field
    bool follow = true;  // the employee viewer follows the focus onto it
    std::optional<CellCalc> calc;

    bool isValue() const { return kind == Kind::Value; }
};

// target = sum of add - sum of subtract, applied in the page's order.
struct TotalRule {
    QString target;
    QStringList add;
    QStringList subtract;
};

struct StoredColumn {
    QString name;
    QString type;  // DDL placeholder: "IDENTITY", "INT", "TEXT", ...
    bool unique = false;
};

struct FamilyProfile {
    QString id;
    QString rowTable;
    QString listTable;
    QString keyColumn;     // the row's identity
    QString numberColumn;  // the report's number, key of its lists
    QString yearColumn;    // the report's year, which computations run for
    QList<StoredColumn> fixedColumns;
    QString captionPrefix;
    QHash<QString, QString> modeCaptions;  // "N", "A", "V"
    QString deletedMessage;
    QString viewer;  // window name of the employee viewer
    int defaultDecimals = 0;
    int defaultLength = 18;
};

struct TabDef {
    QString caption;
};

struct PageDef {
    QString id;      // window name: "frmBalancoSocial1"
    QString family;
    QString label;   // "1/2", "3", ...
    int pag = 0;     // the page's number in the list table
    int helpContext = 0;
    int width = 0;   // client area, twips
    int height = 0;
    QList<TabDef> tabs;
    QString yearField;  // a new report starts with the working year in it
    QList<CellDef> cells;
    QList<TotalRule> totals;

    const CellDef* cell(const QString& key) const;
    // The cells of a tab that the keys walk through, in order (totals left out).
    QList<const CellDef*> entryCells(int tab) const;
    // The first entry cell of the window: Escape there does nothing.
    QString firstField() const;
};

namespace PageDefs {

// Parsers; nullopt with the reason in error.
std::optional<FamilyProfile> parseProfile(const QByteArray& json, QString* error);
std::optional<PageDef> parsePage(const QByteArray& json, QString* error);
// The page checked against its family: known family, stored columns that are
// identifiers and not the family's fixed ones (unless a text cell names a
// fixed text column), keys unique, tabs and totals that exist.
bool checkPage(const PageDef& page, const FamilyProfile& profile, QString* error);

// The definitions compiled into the program, by file under defs/.
QStringList resourceFiles();
QByteArray readResource(const QString& file);

// A page of the program by its window name, checked against its family;
// nullopt, with the reason, when it is missing or fails its schema.
struct Loaded {
    PageDef page;
    FamilyProfile profile;
};
std::optional<Loaded> load(const QString& pageId, QString* error);
// Every page of a family, in window-name order of their numbers.
QList<PageDef> pagesOf(const QString& family, QString* error);
std::optional<FamilyProfile> profile(const QString& family, QString* error);

}  // namespace PageDefs
