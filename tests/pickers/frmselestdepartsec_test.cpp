#include "pickers/frmselestdepartsec_dialog.h"

#include "common/rights/cuseracessos.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::whenModalShows;

namespace {

class SubdivisionChoiceTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        for (const char* code : {"01", "02", "03"})
            exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, Descricao) VALUES (?, ?)"),
                 {QLatin1String(code), QStringLiteral("Estabelecimento ") + QLatin1String(code)});
        for (const char* code : {"A", "B"})
            exec(config, QStringLiteral("INSERT INTO Vinculos (Codigo, Descricao) VALUES (?, 'Vínculo')"),
                 {QLatin1String(code)});
        for (const auto& u : {QStringList{"ana", "1", ""}, QStringList{"rui", "0", "01;03;"}})
            exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, ListaQuadros, "
                                         "TodosEstabelecimentos, ListaEstabelecimentos, TodosDepartamentos, "
                                         "ListaDepartamentos, TodasSeccoes, ListaSeccoes, TodosEmpregados, "
                                         "ListaEmpregados) VALUES (?, 1, '', ?, ?, 1, '', 1, '', 1, '')"),
                 {u.at(0), u.at(1).toInt(), u.at(2)});
        scope.setLogin(QStringLiteral("ana"));
        SetUserAcessos(&scope);
    }
    void TearDown() override
    {
        SetUserAcessos(nullptr);
        SessionDbTest::TearDown();
    }

    // Shows the choice, notes the ticked codes and the caption, then acts.
    bool show(const QString& kind, QString& filter, const std::function<void(QWidget*)>& act = {})
    {
        ticked.clear();
        caption.clear();
        auto shown = whenModalShows(QStringLiteral("frmSelEstDepartSec"), [&](QWidget* d) {
            caption = d->windowTitle();
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("lvwEstabDepSec"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                    ticked << list->topLevelItem(i)->text(0);
            if (act)
                act(d);
            else
                sessiontest::click(d, "cmdOk");
        });
        const bool result = FrmSelEstDepartSec::ShowSel(kind, filter);
        wasShown = *shown;
        return result;
    }

    cUserAcessos scope;
    QStringList ticked;
    QString caption;
    bool wasShown = false;
};

TEST_P(SubdivisionChoiceTest, TheFilterTicksItsCodesAndOkHandsTheChoiceBack)
{
    struct Case {
        const char* filter;
        QStringList ticked;
    };
    const Case cases[] = {
        {"todos", {"01", "02", "03"}}, {" Todas ", {"01", "02", "03"}}, {"", {"01", "02", "03"}},
        {"01; 03 ;", {"01", "03"}},    {"   ", {}},                        {"09;", {}},
    };
    for (const Case& c : cases) {
        QString filter = QLatin1String(c.filter);
        show(QStringLiteral("E"), filter, [](QWidget* d) { sessiontest::click(d, "cmdCancelar"); });
        EXPECT_EQ(ticked, c.ticked) << c.filter;
        EXPECT_EQ(filter, QString()) << c.filter;
    }
    EXPECT_EQ(caption, QStringLiteral("Selecção de Estabelecimentos:"));

    QString filter;
    EXPECT_TRUE(show(QStringLiteral("E"), filter));
    EXPECT_EQ(filter, QStringLiteral("Todos"));
    filter = QStringLiteral("01;03;");
    EXPECT_TRUE(show(QStringLiteral("E"), filter));
    EXPECT_EQ(filter, QStringLiteral("01;03;"));
    filter.clear();
    EXPECT_TRUE(show(QStringLiteral("V"), filter));
    EXPECT_EQ(filter, QStringLiteral("Todos"));
    EXPECT_EQ(caption, QStringLiteral("Selecção de Vínculos:"));

    // A user limited to 01 and 03 gets their codes, not "Todos".
    scope.setLogin(QStringLiteral("rui"));
    filter.clear();
    EXPECT_TRUE(show(QStringLiteral("E"), filter));
    EXPECT_EQ(ticked, (QStringList{"01", "03"}));
    EXPECT_EQ(filter, QStringLiteral("01;03;"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(SubdivisionChoiceTest, NothingTickedWarnsAndAnUnknownKindShowsNothing)
{
    QString filter = QStringLiteral("   ");
    bool stayed = false;
    const bool result = show(QStringLiteral("S"), filter, [&](QWidget* d) {
        sessiontest::click(d, "cmdOk");
        stayed = d->isVisible();
        sessiontest::click(d, "cmdCancelar");
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Não Pode Continuar Sem Indicar pelo menos um Secção!"));
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Atenção:"));

    filter = QStringLiteral("01;");
    EXPECT_FALSE(FrmSelEstDepartSec::ShowSel(QStringLiteral("e"), filter));
    EXPECT_EQ(filter, QStringLiteral("01;"));
}

QUORVATH_INSTANTIATE_ENGINES(SubdivisionChoiceTest);

}  // namespace
