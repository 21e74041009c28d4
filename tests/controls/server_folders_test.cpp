#include "controls/frmdirtree_dialog.h"

#include "common/session/session_values.h"
#include "platform/db/server_folders.h"
#include "session/window_driver.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::click;
using sessiontest::whenModalShows;

namespace {

class ServerFoldersTest : public testsupport::EngineTest {};

TEST_P(ServerFoldersTest, TheServerListsItsDataFolderAndItsSubfolders)
{
    db::Connection c;
    db::DbError e;
    ASSERT_TRUE(c.openServer(server().spec(), server().login(), server().password(), {}, &e)) << e.text().toStdString();
    const QString data = db::ServerFolders::dataFolder(c);
    ASSERT_FALSE(data.isEmpty());
    EXPECT_TRUE(data.endsWith(QLatin1Char('/')));
    const QStringList drives = db::ServerFolders::drives(c);
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_TRUE(std::any_of(drives.begin(), drives.end(), [&](const QString& d) { return data.startsWith(d); }));
    if (GetParam() == db::Engine::SQLite) {
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("Backup")));
    }
    const QStringList sub = db::ServerFolders::subfolders(c, data);
    ASSERT_FALSE(sub.isEmpty());
    for (const QString& s : sub)
        EXPECT_TRUE(s.startsWith(data) && s.endsWith(QLatin1Char('/'))) << s.toStdString();
    EXPECT_TRUE(db::ServerFolders::subfolders(c, data + QStringLiteral("nao-existe")).isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(ServerFoldersTest);

TEST(ServerFolderBrowser, StartsAtTheDataFolderAndReturnsItEndingInSlash)
{
    testsupport::PromptRecorder prompt;
    gSession() = SessionValues();
    testsupport::ScratchServer scratch(db::Engine::SQLite);
    ASSERT_TRUE(scratch.ok());
    const QString server = scratch.spec().toString();
    QString selected;
    whenModalShows(QStringLiteral("frmDirTree"), [&](QWidget* d) {
        auto* tree = d->findChild<QTreeWidget*>(QStringLiteral("tvwExplorer"));
        selected = tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toString() : QString();
        click(d, "cmdSeleccionar");
    });
    const QString chosen = FrmDirTree::ShowDirTree(server, scratch.login(), QString(), QString());
    const QString data = QDir::cleanPath(QDir(scratch.spec().folder).absolutePath()) + QLatin1Char('/');
    EXPECT_EQ(chosen, data);
    EXPECT_EQ(selected, data);

    whenModalShows(QStringLiteral("frmDirTree"), [&](QWidget* d) { click(d, "cmdCancelar"); });
    EXPECT_EQ(FrmDirTree::ShowDirTree(server, scratch.login(), QString(), data), QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

}  // namespace
