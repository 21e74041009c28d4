#include "common/rights/cuseracessos.h"
#include "common/session/session_values.h"
#include "controls/valor.h"
#include "reportpages/employeeviewer_window.h"
#include "reportpages/page_fixture.h"
#include "reportpages/pagewindow.h"
#include "search/clistviewmanager.h"
#include "session/startup/program_identity.h"
#include "session/window_driver.h"
#include "support/key_typing.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using pagetest::exec;
using sessiontest::settle;

// One page under test: its definition, and how to make its window.
struct PageCase {
    PageDef page;
    FamilyProfile profile;
    bool program;  // a page of the program (its one window), or the test page
};

// The list window a page window works for: a button it disables, and the
// list of reports it adds to.
class ListHost : public QWidget {
public:
    explicit ListHost(const FamilyProfile& p)
    {
        setObjectName(QStringLiteral("frmLista"));
        button = new QPushButton(QStringLiteral("&Adicionar"), this);
        button->setObjectName(QStringLiteral("cmdAdicionar"));
        list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("lvwTabela"));
        manager = new CListViewManager(this);
        manager->setListView(list);
        manager->AppendColumns(QStringLiteral("Ano"), 1500, 0, 0, 0, QString(), QStringLiteral("Ano"));
        manager->AppendColumns(QStringLiteral("Número"), 1500, 0, 0, 0, QString(), p.numberColumn);
        manager->setFirstSQL(QStringLiteral("SELECT Ano, NumeroMov, NumRegisto FROM ") + p.rowTable
                             + QStringLiteral(" WHERE NumRegisto > 0 "));
    }
    QPushButton* button;
    QTreeWidget* list;
    CListViewManager* manager;
};

class PageWindowTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().AnoTrabalho = QStringLiteral("2010");
        test = pagetest::testFamily();
        ASSERT_TRUE(pagetest::createTables(company, test.profile, {test.page}));
        QString error;
        const std::optional<FamilyProfile> p = PageDefs::profile(QStringLiteral("private"), &error);
        ASSERT_TRUE(p.has_value()) << error.toStdString();
        for (const PageDef& page : PageDefs::pagesOf(QStringLiteral("private"), &error))
            cases << PageCase{page, *p, true};
        cases << PageCase{test.page, test.profile, false};
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PageWindow*>(w) || qobject_cast<EmployeeViewerWindow*>(w))
                w->close();
        settle();
        SessionDbTest::TearDown();
    }

    PageWindow* make(const PageCase& c)
    {
        return c.program ? PageWindow::open(c.page.id) : new PageWindow(c.page, c.profile);
    }

    // A stored report of the page's family, its key.
    qint32 report(const FamilyProfile& p, qint32 numero, const QString& ano)
    {
        return qint32(company.insertReturningId(QStringLiteral("INSERT INTO ") + p.rowTable
                                                    + QStringLiteral(" (NumeroMov, Ano) VALUES (?, ?)"),
                                                {numero, ano}));
    }

    Valor* cell(PageWindow* w, const char* key) { return qobject_cast<Valor*>(w->field(QLatin1String(key))); }

    QString focusName()
    {
        QWidget* f = QApplication::focusWidget();
        while (f && f->parentWidget() && f->parentWidget()->focusProxy() == f)
            f = f->parentWidget();
        return f ? f->objectName() : QString();
    }

    pagetest::TestFamily test;
    QList<PageCase> cases;
};

