#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/absences/descontosfaltalistas.h"
#include "payroll/absences/frmmovfaltasinsdescontosfalta_dialog.h"
#include "search/clistviewmanager.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using sessiontest::exec;
using sessiontest::whenModalShows;

Currency cur(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

TEST(DescontosFaltaListas, UnitValueIsTheExactQuotientRoundedOnce)
{
    struct Case {
        bool publico;
        const char* dias;
        const char* f1;
        const char* f2;
        const char* valor;
        const char* unit;  // "" for none
    };
    const Case cases[] = {
        {false, "30", "6", "30", "900", "30.0000"},
        {true, "30", "6", "30", "900", "5.0000"},
        {false, "22", "6", "30", "1000", "45.4545"},
        {true, "0", "7", "3", "100", "4.7619"},
        {false, "0", "6", "30", "900", ""},
    };
    for (const Case& c : cases) {
        DivisoresSubsidio d;
        d.funcPublica = c.publico;
        d.numDiasTrabMes = cur(c.dias);
        d.factor1 = cur(c.f1);
        d.factor2 = cur(c.f2);
        const std::optional<Currency> unit = ValorUnitarioSubsidio(cur(c.valor), d);
        if (!*c.unit) {
            EXPECT_FALSE(unit.has_value()) << c.valor;
        } else {
            EXPECT_EQ(unit.value_or(Currency()).toString(), QString::fromLatin1(c.unit)) << c.valor;
        }
    }
    EXPECT_EQ(DescontoRemuneracao(cur("30"), cur("2"), true).toString(), QStringLiteral("60.0000"));
    EXPECT_EQ(DescontoRemuneracao(cur("30"), cur("2"), false).toString(), QStringLiteral("0.0000"));
    EXPECT_TRUE(ListaUsaRemuneracoesFixas(QStringLiteral("M"), 5));
    EXPECT_TRUE(ListaUsaRemuneracoesFixas(QStringLiteral("5"), 5));
    EXPECT_FALSE(ListaUsaRemuneracoesFixas(QStringLiteral("4"), 5));
}

class DescontosFaltaTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InitListasOpcoes();
        gSession().AnoTrabalho = QStringLiteral("2024");
        gSession().MesTrabalho = QStringLiteral("5");
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES ('01', 'Vencimento', '01')"));
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES ('02', 'Diuturnidades', '01')"));
        exec(config, QStringLiteral("INSERT INTO processamentos (codigo, descricao) VALUES ('03', 'Subsídio de Férias')"));
        for (const char* sql : {"INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor) VALUES ('E1', '01', 'SF', 900)",
                                "INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor) VALUES ('E1', '02', 'SF', 60)",
                                "INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor) VALUES ('E1', '01', 'SN', 450)",
                                "INSERT INTO EmpregadoRemuneracoes (Empregado, Remuneracao, TipoRemune, Valor) VALUES ('E2', '01', 'SF', 1)"})
            exec(company, QString::fromLatin1(sql));
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IdRemunDesconto, RemunDesconto, "
                                     "DescricaoRemunDesconto, TrataRemunDesconto, ValRemunDesconto) "
                                     "VALUES ('E1', '2024', 3, 16, 'R', '01', 'Vencimento Março', '01', 750)"));
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, IdRemunDesconto, RemunDesconto, "
                                     "DescricaoRemunDesconto, TrataRemunDesconto, ValRemunDesconto) "
                                     "VALUES ('E1', '2024', 3, 15, 'R', '02', 'Outro', '01', 10)"));
    }

    // A dialog for E1 with the holiday allowance on, 30 working days.
    std::unique_ptr<frmMovFaltasInsDescontosFalta> dialog(const char* days = "2")
    {
        auto d = std::make_unique<frmMovFaltasInsDescontosFalta>();
        d->prpEmpregado = QStringLiteral("E1");
        d->prpNumDiasTrabMes = Currency(30);
        d->setConnEmpresa(&company);
        d->prpSubsFerias = 1;
        d->subsFerias().evalNumDias->setValor(cur(days));
        return d;
    }

    // Shows the dialog, runs act in it, and returns ShowDescontosFalta's result.
    int show(frmMovFaltasInsDescontosFalta& d, std::function<void(frmMovFaltasInsDescontosFalta&)> act,
             const char* modo = "N")
    {
        auto shown = whenModalShows(QStringLiteral("frmMovFaltasInsDescontosFalta"), [&d, act](QWidget*) { act(d); });
        const int r = d.ShowDescontosFalta(nullptr, 1, QString::fromLatin1(modo));
        EXPECT_TRUE(*shown);
        return r;
    }

    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
};

