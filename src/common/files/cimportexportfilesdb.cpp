#include "common/files/cimportexportfilesdb.h"

#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

namespace {

const QString kTitle = QStringLiteral("Atenção:");

struct ZipEntry {
    QString name;
    QByteArray data;
};

}  // namespace

std::optional<QByteArray> zipOneFile(const QString& entryName, const QByteArray& data)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!mem) {
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    if (!za) {
        zip_source_free(mem);
        return std::nullopt;
    }
    // Keep the buffer after the archive is closed, to read the result back.
    zip_source_keep(mem);
    zip_source_t* file = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    if (!file || zip_file_add(za, entryName.toUtf8().constData(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (file)
            zip_source_free(file);
        zip_discard(za);
        zip_source_free(mem);
        return std::nullopt;
    }
    if (zip_close(za) < 0) {
        zip_discard(za);
        zip_source_free(mem);
        return std::nullopt;
    }
    std::optional<QByteArray> out;
    zip_stat_t st;
    if (!zip_source_is_deleted(mem) && zip_source_stat(mem, &st) == 0 && zip_source_open(mem) == 0) {
        QByteArray bytes(qsizetype(st.size), '\0');
        if (zip_source_read(mem, bytes.data(), st.size) == zip_int64_t(st.size))
            out = bytes;
        zip_source_close(mem);
    }
    zip_source_free(mem);
    return out;
}

namespace {

// A stored name may only be a bare file name: no folder, no way out of the
// output folder, no link.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

bool unzipAll(const QByteArray& archive, QList<ZipEntry>* entries, QString* error)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    if (!za) {
        *error = QStringLiteral("Arquivo zip inválido: %1").arg(QString::fromUtf8(zip_error_strerror(&err)));
        zip_error_fini(&err);
        if (src)
            zip_source_free(src);
        return false;
    }
    zip_error_fini(&err);
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes);
        const bool link = opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
        if (link || !isBareFileName(name)) {
            *error = QStringLiteral("Nome de ficheiro não aceite no arquivo: %1").arg(name);
            ok = false;
            break;
        }
        zip_stat_t st;
        zip_file_t* file = nullptr;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
            || st.size > zip_uint64_t(std::numeric_limits<int>::max())
            || !(file = zip_fopen_index(za, zip_uint64_t(i), 0))) {
            *error = QStringLiteral("Não foi possível ler %1 do arquivo: %2").arg(name, QString::fromUtf8(zip_strerror(za)));
            ok = false;
            break;
        }
        QByteArray data(qsizetype(st.size), '\0');
        if (zip_fread(file, data.data(), st.size) != zip_int64_t(st.size)) {
            *error = QStringLiteral("Não foi possível ler %1 do arquivo").arg(name);
            ok = false;
        }
        zip_fclose(file);
        *entries << ZipEntry{name, data};
    }
    zip_discard(za);
    return ok;
}

}  // namespace

bool cImportExportFilesDB::ImportFile(db::Connection& connDb, const QString& TableName, const QString& FieldName,
                                      const RowFilter& Where, const QString& FileName)
{
    m_lastError.clear();
    UserPrompt& prompt = UserPrompt::current();
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !info.isFile() || info.isHidden()) {
        prompt.message(QStringLiteral("Ficheiro Inválido ou Não Encontrado!"), kTitle, UserPrompt::Icon::Information);
        return false;
    }
    const auto fail = [&](const db::DbError& e) {
        m_lastError = e.text();
        prompt.message(e.text(), QString(), UserPrompt::Icon::Critical);
        return false;
    };

    QFile in(FileName);
    if (!in.open(QIODevice::ReadOnly))
        return fail(db::DbError::other(int(in.error()), in.errorString()));
    const QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(db::DbError::other(int(in.error()), in.errorString()));
    in.close();

    const std::optional<QByteArray> archive = zipOneFile(info.fileName(), content);
    if (!archive) {
        m_lastError = QStringLiteral("Não foi possível comprimir o ficheiro");
        return false;
    }
    const QString text = QString::fromLatin1(archive->toBase64());

    db::DbError error;
    if (!checkTableColumns(connDb, TableName, {FieldName}, &error))
        return fail(error);
    db::Transaction tx(connDb);
    if (!tx.active())
        return fail(connDb.lastError());
    RowFilter row;
    bool found = false;
    if (!pickFirstRow(connDb, TableName, Where, &row, &found, &error))
        return fail(error);
    bool ok;
    if (found) {
        QString where;
        QVariantList params{text};
        if (!buildWhere(connDb, TableName, row, &where, &params, &error))
            return fail(error);
        ok = connDb.execute(QStringLiteral("UPDATE %1 SET %2 = ?%3").arg(TableName, FieldName, where), params);
    } else {
        ok = connDb.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(TableName, FieldName), {text});
    }
    if (!ok || !tx.commit())
        return fail(connDb.lastError());
    return true;
}

bool cImportExportFilesDB::ExportFile(db::Connection& connDb, const QString& TableName, const QString& FieldName,
                                      const RowFilter& Where, const QString& OutputPath)
{
    m_lastError.clear();
    const QFileInfo folder(OutputPath);
    if (OutputPath.isEmpty() || !folder.isDir()) {
        UserPrompt::current().message(QStringLiteral("Directório Não Encontrado!"), kTitle, UserPrompt::Icon::Information);
        return false;
    }
    db::DbError error;
    RowFilter row;
    bool found = false;
    if (!checkTableColumns(connDb, TableName, {FieldName}, &error)
        || !pickFirstRow(connDb, TableName, Where, &row, &found, &error)) {
        m_lastError = error.text();
        return false;
    }
    if (!found)
        return false;
    QString where;
    QVariantList params;
    if (!buildWhere(connDb, TableName, row, &where, &params, &error)) {
        m_lastError = error.text();
        return false;
    }
    QByteArray text;
    {
        db::Recordset rs = connDb.query(
            QStringLiteral("SELECT %1 AS Doc FROM %2%3%4").arg(FieldName, TableName, where, connDb.dialect().limit(1)),
            params);
        if (!rs.ok()) {
            m_lastError = rs.error().text();
            return false;
        }
        if (rs.eof())
            return false;
        text = rs.field(QStringLiteral("Doc")).toString().toLatin1();
    }
    // Texts stored by earlier versions carry line breaks.
    text = text.simplified().replace(' ', QByteArray());
    if (text.isEmpty())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;

    QList<ZipEntry> entries;
    if (!unzipAll(decoded.decoded, &entries, &m_lastError))
        return false;
    const QDir dir(folder.absoluteFilePath());
    for (const ZipEntry& entry : entries) {
        const QString target = dir.filePath(entry.name);
        // Replace a link of that name itself, never the file it points to.
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(entry.data) != entry.data.size() || !out.commit()) {
            m_lastError = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString());
            return false;
        }
    }
    return true;
}
