#include "printing/frmftpclient_window.h"
#include "support/ftp_peer.h"
#include "support/prompt_recorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, qsizetype size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

class FtpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && local.isValid());
        QDir(root.path()).mkpath(QStringLiteral("dados/p1/q"));
        QDir(root.path()).mkpath(QStringLiteral("dados/p2"));
        writeFile(root.filePath(QStringLiteral("dados/b.txt")), 10);
        writeFile(root.filePath(QStringLiteral("dados/a.txt")), 9);
        writeFile(root.filePath(QStringLiteral("dados/c.txt")), 100);
        writeFile(root.filePath(QStringLiteral("dados/d.txt")), 250);
        peer = std::make_unique<testsupport::FtpPeer>(root.path());
        ASSERT_NE(peer->port(), 0) << peer->error().toStdString();
        window().Ftp().setPort(peer->port());
    }
    void TearDown() override { frmFtpClient::unload(); }

    static frmFtpClient& window() { return frmFtpClient::instance(); }
    void open(const QString& password = QStringLiteral("segredo"))
    {
        window().prepareDownLoad(QStringLiteral("127.0.0.1"), QStringLiteral("ana"), password,
                                 QStringLiteral("dados"), local.path());
    }
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < window().lvwFiles()->topLevelItemCount(); ++i)
            out << window().lvwFiles()->topLevelItem(i)->text(0);
        return out;
    }
    QStringList headers() const
    {
        QTreeWidgetItem* h = window().lvwFiles()->headerItem();
        return {h->text(0), h->text(1), h->text(2)};
    }
    QTreeWidgetItem* rootNode() const { return window().tvwDir()->topLevelItem(0); }
    QStringList childKeys(QTreeWidgetItem* node) const
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0) + u'=' + frmFtpClient::nodeKey(node->child(i));
        out.sort();
        return out;
    }

    QTemporaryDir root, local;
    std::unique_ptr<testsupport::FtpPeer> peer;
    testsupport::PromptRecorder prompt;
};

TEST_F(FtpWindow, AWrongPasswordIsShownAndStopsTransfers)
{
    open(QStringLiteral("errada"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Login ou Password inválidos!")});
    EXPECT_FALSE(window().cmdDownLoad()->isEnabled());
    EXPECT_FALSE(window().cmdUpload()->isEnabled());
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(FtpWindow, FoldersBecomeNodesWithKeysThatAreNeverReused)
{
    open();
    EXPECT_EQ(window().lblInfoTree()->text(), QStringLiteral("Directórios no servidor 127.0.0.1"));
    EXPECT_EQ(frmFtpClient::nodeKey(rootNode()), QStringLiteral("root"));
    EXPECT_EQ(frmFtpClient::nodePath(rootNode()), QStringLiteral("/dados"));
    EXPECT_EQ(childKeys(rootNode()), (QStringList{QStringLiteral("p1=A0"), QStringLiteral("p2=A1")}));
    EXPECT_EQ(names().size(), 4);

    // A node that has children lists its files only.
    window().clickNode(rootNode());
    EXPECT_EQ(childKeys(rootNode()), (QStringList{QStringLiteral("p1=A0"), QStringLiteral("p2=A1")}));
    EXPECT_EQ(names().size(), 4);

    window().mnuRefr()->trigger();
    EXPECT_EQ(childKeys(rootNode()), (QStringList{QStringLiteral("p1=A2"), QStringLiteral("p2=A3")}));

    QTreeWidgetItem* p1 = rootNode()->child(0)->text(0) == u"p1" ? rootNode()->child(0) : rootNode()->child(1);
    window().clickNode(p1);
    EXPECT_EQ(frmFtpClient::nodePath(p1), QStringLiteral("/dados/p1"));
    EXPECT_EQ(childKeys(p1), QStringList{QStringLiteral("q=A4")});
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(window().StatusBar1()->panel(3)->text(), QStringLiteral("/dados/p1"));
}

TEST_F(FtpWindow, HeaderClicksSortAndMarkTheColumn)
{
    open();
    window().clickHeader(0);
    EXPECT_EQ(names(), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(headers(), (QStringList{"Nome (Asc.)", "Tamanho", "Data"}));
    window().clickHeader(2);
    EXPECT_EQ(headers(), (QStringList{"Nome", "Tamanho", "Data (Des.)"}));
    window().clickHeader(1);
    EXPECT_EQ(headers(), (QStringList{"Nome", "Tamanho (Asc.)", "Data"}));
    EXPECT_EQ(names(), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    window().clickHeader(1);
    EXPECT_EQ(names(), (QStringList{"d.txt", "c.txt", "b.txt", "a.txt"}));
    window().lvwFiles()->clear();
    window().clickHeader(0);
    EXPECT_EQ(headers(), (QStringList{"Nome", "Tamanho", "Data"}));
}

TEST_F(FtpWindow, SelectedRowsAreCountedAndReceived)
{
    open();
    window().clickHeader(0);
    EXPECT_EQ(window().StatusBar1()->panel(2)->text(), QString());
    window().lvwFiles()->topLevelItem(2)->setSelected(true);
    window().lvwFiles()->topLevelItem(3)->setSelected(true);
    EXPECT_EQ(window().StatusBar1()->panel(2)->text(), QStringLiteral("350 bytes"));
    window().cmdDownLoad()->click();
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), (QStringList{"c.txt", "d.txt"}));
    EXPECT_EQ(QFile(local.filePath(QStringLiteral("d.txt"))).size(), 250);
    EXPECT_TRUE(window().cmdDownLoad()->isEnabled());
    EXPECT_TRUE(window().tvwDir()->isEnabled());
    EXPECT_FALSE(window().cmdCancelar()->isVisibleTo(&window()));
    EXPECT_TRUE(window().logText().contains(QStringLiteral("226 - Transfer complete.\r\n")));
}

TEST_F(FtpWindow, SelectedLocalFilesAreSentToTheChosenFolder)
{
    QFile f(local.filePath(QStringLiteral("envio.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteúdo");
    f.close();
    writeFile(local.filePath(QStringLiteral("outro.dat")), 5);
    window().prepareUpLoad(QStringLiteral("127.0.0.1"), QStringLiteral("ana"), QStringLiteral("segredo"),
                           QStringLiteral("dados"), local.path(), QStringLiteral("*.txt"));
    EXPECT_EQ(window().lblInfoList()->text(), QStringLiteral("Ficheiros a transferir para o servidor (Locais)"));
    ASSERT_EQ(window().File1()->count(), 1);
    QTreeWidgetItem* p2 = rootNode()->child(0)->text(0) == u"p2" ? rootNode()->child(0) : rootNode()->child(1);
    window().clickNode(p2);
    window().File1()->item(0)->setSelected(true);
    window().cmdUpload()->click();
    QFile sent(root.filePath(QStringLiteral("dados/p2/envio.txt")));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), QByteArray("conteúdo"));
}

}  // namespace