TEST_P(DescontosFaltaTest, OnlyTheSwitchedSectionsGetSlotsInTheTablesOrder)
{
    frmMovFaltasInsDescontosFalta d;
    d.prpSubsRefeicao = 1;
    d.prpCGA = 1;
    const int r = show(d, [](frmMovFaltasInsDescontosFalta& f) {
        EXPECT_EQ(f.opt(0)->text(), QStringLiteral("Sub. Refei&ção"));
        EXPECT_EQ(f.opt(1)->text(), QStringLiteral("C.&G.A."));
        for (int i = 2; i < 8; ++i)
            EXPECT_TRUE(f.opt(i)->isHidden() && !f.opt(i)->isEnabled()) << i;
        QWidget* meal = f.frameOf(QStringLiteral("SUBSREFEICAO"));
        EXPECT_TRUE(meal->isVisible() && meal->isEnabled());
        // Days 3 at 4.2700: the amount follows when the days are left, not the daily value.
        f.evalValDiaSubsRefeicao->setValor(cur("4.27"));
        f.evalNumDiasSubsRefeicao->setValor(cur("3"));
        emit f.evalNumDiasSubsRefeicao->evalLostFocus();
        EXPECT_EQ(f.evalDescontoSubsRefeicao->valor().toString(), QStringLiteral("12.8100"));
        f.evalValDiaSubsRefeicao->setValor(cur("5"));
        EXPECT_EQ(f.evalDescontoSubsRefeicao->valor().toString(), QStringLiteral("12.8100"));
        f.antiguidade[3].evalDesconto->setValor(cur("7"));
        f.opt(1)->setChecked(true);
        EXPECT_FALSE(meal->isEnabled());
        EXPECT_TRUE(f.frameOf(QStringLiteral("CGA"))->isEnabled());
        f.opt(0)->setChecked(true);
        EXPECT_EQ(f.evalDescontoSubsRefeicao->valor().toString(), QStringLiteral("12.8100"));
        EXPECT_EQ(f.antiguidade[3].evalDesconto->valor().toString(), QStringLiteral("7.0000"));
        // Esc on an option button leaves the dialog open.
        f.opt(0)->setFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.opt(0), &esc);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        f.close();
    });
    EXPECT_EQ(r, 0);
}

TEST_P(DescontosFaltaTest, TheOpenMonthListsTheFixedRemunerationsOfTheKind)
{
    auto d = dialog();
    show(*d, [this](frmMovFaltasInsDescontosFalta& f) {
        auto& s = f.subsFerias();
        EXPECT_EQ(column(s.lvwRemune, 0), (QStringList{"01", "02"}));
        EXPECT_EQ(column(s.lvwRemune, 1), (QStringList{"Vencimento", "Diuturnidades"}));
        EXPECT_EQ(s.manager->GetColumnValue(QStringLiteral("Incidencia"), 1).value<Currency>().toString(), QStringLiteral("900.0000"));
        EXPECT_EQ(s.manager->GetColumnValue(QStringLiteral("ValUnitario"), 1).value<Currency>().toString(), QStringLiteral("30.0000"));
        EXPECT_EQ(s.manager->GetColumnValue(QStringLiteral("Valor"), 1).value<Currency>().toString(), QStringLiteral("60.0000"));
        EXPECT_EQ(s.evalDesconto->valor().toString(), QStringLiteral("64.0000"));  // at activation
        EXPECT_EQ(f.prpMesRefereSubsFerias(), 0);
        EXPECT_EQ(s.eintRefAno->Valor(), 2024);
        EXPECT_TRUE(s.eintRefAno->Enabled());

        // Unticking lowers the total by the item's discount; inverting twice restores it.
        s.lvwRemune->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(s.manager->GetColumnValue(QStringLiteral("Valor"), 1).value<Currency>().toString(), QStringLiteral("0.0000"));
        EXPECT_EQ(s.evalDesconto->valor().toString(), QStringLiteral("4.0000"));
        s.cmdInverteSel->click();
        s.cmdInverteSel->click();
        EXPECT_EQ(s.evalDesconto->valor().toString(), QStringLiteral("4.0000"));
        s.lvwRemune->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(s.evalDesconto->valor().toString(), QStringLiteral("64.0000"));
        // Days 0 make every discount 0.
        s.evalNumDias->setValor(Currency());
        f.ValidaDias(0);
        EXPECT_EQ(s.evalDesconto->valor().toString(), QStringLiteral("0.0000"));

        // Another month: that month's processed holiday lines; none gives an empty list.
        s.eselRefMes->setChave(QStringLiteral("3"));
        EXPECT_EQ(column(s.lvwRemune, 1), (QStringList{"Vencimento Março"}));
        EXPECT_EQ(f.prpMesRefereSubsFerias(), 3);
        EXPECT_TRUE(s.eintRefAno->Enabled());
        s.eselRefMes->setChave(QStringLiteral("4"));
        EXPECT_EQ(s.lvwRemune->topLevelItemCount(), 0);
        s.eintRefAno->setValor(2023);
        s.eselRefMes->setChave(QStringLiteral("M"));
        EXPECT_EQ(s.eintRefAno->Valor(), 2024);
        EXPECT_FALSE(s.eintRefAno->Enabled());
        EXPECT_EQ(column(s.lvwRemune, 0), (QStringList{"01", "02"}));
        EXPECT_EQ(f.prpAnoRefereSubsFerias(), QStringLiteral("2024"));
        f.cmdVoltar()->click();
    });
}

