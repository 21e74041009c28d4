#include "common/session/session_values.h"
#include "reportpages/pagewindow.h"
#include "search/clistviewmanager.h"
#include "platform/db/connection_pool.h"
#include "session/company/audit.h"
#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "session/window_driver.h"
#include "socialbalance/private/frmbalancosocial0_window.h"
#include "socialbalance/private/modbalancosocial.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using sessiontest::click;
using sessiontest::exec;
using sessiontest::settle;
using sessiontest::whenModalShows;

class BalancoSocial0Test : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        gSession().AnoTrabalho = QStringLiteral("2011");
        report(0, 90, "2008", "Oculto");
        alfa = report(-1, 4, "2009", "Alfa, Lda");
        beta = report(2010, 3, "2010", "Beta");
        lists(4);
        lists(3);
        lists(7);
    }
    void TearDown() override
    {
        delete window;
        settle();
        SessionDbTest::TearDown();
    }

    qint32 report(qint32 numRegisto, qint32 numero, const char* ano, const char* nome)
    {
        if (numRegisto >= 0) {
            exec(company, QStringLiteral("INSERT INTO BalancoSocial (NumRegisto, NumeroMov, Ano, Q01Nome) VALUES (?, ?, ?, ?)"),
                 {numRegisto, numero, QLatin1String(ano), QString::fromUtf8(nome)});
            return numRegisto;
        }
        return qint32(company.insertReturningId(
            QStringLiteral("INSERT INTO BalancoSocial (NumeroMov, Ano, Q01Nome) VALUES (?, ?, ?)"),
            {numero, QLatin1String(ano), QString::fromUtf8(nome)}));
    }
    void lists(qint32 numero)
    {
        for (int pag : {1, 4})
            exec(company, QStringLiteral("INSERT INTO BalancoSocialEnquadra (NumeroMov, Pag, Chave, ListaEmpregados) "
                                         "VALUES (?, ?, 'evalQ11HomQuaSup', '0001;')"),
                 {numero, pag});
    }
    int count(const QString& sql) { return company.scalar(sql).toInt(); }

    frmBalancoSocial0* open()
    {
        window = new frmBalancoSocial0;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        settle();
        return window;
    }
    QStringList listed()
    {
        QStringList out;
        for (int i = 1; i <= window->manager()->ItemCount(); ++i)
            out << window->manager()->GetColumnValue(QStringLiteral("Ano"), i).toString() + QLatin1Char(' ')
                       + window->manager()->GetColumnValue(QStringLiteral("Q01Nome"), i).toString();
        return out;
    }
    void selectAll() { window->lvwTabela()->selectAll(); }
    void refuse(const char* button)
    {
        exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Value) VALUES ('ana', '0001', ?, 0)"),
             {GetAppName() + QStringLiteral("frmBalancoSocial0") + QLatin1String(button)});
    }

    QPointer<frmBalancoSocial0> window;
    qint32 alfa = 0;
    qint32 beta = 0;
};

TEST_P(BalancoSocial0Test, ListsReportsByYearAndLeavesOutRowsBelowOne)
{
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("2009 Alfa, Lda"), QStringLiteral("2010 Beta")}));
    EXPECT_EQ(window->manager()->GetColumnValue(QStringLiteral("NumeroMov"), 1).toInt(), 4);
    EXPECT_TRUE(window->optPagina(0)->isChecked());
    EXPECT_TRUE(window->lvwTabela()->isColumnHidden(2));
}

TEST_P(BalancoSocial0Test, DeletingSeveralAsksOnceAuditsEachAndTakesTheirLists)
{
    open();
    selectAll();
    auto asked = whenModalShows(QStringLiteral("WEliminar"), [](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Confirmar Eliminação :"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblConfirma"))->text(),
                  QStringLiteral("Seleccionou Vários Registos\rTem a Certeza que Pretende Eliminar ?"));
        click(d, "cmdCancelar");
    });
    window->cmdEliminar_Click();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocial")), 3);

    asked = whenModalShows(QStringLiteral("WEliminar"), [](QWidget* d) { click(d, "cmdOK"); });
    window->cmdEliminar_Click();
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocial")), 1);
    // Only the lists of the report left stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocialEnquadra")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocialEnquadra WHERE NumeroMov = 7")), 2);
    db::Recordset rs = config.query(QStringLiteral("SELECT Modulo, Accao, Registo FROM RegistoAuditoria ORDER BY NumRegisto"));
    QStringList audit;
    for (; !rs.eof(); rs.moveNext())
        audit << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString() + QLatin1Char('/') + rs.field(2).toString();
    EXPECT_EQ(audit, (QStringList{QStringLiteral("TB/E/2009 - Alfa, Lda"), QStringLiteral("TB/E/2010 - Beta")}));
    // The next report takes the freed number and meets no old lists.
    EXPECT_EQ(GetNextNumeroMovBalancoSocial(company), 91);
}

TEST_P(BalancoSocial0Test, OneReportIsNamedByItsYearAndNameAndAFailedDeleteKeepsIt)
{
    open();
    window->manager()->SetSelectedItem(2);
    exec(company, QStringLiteral("DROP TABLE BalancoSocialEnquadra"));
    auto asked = whenModalShows(QStringLiteral("WEliminar"), [](QWidget* d) {
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblConfirma"))->text(), QStringLiteral("2010 - Beta"));
        click(d, "cmdOK");
    });
    window->cmdEliminar_Click();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocial")), 3);
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM RegistoAuditoria")).toInt(), 0);
}

