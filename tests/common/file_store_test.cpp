#include "common/files/cimportexportfilesdb.h"
#include "common/ediv.h"
#include "common/widgets/ediv_widgets_files.h"
#include "support/prompt_recorder.h"
#include "support/scratch_settings.h"
#include "support/scratch_server.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QSettings>
#include <algorithm>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Closes an archive written into a kept memory source and gives its bytes.
QByteArray closeToBytes(zip_t* za, zip_source_t* mem)
{
    zip_close(za);
    zip_stat_t st;
    zip_source_stat(mem, &st);
    zip_source_open(mem);
    QByteArray out(qsizetype(st.size), '\0');
    zip_source_read(mem, out.data(), st.size);
    zip_source_close(mem);
    zip_source_free(mem);
    return out;
}

// An archive built by hand, for entries the store itself never writes.
struct HandEntry {
    const char* name;
    bool link;
};

QByteArray handZip(std::initializer_list<HandEntry> entries)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    zip_source_keep(mem);
    static const char payload[] = "conteudo";
    for (const HandEntry& e : entries) {
        zip_source_t* s = zip_source_buffer(za, payload, sizeof payload - 1, 0);
        const zip_int64_t i = zip_file_add(za, e.name, s, ZIP_FL_ENC_UTF_8);
        if (e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    zip_error_fini(&err);
    return closeToBytes(za, mem);
}

// An entry of that many zero bytes, made on the fly so that building the
// archive takes no memory of its own.
struct Zeros {
    zip_uint64_t size;
    zip_uint64_t done = 0;
};

zip_int64_t zeroSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* z = static_cast<Zeros*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        z->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(len, z->size - z->done);
        std::memset(data, 0, n);
        z->done += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = z->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete z;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// An archive of `copies` entries of `size` zero bytes each; the zeros are
// compressed once and the other entries copied as they are.
QByteArray zeroBomb(zip_uint64_t size, int copies)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    zip_source_keep(mem);
    zip_file_add(za, "zeros.bin", zip_source_function(za, zeroSource, new Zeros{size}), 0);
    zip_set_file_compression(za, 0, ZIP_CM_DEFLATE, 1);
    const QByteArray one = closeToBytes(za, mem);
    if (copies == 1)
        return one;
    zip_source_t* oneSrc = zip_source_buffer_create(one.constData(), zip_uint64_t(one.size()), 0, &err);
    zip_t* first = zip_open_from_source(oneSrc, ZIP_RDONLY, &err);
    mem = zip_source_buffer_create(nullptr, 0, 0, &err);
    za = zip_open_from_source(mem, ZIP_TRUNCATE, &err);
    zip_source_keep(mem);
    for (int i = 0; i < copies; ++i)
        zip_file_add(za, QStringLiteral("zeros%1.bin").arg(i).toUtf8().constData(), zip_source_zip(za, first, 0, 0, 0, -1), 0);
    const QByteArray all = closeToBytes(za, mem);
    zip_discard(first);
    zip_error_fini(&err);
    return all;
}

long peakMemoryKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FileStoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO ImagensOficiais (MapaADSE) VALUES (NULL)")));
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(out.isValid());
    }

    QString storedText(const char* column)
    {
        return config.scalar(QStringLiteral("SELECT %1 FROM ImagensOficiais ORDER BY NumRegisto LIMIT 1")
                                 .arg(QLatin1String(column)))
            .toString();
    }

    const RowFilter firstRow = RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Greater, 0);
    testsupport::PromptRecorder prompts;
    QTemporaryDir work;
    QTemporaryDir out;
};

