#include "printing/frmftpclientdirect_dialog.h"
#include "printing/modcatalyst.h"
#include "support/ftp_peer.h"
#include "support/prompt_recorder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
}

class FtpDirect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && local.isValid());
        QDir(root.path()).mkpath(QStringLiteral("dados/pasta"));
        writeFile(root.filePath(QStringLiteral("dados/a.txt")), "alfa");
        writeFile(root.filePath(QStringLiteral("dados/b.txt")), "beta!");
        writeFile(root.filePath(QStringLiteral("dados/c.bin")), QByteArray(1000, 'c'));
        peer = std::make_unique<testsupport::FtpPeer>(root.path());
        ASSERT_NE(peer->port(), 0) << peer->error().toStdString();
    }
    void TearDown() override { frmFtpClientDirect::unload(); }

    static frmFtpClientDirect& window() { return frmFtpClientDirect::instance(); }
    bool download(const QString& names, const QString& password = QStringLiteral("segredo"))
    {
        window().Ftp().setPort(peer->port());
        return window().ShowDownLoad(QStringLiteral("127.0.0.1"), QStringLiteral("ana"), password,
                                     QStringLiteral("dados"), names, local.path());
    }
    bool upload(const QString& pattern)
    {
        window().Ftp().setPort(peer->port());
        return window().ShowUpLoad(QStringLiteral("127.0.0.1"), QStringLiteral("ana"), QStringLiteral("segredo"),
                                   QStringLiteral("dados/pasta"), pattern, local.path());
    }
    QStringList fetched() const { return QDir(local.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir root, local;
    std::unique_ptr<testsupport::FtpPeer> peer;
    testsupport::PromptRecorder prompt;
};

TEST_F(FtpDirect, UploadStoresTheFileAsItIsAndLogsTheReplies)
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i % 256));
    writeFile(local.filePath(QStringLiteral("pessoal.dat")), bytes);
    EXPECT_TRUE(upload(QStringLiteral("pessoal.dat")));
    EXPECT_EQ(readFile(root.filePath(QStringLiteral("dados/pasta/pessoal.dat"))), bytes);
    const QString log = window().logText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Efectuando Ligação com 127.0.0.1\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("226 - Transfer complete.\r\n")));
    EXPECT_FALSE(log.contains(QLatin1String("segredo")));
    EXPECT_FALSE(log.contains(QLatin1String("STOR")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FtpDirect, AnUploadThatSendsNothingIsNoSuccess)
{
    EXPECT_FALSE(upload(QStringLiteral("*.xml")));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("dados/pasta"))).isEmpty());
}

TEST_F(FtpDirect, DownloadTakesTheNamedFilesWhateverTheirCase)
{
    struct Case {
        const char* names;
        bool result;
        QStringList files;
    } cases[] = {
        {" * ", true, {"a.txt", "b.txt", "c.bin"}},
        {"A.TXT; b.txt", true, {"a.txt", "b.txt"}},
        {"a.txt;nada.txt", false, {"a.txt"}},
        {"pasta", false, {}},
        {"", true, {}},
        {"../dados/a.txt", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        for (const QString& f : fetched())
            QFile::remove(local.filePath(f));
        EXPECT_EQ(download(QString::fromLatin1(c.names)), c.result);
        EXPECT_EQ(fetched(), c.files);
        for (const QString& f : fetched())
            EXPECT_EQ(readFile(local.filePath(f)), readFile(root.filePath(QStringLiteral("dados/") + f)));
        frmFtpClientDirect::unload();
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FtpDirect, AWrongPasswordFailsWithoutAMessage)
{
    EXPECT_FALSE(download(QStringLiteral("*"), QStringLiteral("errada")));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(fetched().isEmpty());
}

TEST_F(FtpDirect, CancelDuringTheSecondFileStopsAfterIt)
{
    prompt.answer({1});
    QObject::connect(&window(), &FtpWindowBase::fileProgress, [](int file, qint64) {
        if (file == 2)
            window().cmdCancelar()->click();
    });
    EXPECT_FALSE(download(QStringLiteral("*")));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Transferencia em curso!\rPretende cancelar?"));
    EXPECT_FALSE(fetched().contains(QStringLiteral("c.bin")));
    EXPECT_TRUE(fetched().contains(QStringLiteral("a.txt")));
}

TEST_F(FtpDirect, AFailedFileAsksWhetherToGoOn)
{
    // b.txt vanishes once the list is made: answering "Não" goes on with
    // c.bin, "Sim" stops there; either way the run is no success.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        writeFile(root.filePath(QStringLiteral("dados/b.txt")), "beta!");
        for (const QString& f : fetched())
            QFile::remove(local.filePath(f));
        prompt.shown.clear();
        prompt.answer({answer});
        QObject::connect(&window(), &FtpWindowBase::fileProgress, [this](int file, qint64) {
            if (file == 1)
                QFile::remove(root.filePath(QStringLiteral("dados/b.txt")));
        });
        EXPECT_FALSE(download(QStringLiteral("*")));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown.first().text.startsWith(
            QStringLiteral("Ocorreu um Erro durante a transferência!\rPretende cancelar?\r25751 - ")));
        EXPECT_EQ(fetched().contains(QStringLiteral("c.bin")), answer == 2);
        EXPECT_FALSE(fetched().contains(QStringLiteral("b.txt")));
        frmFtpClientDirect::unload();
    }
}

TEST_F(FtpDirect, ProgressShowsTheBytesStillToGo)
{
    QStringList shown;
    bool inside = false;
    QObject::connect(&window(), &FtpWindowBase::fileProgress, [&](int, qint64) {
        if (inside)
            return;
        inside = true;
        window().Ftp().onProgress(400);
        shown << window().StatusBar1()->panel(2)->text()
              << QString::number(window().StatusBar1()->pgBar1()->value());
        inside = false;
    });
    EXPECT_TRUE(download(QStringLiteral("c.bin")));
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("Faltam 600 bytes"), QStringLiteral("400")}));
    // Cancel with no transfer running asks nothing.
    window().cmdCancelar()->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST(FtpTexts, ErrorCodesAndNameLists)
{
    EXPECT_EQ(GetFtpErrorText(25741), QStringLiteral("Login ou Password inválidos!"));
    EXPECT_EQ(GetFtpErrorText(25765), QString());
    EXPECT_EQ(GetFtpErrorText(25703), QStringLiteral("ERROR_FTP_NOHANDLES  No handles available to this process"));
    EXPECT_EQ(GetFtpErrorText(25727), QStringLiteral("Servidor não disponivel"));
    struct Case {
        const char* text;
        QStringList names;
    } cases[] = {
        {" a.txt ", {"a.txt"}},
        {"A.TXT; b.txt", {"A.TXT", "b.txt"}},
        {"a;", {"a", ""}},
        {";;x", {"", "", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmFtpClientDirect::SplitNames(QString::fromLatin1(c.text)), c.names) << c.text;
    for (const char* name : {"a/b", "a\\b", ".", ".."})
        EXPECT_FALSE(FtpWindowBase::IsTransferableName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(FtpWindowBase::IsTransferableName(QStringLiteral("..a")));
}

}  // namespace