TEST_P(PageWindowTest, EveryPageOpensInItsThreeModesWithItsCaption)
{
    for (const PageCase& c : cases) {
        const std::string id = c.page.id.toStdString();
        const QString caption = c.profile.captionPrefix + c.page.label + QStringLiteral(" - ");
        ListHost host(c.profile);
        host.show();
        // New: the list's controls wait until the window closes; the save
        // adds the report to the list.
        QPointer<PageWindow> w = make(c);
        ASSERT_TRUE(w) << id;
        ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("N"), 0, 0)) << id;
        EXPECT_EQ(w->windowTitle(), caption + QStringLiteral("Introdução de Registo(s)")) << id;
        EXPECT_FALSE(host.button->isEnabled()) << id;
        EXPECT_TRUE(host.list->isEnabled()) << id;
        if (!c.page.yearField.isEmpty()) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(w->field(c.page.yearField))->text(), QStringLiteral("2010")) << id;
        }
        ASSERT_TRUE(w->cmdGravar_Click()) << id << prompt.messages().join(QLatin1Char('|')).toStdString();
        settle();
        EXPECT_FALSE(w) << id;
        EXPECT_TRUE(host.button->isEnabled()) << id;
        ASSERT_EQ(host.manager->ItemCount(), 1) << id;
        const qint32 numRegisto = host.manager->GetColumnValue(QStringLiteral("NumRegisto"), 1).toInt();
        EXPECT_GT(numRegisto, 0) << id;

        // Alter and view read the row by its key.
        w = make(c);
        ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("A"), numRegisto, 0)) << id;
        EXPECT_EQ(w->windowTitle(), caption + QStringLiteral("Alteração de Registo")) << id;
        EXPECT_EQ(w->numeroMov(), 0) << id;
        EXPECT_TRUE(w->cmdGravar()->isEnabled()) << id;
        w->close();
        settle();

        w = make(c);
        ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("V"), numRegisto, 0)) << id;
        settle();
        EXPECT_EQ(w->windowTitle(), caption + QStringLiteral("Consulta de Registo")) << id;
        EXPECT_TRUE(w->cmdCancelar()->isEnabled()) << id;
        EXPECT_TRUE(w->ssTabMain()->isEnabled()) << id;
        EXPECT_FALSE(w->cmdGravar()->isEnabled()) << id;
        EXPECT_FALSE(w->cmdCalcular()->isEnabled()) << id;
        for (const CellDef& d : c.page.cells)
            EXPECT_FALSE(w->field(d.key)->isEnabled()) << id << " " << d.key.toStdString();
        EXPECT_EQ(focusName(), QStringLiteral("cmdCancelar")) << id;
        EXPECT_FALSE(w->cmdGravar_Click()) << id;
        w->ssTabMain()->setCurrentIndex(w->ssTabMain()->count() - 1);
        EXPECT_EQ(w->ssTabMain()->currentIndex(), w->ssTabMain()->count() - 1) << id;
        w->close();
        settle();

        // A report deleted meanwhile: the message, and no window.
        prompt.shown.clear();
        w = make(c);
        EXPECT_FALSE(w->ShowIns(&host, host.manager, QStringLiteral("A"), numRegisto + 1000, 0)) << id;
        settle();
        EXPECT_FALSE(w) << id;
        EXPECT_EQ(prompt.messages(), QStringList{c.profile.deletedMessage}) << id;
        EXPECT_TRUE(host.button->isEnabled()) << id;
        exec(company, QStringLiteral("DELETE FROM ") + c.profile.rowTable);
    }
}

TEST_P(PageWindowTest, ASavedPageReopensWithItsValuesAndLists)
{
    ListHost host(test.profile);
    QPointer<PageWindow> w = new PageWindow(test.page, test.profile);
    ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("N"), 0, 0));
    qobject_cast<QLineEdit*>(w->field(QStringLiteral("txtNome")))->setText(QStringLiteral("Alfa, Lda"));
    cell(w, "evalQ11HomQuaSup")->setValor(Currency(2));
    cell(w, "evalQ11HomQuaSup")->setTag2(QStringLiteral("0002;0007;"));
    cell(w, "evalQ2Custo")->setValor(Currency::parse(u"10.5"));
    ASSERT_TRUE(w->cmdGravar_Click());
    settle();
    const qint32 numRegisto = host.manager->GetColumnValue(QStringLiteral("NumRegisto"), 1).toInt();
    w = new PageWindow(test.page, test.profile);
    ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("A"), numRegisto, 7));
    EXPECT_EQ(w->numeroMov(), 0);  // the row's number, not the one handed in
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->field(QStringLiteral("txtNome")))->text(), QStringLiteral("Alfa, Lda"));
    EXPECT_EQ(cell(w, "evalQ11HomQuaSup")->valor(), Currency(2));
    EXPECT_EQ(cell(w, "evalQ11HomQuaSup")->Tag2(), QStringLiteral("0002;0007;"));
    EXPECT_EQ(cell(w, "evalQ11TotQuaSup")->valor(), Currency(2));
    EXPECT_EQ(cell(w, "evalQ2Geral")->valor(), Currency::parse(u"12.5"));
    // Altering rewrites the item of this report, whatever the list selected.
    exec(company, QStringLiteral("INSERT INTO PaginaTeste (NumeroMov, Ano) VALUES (9, '2011')"));
    host.manager->Load(company, host.manager->FirstSQL() + QStringLiteral(" ORDER BY NumRegisto"));
    host.manager->SetSelectedItem(2);
    qobject_cast<QLineEdit*>(w->field(QStringLiteral("txtAno")))->setText(QStringLiteral("2009"));
    ASSERT_TRUE(w->cmdGravar_Click());
    EXPECT_EQ(host.manager->GetColumnValue(QStringLiteral("Ano"), 1).toString(), QStringLiteral("2009"));
    EXPECT_EQ(host.manager->GetColumnValue(QStringLiteral("Ano"), 2).toString(), QStringLiteral("2011"));
}

