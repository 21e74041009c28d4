#include "common/lists/coded_lists.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/absence_posting_fixture.h"
#include "payroll/absences/absencepostingui_widgets.h"
#include "payroll/absences/frmmovfaltasinsdescontosfalta_dialog.h"
#include "payroll/absences/frmmovfaltasinsremuneracoes_dialog.h"
#include "search/clistviewmanager.h"
#include "session/window_driver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;
using sessiontest::whenModalShows;

namespace {

class RemunerationDialogTest : public absencetest::PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InitListasOpcoes();
        exec(company, QStringLiteral("INSERT INTO InstSegSocial (Codigo, Descricao) VALUES ('001', 'Lisboa'), ('002', 'Porto')"));
        exec(company, QStringLiteral("UPDATE Empregados SET SegurancaSocial = '001'"));
        setting(QStringLiteral("1"));
    }
    void setting(const QString& v)
    {
        SaveSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune, v);
    }
    // A 3-day absence of 11 to 13 March 2024 with no reference month.
    bool show(frmMovFaltasInsRemuneracoes& d, std::function<void(frmMovFaltasInsRemuneracoes&)> act, bool expectShown = true,
              const QString& ano = QString(), qint16 mes = 0)
    {
        d.setConnEmpresa(&company);
        d.setNumDiasTrabMes(C("22"));
        d.setNumHorasTrabSemana(C("40"));
        d.setNumHorasTrabDia(C("8"));
        // A window that must stay hidden would block here: nothing waits for it.
        auto shown = expectShown ? whenModalShows(QStringLiteral("frmMovFaltasInsRemuneracoes"), [&d, act](QWidget*) { act(d); })
                                 : std::make_shared<bool>(false);
        const bool r = d.ShowRem(nullptr, QStringLiteral("E1"), QStringLiteral("Ana"), QStringLiteral("2024-03-11"),
                                 QStringLiteral("2024-03-13"), C("3"), QStringLiteral("D"), C("3"), false, Currency(), Currency(), ano,
                                 mes, 0, 1, 0, QStringLiteral("2024-03-15"), 0, QString());
        EXPECT_EQ(*shown, expectShown);
        return r;
    }
    static void uncheckAll(frmMovFaltasInsRemuneracoes& d)
    {
        for (int i = 0; i < d.lvwRemuneracoes->topLevelItemCount(); ++i)
            d.lvwRemuneracoes->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
};

TEST_P(RemunerationDialogTest, ListsTheValuedRemunerationsAndRefusesToPostNothing)
{
    frmMovFaltasInsRemuneracoes d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Remunerações Sobre as Quais a Falta Incide :"));
    EXPECT_EQ(d.cListView()->ColumnDefs().size() >= 11, true);
    EXPECT_EQ(d.cListView()->HeaderCount(), 11);
    QStringList red;
    Currency total;
    const bool r = show(d, [&](frmMovFaltasInsRemuneracoes& w) {
        for (int i = 0; i < w.lvwRemuneracoes->topLevelItemCount(); ++i)
            if (w.lvwRemuneracoes->topLevelItem(i)->foreground(0).color() == QColor(255, 0, 0))
                red << w.lvwRemuneracoes->topLevelItem(i)->text(0);
        total = w.evalTotInc->valor();
        uncheckAll(w);
        EXPECT_EQ(w.evalTotInc->valor(), Currency());
        w.cmdLancar->click();
        EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Pode Lançar Sem Incidir pelo menos numa Remuneração!")});
        EXPECT_TRUE(w.isVisible());
        w.cmdInverteSel->click();
        EXPECT_EQ(w.evalTotInc->valor(), total);
        w.cmdVoltar->click();
    });
    EXPECT_FALSE(r);
    EXPECT_TRUE(d.SegSocial().isEmpty());
    EXPECT_EQ(red, QStringList{QStringLiteral("R05")});
    // 1000 / 22 × 3 + 7.5 × 3 working days + 50 / 22 × 3
    EXPECT_EQ(total, C("136.3635") + C("22.5") + C("6.8181"));
}

