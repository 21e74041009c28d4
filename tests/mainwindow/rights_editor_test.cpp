#include "common/rights/installation_identities.h"
#include "search/procurar_dialog.h"
#include "mainwindow/rights/frmacessos.h"
#include "mainwindow/rights/frmacessos_window.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

using Kind = AccessNode::Kind;

AccessRow row(const char* chave, const char* form, const char* caption, const char* ctrlcap, QVariant value = 1)
{
    return AccessRow{QString::fromUtf8(chave), QString::fromUtf8(form), QString::fromUtf8(caption),
                     QString::fromUtf8(ctrlcap), std::move(value)};
}

TEST(RightsTree, RowsBecomeApplicationWindowsAndButtons)
{
    const QList<AccessRow> rows = {
        row("Quorvath", "", "", "", 0),
        row("QuorvathfrmA", "frmA", "Mapa A", ""),
        row("QuorvathfrmAcmdFechar", "frmA", "Mapa A", " fechar ", 0),  // closes the window: no right of its own
        row("QuorvathfrmAcmdGravar", "frmA", "Mapa A", " &Gra&var ", 0),
        row("QuorvathfrmAcmdImprimir", "frmA", "Mapa A", "Imprimir", QVariant()),  // an empty value allows
        row("QuorvathfrmB", "frmB", "Mapa B", ""),
        row("QuorvathfrmC", "frmC", "Mapa C", "Sair"),                   // a window of the close type is not shown
        row("QuorvathfrmCcmdOk", "frmC", "Mapa C", "Ok"),                // ... nor its buttons
        row("QuorvathfrmB", "frmD", "Mapa D", ""),                       // a key already in the tree
        row("QuorvathfrmDcmdOk", "frmD", "Mapa D", "Ok"),
        row("Outro", "", "", "", 0),                                     // another application
        row("OutrofrmX", "frmX", "Janela X", ""),
        row("OutrofrmXcmdIr", "frmX", "Janela X", "&Ir", 0),
    };
    const QList<AccessNode> nodes = BuildAccessTree(rows, true);
    struct Expected {
        Kind kind;
        const char* key;
        const char* text;
        bool checked;
        int parent;
    };
    const Expected expected[] = {
        {Kind::Application, "Quorvath", "Quorvath", true, -1},
        {Kind::Window, "QuorvathfrmA", "Mapa A", true, 0},
        {Kind::Button, "QuorvathfrmAcmdGravar", "Gravar", false, 1},
        {Kind::Button, "QuorvathfrmAcmdImprimir", "Imprimir", true, 1},
        {Kind::Window, "QuorvathfrmB", "Mapa B", true, 0},
        {Kind::OtherApplication, "Outro", "Outro", false, -1},
        {Kind::Window, "OutrofrmX", "Janela X", true, 5},
        {Kind::Button, "OutrofrmXcmdIr", "Ir", false, 6},
    };
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const AccessNode& n = nodes.at(qsizetype(i));
        EXPECT_EQ(n.kind, expected[i].kind) << i;
        EXPECT_EQ(n.key, QString::fromUtf8(expected[i].key)) << i;
        EXPECT_EQ(n.text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(n.checked, expected[i].checked) << i;
        EXPECT_EQ(n.parent, expected[i].parent) << i;
    }
    EXPECT_FALSE(BuildAccessTree(rows, false).first().checked);
}

TEST(RightsTree, CloseTypeCaptions)
{
    for (const char* c : {"Fechar", "  fechar ", "CANCELAR", "Cancel", "Voltar", "sair"})
        EXPECT_TRUE(IsCloseTypeCaption(QString::fromUtf8(c))) << c;
    // The test comes before any "&" is taken out.
    for (const char* c : {"&Fechar", " &Sair", "Saída", "Gravar", "Imprimir", "Sa", ""})
        EXPECT_FALSE(IsCloseTypeCaption(QString::fromUtf8(c))) << c;
}

