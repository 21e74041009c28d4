#include "controls/frmpath_dialog.h"
#include "controls/frmseefile_dialog.h"

#include "common/files/text_encodings.h"
#include "session/window_driver.h"
#include "support/prompt_recorder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sessiontest::click;
using sessiontest::whenModalShows;

namespace {

QString pathBox(QWidget* d) { return d->findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(); }

TEST(FolderPicker, EmptyStartGivesTheProgramsFolderAndCancelGivesNothing)
{
    QStandardPaths::setTestModeEnabled(true);
    QString shown;
    whenModalShows(QStringLiteral("frmPath"), [&](QWidget* d) {
        shown = pathBox(d);
        click(d, "cmdOk");
    });
    const QString chosen = FrmPath::ShowPaths(QString());
    EXPECT_EQ(chosen, FrmPath::ProgramFolder());
    EXPECT_EQ(shown, chosen);
    EXPECT_TRUE(QFileInfo(chosen).isDir());

    whenModalShows(QStringLiteral("frmPath"), [&](QWidget* d) { click(d, "cmdCancelar"); });
    EXPECT_EQ(FrmPath::ShowPaths(QString()), QString());
    whenModalShows(QStringLiteral("frmPath"), [&](QWidget* d) { d->close(); });
    EXPECT_EQ(FrmPath::ShowPaths(QString()), QString());
    QStandardPaths::setTestModeEnabled(false);
}

TEST(FolderPicker, NewFolderTakesOnePlainName)
{
    testsupport::PromptRecorder prompt;
    QTemporaryDir dir;
    const QString base = QDir::cleanPath(dir.path());
    QDir(base).mkdir(QStringLiteral("Existe"));
    struct Case {
        const char* name;
        bool created;
    };
    const Case cases[] = {{"Teste", true}, {"Existe", false}, {"a/../x", false}, {"..", false}, {"", false}};
    for (const Case& c : cases) {
        prompt.shown.clear();
        QString before, after, message;
        whenModalShows(QStringLiteral("frmPath"), [&](QWidget* d) {
            before = pathBox(d);
            whenModalShows(QStringLiteral("frmPathNewDir"), [&](QWidget* n) {
                n->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QLatin1String(c.name));
                click(n, "cmdOk");
                if (n->isVisible())
                    click(n, "cmdCancelar");
            });
            click(d, "cmdNewDir");
            after = pathBox(d);
            click(d, "cmdOk");
        });
        const QString chosen = FrmPath::ShowPaths(base);
        EXPECT_EQ(before, base) << c.name;
        if (c.created) {
            EXPECT_EQ(chosen, base + QStringLiteral("/Teste")) << c.name;
            EXPECT_TRUE(QFileInfo(chosen).isDir());
            EXPECT_TRUE(prompt.shown.isEmpty());
        } else {
            EXPECT_EQ(chosen, base) << c.name;
            ASSERT_EQ(prompt.shown.size(), 1) << c.name;
            EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Verifique o Nome Atribuído à nova Pasta!"));
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Erro na Criação da Nova Pasta:"));
        }
        EXPECT_EQ(after, chosen) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/x")));
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Existe", "Teste"}));
}

TEST(FileViewer, ShowsWindows1252TextReadOnly)
{
    testsupport::PromptRecorder prompt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ação.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TextEncodings::toWindows1252(u"ação\r\n123  45"));
    f.close();
    QString caption, text;
    bool readOnly = false;
    whenModalShows(QStringLiteral("frmSeeFile"), [&](QWidget* d) {
        caption = d->windowTitle();
        auto* box = d->findChild<QPlainTextEdit*>(QStringLiteral("txtConteudo"));
        text = box->toPlainText();
        readOnly = box->isReadOnly();
        click(d, "cmdFechar");
    });
    EXPECT_TRUE(FrmSeeFile::ShowFile(path));
    EXPECT_EQ(caption, QStringLiteral("Conteúdo do Ficheiro [ação.txt]"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("ação")));
    EXPECT_TRUE(readOnly);

    // A missing file: false and nothing shown; a folder: the error, false.
    auto shown = whenModalShows(QStringLiteral("frmSeeFile"), [](QWidget* d) { d->close(); }, 300);
    EXPECT_FALSE(FrmSeeFile::ShowFile(dir.filePath(QStringLiteral("nada.txt"))));
    EXPECT_FALSE(FrmSeeFile::ShowFile(dir.path()));
    EXPECT_FALSE(*shown);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.first().text.contains(QStringLiteral(" - ")));
}

}  // namespace