TEST_P(FileStoreTest, SpreadsheetRoundTripsByteIdentical)
{
    QByteArray sheet;
    for (int i = 0; i < 300000; ++i)
        sheet.append(char(QRandomGenerator::global()->bounded(i % 7 == 0 ? 256 : 4)));
    const QString source = work.filePath(QStringLiteral("bs2002.xls"));
    ASSERT_TRUE(writeFile(source, sheet));
    ASSERT_TRUE(writeFile(out.filePath(QStringLiteral("bs2002.xls")), QByteArray("older copy, longer than it should stay")));

    cImportExportFilesDB store;
    ASSERT_TRUE(store.ImportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP"), firstRow, source))
        << prompts.messages().join(u'\n').toStdString();
    const QByteArray archive = QByteArray::fromBase64(storedText("BalSocFP").toLatin1());
    EXPECT_TRUE(archive.startsWith("PK\x03\x04"));

    ASSERT_TRUE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP"), firstRow,
                                 out.path()))
        << store.lastError().toStdString();
    EXPECT_EQ(readFile(out.filePath(QStringLiteral("bs2002.xls"))), sheet);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bs2002.xls")});
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bs2002.xls")});
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Text stored by the earlier encoder is wrapped in lines.
    QString wrapped;
    const QString flat = storedText("BalSocFP");
    for (qsizetype i = 0; i < flat.size(); i += 76)
        wrapped += flat.mid(i, 76) + QStringLiteral("\r\n");
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE ImagensOficiais SET BalSocFP2010 = ?"), {wrapped}));
    QFile::remove(out.filePath(QStringLiteral("bs2002.xls")));
    ASSERT_TRUE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP2010"), firstRow,
                                 out.path()));
    EXPECT_EQ(readFile(out.filePath(QStringLiteral("bs2002.xls"))), sheet);
}

TEST_P(FileStoreTest, MessagesAndRowsOfImport)
{
    cImportExportFilesDB store;
    EXPECT_FALSE(store.ImportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP"), firstRow,
                                  work.filePath(QStringLiteral("nao_existe.xls"))));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Ficheiro Inválido ou Não Encontrado!"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Atenção:"));
    EXPECT_TRUE(storedText("BalSocFP").isEmpty());

    EXPECT_FALSE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP"), firstRow,
                                  work.filePath(QStringLiteral("pasta_inexistente"))));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Directório Não Encontrado!"));
    EXPECT_EQ(prompts.shown[1].title, QStringLiteral("Atenção:"));

    // Nothing stored: nothing to export, and nothing said.
    EXPECT_FALSE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP"), firstRow,
                                  out.path()));
    EXPECT_EQ(prompts.shown.size(), 2);

    // A condition that picks no row adds a row that holds only the file.
    const QString source = work.filePath(QStringLiteral("MapaADSE.xls"));
    ASSERT_TRUE(writeFile(source, "mapa"));
    const RowFilter noRow(QStringLiteral("NumRegisto"), 99);
    ASSERT_TRUE(store.ImportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("MapaADSE"), noRow, source));
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM ImagensOficiais")).toInt(), 2);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM ImagensOficiais WHERE MapaADSE IS NOT NULL")).toInt(), 1);

    // Names are checked against the catalogue before any statement is built.
    EXPECT_FALSE(store.ImportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("BalSocFP; DROP TABLE x"),
                                  firstRow, source));
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_FALSE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("NaoExiste"), firstRow,
                                  out.path()));
    EXPECT_FALSE(store.lastError().isEmpty());
}

