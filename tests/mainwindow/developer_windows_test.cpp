#include "common/ediv.h"
#include "common/session/developer_aids.h"
#include "common/session/window_registry.h"
#include "mainwindow/developer/develop_generators.h"
#include "mainwindow/developer/develop_window.h"
#include "mainwindow/developer/developer_windows.h"
#include "mainwindow/developer/official_images.h"
#include "mainwindow/developer/official_images_window.h"
#include "mainwindow/developer/todo_window.h"
#include "mainwindow/wmenu_window.h"
#include "session/session_fixture.h"
#include "session/shared/base_rights.h"
#include "session/shared/base_rights_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <zip.h>

using sessiontest::exec;
namespace G = DevelopGenerators;

namespace {

const QStringList kDeveloperWindows{QStringLiteral("AdicionaImagensOficiais"), QStringLiteral("aaaDevelop"),
                                    QStringLiteral("A_ToDo")};

int openLoaders()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<AdicionaImagensOficiais*>(w) && w->isVisible() ? 1 : 0;
    return n;
}

void doubleClick(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Nothing registers the developer windows unless the build asks for them:
// the test registers them itself, as such a build's start does.
TEST(DeveloperWindows, AnOrdinaryBuildHasNoWayToThem)
{
    EXPECT_FALSE(gEDiv().ISDesign());
    for (const QString& name : kDeveloperWindows)
        EXPECT_EQ(WindowRegistry::find(name), nullptr) << name.toStdString();
    WMenu menu;
    doubleClick(menu.workspace()->viewport());
    EXPECT_EQ(openLoaders(), 0);

    RegisterDeveloperWindows();
    EXPECT_TRUE(gEDiv().ISDesign());
    for (const QString& name : kDeveloperWindows)
        EXPECT_NE(WindowRegistry::find(name), nullptr) << name.toStdString();
    doubleClick(menu.workspace()->viewport());
    EXPECT_EQ(openLoaders(), 1);
    doubleClick(menu.workspace()->viewport());
    EXPECT_EQ(openLoaders(), 1);  // one loader at a time
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AdicionaImagensOficiais*>(w))
            w->close();
    DeveloperAids::install({});
}

// The base rights take a registered window's buttons from the window itself,
// so the hand-kept table can never leave a button without its right.
TEST(DeveloperWindows, RegisteredWindowsShowTheButtonsTheBaseRightsTableHolds)
{
    RegisterDeveloperWindows();
    QStringList mismatches;
    for (const WindowDescriptor& table : BaseRightsWindows()) {
        const std::optional<WindowDescriptor> live = WindowRegistry::liveDescriptor(table.name);
        if (!live)
            continue;
        QStringList tableButtons, liveButtons;
        for (const CommandButtonDescriptor& b : table.buttons)
            tableButtons << b.name;
        for (const CommandButtonDescriptor& b : live->buttons)
            liveButtons << b.name;
        if (tableButtons != liveButtons)
            mismatches << table.name + QStringLiteral(": table ") + tableButtons.join(QLatin1Char(',')) + QStringLiteral(" window ")
                    + liveButtons.join(QLatin1Char(','));
    }
    EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join(QLatin1Char('\n')).toStdString();
    DeveloperAids::install({});
}

TEST(DeveloperWindows, ARegisteredWindowWithAButtonTheTableLacksGetsItsRow)
{
    WindowRegistry::add(WindowDescriptor{QStringLiteral("frmPainel"), QStringLiteral("Painel Financeiro"), {}}, [] {
        auto* w = new QWidget;
        w->setWindowTitle(QStringLiteral("Painel Financeiro"));
        auto* graf = new QPushButton(QStringLiteral("Resultados"), w);
        graf->setObjectName(QStringLiteral("cmdGraf"));
        auto* novo = new QPushButton(QStringLiteral("&Novo"), w);
        novo->setObjectName(QStringLiteral("cmdNovo"));
        return w;
    });
    const QList<WindowDescriptor> source = BaseRightsSource();
    WindowRegistry::remove(QStringLiteral("frmPainel"));
    const auto painel = std::find_if(source.begin(), source.end(),
                                     [](const WindowDescriptor& w) { return w.name == QLatin1String("frmPainel"); });
    ASSERT_NE(painel, source.end());
    ASSERT_EQ(painel->buttons.size(), 2);
    EXPECT_EQ(painel->buttons.at(1).name, QStringLiteral("cmdNovo"));
    EXPECT_EQ(source.size(), BaseRightsWindows().size());
}