TEST(FindNode, TermsSplitAtPlus)
{
    const QStringList texts = {QStringLiteral("Quorvath"), QStringLiteral("Mapa de Férias"),
                               QStringLiteral("Imprimir"), QStringLiteral("Mapa de Faltas"), QStringLiteral("Imprimir")};
    struct Case {
        const char* typed;
        int start;
        int found;
    };
    for (const Case& c : {Case{"mapa", 0, 1}, Case{"mapa", 2, 3}, Case{" MAPA + faltas ", 0, 3},
                          Case{"imprimir", 3, 4}, Case{"imprimir", 5, -1}, Case{"mapa+x", 0, -1}}) {
        EXPECT_EQ(FindNodeByTerms(texts, QString::fromUtf8(c.typed), c.start), c.found) << c.typed << " " << c.start;
    }
}

class RightsEditorTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        InstallationIdentities::set(InstallationIdentities());
    }

    void addRight(const QString& login, const QString& company, const QString& chave, const QString& form,
                  const QString& ctrl, const QString& caption, const QString& ctrlcap, const QVariant& value)
    {
        const QString chave1 = ctrl.isEmpty() ? chave : QStringLiteral("Quorvath") + form;
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Chave1, Form, Ctrl, Caption, "
                                    "CtrlCap, Value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {login, company, chave, chave1, form, ctrl, caption, ctrlcap, value});
    }
    // The application, two windows and three buttons, as the base rights hold them.
    void addRights(const QString& login, const QString& company, const QVariant& value)
    {
        addRight(login, company, QStringLiteral("Quorvath"), QString(), QString(), QString(), QString(), value);
        addRight(login, company, QStringLiteral("QuorvathfrmImpMapaFerias"), QStringLiteral("frmImpMapaFerias"),
                 QString(), QStringLiteral("Mapa de Férias"), QString(), value);
        addRight(login, company, QStringLiteral("QuorvathfrmImpMapaFeriascmdImprimir"),
                 QStringLiteral("frmImpMapaFerias"), QStringLiteral("cmdImprimir"), QStringLiteral("Mapa de Férias"),
                 QStringLiteral("Imprimir"), value);
        addRight(login, company, QStringLiteral("QuorvathfrmImpMapaFeriascmdPDF"), QStringLiteral("frmImpMapaFerias"),
                 QStringLiteral("cmdPDF"), QStringLiteral("Mapa de Férias"), QStringLiteral("PDF"), value);
        addRight(login, company, QStringLiteral("QuorvathfrmBalanco"), QStringLiteral("frmBalanco"), QString(),
                 QStringLiteral("Balanço Social"), QString(), value);
        addRight(login, company, QStringLiteral("QuorvathfrmBalancocmdCalcular"), QStringLiteral("frmBalanco"),
                 QStringLiteral("cmdCalcular"), QStringLiteral("Balanço Social"), QStringLiteral("&Calcular"), value);
    }
    QVariant storedValue(const QString& login, const QString& company, const QString& chave)
    {
        return config.scalar(QStringLiteral("SELECT Value FROM acessos WHERE Utilizador = ? AND Empresa = ? AND Chave = ?"),
                             {login, company, chave});
    }
    static QTreeWidgetItem* node(FrmAcessos& w, const QString& text)
    {
        for (QTreeWidgetItem* n : w.nodes())
            if (n->text(0) == text)
                return n;
        ADD_FAILURE() << "no node " << text.toStdString();
        return w.nodes().first();
    }
    static bool ticked(FrmAcessos& w, const QString& text) { return node(w, text)->checkState(0) == Qt::Checked; }
    static QStringList texts(const QList<QTreeWidgetItem*>& items)
    {
        QStringList out;
        for (const QTreeWidgetItem* i : items)
            out << i->text(0);
        return out;
    }
};

