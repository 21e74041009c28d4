#include "platform/net/ftp_client.h"
#include "support/ftp_peer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && local.isValid());
        QDir(root.path()).mkpath(QStringLiteral("dados/sub pasta"));
        writeFile(root.filePath(QStringLiteral("dados/a.txt")), "alfa");
        writeFile(root.filePath(QStringLiteral("dados/b c#.txt")), QByteArray(1000, 'b'));
        peer = std::make_unique<testsupport::FtpPeer>(root.path());
        ASSERT_NE(peer->port(), 0) << peer->error().toStdString();
        ftp.setServer(QStringLiteral("127.0.0.1"));
        ftp.setPort(peer->port());
        ftp.setUser(QStringLiteral("ana"));
        ftp.setPassword(QStringLiteral("segredo"));
        ftp.onStatusLine = [this](int n, const QString& t) { lines << QString::number(n) + QStringLiteral(" - ") + t; };
    }

    QTemporaryDir root, local;
    std::unique_ptr<testsupport::FtpPeer> peer;
    net::FtpClient ftp;
    QStringList lines;
};

TEST_F(FtpClientTest, ListsGetsAndPutsFilesWithAwkwardNames)
{
    ASSERT_EQ(ftp.connect(), 0) << ftp.lastErrorText().toStdString();
    ftp.setRemoteFolder(QStringLiteral("dados"));
    ASSERT_TRUE(ftp.changeFolder(ftp.remoteFolder()));
    EXPECT_FALSE(ftp.changeFolder(QStringLiteral("nada")));
    EXPECT_EQ(ftp.remoteFolder(), QStringLiteral("/dados"));
    QStringList seen;
    ASSERT_TRUE(ftp.list(QStringLiteral("/dados"), [&](const net::FtpEntry& e) {
        seen << e.name + (e.isFolder ? QStringLiteral("/") : u':' + QString::number(e.size));
        EXPECT_FALSE(e.dateText.isEmpty());
    })) << ftp.lastErrorText().toStdString();
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a.txt:4"), QStringLiteral("b c#.txt:1000"),
                                 QStringLiteral("sub pasta/")}));

    QList<qint64> progress;
    ftp.onProgress = [&](qint64 b) { progress << b; };
    ASSERT_TRUE(ftp.getFile(local.filePath(QStringLiteral("b.txt")), QStringLiteral("/dados/b c#.txt")));
    EXPECT_EQ(ftp.bytesTransferred(), 1000);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 1000);
    ASSERT_TRUE(ftp.putFile(local.filePath(QStringLiteral("b.txt")), QStringLiteral("/dados/sub pasta/c%d.txt")));
    QFile back(root.filePath(QStringLiteral("dados/sub pasta/c%d.txt")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray(1000, 'b'));
    EXPECT_TRUE(lines.contains(QStringLiteral("226 - Transfer complete.")));
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QLatin1String("segredo")));

    EXPECT_FALSE(ftp.getFile(local.filePath(QStringLiteral("x.txt")), QStringLiteral("/dados/nada.txt")));
    EXPECT_EQ(ftp.lastError(), 25751);
    EXPECT_FALSE(QFile::exists(local.filePath(QStringLiteral("x.txt"))));
    EXPECT_TRUE(ftp.list(QStringLiteral("/dados/sub pasta"), [](const net::FtpEntry&) {}));
}

TEST_F(FtpClientTest, ConnectFailuresGiveTheirCodes)
{
    ftp.setPassword(QStringLiteral("errada"));
    EXPECT_EQ(ftp.connect(), net::FtpClient::kLoginRefused);
    net::FtpClient none;
    none.setServer(QStringLiteral("127.0.0.1"));
    none.setPort(1);
    EXPECT_EQ(none.connect(), net::FtpClient::kNoConnection);
}

TEST(FtpPaths, RelativeFoldersResolveAgainstTheBase)
{
    EXPECT_EQ(net::FtpClient::absolutePath(QStringLiteral("/home/ana"), QStringLiteral("dados/../x/")),
              QStringLiteral("/home/ana/x"));
    EXPECT_EQ(net::FtpClient::absolutePath(QStringLiteral("/home"), QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(net::FtpClient::joinPath(QStringLiteral("/"), QStringLiteral("a")), QStringLiteral("/a"));
}

}  // namespace