TEST_P(FileStoreTest, ExportRefusesEntriesThatAreNotBareFileNames)
{
    struct Case {
        const char* what;
        std::initializer_list<HandEntry> entries;
        const char* message;
    };
    const char* const badName = "Nome de ficheiro não aceite";
    const Case cases[] = {
        {"parent", {{"ok.txt", false}, {"../fora.txt", false}}, badName},
        {"folder", {{"sub/dentro.txt", false}}, badName},
        {"backslash", {{"sub\\dentro.txt", false}}, badName},
        {"absolute", {{"/tmp/absoluto.txt", false}}, badName},
        {"drive", {{"C:fora.txt", false}}, badName},
        {"link", {{"ligacao", true}}, badName},
        {"hidden file", {{".bashrc", false}}, badName},
        {"hidden files beside the template", {{"mapa.xls", false}, {".bashrc", false}, {".profile", false}}, badName},
        {"two files", {{"mapa.xls", false}, {"outro.xls", false}}, "O arquivo guardado tem 2 ficheiros"},
    };
    // A file of the user's own that a stored archive must never replace.
    ASSERT_TRUE(writeFile(out.filePath(QStringLiteral(".bashrc")), "# do utilizador\n"));
    cImportExportFilesDB store;
    for (const Case& c : cases) {
        ASSERT_TRUE(config.execute(QStringLiteral("UPDATE ImagensOficiais SET MapaADSE = ?"),
                                   {QString::fromLatin1(handZip(c.entries).toBase64())}));
        EXPECT_FALSE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("MapaADSE"), firstRow,
                                      out.path()))
            << c.what;
        EXPECT_TRUE(store.lastError().startsWith(QString::fromUtf8(c.message))) << c.what << ": " << store.lastError().toStdString();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral(".bashrc")})
            << c.what;
        EXPECT_EQ(readFile(out.filePath(QStringLiteral(".bashrc"))), QByteArray("# do utilizador\n")) << c.what;
    }
    // Text that is not Base64, or not an archive.
    for (const QString& text : {QStringLiteral("não é base64!"), QString::fromLatin1(QByteArray("abc").toBase64())}) {
        ASSERT_TRUE(config.execute(QStringLiteral("UPDATE ImagensOficiais SET MapaADSE = ?"), {text}));
        EXPECT_FALSE(store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("MapaADSE"), firstRow,
                                      out.path()));
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(FileStoreTest, ExportRefusesFilesAboveTheLimitBeforeTheyTakeMemory)
{
    cImportExportFilesDB store;
    const auto exportBomb = [&](const QByteArray& archive) {
        EXPECT_TRUE(config.execute(QStringLiteral("UPDATE ImagensOficiais SET MapaADSE = ?"),
                                   {QString::fromLatin1(archive.toBase64())}));
        return store.ExportFile(config, QStringLiteral("ImagensOficiais"), QStringLiteral("MapaADSE"), firstRow, out.path());
    };
    const zip_uint64_t mib = 1024 * 1024;
    {
        const QByteArray eight = zeroBomb(400 * mib, 8);
        const QByteArray one = zeroBomb(400 * mib, 1);
        const long before = peakMemoryKiB();
        EXPECT_FALSE(exportBomb(eight));
        EXPECT_TRUE(store.lastError().startsWith(QStringLiteral("O arquivo guardado tem 8 ficheiros"))) << store.lastError().toStdString();
        EXPECT_FALSE(exportBomb(one));
        EXPECT_EQ(store.lastError(), QStringLiteral("O ficheiro zeros.bin do arquivo passa o limite de 256 MB."));
        // Before: 3.2 GiB, the whole of every entry.
        EXPECT_LT(peakMemoryKiB() - before, 256 * 1024) << "KiB more at the peak, with the limit at 256 MiB";
    }
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The limit is the installation's; the file is streamed up to it.
    testsupport::ScratchSettings settings;
    QSettings().setValue(QStringLiteral("Instalacao/LimiteFicheiroGuardadoMB"), 1);
    EXPECT_FALSE(exportBomb(zeroBomb(mib + 1, 1)));
    EXPECT_EQ(store.lastError(), QStringLiteral("O ficheiro zeros.bin do arquivo passa o limite de 1 MB."));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    ASSERT_TRUE(exportBomb(zeroBomb(mib, 1))) << store.lastError().toStdString();
    EXPECT_EQ(QFileInfo(out.filePath(QStringLiteral("zeros.bin"))).size(), qint64(mib));
}

