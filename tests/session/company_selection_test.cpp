#include "session/company/audit.h"
#include "session/company/company_selection.h"
#include "session/company/company_selection_window.h"
#include "session/database/csql.h"
#include "session/login/login_window.h"
#include "session/login/regservers.h"
#include "common/ciphers/stored_passwords.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "common/session/settings_store.h"
#include "session/window_driver.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

constexpr int kIconRole = Qt::UserRole + 1;

TEST(CompanyIcons, ByReadOnlyStateAndPrincipalRights)
{
    EXPECT_EQ(CompanyIcon(true, true), 3);
    EXPECT_EQ(CompanyIcon(true, false), 1);
    EXPECT_EQ(CompanyIcon(false, true), 4);
    EXPECT_EQ(CompanyIcon(false, false), 2);
}

// User "ana" on a server with companies 0003, 0001 and 0002 (registered in
// that order) and a row 0009 that does not count.
class CompanySelectionTest : public SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        gSession().CodEmpresa.clear();
        gSession().BaseDadosEmpresa.clear();
        exec(config, QStringLiteral("INSERT INTO Empresas (NumRegisto, Codigo, Descricao) VALUES (0, '0009', 'Fora')"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoIndependente) VALUES ('0003', 'Terceira', 1)"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('0001', 'Demo, Lda')"));
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal, AcessoIndependente) "
                                    "VALUES ('0002', 'Segunda', 1, 0)"));
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno, AllDatabases) VALUES ('ana', 1, 1)"));
        exec(config, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES (?, 1)"), {ProgramVersionText()});
        exec(company, QStringLiteral("INSERT INTO Actualiza (Versao, ConvPwd) VALUES (?, 1)"), {ProgramVersionText()});
        exec(config, QStringLiteral("INSERT INTO ConfProcessa (nomeempresa, smtpserver, SMTPLogin, SMTPPassword, SMTPFrom) "
                                    "VALUES ('Instalação', '', 'correio', ?, 'rh@exemplo.pt')"),
             {*EncryptPwd(QStringLiteral("smtp-pw"))});
        // The base rights: the application, for every company that keeps its own.
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                    "VALUES ('XX', 'Quorvath', 'Quorvath', 0, 'XXXX')"));
        CompanySelectionWindow::setMainWindowOpener([this] { ++mainWindows; });
    }
    void TearDown() override
    {
        CompanySelectionWindow::setMainWindowOpener({});
        delete CompanySelectionWindow::existing();
        delete LoginWindow::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionDbTest::TearDown();
    }

    QStringList listed(int column = 0)
    {
        QStringList out;
        QTreeWidget* list = CompanySelectionWindow::existing()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }

    CompanySelectionWindow* open()
    {
        CompanySelectionWindow::showSelection();
        settle();
        return CompanySelectionWindow::existing();
    }

    void choose(const QString& code)
    {
        QTreeWidget* list = CompanySelectionWindow::existing()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == code)
                list->setCurrentItem(list->topLevelItem(i));
    }

    int loginEntries(const QString& code)
    {
        return config
            .scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria WHERE Modulo = 'I' AND Accao = 'I' "
                                   "AND FormCaption = 'Log In' AND Registo = ?"),
                    {QStringLiteral("Entrou na Empresa ") + code})
            .toInt();
    }

    int mainWindows = 0;
};

