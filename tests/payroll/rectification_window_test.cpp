#include "common/session/window_registry.h"
#include "controls/selopta.h"
#include "common/rights/cuseracessos.h"
#include "payroll/absence_fixture.h"
#include "payroll/absences/frmmovfaltasrectifica_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class RectificationWindowTest : public absencetest::AbsenceTest {
protected:
    void SetUp() override
    {
        AbsenceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('00012', 'Rita'), ('00013', 'Rui')"));
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, TodosEstabelecimentos, TodosDepartamentos, "
                                     "TodasSeccoes, TodosEmpregados, ListaEmpregados) VALUES ('ana', 1, 1, 1, 1, 0, 'E1;00012')"));
        scope.setLogin(QStringLiteral("ana"));
        SetUserAcessos(&scope);
    }
    void TearDown() override
    {
        SetUserAcessos(nullptr);
        AbsenceTest::TearDown();
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::processEvents();
    }
    cUserAcessos scope;
};

TEST_P(RectificationWindowTest, YearListStartsAtTheWorkingYear)
{
    struct Case {
        const char* working;
        const char* selected;
    };
    for (const Case& c : {Case{"2010", "2010"}, Case{"", "1990"}, Case{"1985", "1990"}}) {
        gSession().AnoTrabalho = QLatin1String(c.working);
        frmMovFaltasRectifica w;
        EXPECT_EQ(w.eselAno()->Chave(), QLatin1String(c.selected)) << c.working;
        EXPECT_EQ(w.eselAno()->Combo1()->count(), 41);
    }
}

TEST_P(RectificationWindowTest, TypedCodesArePaddedAndLookedUpWithinTheScope)
{
    gSession().ZEmpregados = 1;
    frmMovFaltasRectifica w;
    w.txtEmpregado()->setText(QStringLiteral("12"));
    EXPECT_TRUE(w.PesqEmpregado(false));
    EXPECT_EQ(w.txtEmpregado()->text(), QStringLiteral("00012"));
    EXPECT_EQ(w.lblEmpregado()->text(), QStringLiteral("Rita"));
    // A code outside the user's employees is not found, like one that does not exist.
    w.txtEmpregado()->setText(QStringLiteral("13"));
    EXPECT_FALSE(w.PesqEmpregado(false));
    EXPECT_TRUE(w.txtEmpregado()->text().isEmpty());
    EXPECT_TRUE(w.lblEmpregado()->text().isEmpty());
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().contains(QStringLiteral("Registo Inexistente ou não Autorizado!")));
    // Without a data scope nothing is found.
    SetUserAcessos(nullptr);
    w.txtEmpregado()->setText(QStringLiteral("12"));
    EXPECT_FALSE(w.PesqEmpregado(false));
}

TEST_P(RectificationWindowTest, KeysMoveBetweenTheFieldsAndTheWindowIsRegistered)
{
    frmMovFaltasRectifica w;
    w.show();
    w.activateWindow();
    w.txtEmpregado()->setFocus();
    QApplication::processEvents();
    key(w.txtEmpregado(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtEmpregado());

    frmMovFaltasRectifica::Register();
    const RegisteredWindow* r = WindowRegistry::find(QStringLiteral("frmMovFaltasRectifica"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->descriptor.caption, QStringLiteral("Rectificação das Contagens de Tempo por Faltas"));
    std::unique_ptr<QWidget> fresh(r->factory());
    auto* again = qobject_cast<frmMovFaltasRectifica*>(fresh.get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->txtEmpregado()->text().isEmpty());
    WindowRegistry::remove(QStringLiteral("frmMovFaltasRectifica"));
}

QUORVATH_INSTANTIATE_ENGINES(RectificationWindowTest);

}  // namespace