TEST_P(RightsEditorTest, ALoginWithoutRowsGetsTheBaseRightsAllAllowed)
{
    addRights(QStringLiteral("XX"), QStringLiteral("XXXX"), 1);
    addRights(QStringLiteral("rui"), QStringLiteral("0002"), 0);
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'rui' AND Empresa = '0001' "
                                           "AND Value = 1")).toInt(),
              6);
    ASSERT_EQ(w.nodes().size(), 6);
    for (QTreeWidgetItem* n : w.nodes())
        EXPECT_EQ(n->checkState(0), Qt::Checked) << n->text(0).toStdString();
    QTreeWidgetItem* root = w.tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Quorvath"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(w.tree()->currentItem(), root);
    // Windows in the order of their captions, buttons in the order of their rows.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Balanço Social"));
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("Calcular"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Mapa de Férias"));
    EXPECT_EQ(texts({root->child(1)->child(0), root->child(1)->child(1)}),
              QStringList({QStringLiteral("Imprimir"), QStringLiteral("PDF")}));
    // Nodes keep the order in which they were added.
    EXPECT_EQ(texts(w.nodes()).mid(1, 3), QStringList({QStringLiteral("Balanço Social"), QStringLiteral("Calcular"),
                                                        QStringLiteral("Mapa de Férias")}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(RightsEditorTest, WithoutBaseRightsTheTreeStaysEmpty)
{
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    EXPECT_FALSE(w.LoadAcessos());
    EXPECT_EQ(w.tree()->topLevelItemCount(), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Não Há Acessos Base Definidos !\nOs Acessos base tem que ser criados "
                                                   "pelo Administrador do sistema, no Menu de utilitários"));
    w.show();
    w.saveButton()->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_P(RightsEditorTest, SavingWritesEveryShownBoxOfThatCompanyOnly)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    addRights(QStringLiteral("rui"), QStringLiteral("0002"), 1);
    addRight(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmImpMapaFeriascmdFechar"),
             QStringLiteral("frmImpMapaFerias"), QStringLiteral("cmdFechar"), QStringLiteral("Mapa de Férias"),
             QStringLiteral(" fechar"), 0);
    exec(config, QStringLiteral("UPDATE acessos SET Value = NULL WHERE Empresa = '0001' "
                                "AND Chave = 'QuorvathfrmImpMapaFeriascmdPDF'"));
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    EXPECT_FALSE(texts(w.nodes()).contains(QStringLiteral("fechar")));
    EXPECT_TRUE(ticked(w, QStringLiteral("PDF")));
    EXPECT_TRUE(ticked(w, QStringLiteral("Quorvath")));  // the application row allows

    node(w, QStringLiteral("Imprimir"))->setCheckState(0, Qt::Unchecked);
    node(w, QStringLiteral("Quorvath"))->setCheckState(0, Qt::Unchecked);
    w.show();
    w.saveButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(storedValue(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("Quorvath")).toInt(), 0);
    EXPECT_EQ(storedValue(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmImpMapaFeriascmdImprimir"))
                  .toInt(),
              0);
    EXPECT_EQ(storedValue(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmImpMapaFeriascmdPDF"))
                  .toInt(),
              1);
    EXPECT_EQ(storedValue(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmBalanco")).toInt(), 1);
    EXPECT_EQ(storedValue(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmImpMapaFeriascmdFechar"))
                  .toInt(),
              0);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Empresa = '0002' AND Value = 1")).toInt(), 6);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(RightsEditorTest, TheLogin00IsNeverWritten)
{
    addRights(QStringLiteral("00"), QStringLiteral("0001"), 1);
    FrmAcessos w(QStringLiteral("00"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    w.menuEntry(QStringLiteral("desligto"))->trigger();
    w.show();
    w.saveButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Value = 1")).toInt(), 6);
}

TEST_P(RightsEditorTest, AFailingSaveWritesNothingAndKeepsTheWindowOpen)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    if (GetParam() == db::Engine::SQLite) {
        exec(config, QStringLiteral("CREATE TRIGGER refuse_balanco BEFORE UPDATE ON acessos "
                                    "WHEN NEW.Chave = 'QuorvathfrmBalancocmdCalcular' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else {
        exec(config, QStringLiteral("CREATE FUNCTION refuse_balanco() RETURNS trigger AS $$ BEGIN "
                                    "IF NEW.chave = 'QuorvathfrmBalancocmdCalcular' THEN RAISE EXCEPTION 'recusado'; END IF; "
                                    "RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(config, QStringLiteral("CREATE TRIGGER refuse_balanco BEFORE UPDATE ON acessos FOR EACH ROW "
                                    "EXECUTE FUNCTION refuse_balanco()"));
    }
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    w.menuEntry(QStringLiteral("desligto"))->trigger();
    w.show();
    w.saveButton()->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("recusado"))) << prompt.shown[0].text.toStdString();
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Value = 1")).toInt(), 6);
}

TEST_P(RightsEditorTest, MenuEntriesTickAndInvert)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    exec(config, QStringLiteral("UPDATE acessos SET Value = 0 WHERE Chave = 'QuorvathfrmImpMapaFeriascmdPDF'"));
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    // The window and each of its buttons flip on their own.
    w.tree()->setCurrentItem(node(w, QStringLiteral("Mapa de Férias")));
    w.menuEntry(QStringLiteral("LigaDesliga"))->trigger();
    EXPECT_FALSE(ticked(w, QStringLiteral("Mapa de Férias")));
    EXPECT_FALSE(ticked(w, QStringLiteral("Imprimir")));
    EXPECT_TRUE(ticked(w, QStringLiteral("PDF")));
    EXPECT_TRUE(ticked(w, QStringLiteral("Balanço Social")));
    EXPECT_TRUE(ticked(w, QStringLiteral("Calcular")));
    EXPECT_TRUE(ticked(w, QStringLiteral("Quorvath")));

    w.menuEntry(QStringLiteral("LigaDesligatodos"))->trigger();
    EXPECT_TRUE(ticked(w, QStringLiteral("Mapa de Férias")));
    EXPECT_FALSE(ticked(w, QStringLiteral("PDF")));
    EXPECT_FALSE(ticked(w, QStringLiteral("Quorvath")));
    w.menuEntry(QStringLiteral("ligto"))->trigger();
    for (QTreeWidgetItem* n : w.nodes())
        EXPECT_EQ(n->checkState(0), Qt::Checked);
    w.menuEntry(QStringLiteral("fechaexp"))->trigger();
    EXPECT_FALSE(w.tree()->topLevelItem(0)->isExpanded());
    w.menuEntry(QStringLiteral("expandir"))->trigger();
    EXPECT_TRUE(node(w, QStringLiteral("Balanço Social"))->isExpanded());
}

TEST_P(RightsEditorTest, RefreshingFromTheBaseRightsAddsWhatIsMissingAndLogsIt)
{
    addRights(QStringLiteral("XX"), QStringLiteral("XXXX"), 1);
    addRight(QStringLiteral("XX"), QStringLiteral("XXXX"), QStringLiteral("QuorvathfrmNovo"), QStringLiteral("frmNovo"),
             QString(), QStringLiteral("Janela Nova"), QString(), 1);
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 0);
    exec(config, QStringLiteral("UPDATE acessos SET Caption = 'Férias' WHERE Utilizador = 'rui' AND Form = 'frmImpMapaFerias'"));
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    w.setWindowTitle(QStringLiteral("Acessos ao Programa do Utilizador ( rui )"));
    ASSERT_TRUE(w.LoadAcessos());
    EXPECT_EQ(w.nodes().size(), 6);
    w.menuEntry(QStringLiteral("ligto"))->trigger();

    w.menuEntry(QStringLiteral("actop"))->trigger();
    ASSERT_EQ(w.nodes().size(), 7);
    EXPECT_TRUE(ticked(w, QStringLiteral("Janela Nova")));
    EXPECT_FALSE(ticked(w, QStringLiteral("Mapa de Férias")));  // unsaved ticks are gone, captions brought up to date
    EXPECT_FALSE(ticked(w, QStringLiteral("Calcular")));
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria WHERE Modulo = 'UT' AND Accao = 'A' "
                                           "AND Registo = ? AND FormCaption = ? AND CodEmpresa = '0001'"),
                            {QStringLiteral("Actualização de Acessos (rui)"),
                             QStringLiteral("Acessos ao Programa do Utilizador ( rui )")})
                  .toInt(),
              1);
}

TEST_P(RightsEditorTest, FindSelectsTheNextMatchingNode)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    w.menuEntry(QStringLiteral("fechaexp"))->trigger();
    ProcurarDialog dialog(w.tree(), [&w] { return w.nodes(); });
    dialog.textBox()->setText(QStringLiteral(" mapa + FÉRIAS "));
    dialog.search();
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("Mapa de Férias"));
    EXPECT_TRUE(w.tree()->topLevelItem(0)->isExpanded());
    dialog.textBox()->setText(QStringLiteral("i"));
    dialog.searchNext();
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("Imprimir"));
    dialog.textBox()->setText(QStringLiteral("calc"));
    dialog.searchNext();
    EXPECT_TRUE(prompt.messages().contains(QStringLiteral("Não há mais Items com esta condição !")));
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("Quorvath"));
    dialog.searchNext();
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("Calcular"));
    // From the selected node on.
    dialog.fromPosition()->setChecked(true);
    dialog.textBox()->setText(QStringLiteral("a"));
    dialog.search();
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("Calcular"));
}