TEST_P(FileStoreTest, PicturesInBinaryColumns)
{
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Configura (Logotipo) VALUES (NULL)")));
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Empregados (Codigo) VALUES ('00001'), ('00002')")));
    const QString big = work.filePath(QStringLiteral("grande.png"));
    const QString small = work.filePath(QStringLiteral("pequeno.png"));
    ASSERT_TRUE(writeFile(big, png(300, 200)));
    ASSERT_TRUE(writeFile(small, png(3, 2)));
    EDiv& e = gEDiv();
    const RowFilter logo = RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Greater, 0);
    const RowFilter employee(QStringLiteral("Codigo"), QStringLiteral("00002"));
    QLabel label;

    e.AddImagemToTable(big, company, QStringLiteral("Configura"), QStringLiteral("Logotipo"), logo);
    GetImagemFromTable(&label, company, QStringLiteral("Configura"), QStringLiteral("Logotipo"), logo);
    EXPECT_EQ(label.pixmap().size(), QSize(300, 200));
    e.AddImagemToTable(small, company, QStringLiteral("Configura"), QStringLiteral("Logotipo"), logo);
    EXPECT_EQ(e.GetImagemBytesFromTable(company, QStringLiteral("Configura"), QStringLiteral("Logotipo"), logo),
              readFile(small));
    GetImagemFromTable(&label, company, QStringLiteral("Configura"), QStringLiteral("Logotipo"), logo);
    EXPECT_EQ(label.pixmap().size(), QSize(3, 2));

    e.AddImagemToTable(small, company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee);
    EXPECT_TRUE(company.scalar(QStringLiteral("SELECT Foto FROM Empregados WHERE Codigo = '00001'")).isNull());
    GetImagemFromTable(&label, company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee);
    EXPECT_FALSE(label.pixmap().isNull());

    // An empty path clears: one zero byte, then no picture and no message.
    e.AddImagemToTable(QString(), company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee);
    EXPECT_EQ(e.GetImagemBytesFromTable(company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee),
              QByteArray(1, '\0'));
    GetImagemFromTable(&label, company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee);
    EXPECT_TRUE(label.pixmap().isNull());

    // No row, no column, Null: no picture, nothing said.
    const RowFilter nobody(QStringLiteral("Codigo"), QStringLiteral("99999"));
    label.setPixmap(QPixmap::fromImage(QImage(4, 4, QImage::Format_RGB32)));
    GetImagemFromTable(&label, company, QStringLiteral("Empregados"), QStringLiteral("Foto"), nobody);
    EXPECT_TRUE(label.pixmap().isNull());
    GetImagemFromTable(&label, company, QStringLiteral("Empregados"), QStringLiteral("NaoExiste"), employee);
    GetImagemFromTable(&label, config, QStringLiteral("ImagensOficiais"), QStringLiteral("Modelo2"), firstRow);
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The row must exist: the failure is shown with its number, no icon.
    e.AddImagemToTable(small, company, QStringLiteral("Empregados"), QStringLiteral("Foto"), nobody);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.endsWith(QStringLiteral("\r3021")));
    e.AddImagemToTable(work.filePath(QStringLiteral("falta.png")), company, QStringLiteral("Empregados"),
                       QStringLiteral("Foto"), employee);
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(e.GetImagemBytesFromTable(company, QStringLiteral("Empregados"), QStringLiteral("Foto"), employee),
              QByteArray(1, '\0'));
    EXPECT_EQ(prompts.busyDepth, 0);
}

QUORVATH_INSTANTIATE_ENGINES(FileStoreTest);

TEST(GetFileFieldValue, ReadsTheFirstRowByFieldName)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("registos.xml"));
    ASSERT_TRUE(writeFile(saved, R"(<xml xmlns:s="uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"
     xmlns:rs="urn:schemas-microsoft-com:rowset" xmlns:z="#RowsetSchema">
  <s:Schema id="RowsetSchema"><s:ElementType name="row" content="eltOnly"/></s:Schema>
  <rs:data>
    <z:row NumRegisto="7" Descricao="Ação &amp; teste"/>
    <z:row NumRegisto="8" Descricao="segunda"/>
  </rs:data>
</xml>)"));
    EDiv& e = gEDiv();
    QString error;
    EXPECT_EQ(e.GetFileFieldValue(saved, QStringLiteral("numregisto"), &error).toString(), QStringLiteral("7"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(e.GetFileFieldValue(saved, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Ação & teste"));
    EXPECT_FALSE(e.GetFileFieldValue(saved, QStringLiteral("Outro")).isValid());

    const QString empty = dir.filePath(QStringLiteral("vazio.xml"));
    ASSERT_TRUE(writeFile(empty, "<xml><data/></xml>"));
    EXPECT_FALSE(e.GetFileFieldValue(empty, QStringLiteral("NumRegisto"), &error).isValid());
    EXPECT_TRUE(error.isEmpty());

    EXPECT_FALSE(e.GetFileFieldValue(dir.filePath(QStringLiteral("falta.xml")), QStringLiteral("NumRegisto"), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