// --- source generators ---

QList<G::Row> rows(std::initializer_list<std::pair<const char*, bool>> list)
{
    QList<G::Row> out;
    for (const auto& [name, ticked] : list)
        out << G::Row{QString::fromLatin1(name), ticked};
    return out;
}

TEST(DevelopGenerators, RecordRoutinesForOneTextBoxAreSevenLines)
{
    EXPECT_EQ(G::rstToCtrl(rows({{"txtNome", true}, {"cmdOK", true}, {"txtMorada", false}}), QStringLiteral("rstTemp")),
              QStringLiteral("Private Sub RstToCtrl()\r\ntxtNome.text=rstTemp(\"Nome\")\r\nNome,\r\nEnd Sub\r\n"
                             "Private Sub CtrlToRst()\r\nrstTemp(\"Nome\")=txtNome.text\r\nEnd Sub\r\n"));
    EXPECT_EQ(G::rstToCtrl({}, QStringLiteral("r")),
              QStringLiteral("Private Sub RstToCtrl()\r\n\r\nEnd Sub\r\nPrivate Sub CtrlToRst()\r\nEnd Sub\r\n"));
    // Field names from the fifth character for the input controls, prefixes without regard to case.
    EXPECT_EQ(G::rstToCtrl(rows({{"evalSalario", true}, {"EDATAdmissao", true}}), QStringLiteral("r")),
              QStringLiteral("Private Sub RstToCtrl()\r\nevalSalario.valor=r(\"Salario\")\r\nEDATAdmissao.conteudoamd=r(\"Admissao\")\r\n"
                             "Salario,Admissao,\r\nEnd Sub\r\nPrivate Sub CtrlToRst()\r\nr(\"Salario\")=evalSalario.valor\r\n"
                             "r(\"Admissao\")=EDATAdmissao.conteudoamd\r\nEnd Sub\r\n"));
}

TEST(DevelopGenerators, ClearingLinesOnlyForKindsThatHaveOne)
{
    EXPECT_EQ(G::limpaTudo(rows({{"TXTNome", true}, {"lblX", true}, {"einIdade", true}, {"chkA", true}, {"esel1", true}})),
              QStringLiteral("Private Sub LimpaTudo()\r\nTXTNome.text=\"\"\r\nlblX.Caption=\"\"\r\neinIdade.valor=0\r\nEnd Sub\r\n"));
}

TEST(DevelopGenerators, PerRowTexts)
{
    const QList<G::Row> r = rows({{"txtA", true}, {"cmdGravar", true}, {"CMDx", true}, {"txtB", false}});
    EXPECT_EQ(G::validateCalls(r), QStringLiteral("Call txtA_Validate(False)\r\nCall cmdGravar_Validate(False)\r\nCall CMDx_Validate(False)\r\n"));
    EXPECT_EQ(G::requiredChecks(rows({{"txtA", true}})),
              QStringLiteral("if trim(txtA.text)=\"\" then \r\n\tmsgbox \"Tem que preencher o \",vbcritical\r\n\ttxtA.setfocus\r\n"
                             "\texit sub\r\nend if\r\n"));
    EXPECT_EQ(G::selOnFocus(rows({{"txtA", true}})), QStringLiteral("Private Sub txtA_GotFocus()\r\n\tCall Efun.Sel(txtA.hwnd)\r\nEnd Sub\r\n"));
    EXPECT_EQ(G::balancoSocialFocus(rows({{"evalX", true}})), QStringLiteral("Private Sub evalX_GotFocus()\r\n\tCall EvalGotFocus\r\nEnd Sub\r\n"));
    // Only names that start with "cmd" exactly get a rights handler.
    const QString rights = G::buttonRights(r);
    EXPECT_EQ(rights.count(QStringLiteral("\r\n")), 15);
    EXPECT_TRUE(rights.contains(QStringLiteral("GetAppExeName, Me.Name, \"cmdGravar\") Then\r\n")));
    EXPECT_FALSE(rights.contains(QStringLiteral("CMDx")));
    EXPECT_EQ(G::defaults().count(QStringLiteral("\r\n")), 9);
    EXPECT_TRUE(G::defaults().startsWith(QStringLiteral("Private Sub Form_Load() \r\n")));
}