TEST_P(RightsEditorTest, TheFindDialogKeepsItsTextUntilItIsClosed)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    FrmAcessos w(QStringLiteral("rui"), QStringLiteral("0001"));
    ASSERT_TRUE(w.LoadAcessos());
    QTimer::singleShot(0, [&w] {
        w.findDialog()->textBox()->setText(QStringLiteral("pdf"));
        w.findDialog()->search();
    });
    w.findButton()->click();
    EXPECT_EQ(w.tree()->currentItem()->text(0), QStringLiteral("PDF"));
    ASSERT_NE(w.findDialog(), nullptr);
    EXPECT_FALSE(w.findDialog()->isVisible());

    QString kept;
    QTimer::singleShot(0, [&w, &kept] {
        kept = w.findDialog()->textBox()->text();
        w.findDialog()->findChild<QPushButton*>(QStringLiteral("cmdFechar"))->click();
    });
    w.findButton()->click();
    EXPECT_EQ(kept, QStringLiteral("pdf"));
    EXPECT_EQ(w.findDialog(), nullptr);
}

TEST_P(RightsEditorTest, OnlyAdministratorsEditRights)
{
    addRights(QStringLiteral("rui"), QStringLiteral("0001"), 1);
    EXPECT_FALSE(FrmAcessos::ShowForm(QStringLiteral("rui"), QStringLiteral("0001")));
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("Acesso Negado!")}));

    gSession().UserLogin = QStringLiteral("admin");
    QString caption;
    QTimer::singleShot(0, [&caption] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<FrmAcessos*>(top); editor && editor->isVisible()) {
                caption = editor->windowTitle();
                editor->closeButton()->click();
            }
        }
    });
    EXPECT_TRUE(FrmAcessos::ShowForm(QStringLiteral("rui"), QStringLiteral("0001")));
    EXPECT_EQ(caption, QStringLiteral("Acessos ao Programa do Utilizador ( rui )"));
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Value = 1")).toInt(), 6);
}

QUORVATH_INSTANTIATE_ENGINES(RightsEditorTest);

}  // namespace
