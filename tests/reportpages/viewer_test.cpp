#include "common/rights/cuseracessos.h"
#include "common/session/settings_store.h"
#include "common/widgets/ediv_widgets.h"
#include "reportpages/employeeviewer_window.h"
#include "search/clistviewmanager.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

namespace {

using sessiontest::exec;
using sessiontest::settle;
using EDivWidgets::TwipsToPixels;

const QString kViewer = QStringLiteral("frmBalancoSocialVerEmpregados");

class EmployeeViewerTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Departamento) VALUES "
                                     "('0001', 'Ana', 'A'), ('0002', 'Rui', 'B'), ('0007', 'Eva', 'A')"));
        exec(company, QStringLiteral("INSERT INTO Empregados (NumRegisto, Codigo, Nome) VALUES (-5, '0009', 'Apagado')"));
        scopeAll();
    }
    void TearDown() override
    {
        EmployeeViewerWindow::unload(kViewer);
        settle();
        SetUserAcessos(nullptr);
        SessionDbTest::TearDown();
    }

    void scopeAll(const QString& departamentos = QString())
    {
        exec(company, QStringLiteral("DELETE FROM UserAcessos"));
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, TodosEstabelecimentos, TodosDepartamentos, "
                                     "ListaDepartamentos, TodasSeccoes, TodosEmpregados) VALUES ('ana', 1, 1, ?, ?, 1, 1)"),
             {departamentos.isEmpty() ? 1 : 0, departamentos});
        scope = std::make_unique<cUserAcessos>();
        scope->setLogin(QStringLiteral("ana"));
        SetUserAcessos(scope.get());
    }

    EmployeeViewerWindow* show(const QString& cell, const QString& lista)
    {
        EmployeeViewerWindow::ShowVerEmpregados(kViewer, cell, lista);
        settle();
        return EmployeeViewerWindow::instance(kViewer);
    }

    QStringList listed()
    {
        QStringList out;
        EmployeeViewerWindow* v = EmployeeViewerWindow::instance(kViewer);
        if (!v)
            return out;
        for (int i = 1; i <= v->manager()->ItemCount(); ++i)
            out << v->manager()->GetColumnValue(QStringLiteral("Codigo"), i).toString() + QLatin1Char(' ')
                       + v->manager()->GetColumnValue(QStringLiteral("Nome"), i).toString();
        return out;
    }

    std::unique_ptr<cUserAcessos> scope;
};

TEST_P(EmployeeViewerTest, ListsTheCellsEmployeesInCodeOrderWithinTheUsersScope)
{
    struct Case {
        const char* lista;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"0007;0002;", {QStringLiteral("0002 Rui"), QStringLiteral("0007 Eva")}},
        {"", {}},
        {" 0002 ; ;0002;", {QStringLiteral("0002 Rui")}},
        {"0009;", {}},  // never a row below 0
        {"0404;", {}},
        {"0001' or '1'='1", {}},
        {"0001' or '1'='1;0001", {QStringLiteral("0001 Ana")}},
    };
    for (const Case& c : cases) {
        EmployeeViewerWindow* v = show(QStringLiteral("evalQ11HomQuaSup"), QString::fromUtf8(c.lista));
        ASSERT_NE(v, nullptr) << c.lista;
        EXPECT_TRUE(v->isVisible()) << c.lista;
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Funcionários [Q11HomQuaSup]")) << c.lista;
        EXPECT_EQ(listed(), c.shown) << c.lista;
    }
    // A scope without department B hides 0002.
    scopeAll(QStringLiteral("A"));
    EmployeeViewerWindow::unload(kViewer);
    show(QStringLiteral("evalQ11HomQuaSup"), QStringLiteral("0007;0002;"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0007 Eva")});
    // Without a known scope nobody is listed.
    SetUserAcessos(nullptr);
    show(QStringLiteral("evalQ11HomQuaSup"), QStringLiteral("0001;"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EmployeeViewerTest, ManyCodesAreReadInPartsAndMergedInOrder)
{
    QStringList codes;
    for (int i = 1200; i > 0; --i) {
        const QString code = QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES (?, ?)"), {code, code});
        codes << code;
    }
    show(QStringLiteral("evalQ13Ate15Hom"), codes.join(QLatin1Char(';')) + QLatin1Char(';'));
    const QStringList shown = listed();
    ASSERT_EQ(shown.size(), 1200);
    EXPECT_EQ(shown.first(), QStringLiteral("E00001 E00001"));
    EXPECT_EQ(shown.last(), QStringLiteral("E01200 E01200"));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_P(EmployeeViewerTest, TheSameCodesReCaptionWithoutReadingAgain)
{
    EmployeeViewerWindow* v = show(QStringLiteral("evalQ11HomQuaSup"), QStringLiteral("0007;0002;"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->loads(), 1);
    show(QStringLiteral("evalQ12MulPratic"), QStringLiteral("0002;0007"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Funcionários [Q12MulPratic]"));
    EXPECT_EQ(v->loads(), 1);
    show(QStringLiteral("evalQ12MulPratic"), QStringLiteral("0002;"));
    EXPECT_EQ(v->loads(), 2);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0002 Rui")});
}

TEST_P(EmployeeViewerTest, PlacementIsCentredFirstThenKeptAndNeverBelowTheLeastSize)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EmployeeViewerWindow* v = show(QStringLiteral("evalQ11HomQuaSup"), QString());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(TwipsToPixels(4365), TwipsToPixels(5475)));
    EXPECT_NEAR(v->x() - screen.left(), screen.width() / 2 - v->width() / 2, 2);
    EXPECT_NEAR(v->y() - screen.top(), screen.height() / 2 - v->height() / 2, 2);
    // Dragged smaller than the least size, it snaps back.
    v->resize(TwipsToPixels(3000), TwipsToPixels(1500));
    settle();
    EXPECT_EQ(v->size(), QSize(TwipsToPixels(4365), TwipsToPixels(2500)));
    v->resize(TwipsToPixels(6000), TwipsToPixels(4000));
    v->move(screen.left() + 30, screen.top() + 45);
    settle();
    v->close();
    settle();
    EXPECT_EQ(EmployeeViewerWindow::instance(kViewer), nullptr);
    EXPECT_EQ(GetSettingApp(QString(), kViewer, QStringLiteral("Width")), QString::number(EDivWidgets::PixelsToTwips(TwipsToPixels(6000))));
    v = show(QStringLiteral("evalQ11HomQuaSup"), QString());
    EXPECT_EQ(v->size(), QSize(TwipsToPixels(6000), TwipsToPixels(4000)));
    EXPECT_EQ(v->pos(), QPoint(screen.left() + 30, screen.top() + 45));
    v->close();
    settle();
    // A place off this screen comes back onto it.
    SaveSettingApp(QString(), kViewer, QStringLiteral("PosLeft"), 900000);
    SaveSettingApp(QString(), kViewer, QStringLiteral("PosTop"), -900000);
    v = show(QStringLiteral("evalQ11HomQuaSup"), QString());
    EXPECT_TRUE(screen.contains(v->frameGeometry())) << v->geometry().x() << "," << v->geometry().y() << " " << v->width() << "x" << v->height() << " in " << screen.width() << "x" << screen.height();
}

QUORVATH_INSTANTIATE_ENGINES(EmployeeViewerTest);

}  // namespace