TEST_P(CompanySelectionTest, TheListFollowsTheUsersCompaniesInCodeOrder)
{
    struct Case {
        const char* why;
        QVariant allDatabases;
        QStringList userDatabases;
        QStringList expected;
    };
    const Case cases[] = {
        {"all databases", 1, {}, {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}},
        {"listed databases", 0, {QStringLiteral("Tovrana0003"), QStringLiteral("tovrana0001 ")},
         {QStringLiteral("0001"), QStringLiteral("0003")}},
        {"none listed", QVariant(), {}, {}},
        // The whole name grants, never its last four characters.
        {"longer names", 0, {QStringLiteral("Tovrana10001"), QStringLiteral("XTovrana0003")}, {}},
    };
    for (const Case& c : cases) {
        exec(config, QStringLiteral("UPDATE UserManagement SET AllDatabases = ?"), {c.allDatabases});
        exec(config, QStringLiteral("DELETE FROM UserDatabases"));
        for (const QString& db : c.userDatabases)
            exec(config, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('ANA', ?)"), {db});
        delete CompanySelectionWindow::existing();
        open();
        EXPECT_EQ(listed(), c.expected) << c.why;
        EXPECT_TRUE(prompt.shown.isEmpty()) << c.why;
    }
    exec(config, QStringLiteral("UPDATE UserManagement SET AllDatabases = 1"));
    delete CompanySelectionWindow::existing();
    CompanySelectionWindow* w = open();
    EXPECT_EQ(listed(1), (QStringList{QStringLiteral("Demo, Lda"), QStringLiteral("Segunda"), QStringLiteral("Terceira")}));
    EXPECT_EQ(listed(3), (QStringList{QString(), QStringLiteral("1"), QString()}));
    EXPECT_EQ(listed(4), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    QList<int> icons;
    for (int i = 0; i < w->list()->topLevelItemCount(); ++i)
        icons << w->list()->topLevelItem(i)->data(0, kIconRole).toInt();
    EXPECT_EQ(icons, (QList<int>{2, 4, 2}));
    EXPECT_EQ(w->list()->currentItem(), w->list()->topLevelItem(0));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblInfo1"))->text(),
              QStringLiteral("Empresas permitidas ao utilizador (ana) no Server (") + server().spec().toString()
                  + QLatin1Char(')'));
}

TEST_P(CompanySelectionTest, UnreadableUserRowsListNothing)
{
    exec(config, QStringLiteral("DELETE FROM UserManagement"));
    open();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Foi Possível Aceder à Informação do Utilizador!")});

    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('ana', 0)"));
    exec(config, QStringLiteral("DROP TABLE UserDatabases"));
    prompt.shown.clear();
    delete CompanySelectionWindow::existing();
    open();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(CompanySelectionTest, AReadOnlyCompanyDatabaseShowsItsOwnIcon)
{
    if (GetParam() == db::Engine::SQLite)
        GTEST_SKIP() << "a file read-only to this user is tried by the connection tests";
    ASSERT_TRUE(server().createDatabase(QStringLiteral("Tovrana0002"), db::DatabaseKind::Company));
    const QString role = QStringLiteral("qvt_leitor_") + QString::number(quintptr(this), 16);
    exec(company, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    exec(company, QStringLiteral("GRANT USAGE ON SCHEMA tovrana0001, tovrana0002, tovranaconfig TO %1").arg(role));
    exec(company, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA tovrana0001, tovrana0002 TO %1").arg(role));
    exec(company, QStringLiteral("GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA tovranaconfig TO %1").arg(role));
    gSession().SQLLogin = role;
    open();
    QList<int> icons;
    QTreeWidget* list = CompanySelectionWindow::existing()->list();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        icons << list->topLevelItem(i)->data(0, kIconRole).toInt();
    // 0003 has no database, so nothing keeps it from being written.
    EXPECT_EQ(icons, (QList<int>{1, 3, 2}));
    delete CompanySelectionWindow::existing();
    gSession().SQLLogin = server().login();
    exec(company, QStringLiteral("DROP OWNED BY %1").arg(role));
    exec(company, QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_P(CompanySelectionTest, OpeningACompanyRecordsTheLoginAndOpensTheMainWindow)
{
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                "VALUES ('ana', 'Quorvath', 'Quorvath', 1, '0002')"));
    CompanySelectionWindow* w = open();
    EXPECT_EQ(gSession().SMTPPassword, QStringLiteral("smtp-pw"));
    EXPECT_EQ(gSession().SMTPServer, QStringLiteral("localhost"));
    EXPECT_EQ(gSession().NomeInstalacao, QStringLiteral("Instalação"));
    gSession().AnoTrabalho = QStringLiteral("2020");
    choose(QStringLiteral("0001"));
    click(w, "cmdSelecionar");
    settle();
    EXPECT_TRUE(prompt.shown.isEmpty()) << (prompt.shown.isEmpty() ? "" : prompt.shown.first().text.toStdString());
    EXPECT_EQ(mainWindows, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(loginEntries(QStringLiteral("0001")), 1);
    const SessionValues& s = gSession();
    EXPECT_EQ(s.CodEmpresa, QStringLiteral("0001"));
    EXPECT_EQ(s.NomeEmpresa, QStringLiteral("Demo, Lda"));
    EXPECT_EQ(s.BaseDadosEmpresa, QStringLiteral("Tovrana0001"));
    EXPECT_TRUE(s.AnoTrabalho.isEmpty());
    // 0001 shares the rights of the principal company 0002: nothing copied.
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'ana'")).toInt(), 1);

    // After a log-off the same list shows again, with the settings read again.
    exec(config, QStringLiteral("UPDATE ConfProcessa SET smtpserver = 'smtp.exemplo.pt'"));
    CompanySelectionWindow::showSelection();
    settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
    EXPECT_EQ(gSession().SMTPServer, QStringLiteral("smtp.exemplo.pt"));
}

TEST_P(CompanySelectionTest, ARefusedApplicationRightOpensNothingAndRecordsNothing)
{
    exec(config, QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 0"));
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Chave1, Value, Empresa) "
                                "VALUES ('ana', 'Quorvath', 'Quorvath', 0, '0001')"));
    CompanySelectionWindow* w = open();
    choose(QStringLiteral("0001"));
    click(w, "cmdSelecionar");
    settle();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Acesso negado à Empresa !")});
    EXPECT_EQ(mainWindows, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->isBusy());
    EXPECT_EQ(loginEntries(QStringLiteral("0001")), 0);

    // With no principal company the user gets the base rights, which allow.
    exec(config, QStringLiteral("DELETE FROM acessos WHERE Utilizador = 'ana'"));
    prompt.shown.clear();
    click(w, "cmdSelecionar");
    settle();
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(loginEntries(QStringLiteral("0001")), 1);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT Value FROM acessos WHERE Utilizador = 'ana' AND Empresa = '0001'")).toInt(), 1);
}

TEST_P(CompanySelectionTest, ACompanyWhoseDatabaseCannotBeOpenedLeavesTheWindowReady)
{
    CompanySelectionWindow* w = open();
    choose(QStringLiteral("0003"));
    click(w, "cmdSelecionar");
    settle();
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().startsWith(QStringLiteral("Não foi possivel abrir a Empresa seleccionada!\n")));
    EXPECT_EQ(mainWindows, 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(loginEntries(QStringLiteral("0003")), 0);
}

TEST_P(CompanySelectionTest, HeadersSortFindSearchesAndCancelReturnsToTheLogin)
{
    CompanySelectionWindow* w = open();
    QHeaderView* header = w->list()->header();
    emit header->sectionClicked(1);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0003"), QStringLiteral("0002"), QStringLiteral("0001")}));
    emit header->sectionClicked(0);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));

    auto shown = whenModalShows(QStringLiteral("WProcura"), [](QWidget* d) {
        d->findChild<QRadioButton*>(QStringLiteral("optPesq_2"))->click();
        type(d, "txtPesq", QStringLiteral(" seg "));
        click(d, "cmdProcurar");
    });
    click(w, "cmdProcurar");
    EXPECT_TRUE(*shown);
    EXPECT_EQ(w->list()->currentItem()->text(0), QStringLiteral("0002"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    SaveRegServer(1, server().spec().toString(), 0, server().login(), QString(), false);
    click(w, "cmdCancelar");
    settle();
    EXPECT_EQ(CompanySelectionWindow::existing(), nullptr);
    ASSERT_NE(LoginWindow::existing(), nullptr);
    EXPECT_TRUE(LoginWindow::existing()->isVisible());
}

QUORVATH_INSTANTIATE_ENGINES(CompanySelectionTest);

}  // namespace