TEST(DevelopGenerators, NextNumberButtonOnEitherDatabase)
{
    QStringList shown;
    const G::Notify notify = [&](const QString& t, bool critical) { shown << t + (critical ? QStringLiteral("!") : QString()); };
    EXPECT_EQ(G::nextNumberButton(QStringLiteral("txtNome"), G::Database::Config, QStringLiteral("T"), QStringLiteral("c"), notify), QString());
    EXPECT_EQ(shown, QStringList{QStringLiteral("este controlo não é um botão!")});
    const QString config = G::nextNumberButton(QStringLiteral("cmdUltimo"), G::Database::Config, QStringLiteral("Categorias"),
                                               QStringLiteral("txtCodigo"), notify);
    EXPECT_TRUE(config.contains(QStringLiteral("txtCodigo.text=Ultimo(gconnconfig,\"Categorias\")\r\n")));
    EXPECT_TRUE(config.endsWith(QStringLiteral("DoEvents\r\ntxtCodigo.SetFocus\r\nEnd Sub\r\n")));
    EXPECT_EQ(config.count(QStringLiteral("\r\n")), 11);
    const QString company = G::nextNumberButton(QStringLiteral("cmdUltimo"), G::Database::Empresa, QStringLiteral("T"),
                                                QStringLiteral("c"), notify);
    EXPECT_TRUE(company.contains(QStringLiteral("If Not OpenGeral(gconnGeral, errC, errD) Then\r\n")));
}

TEST(DevelopGenerators, CellFormulasOfThePageControls)
{
    QStringList shown;
    const G::Notify notify = [&](const QString& t, bool) { shown << t; };
    EXPECT_EQ(G::cellFormulas(rows({{"evalQ31103HItMen60", true}, {"eintQ31112MTot", true}, {"txtxQ31101HX", true}}), notify),
              QStringLiteral("evalQ31103HItMen60.valor=CalculaBalSocFPQ311(gconnGeral,strAno,\"M\",\"ItMen60\",\"3\")\r\n"
                             "eintQ31112MTot.valor=CalculaBalSocFPQ311(gconnGeral,strAno,\"F\",\"Tot\",\"12\")\r\n"));
    EXPECT_TRUE(shown.isEmpty());
    // A bad sex letter is said and the last valid code stays.
    EXPECT_EQ(G::cellFormulas(rows({{"evalQ31103HA", true}, {"evalQ31104XB", true}}), notify),
              QStringLiteral("evalQ31103HA.valor=CalculaBalSocFPQ311(gconnGeral,strAno,\"M\",\"A\",\"3\")\r\n"
                             "evalQ31104XB.valor=CalculaBalSocFPQ311(gconnGeral,strAno,\"M\",\"B\",\"4\")\r\n"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("erro  sexo\revalQ31104XB")});
}

// --- developer tools window ---

class DevelopWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.setObjectName(QStringLiteral("frmAlvo"));
        for (const char* name : {"txtNome", "cmdGravar", "lblTitulo", "txtMorada"}) {
            QWidget* w = QString::fromLatin1(name).startsWith(QLatin1String("cmd")) ? static_cast<QWidget*>(new QPushButton(&target))
                                                                                   : new QLineEdit(&target);
            w->setObjectName(QString::fromLatin1(name));
        }
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        window = new aaaDevelop;
        window->fill(&target);
    }
    void TearDown() override { delete window; }

    QTreeWidgetItem* row(const QString& name)
    {
        const QList<QTreeWidgetItem*> found = window->list()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    bool bold(const char* button) { return window->commandButton(QString::fromLatin1(button))->font().bold(); }
    QString clip() { return QApplication::clipboard()->text(); }

    QWidget target;
    aaaDevelop* window = nullptr;
    testsupport::PromptRecorder prompt;
};

TEST_F(DevelopWindowTest, ListsTheTargetsControlsSortedByNameWithTabPositions)
{
    EXPECT_EQ(clip(), QString());  // opening empties the clipboard
    QTreeWidget* list = window->list();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("cmdGravar"));
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("txtNome"));
    EXPECT_EQ(row(QStringLiteral("txtNome"))->text(1), QStringLiteral("0000"));
    EXPECT_EQ(row(QStringLiteral("txtMorada"))->text(1), QStringLiteral("0003"));
    // The tag column sorts by tab position, ascending whichever header was clicked before.
    list->sortByColumn(1, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("txtNome"));
}