TEST_P(PageWindowTest, SaveNeedsItsRightAndKeepsTheWindowWhenItFails)
{
    ListHost host(test.profile);
    QPointer<PageWindow> w = new PageWindow(test.page, test.profile);
    ASSERT_TRUE(w->ShowIns(&host, host.manager, QStringLiteral("N"), 0, 0));
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Value) VALUES ('ana', '0001', ?, 0)"),
         {GetAppName() + QStringLiteral("frmPaginaTestecmdGravar")});
    EXPECT_FALSE(w->cmdGravar_Click());
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Acesso Negado!"));
    exec(config, QStringLiteral("DELETE FROM acessos"));
    exec(company, QStringLiteral("DROP TABLE PaginaTesteEnquadra"));
    cell(w, "evalQ2Custo")->setTag2(QStringLiteral("0001;"));
    EXPECT_FALSE(w->cmdGravar_Click());
    settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM PaginaTeste")).toInt(), 0);
    EXPECT_EQ(host.manager->ItemCount(), 0);
}

TEST_P(PageWindowTest, KeysWalkAcrossTabsAndRunTheTotals)
{
    QPointer<PageWindow> w = new PageWindow(test.page, test.profile);
    ASSERT_TRUE(w->ShowIns(nullptr, nullptr, QStringLiteral("N"), 0, 0));
    QApplication::setActiveWindow(w);
    settle();
    EXPECT_EQ(focusName(), QStringLiteral("txtAno"));
    // Escape on the first field does nothing.
    testsupport::key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(focusName(), QStringLiteral("txtAno"));
    // Enter on the first tab's last field shows the next tab at its first field.
    cell(w, "evalQ11MulQuaSup")->setFocus();
    settle();
    testsupport::key(Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(w->ssTabMain()->currentIndex(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("evalQ2Custo"));
    EXPECT_FALSE(w->fraPag(0)->isEnabled());
    // Escape there goes back to the last field of the first tab.
    testsupport::key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(w->ssTabMain()->currentIndex(), 0);
    EXPECT_EQ(focusName(), QStringLiteral("evalQ11MulQuaSup"));
    // Typing follows into the totals on each key release.
    cell(w, "evalQ11HomQuaSup")->setFocus();
    settle();
    testsupport::key(Qt::Key_4, QStringLiteral("4"));
    testsupport::key(Qt::Key_2, QStringLiteral("2"));
    settle();
    EXPECT_EQ(cell(w, "evalQ11TotQuaSup")->valor(), Currency(42));
    EXPECT_EQ(cell(w, "evalQ2Geral")->valor(), Currency(42));
}

TEST_P(PageWindowTest, TheViewerOpensOnBackslashFollowsTheFocusAndClosesWithThePage)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('0002', 'Rui'), ('0007', 'Ana')"));
    RegisterUserScopeProcedures();
    exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, TodosEstabelecimentos, TodosDepartamentos, "
                                 "TodasSeccoes, TodosEmpregados) VALUES ('ana', 1, 1, 1, 1, 1)"));
    cUserAcessos scope;
    scope.setLogin(QStringLiteral("ana"));
    SetUserAcessos(&scope);
    QPointer<PageWindow> w = new PageWindow(test.page, test.profile);
    ASSERT_TRUE(w->ShowIns(nullptr, nullptr, QStringLiteral("N"), 0, 0));
    cell(w, "evalQ11HomQuaSup")->setTag2(QStringLiteral("0007;0002;"));
    cell(w, "evalQ11MulQuaSup")->setTag2(QStringLiteral("0007;"));
    QApplication::setActiveWindow(w);
    // Moving between cells opens nothing until the backslash.
    cell(w, "evalQ11MulQuaSup")->setFocus();
    settle();
    EXPECT_EQ(EmployeeViewerWindow::instance(test.profile.viewer), nullptr);
    cell(w, "evalQ11HomQuaSup")->setFocus();
    settle();
    testsupport::key(Qt::Key_Backslash, QStringLiteral("\\"));
    settle();
    EmployeeViewerWindow* v = EmployeeViewerWindow::instance(test.profile.viewer);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Funcionários [Q11HomQuaSup]"));
    EXPECT_EQ(v->manager()->ItemCount(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("evalQ11HomQuaSup"));
    EXPECT_EQ(cell(w, "evalQ11HomQuaSup")->valor(), Currency());
    const int loads = v->loads();
    cell(w, "evalQ11MulQuaSup")->setFocus();
    settle();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Funcionários [Q11MulQuaSup]"));
    EXPECT_EQ(v->manager()->ItemCount(), 1);
    EXPECT_EQ(v->loads(), loads + 1);
    EXPECT_EQ(focusName(), QStringLiteral("evalQ11MulQuaSup"));
    w->close();
    settle();
    EXPECT_EQ(EmployeeViewerWindow::instance(test.profile.viewer), nullptr);
    SetUserAcessos(nullptr);
}

QUORVATH_INSTANTIATE_ENGINES(PageWindowTest);

}  // namespace