TEST_P(BalancoSocial0Test, RefusedButtonsSayWhyAndDoNothing)
{
    open();
    refuse("cmdEliminar");
    refuse("cmdRefresh");
    refuse("cmdAdicionar");
    report(-1, 5, "2012", "Gama");
    window->cmdEliminar_Click();
    window->cmdRefresh_Click();
    window->cmdAdicionar_Click();
    EXPECT_EQ(prompt.messages(),
              (QStringList{QStringLiteral("Acesso Negado !"), QStringLiteral("Acesso Negado!"), QStringLiteral("Acesso Negado!")}));
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(PageWindow::instance(QStringLiteral("frmBalancoSocial1")), nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocial")), 4);
    // The export is not in this version yet; its right is asked first.
    prompt.shown.clear();
    window->button(QStringLiteral("cmdFicheiro"))->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("A janela \"Ficheiro\" ainda não está disponível nesta versão.")});
}

TEST_P(BalancoSocial0Test, PageButtonsOpenTheChosenPageForTheSelectedReport)
{
    open();
    // A new report always starts on pages 1 and 2.
    window->optPagina(5)->setChecked(true);
    window->cmdAdicionar_Click();
    QPointer<PageWindow> page = PageWindow::instance(QStringLiteral("frmBalancoSocial1"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Balanço Social Pag. 1/2 - Introdução de Registo(s)"));
    EXPECT_TRUE(window->optPagina(0)->isChecked());
    EXPECT_EQ(page->modo(), QStringLiteral("N"));
    EXPECT_FALSE(window->button(QStringLiteral("cmdAlterar"))->isEnabled());
    EXPECT_FALSE(window->optPagina(3)->isEnabled());
    EXPECT_TRUE(window->lvwTabela()->isEnabled());
    // The save numbers the report and lists it at once.
    qobject_cast<QLineEdit*>(page->field(QStringLiteral("txtQ01Nome")))->setText(QStringLiteral("Delta"));
    ASSERT_TRUE(page->cmdGravar_Click());
    settle();
    EXPECT_FALSE(page);
    EXPECT_TRUE(window->button(QStringLiteral("cmdAlterar"))->isEnabled());
    EXPECT_EQ(listed().last(), QStringLiteral("2011 Delta"));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT NumeroMov FROM BalancoSocial WHERE Q01Nome = 'Delta'")).toInt(), 91);

    window->manager()->SetSelectedItem(2);
    window->optPagina(3)->setChecked(true);
    window->cmdAlterar_Click();
    page = PageWindow::instance(QStringLiteral("frmBalancoSocial4"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Balanço Social Pag. 5 - Alteração de Registo"));
    EXPECT_EQ(page->numRegisto(), beta);
    EXPECT_EQ(page->numeroMov(), 3);
    page->close();
    settle();

    window->optPagina(6)->setChecked(true);
    window->cmdVer_Click();
    page = PageWindow::instance(QStringLiteral("frmBalancoSocial7"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Balanço Social Pag. 8 - Consulta de Registo"));
    // Closing the list closes the page window still open.
    window->close();
    settle();
    EXPECT_FALSE(page);
}

TEST_P(BalancoSocial0Test, AReportDeletedElsewhereOpensNoPage)
{
    open();
    window->manager()->SetSelectedItem(1);
    exec(company, QStringLiteral("DELETE FROM BalancoSocial WHERE NumRegisto = ?"), {alfa});
    window->cmdVer_Click();
    settle();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("O Registo Seleccionado Foi Eliminado por Outro Utilizador!")});
    EXPECT_EQ(PageWindow::instance(QStringLiteral("frmBalancoSocial1")), nullptr);
    EXPECT_TRUE(window->button(QStringLiteral("cmdVer"))->isEnabled());
}

TEST_P(BalancoSocial0Test, ALockedCompanyIsOnlyViewedAndReloaded)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a read-only SQLite file is writable for this user";
    // A login that may only read the company.
    const QString role = QStringLiteral("qvt_bs_reader_") + QString::number(quintptr(this), 16);
    ASSERT_TRUE(exec(company, QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)));
    exec(company, QStringLiteral("GRANT USAGE ON SCHEMA tovrana0001, tovranaconfig TO %1").arg(role));
    exec(company, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA tovrana0001, tovranaconfig TO %1").arg(role));
    const QString login = gSession().SQLLogin;
    const QString password = gSession().SQLPassword;
    gSession().SQLLogin = role;
    gSession().SQLPassword = QString();
    open();
    const QString locked = QStringLiteral("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!");
    window->cmdAdicionar_Click();
    window->cmdAlterar_Click();
    window->cmdConfigurar_Click();
    window->cmdEliminar_Click();
    EXPECT_EQ(prompt.messages(), (QStringList{locked, locked, locked, locked}));
    for (const auto& shown : prompt.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Não é Possível Continuar:"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BalancoSocial")), 3);
    prompt.shown.clear();
    report(-1, 6, "2013", "Delta");
    window->cmdRefresh_Click();
    EXPECT_EQ(listed().size(), 3);
    window->cmdVer_Click();
    QPointer<PageWindow> page = PageWindow::instance(QStringLiteral("frmBalancoSocial1"));
    EXPECT_TRUE(page);
    EXPECT_TRUE(prompt.shown.isEmpty());
    if (page)
        page->close();
    delete window;
    settle();
    gSession().SQLLogin = login;
    gSession().SQLPassword = password;
    db::clearConnectionPool();
    exec(company, QStringLiteral("DROP OWNED BY %1").arg(role));
    exec(company, QStringLiteral("DROP ROLE %1").arg(role));
}

QUORVATH_INSTANTIATE_ENGINES(BalancoSocial0Test);

}  // namespace