TEST_F(DevelopWindowTest, GeneratorsAppendToTheClipboardAndMarkTheirButtons)
{
    window->box(QStringLiteral("txtRad"))->setText(QStringLiteral("txt"));
    window->commandButton(QStringLiteral("Command4"))->click();
    EXPECT_EQ(row(QStringLiteral("txtNome"))->checkState(0), Qt::Checked);
    EXPECT_EQ(row(QStringLiteral("cmdGravar"))->checkState(0), Qt::Unchecked);

    QApplication::clipboard()->setText(QStringLiteral("já lá\r\n"));
    window->commandButton(QStringLiteral("Command11"))->click();
    window->commandButton(QStringLiteral("Command9"))->click();
    EXPECT_EQ(clip(), QStringLiteral("já lá\r\nCall txtMorada_Validate(False)\r\nCall txtNome_Validate(False)\r\n"
                                     "Private Sub LimpaTudo()\r\ntxtMorada.text=\"\"\r\ntxtNome.text=\"\"\r\nEnd Sub\r\n"));
    EXPECT_TRUE(bold("Command11"));
    EXPECT_TRUE(bold("Command9"));

    // With no ticked row a per-row generator writes nothing but still marks itself.
    window->commandButton(QStringLiteral("Command2"))->click();
    const QString before = clip();
    window->commandButton(QStringLiteral("Command12"))->click();
    EXPECT_EQ(clip(), before);
    EXPECT_TRUE(bold("Command12"));

    window->commandButton(QStringLiteral("cmdReset"))->click();
    EXPECT_EQ(clip(), QString());
    EXPECT_FALSE(bold("Command11"));
    EXPECT_FALSE(bold("Command9"));
    EXPECT_TRUE(bold("Command12"));  // the reset leaves these marks
}

TEST_F(DevelopWindowTest, NextNumberButtonWorksOnTheSelectedRowOnly)
{
    window->list()->setCurrentItem(row(QStringLiteral("txtNome")));
    window->commandButton(QStringLiteral("Command6"))->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("este controlo não é um botão")});
    EXPECT_EQ(clip(), QString());
    EXPECT_FALSE(bold("Command6"));

    window->list()->setCurrentItem(row(QStringLiteral("cmdGravar")));
    window->optEmpresa()->setChecked(true);
    window->commandButton(QStringLiteral("Command6"))->click();
    EXPECT_TRUE(clip().startsWith(QStringLiteral("Private Sub cmdGravar_Click()\r\nDim gconnGeral As New ADODB.Connection\r\n")));
    EXPECT_TRUE(clip().contains(QStringLiteral("ctrlFocus.text=Ultimo(gconnGeral,\"Tabela\")\r\n")));
    EXPECT_TRUE(bold("Command6"));
}

TEST(DevelopWindow, ShowFormDoesNothingOutsideADeveloperBuild)
{
    DeveloperAids::install({});
    QWidget target;
    QApplication::clipboard()->setText(QStringLiteral("fica"));
    aaaDevelop::ShowForm(&target);  // would block in a modal window otherwise
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("fica"));
}

TEST(ToDoWindow, SevenRemindersInOneColumnOverTheWholeWindow)
{
    A_ToDo window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TO DO"));
    ASSERT_EQ(window.list()->topLevelItemCount(), 7);
    EXPECT_EQ(window.list()->headerItem()->text(0), QStringLiteral("TODO"));
    EXPECT_EQ(window.list()->topLevelItem(6)->text(0),
              QStringLiteral("quando recolher subsidio de férias e natal parciais , tem que perguntar se o IRS é proporcional"));
    window.show();
    window.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.list()->pos(), QPoint(0, 0));
    EXPECT_EQ(window.list()->size(), window.frameGeometry().size());
}

// --- official form images loader ---

class OfficialImagesTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = new AdicionaImagensOficiais;
        window->chooseImageFile = [this] { return chosen; };
        window->chooseExportFolder = [this] { return folder.path(); };
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        pngPath = folder.filePath(QStringLiteral("pagina.png"));
        ASSERT_TRUE(image.save(pngPath, "PNG"));
        QFile f(pngPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        png = f.readAll();
    }
    void TearDown() override
    {
        delete window;
        SessionDbTest::TearDown();
    }
    QVariant stored(const QString& column)
    {
        return config.scalar(QStringLiteral("SELECT %1 FROM ImagensOficiais ORDER BY NumRegisto").arg(column));
    }

    AdicionaImagensOficiais* window = nullptr;
    QTemporaryDir folder;
    QString chosen;
    QString pngPath;
    QByteArray png;
};

