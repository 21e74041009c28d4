#pragma once

#include "common/db/rowcondition.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Keeps a whole file in a long-text column: the Base64 text of a standard zip
// archive that holds the file under its bare name. The work is done in
// memory; no working file is written anywhere.
class cImportExportFilesDB {
public:
    // Stores FileName in FieldName of the row Where picks, adding a row that
    // holds only the file when none matches. A missing file shows
    // "Ficheiro Inválido ou Não Encontrado!"; other failures show the error.
    bool ImportFile(db::Connection& connDb, const QString& TableName, const QString& FieldName, const RowFilter& Where,
                    const QString& FileName);

    // Writes the stored file into OutputPath, replacing a file of the same
    // name. A missing folder shows "Directório Não Encontrado!". False
    // without a message when no row matches, the column is empty or its text
    // is not Base64; other failures (database, a damaged archive, a file that
    // cannot be written) give false with the reason in lastError(). An
    // archive that holds other than one file, or an entry that is not a bare
    // file name (a folder, "..", a hidden name, an absolute name, a link), or
    // a file above the installation's limit, is refused before anything is
    // written; the file is streamed to disk, never held whole in memory.
    bool ExportFile(db::Connection& connDb, const QString& TableName, const QString& FieldName, const RowFilter& Where,
                    const QString& OutputPath);

    const QString& lastError() const { return m_lastError; }

private:
    QString m_lastError;
};

// A standard zip archive holding one file under its bare name, built in
// memory; nullopt when the archive cannot be built.
std::optional<QByteArray> zipOneFile(const QString& entryName, const QByteArray& data);
