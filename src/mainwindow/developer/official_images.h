#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The stored files of the official forms, in the configuration database's
// table ImagensOficiais (one row).
namespace OfficialImages {

inline constexpr char kTable[] = "ImagensOficiais";
inline constexpr char kXmlFile[] = "ImagensOficiaisTovrana.xml";
inline constexpr char kZipFile[] = "ImagensOficiaisTovrana.zip";

// The page-image names the loader lists as a reminder, in its order.
QStringList pageImageNames();

struct Template {
    QString button;   // "Command2"
    QString pathBox;  // "txtBalSocFP"
    QString label;    // "CaminhoBalSocFP (2003)"
    QString column;   // "BalSocFP"
    QString message;  // "Terminou BalSocFP!"
};
// The spreadsheet templates, in the window's row order.
const QList<Template>& templates();

// Writes every row and column of the table as a saved recordset (XML
// persistence format: binary columns as bin.hex) into folder, then packs it
// into the zip archive beside it. Both files are replaced whole or not at
// all. False with the reason in error when anything fails.
bool exportTable(db::Connection& config, const QString& folder, QString* error);

}  // namespace OfficialImages