TEST_P(OfficialImagesTest, APictureStoredAndExportedReadsBackTheSameBytes)
{
    exec(config, QStringLiteral("INSERT INTO ImagensOficiais (MapaADSE) VALUES (NULL)"));
    chosen = pngPath;
    window->cmdImagem();
    EXPECT_FALSE(window->picture()->pixmap().isNull());
    window->fieldBox()->setText(QStringLiteral("BalancoSocial1"));
    window->cmdGravar();
    EXPECT_EQ(stored(QStringLiteral("BalancoSocial1")).toByteArray(), png);
    window->command1Ver();
    EXPECT_FALSE(window->picture()->pixmap().isNull());

    window->cmdExportar();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Exportação Terminada!")});
    const QString xml = folder.filePath(QLatin1String(OfficialImages::kXmlFile));
    QString error;
    const QVariant hex = gEDiv().GetFileFieldValue(xml, QStringLiteral("BalancoSocial1"), &error);
    ASSERT_TRUE(hex.isValid()) << error.toStdString();
    EXPECT_EQ(QByteArray::fromHex(hex.toString().toLatin1()), png);
    EXPECT_FALSE(gEDiv().GetFileFieldValue(xml, QStringLiteral("Modelo2")).isValid());  // Null columns stay out

    // The archive beside it holds the same XML.
    QFile xmlFile(xml);
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    int err = 0;
    zip_t* za = zip_open(folder.filePath(QLatin1String(OfficialImages::kZipFile)).toUtf8().constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    ASSERT_EQ(zip_get_num_entries(za, 0), 1);
    EXPECT_STREQ(zip_get_name(za, 0, 0), OfficialImages::kXmlFile);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    QByteArray inside(qsizetype(st.size), '\0');
    zip_file_t* zf = zip_fopen_index(za, 0, 0);
    ASSERT_NE(zf, nullptr);
    EXPECT_EQ(zip_fread(zf, inside.data(), st.size), zip_int64_t(st.size));
    zip_fclose(zf);
    zip_close(za);
    EXPECT_EQ(inside, xmlFile.readAll());
}

TEST_P(OfficialImagesTest, NoFileOrAColumnNotInTheTableWritesNothing)
{
    exec(config, QStringLiteral("INSERT INTO ImagensOficiais (MapaADSE) VALUES (NULL)"));
    window->fieldBox()->setText(QStringLiteral("Modelo2"));
    window->cmdGravar();
    EXPECT_TRUE(stored(QStringLiteral("Modelo2")).isNull());
    EXPECT_EQ(prompt.messages().size(), 1);

    chosen = pngPath;
    window->cmdImagem();
    window->fieldBox()->setText(QStringLiteral("Modelo2 = NULL; --"));
    window->cmdGravar();
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(stored(QStringLiteral("Modelo2")).isNull());

    // A file that is no picture is still the file chosen, and is stored.
    QFile text(folder.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("nao e imagem");
    text.close();
    chosen = text.fileName();
    window->cmdImagem();
    EXPECT_FALSE(window->picture()->pixmap().isNull());  // keeps the picture it showed
    window->fieldBox()->setText(QStringLiteral("Modelo2"));
    window->cmdGravar();
    EXPECT_EQ(stored(QStringLiteral("Modelo2")).toByteArray(), QByteArray("nao e imagem"));
}

TEST_P(OfficialImagesTest, TemplatesNeedTheRowAndSayWhenDone)
{
    window->templatePath(QStringLiteral("BalSocFP2010"))->setText(pngPath);
    window->saveTemplate(QStringLiteral("BalSocFP2010"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Aínda não existe registo!")});
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM ImagensOficiais")).toInt(), 0);

    exec(config, QStringLiteral("INSERT INTO ImagensOficiais (MapaADSE) VALUES (NULL)"));
    window->saveTemplate(QStringLiteral("BalSocFP2010"));
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Terminou BalSocFP!"));
    EXPECT_FALSE(stored(QStringLiteral("BalSocFP2010")).toString().isEmpty());

    window->templatePath(QStringLiteral("MapaADSE"))->setText(folder.filePath(QStringLiteral("nao-existe.xls")));
    window->saveTemplate(QStringLiteral("MapaADSE"));
    EXPECT_EQ(prompt.messages().mid(2), (QStringList{QStringLiteral("Ficheiro Inválido ou Não Encontrado!"),
                                                      QStringLiteral("Terminou MapaADSE!")}));
    EXPECT_TRUE(stored(QStringLiteral("MapaADSE")).isNull());
}

QUORVATH_INSTANTIATE_ENGINES(OfficialImagesTest);

}  // namespace
