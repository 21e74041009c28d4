#include "common/files/cimportexportfilesdb.h"

#include "common/session/installation_settings.h"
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
// output folder, no hidden file that a shell or a program would read.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

// The store keeps one file per value: writes the archive's single entry into
// the folder, streamed and within the size limit, so that no archive can fill
// the memory or the disk, or leave other files behind.
bool extractSingleEntry(const QByteArray& archive, const QDir& folder, qint64 limit, QString* error)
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
    const auto refuse = [&](const QString& why) {
        *error = why;
        zip_discard(za);
        return false;
    };
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &opsys, &attributes);
        const bool link = opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
        if (link || !isBareFileName(name))
            return refuse(QStringLiteral("Nome de ficheiro não aceite no arquivo: %1").arg(name));
    }
    if (count != 1)
        return refuse(QStringLiteral("O arquivo guardado tem %1 ficheiros; só pode ter um.").arg(count));

    const QString name = QString::fromUtf8(zip_get_name(za, 0, ZIP_FL_ENC_GUESS));
    const QString tooLarge = QStringLiteral("O ficheiro %1 do arquivo passa o limite de %2 MB.").arg(name).arg(limit / (1024 * 1024));
    zip_stat_t st;
    if (zip_stat_index(za, 0, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return refuse(QStringLiteral("Não foi possível ler %1 do arquivo: %2").arg(name, QString::fromUtf8(zip_strerror(za))));
    if (st.size > zip_uint64_t(limit))
        return refuse(tooLarge);
    zip_file_t* file = zip_fopen_index(za, 0, 0);
    if (!file)
        return refuse(QStringLiteral("Não foi possível ler %1 do arquivo: %2").arg(name, QString::fromUtf8(zip_strerror(za))));

    const QString target = folder.filePath(name);
    // Replace a link of that name itself, never the file it points to.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    QSaveFile out(target);
    QString why;
    if (out.open(QIODevice::WriteOnly)) {
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(file, chunk.data(), zip_uint64_t(chunk.size()));
            if (n < 0) {
                why = QStringLiteral("Não foi possível ler %1 do arquivo: %2").arg(name, QString::fromUtf8(zip_file_strerror(file)));
                break;
            }
            if (n == 0)
                break;
            // The size the archive states may be a lie: the bytes are counted.
            total += n;
            if (total > limit) {
                why = tooLarge;
                break;
            }
            if (out.write(chunk.constData(), n) != n) {
                why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString());
                break;
            }
        }
        if (why.isEmpty() && !out.commit())
            why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString());
    } else {
        why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.errorString());
    }
    if (!why.isEmpty())
        out.cancelWriting();
    zip_fclose(file);
    zip_discard(za);
    *error = why;
    return why.isEmpty();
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

    return extractSingleEntry(decoded.decoded, QDir(folder.absoluteFilePath()), installation::storedFileLimitBytes(),
                              &m_lastError);
}