TEST_P(RemunerationDialogTest, OpenMonthTakesTheWorkingYearAndLocksTheInstitution)
{
    line({{QStringLiteral("Ano"), QStringLiteral("2023")}, {QStringLiteral("Mes"), 5}, {QStringLiteral("InstSegSocial"), QStringLiteral("002")}});
    frmMovFaltasInsRemuneracoes d;
    const bool r = show(
        d,
        [](frmMovFaltasInsRemuneracoes& w) {
            EXPECT_EQ(w.eintRefAno->Valor(), 2023);
            EXPECT_EQ(w.txtSegSocial->text(), QStringLiteral("002"));
            EXPECT_EQ(w.lblSegSocial->text(), QStringLiteral("Porto"));
            w.lvwRemuneracoes->setFocus();
            w.eselRefMes->setChave(QStringLiteral("M"));
            EXPECT_EQ(w.eintRefAno->Valor(), 2024);
            EXPECT_FALSE(w.eintRefAno->Enabled());
            EXPECT_FALSE(w.txtSegSocial->isEnabled());
            EXPECT_TRUE(w.txtSegSocial->text().isEmpty());
            EXPECT_EQ(w.lblSegSocial->text(), QStringLiteral("Instituição Definida na Ficha do Funcionário"));
            EXPECT_EQ(w.linhas().size(), 3);
            w.cmdLancar->click();
            if (w.isVisible())
                w.cmdVoltar->click();
        },
        true, QStringLiteral("2023"), 5);
    EXPECT_TRUE(r);
    EXPECT_EQ(d.MesRef(), QStringLiteral("M"));
    EXPECT_EQ(d.AnoRef(), QStringLiteral("2024"));
}

TEST_P(RemunerationDialogTest, InstitutionOtherThanTheFilesAsksToGoOn)
{
    frmMovFaltasInsRemuneracoes d;
    show(d, [this](frmMovFaltasInsRemuneracoes& w) {
        w.eselRefMes->setChave(QStringLiteral("3"));
        w.eintRefAno->setValor(2024);
        w.txtSegSocial->setText(QStringLiteral("002"));
        prompt.answer({1});
        EXPECT_FALSE(w.ValidaSegSocial());
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_EQ(prompt.shown[0].text, QStringLiteral("A Instituição que está a Indicar não coincide com a da Ficha do Funcionário!"));
        EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Pretende Continuar?"));
        prompt.answer({2});
        EXPECT_TRUE(w.ValidaSegSocial());
        prompt.shown.clear();
        w.txtSegSocial->setText(QStringLiteral("001"));
        EXPECT_TRUE(w.ValidaSegSocial());
        EXPECT_TRUE(prompt.shown.isEmpty());
        w.cmdLancar->click();
    });
    EXPECT_EQ(d.SegSocial(), QStringLiteral("001"));
}

TEST_P(RemunerationDialogTest, SettingOffValuesTheStartMonthWithoutShowing)
{
    setting(QStringLiteral("0"));
    line({{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("RemunDesconto"), QStringLiteral("R00")},
          {QStringLiteral("ValRemunDesconto"), 880}, {QStringLiteral("Quantidade"), 1}, {QStringLiteral("Ano"), QStringLiteral("2024")},
          {QStringLiteral("Mes"), 3}});
    gSession().MesTrabalho = QStringLiteral("5");
    {
        frmMovFaltasInsRemuneracoes d;
        EXPECT_TRUE(show(d, {}, false));
        ASSERT_EQ(d.linhas().size(), 1);
        EXPECT_EQ(d.linhas()[0].Incidencia, C("880"));
        EXPECT_EQ(d.MesRef(), QStringLiteral("3"));
    }
    // No movements in March: the current remunerations.
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    frmMovFaltasInsRemuneracoes d;
    EXPECT_TRUE(show(d, {}, false));
    EXPECT_EQ(d.linhas().size(), 3);
    EXPECT_TRUE(d.chkIncRemuneMes->isChecked());
}

TEST_P(RemunerationDialogTest, WindowsOfAPostingWriteWhatTheUserChose)
{
    type({{QStringLiteral("SubsRefeicao"), 1},
          {QStringLiteral("SubsRefeicaoTemLimite"), 1},
          {QStringLiteral("SubsRefeicaoFormaDesconta"), 3},
          {QStringLiteral("SubsRefeicaoRemune"), QStringLiteral("R05")}});
    AbsencePostingWidgets ui;
    auto first = whenModalShows(QStringLiteral("frmMovFaltasInsRemuneracoes"), [](QWidget* w) {
        auto* d = static_cast<frmMovFaltasInsRemuneracoes*>(w);
        d->lvwRemuneracoes->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        // The deduction dialog opens once this one is confirmed.
        whenModalShows(QStringLiteral("frmMovFaltasInsDescontosFalta"), [](QWidget* w2) {
            auto* dd = static_cast<frmMovFaltasInsDescontosFalta*>(w2);
            EXPECT_EQ(dd->evalNumDiasSubsRefeicao->valor(), C("3"));
            dd->evalNumDiasSubsRefeicao->setValor(C("2"));
            dd->cmdLancar()->click();
        });
        d->cmdLancar->click();
    });
    Posting p;
    p.quiet = false;
    EXPECT_EQ(post(p, &ui), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_TRUE(*first);
    EXPECT_EQ(rows(QStringLiteral("Faltas_TipoLinha, RemunDesconto, Quantidade")),
              (QStringList{QStringLiteral("1|R00|3"), QStringLiteral("1|R05|3"), QStringLiteral("4|R05|2")}));
}

}  // namespace

QUORVATH_INSTANTIATE_ENGINES(RemunerationDialogTest);