TEST_P(DescontosFaltaTest, PublicSectorDivisorsAndZeroWorkingDays)
{
    gSession().gblnFuncPublica = true;
    auto d = dialog();
    d->setPrpFuncPubFactor1(Currency());
    d->setPrpFuncPubFactor2(Currency());
    show(*d, [](frmMovFaltasInsDescontosFalta& f) {
        EXPECT_EQ(f.subsFerias().manager->GetColumnValue(QStringLiteral("ValUnitario"), 1).value<Currency>().toString(),
                  QStringLiteral("5.0000"));
        f.close();
    });
    gSession().gblnFuncPublica = false;
    prompt.shown.clear();
    auto z = dialog();
    z->prpNumDiasTrabMes = Currency();
    show(*z, [](frmMovFaltasInsDescontosFalta& f) {
        EXPECT_EQ(f.subsFerias().manager->GetColumnValue(QStringLiteral("ValUnitario"), 2).value<Currency>().toString(),
                  QStringLiteral("0.0000"));
        f.close();
    });
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(DescontosFaltaTest, PostNeedsTheHolidayRunWhenDaysAreDiscounted)
{
    struct Case {
        const char* days;
        bool boxEnabled;
        const char* run;
        int result;
    };
    const Case cases[] = {{"2", true, "", 0}, {"0", true, "", 1}, {"2", false, "", 1}, {"2", true, "03", 1}};
    for (const Case& c : cases) {
        prompt.shown.clear();
        auto d = dialog(c.days);
        d->prpCGA = 1;
        d->setPrpProcFaltasSubsFerias(QString::fromLatin1(c.run));
        d->subsFerias().txtProcFaltas->setEnabled(c.boxEnabled);
        const int r = show(*d, [&c](frmMovFaltasInsDescontosFalta& f) {
            f.opt(1)->setChecked(true);
            f.cmdLancar()->click();
            if (f.isVisible()) {
                EXPECT_EQ(f.optKey(f.slotInView()), QStringLiteral("SUBSFERIAS")) << c.days;
                f.close();
            }
        });
        EXPECT_EQ(r, c.result) << c.days << c.boxEnabled << c.run;
        if (c.result == 0) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown.first().text,
                      QStringLiteral("Não Pode Continuar Sem Indicar o Processamento para o Desconto no Subsídio de Férias!"));
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Atenção:"));
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty()) << c.days;
        }
        if (*c.run) {
            EXPECT_EQ(d->subsFerias().lblProcFaltas->text(), QStringLiteral("Subsídio de Férias"));
        }
    }
}

TEST_P(DescontosFaltaTest, AHiddenChristmasListPartPostsAndModesLimitTheDialog)
{
    auto d = dialog("0");
    d->prpSubsNatal = 1;
    d->subsNatal().evalNumDias->setValor(Currency(2));
    d->subsNatal().fraTipoCalculo0->hide();
    EXPECT_EQ(show(*d, [](frmMovFaltasInsDescontosFalta& f) { f.cmdLancar()->click(); }), 1);

    auto v = dialog();
    show(*v, [](frmMovFaltasInsDescontosFalta& f) {
        EXPECT_FALSE(f.cmdLancar()->isEnabled());
        EXPECT_FALSE(f.subsFerias().cmdInverteSel->isEnabled());
        EXPECT_FALSE(f.subsFerias().evalNumDias->Enabled());
        EXPECT_FALSE(f.subsFerias().eselRefMes->Enabled());
        f.cmdVoltar()->click();
    }, "V");
    auto a = dialog();
    show(*a, [](frmMovFaltasInsDescontosFalta& f) {
        EXPECT_TRUE(f.cmdLancar()->isHidden());
        f.cmdVoltar()->click();
    }, "A");
}

TEST_P(DescontosFaltaTest, AFailingListQueryShowsTheErrorAndKeepsThePeriod)
{
    auto d = dialog();
    show(*d, [this](frmMovFaltasInsDescontosFalta& f) {
        exec(company, QStringLiteral("DROP TABLE MovRec"));
        prompt.shown.clear();
        f.subsFerias().eselRefMes->setChave(QStringLiteral("3"));
        EXPECT_EQ(f.subsFerias().lvwRemune->topLevelItemCount(), 0);
        EXPECT_EQ(f.prpMesRefereSubsFerias(), 0);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_TRUE(prompt.shown.first().text.contains(QStringLiteral(" - ")));
        f.close();
    });
}

QUORVATH_INSTANTIATE_ENGINES(DescontosFaltaTest);

}  // namespace
