#include "common/lists/coded_lists.h"
#include "common/numbers/currency_db.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/formulas/cformulasrecolha.h"
#include "payroll/formulas/frmcalculadora_window.h"
#include "payroll/support/tipoarred.h"
#include "search/search_driver.h"
#include "payroll/employee/employee_fixture.h"
#include "support/regional_values.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using employeetest::money;
using sessiontest::exec;

// Figures given by the case instead of read from the employee file.
struct Figures final : FigurasEmpregado {
    Currency indice, valorIndice, dia, hora, minuto, diasMes, horasMes, horasDia, base, perComp;
    Currency GetIndice100() override { return indice; }
    Currency GetValorIndice100() override { return valorIndice; }
    Currency GetRemuneracaoDia(std::optional<Currency>) override { return dia; }
    Currency GetRemuneracaoHora(std::optional<Currency>) override { return hora; }
    Currency GetRemuneracaoMinuto(std::optional<Currency>) override { return minuto; }
    Currency GetNumDiasTrabalhoMensal() override { return diasMes; }
    Currency GetNumHorasTrabalhoMensal() override { return horasMes; }
    Currency GetNumHorasTrabalhoDia() override { return horasDia; }
    Currency GetTotalRemuneracoesBase() override { return base; }
    Currency GetPerRemuneComplementar() override { return perComp; }
};

// The caller's amount field, with every decimal the formulas give.
class CallerField : public Valor {
public:
    CallerField()
    {
        setDecimais(4);
        setComprimento(18);
    }
};

class Calculator : public CFormulasRecolha {
public:
    FigurasEmpregado& Figuras() override { return fake ? *fake : CFormulasRecolha::Figuras(); }
    Figures* fake = nullptr;
};

// What a caller hands in and gets back.
struct Call {
    QString empregado;
    QString chave;
    std::array<Currency, 5> vals{};
    QString flags;
    QString exclude;
    QString unidade = QStringLiteral("?");
    QString incidencias = QStringLiteral("?");
    qint16 rigido = 0;
    bool recolha = false;
};

// The employee fixture's databases and working month, with the formula
// units set, the coded lists built and remunerations 01 and 02.
class FormulaCalculatorTest : public employeetest::EmployeeRecordTest {
protected:
    void SetUp() override
    {
        EmployeeRecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SessionValues& s = gSession();
        for (QString* t : {&s.TipoTempR0, &s.TipoTempR1, &s.TipoTempR2, &s.TipoTempR9, &s.TipoTempR11,
                           &s.TipoTempR14, &s.TipoTempR19, &s.TipoTempR20, &s.TipoTempR21, &s.TipoTempR22})
            *t = QStringLiteral("D");
        s.TipoTempRA = QStringLiteral("H");
        InitListasOpcoes();
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES "
                                    "('01', 'Prémio', '01'), ('02', 'Horas', '08')"));
        // Made once the units are set, as the program makes it after the menu loads.
        calcPtr = std::make_unique<Calculator>();
    }
    void TearDown() override
    {
        calcPtr.reset();
        // Back to no rules at all: a list without codes loads an empty table.
        const QString lista = OpcTrataRemuneracoes;
        OpcTrataRemuneracoes.clear();
        LoadTipoArredTrataRemune(gSession().AnoTrabalho, gSession().MesTrabalho);
        OpcTrataRemuneracoes = lista;
        EmployeeRecordTest::TearDown();
    }

    // Runs the calculator; act, when given, drives the window and closes it.
    bool run(Call& c, Valor& valor, bool window, std::function<void(FrmCalculadora*)> act = {})
    {
        std::shared_ptr<bool> shown;
        if (act)
            shown = searchtest::whenShown<FrmCalculadora>(QStringLiteral("frmCalculadora"), act);
        const bool ok = calc().Calculadora(c.empregado, &valor, 0, c.chave, window, c.vals[0], c.vals[1], c.vals[2],
                                         c.vals[3], c.vals[4], false, c.flags, c.unidade, c.exclude, c.incidencias,
                                         c.rigido, c.recolha);
        if (act) {
            EXPECT_TRUE(*shown);
        }
        return ok;
    }

    // The window bound to the calculator without being shown.
    void bind(FrmCalculadora& form, const QString& empregado = QString(), const QString& chave = QString(),
              std::array<Currency, 5> vals = {})
    {
        calc().InitControls(form.tvwOpcoes, form.lvwIncide, form.lblTotalSelecionado, &form, 4, 1680, 5160, empregado,
                          0, chave, vals[0], vals[1], vals[2], vals[3], vals[4]);
    }

    static QStringList tags(QTreeWidget* tree)
    {
        QStringList out;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            out << root->child(i)->data(0, Qt::UserRole).toString();
        return out;
    }
    static QString current(QTreeWidget* tree)
    {
        return tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toString() : QString();
    }
    static void tick(QTreeWidget* list, int row)
    {
        list->topLevelItem(row)->setCheckState(0, Qt::Checked);
        QApplication::processEvents();
    }

    // Figures in place of the employee file's, for every formula.
    Figures& givenFigures()
    {
        Figures& f = figures;
        f.indice = money("155");
        f.valorIndice = money("1234.56");
        f.dia = money("43.3333");
        f.hora = money("5.4321");
        f.minuto = money("0.0905");
        f.diasMes = money("22");
        f.horasMes = money("173.3333");
        f.horasDia = money("8");
        f.base = money("1500");
        f.perComp = money("10");
        calc().fake = &f;
        return f;
    }

    Calculator& calc() { return *calcPtr; }
    Figures figures;
    std::unique_ptr<Calculator> calcPtr;
};

TEST_P(FormulaCalculatorTest, SilentFormulasOverGivenFigures)
{
    struct Case {
        const char* code;
        std::array<const char*, 3> v;
        const char* expected;
        const char* flags = "";
        const char* dayRate = "43.3333";
    };
    Figures& f = givenFigures();
    gSession().ValRemuneComplementar = money("500");
    gSession().IndiceAbonoFalhas = 100;
    gSession().ValAbonoFalhas = money("200");
    calc().fake = &f;
    const Case cases[] = {
        {"R0", {"7", "0", "0"}, "7"},
        {"R1", {"0", "0", "0"}, "1913.568"},          // no rounding rule for code 0
        {"R2", {"50", "0", "0"}, "956.784"},
        {"R3", {"5", "0", "0"}, "216.6665"},
        {"R3", {"5", "0", "0"}, "86.6666", "R3:1112,300X"},
        {"R3", {"5", "0", "0"}, "216.6665", "R3:110X"},  // X keeps the template value
        {"R4", {"2", "0", "0"}, "10.8642"},
        {"R5", {"10", "0", "0"}, "0.905"},
        {"R6", {"2", "125", "0"}, "83.3332", "", "33.3333"},
        {"R16", {"2", "50", "200"}, "86.6666"},
        {"R19", {"2", "0", "0"}, "156.9273"},
        {"R20", {"10", "0", "0"}, "20"},
        {"R21", {"0", "0", "0"}, "93.0682"},
        {"R22", {"0", "0", "0"}, "50"},
        {"R23", {"0", "0", "0"}, "43.4568"},
        {"R9", {"2", "50", "0"}, "0"},
        {"R11", {"3", "0", "0"}, "0"},
        {"R14", {"50", "50", "0"}, "0"},
        {"RA", {"9", "0", "0"}, "0"},
        {"RB", {"9", "0", "0"}, "0"},
    };
    for (const Case& k : cases) {
        f.dia = money(k.dayRate);
        CallerField valor;
        Call c;
        c.chave = QLatin1String(k.code);
        c.flags = QLatin1String(k.flags);
        for (int i = 0; i < 3; ++i)
            c.vals[std::size_t(i)] = money(k.v[std::size_t(i)]);
        EXPECT_TRUE(run(c, valor, false)) << k.code;
        EXPECT_FALSE(c.unidade.isEmpty()) << k.code;
        EXPECT_EQ(valor.valor(), money(k.expected)) << k.code << " " << k.flags;
    }
    // No monthly days: no total.
    f.diasMes = Currency();
    CallerField valor;
    valor.setValor(money("3"));
    Call c;
    c.chave = QStringLiteral("R21");
    EXPECT_TRUE(run(c, valor, false));
    EXPECT_EQ(valor.valor(), Currency());
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(QLatin1Char('|')).toStdString();
}

TEST_P(FormulaCalculatorTest, BaseSalaryRoundingRuleAppliesOnlyWhereTheFormulaRounds)
{
    exec(config, QStringLiteral("INSERT INTO Configura (ArredRemune0, ArredRemuneParcTot0) VALUES (1, 0)"));
    LoadTipoArredTrataRemune(QStringLiteral("2024"), QStringLiteral("04"));
    givenFigures();
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {{"R1", "1913.57"}, {"R23", "43.46"}, {"R3", "216.6665"}};
    for (const auto& k : cases) {
        CallerField valor;
        Call c;
        c.chave = QLatin1String(k.code);
        c.vals[0] = money("5");
        EXPECT_TRUE(run(c, valor, false));
        EXPECT_EQ(valor.valor(), money(k.expected)) << k.code;
    }
}

TEST_P(FormulaCalculatorTest, SilentModeReadsTheEmployeeFile)
{
    employee(QStringLiteral("E1"), "30");
    remuneration(QStringLiteral("E1"), "R00", "1300");
    CallerField valor;
    Call c;
    c.empregado = QStringLiteral("E1");
    c.chave = QStringLiteral("R3");
    c.vals[0] = money("5");
    EXPECT_TRUE(run(c, valor, false));
    EXPECT_EQ(valor.valor(), money("216.6665"));
    EXPECT_EQ(c.unidade, QStringLiteral("D"));
}

TEST_P(FormulaCalculatorTest, RefusedTextsChangeNothing)
{
    struct Case {
        const char* code;
        const char* flags;
        const char* named;
    };
    const Case cases[] = {
        {"R3", "R3:11", "\"11\""},     {"R3", "R3", "\"R3\""},         {"R3", "R3:1112,5", "\"5\""},
        {"R3", "R3:1a12", "\"1a12\""}, {"R10", "", "\"R10\""},         {"r3", "", "\"r3\""},
    };
    for (bool window : {false, true}) {
        for (const Case& k : cases) {
            if (window && QLatin1String(k.flags).isEmpty())
                continue;  // the window offers the catalogue whatever the code
            prompt.shown.clear();
            CallerField valor;
            valor.setValor(money("9.99"));
            Call c;
            c.chave = QLatin1String(k.code);
            c.flags = QLatin1String(k.flags);
            EXPECT_FALSE(run(c, valor, window)) << k.code << k.flags;
            EXPECT_EQ(valor.valor(), money("9.99")) << k.flags;
            EXPECT_EQ(c.chave, QLatin1String(k.code));
            EXPECT_EQ(c.unidade, QStringLiteral("?"));
            EXPECT_EQ(c.incidencias, QStringLiteral("?"));
            ASSERT_EQ(prompt.messages().size(), 1) << k.flags;
            EXPECT_TRUE(prompt.messages().first().contains(QLatin1String(k.named)))
                << prompt.messages().first().toStdString();
        }
    }
    // Excluding every formula leaves nothing to open.
    prompt.shown.clear();
    CallerField valor;
    Call c;
    c.exclude = QStringLiteral("R0,RA,RB,R3,R4,R5,R6,R7,R8,R9,R11,R14,R16,R17,R18,R19,R20,R1,R2,R21,R22,R23");
    EXPECT_FALSE(run(c, valor, true));
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(FormulaCalculatorTest, CatalogueHonoursExclusionsAndCallerFlags)
{
    FrmCalculadora form;
    bind(form);
    ASSERT_TRUE(calc().CreateOpcoesDisponiveis(true, true, QStringLiteral("R3, R4"), QString()));
    QStringList offered = tags(form.tvwOpcoes);
    EXPECT_EQ(offered.size(), 20);
    EXPECT_FALSE(offered.contains(QStringLiteral("R3")));
    EXPECT_FALSE(offered.contains(QStringLiteral("R4")));
    EXPECT_EQ(form.tvwOpcoes->topLevelItem(0)->text(0), QStringLiteral("Fórmulas"));
    EXPECT_EQ(form.tvwOpcoes->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("R"));
    EXPECT_EQ(form.tvwOpcoes->topLevelItem(0)->child(0)->text(0), QStringLiteral("(D) Valor por Defeito"));

    // R0 excluded: RA first, selected and laid out.
    ASSERT_TRUE(calc().CreateOpcoesDisponiveis(true, true, QStringLiteral("R0"), QString()));
    EXPECT_EQ(tags(form.tvwOpcoes).first(), QStringLiteral("RA"));
    EXPECT_EQ(current(form.tvwOpcoes), QStringLiteral("RA"));
    ASSERT_EQ(form.evalValorUBound(), 1);
    EXPECT_EQ(form.fraValor(1)->title(), QStringLiteral("Total"));

    // Neither caller flag: R1 has only caller inputs, R0 a fixed one.
    ASSERT_TRUE(calc().CreateOpcoesDisponiveis(false, false, QString(), QString()));
    calc().SetActivetvwNodebyTag(QStringLiteral(" R1 "), 0);
    EXPECT_EQ(current(form.tvwOpcoes), QStringLiteral("R1"));
    ASSERT_EQ(form.evalValorUBound(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(form.evalValor(i)->Enabled()) << i;
        EXPECT_TRUE(form.fraValor(i)->isHidden()) << i;
    }
    calc().SetActivetvwNodebyTag(QStringLiteral("R0"), 0);
    ASSERT_EQ(form.evalValorUBound(), 1);
    EXPECT_TRUE(form.evalValor(1)->Enabled());
    EXPECT_FALSE(form.fraValor(1)->isHidden());

    // A code in another case selects nothing.
    calc().SetActivetvwNodebyTag(QStringLiteral("r3"), 0);
    EXPECT_EQ(current(form.tvwOpcoes), QStringLiteral("R0"));
    QFont bold = form.tvwOpcoes->topLevelItem(0)->child(tags(form.tvwOpcoes).indexOf(QStringLiteral("R20")))->font(0);
    EXPECT_TRUE(bold.bold());
}

TEST_P(FormulaCalculatorTest, ValueFieldsAreStackedFromTheStartingPoint)
{
    auto px = [](int twips) { return EDivWidgets::TwipsToPixels(twips); };
    struct Case {
        const char* flags;
        std::array<int, 3> frameTop;
        std::array<bool, 3> shown;
    };
    const Case cases[] = {
        {"", {1680, 2295, 2910}, {true, true, true}},
        {"R3:200X", {1680, 2295, 2295}, {true, false, true}},
    };
    for (const Case& k : cases) {
        FrmCalculadora form;
        bind(form);
        ASSERT_TRUE(calc().CreateOpcoesDisponiveis(true, true, QString(), QLatin1String(k.flags)));
        calc().SetActivetvwNodebyTag(QStringLiteral("R16"), 0);
        ASSERT_EQ(form.evalValorUBound(), 5);
        calc().SetActivetvwNodebyTag(QStringLiteral("R3"), 0);
        ASSERT_EQ(form.evalValorUBound(), 3) << k.flags;
        EXPECT_EQ(form.fraValor(4), nullptr);
        for (int i = 1; i <= 3; ++i) {
            QGroupBox* frame = form.fraValor(i);
            Valor* field = form.evalValor(i);
            EXPECT_EQ(frame->pos(), QPoint(px(5160), px(k.frameTop[std::size_t(i - 1)]))) << k.flags << i;
            EXPECT_EQ(field->mapTo(&form, QPoint(0, 0)), QPoint(px(5280), px(k.frameTop[std::size_t(i - 1)] + 240)))
                << k.flags << i;
            EXPECT_EQ(field->property("TabIndex").toInt(), 3 + i);
            EXPECT_EQ(!frame->isHidden(), k.shown[std::size_t(i - 1)]) << k.flags << i;
            EXPECT_EQ(field->Decimais().toInt(), 4);
        }
        EXPECT_EQ(form.fraValor(1)->title(), QStringLiteral("Nº dias"));
    }
}

TEST_P(FormulaCalculatorTest, WindowComputesFromTheTickedMovements)
{
    employee(QStringLiteral("E1"), "22");
    remuneration(QStringLiteral("E1"), "R00", "1500");
    remuneration(QStringLiteral("E1"), "01", "1200");
    FrmCalculadora form;
    bind(form, QStringLiteral("E1"), QStringLiteral("R11"), {money("2")});
    ASSERT_TRUE(calc().CreateOpcoesDisponiveis(true, true, QString(), QString()));
    ASSERT_EQ(form.lvwIncide->topLevelItemCount(), 2);
    EXPECT_EQ(form.lvwIncide->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // R21: 1.365 × (1500 / 22).
    calc().SetActivetvwNodebyTag(QStringLiteral("R21"), 0);
    EXPECT_EQ(form.evalValor(1)->valor(), money("22"));
    EXPECT_EQ(form.evalValor(2)->valor(), money("1.365"));
    tick(form.lvwIncide, 0);
    EXPECT_EQ(form.lblTotalSelecionado->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(form.evalValor(3)->valor(), money("93.0682"));
    // No monthly days: no total, not the last one.
    form.evalValor(1)->setValor(Currency());
    emit form.evalValor(1)->evalLostFocus();
    EXPECT_EQ(form.evalValor(3)->valor(), Currency());

    // R11 opened for R11 with 2: a typed 3 gives way to the template.
    form.lvwIncide->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    calc().SetActivetvwNodebyTag(QStringLiteral("R11"), 0);
    tick(form.lvwIncide, 1);
    EXPECT_EQ(form.evalValor(2)->valor(), money("1200"));
    EXPECT_EQ(form.evalValor(3)->valor(), money("200"));
    form.evalValor(1)->setValor(money("3"));
    emit form.evalValor(1)->evalLostFocus();
    EXPECT_EQ(form.evalValor(1)->valor(), money("2"));
    EXPECT_EQ(form.evalValor(3)->valor(), money("200"));

    // RA follows the ticks.
    calc().SetActivetvwNodebyTag(QStringLiteral("RA"), 0);
    EXPECT_EQ(form.evalValor(1)->valor(), money("1200"));
    tick(form.lvwIncide, 0);
    EXPECT_EQ(form.evalValor(1)->valor(), money("2700"));
}

TEST_P(FormulaCalculatorTest, ConfirmedWindowHandsBackTheChoice)
{
    testsupport::usePortugueseRegionalValues();
    employee(QStringLiteral("E1"), "22");
    remuneration(QStringLiteral("E1"), "01", "10");
    remuneration(QStringLiteral("E1"), "02", "5.5");
    for (bool confirm : {true, false}) {
        CallerField valor;
        valor.setValor(money("1"));
        Call c;
        c.empregado = QStringLiteral("E1");
        c.chave = QStringLiteral("R3");
        c.rigido = confirm ? 0 : 1;
        EXPECT_EQ(run(c, valor, true, [confirm](FrmCalculadora* w) {
                      EXPECT_EQ(current(w->tvwOpcoes), QStringLiteral("R3"));
                      EXPECT_EQ(w->tvwOpcoes->isEnabled(), confirm);
                      EXPECT_TRUE(w->fraReferente->isHidden());
                      tick(w->lvwIncide, 0);
                      tick(w->lvwIncide, 1);
                      QTreeWidgetItem* root = w->tvwOpcoes->topLevelItem(0);
                      w->tvwOpcoes->setCurrentItem(root->child(tags(w->tvwOpcoes).indexOf(QStringLiteral("RA"))));
                      EXPECT_EQ(w->evalValor(1)->valor(), money("15.5"));
                      (confirm ? w->cmdSelecionar : w->cmdCancelar)->click();
                  }),
                  confirm);
        if (confirm) {
            EXPECT_EQ(c.chave, QStringLiteral("RA"));
            EXPECT_EQ(c.unidade, QStringLiteral("H"));
            EXPECT_EQ(c.incidencias, QStringLiteral("01;10,02;5,5"));
            EXPECT_EQ(valor.valor(), money("15.5"));
        } else {
            EXPECT_EQ(c.chave, QStringLiteral("R3"));
            EXPECT_EQ(c.unidade, QStringLiteral("?"));
            EXPECT_EQ(c.incidencias, QStringLiteral("?"));
            EXPECT_EQ(valor.valor(), money("1"));
        }
    }
}

TEST_P(FormulaCalculatorTest, DefaultValueIsTheCallersAmount)
{
    for (const char* amount : {"7", "12.5"}) {
        CallerField valor;
        valor.setValor(money(amount));
        Call c;
        c.chave = QStringLiteral("R0");
        c.vals[0] = money("3");
        EXPECT_TRUE(run(c, valor, true, [amount](FrmCalculadora* w) {
            EXPECT_EQ(w->evalValor(1)->valor(), money(amount));
            w->cmdSelecionar->click();
        }));
        EXPECT_EQ(valor.valor(), money(amount));
    }
}

TEST_P(FormulaCalculatorTest, ReferenceMonthChoosesTheMovements)
{
    employee(QStringLiteral("E1"), "22");
    remuneration(QStringLiteral("E1"), "R00", "1500");
    remuneration(QStringLiteral("E1"), "02", "0", 1, 2, "3");
    exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia, RemunDesconto, "
                                 "TrataRemunDesconto, DescricaoRemunDesconto, ValRemunDesconto, Cadastro_TipoVal, "
                                 "Cadastro_Quantidade, IncidenciaRemunDesconto) VALUES "
                                 "('E1', '2024', 3, 13, '01', '01', 'Prémio', 40, 1, 2.5, 40), "
                                 "('E1', '2024', 3, 13, '02', '08', 'Horas', 25, NULL, NULL, 0), "
                                 "('E1', '2024', 3, 1, '03', '00', 'Outra origem', 99, 0, 1, 0), "
                                 "('E1', '2023', 3, 13, '04', '00', 'Outro ano', 99, 0, 1, 0)"));
    CallerField valor;
    Call c;
    c.empregado = QStringLiteral("E1");
    c.chave = QStringLiteral("RA");
    c.recolha = true;
    EXPECT_TRUE(run(c, valor, true, [](FrmCalculadora* w) {
        EXPECT_FALSE(w->fraReferente->isHidden());
        EXPECT_EQ(w->eselRefMes->Chave(), QStringLiteral("MA"));
        EXPECT_FALSE(w->eintAno->Enabled());
        EXPECT_EQ(w->eintAno->Valor(), 2024);
        ASSERT_EQ(w->lvwIncide->topLevelItemCount(), 2);
        EXPECT_EQ(w->lvwIncide->topLevelItem(0)->text(1), QStringLiteral("Vencimento Base"));
        const QColor red(255, 0, 0);
        EXPECT_NE(w->lvwIncide->topLevelItem(0)->foreground(0).color(), red);
        EXPECT_EQ(w->lvwIncide->topLevelItem(1)->foreground(0).color(), red);
        EXPECT_EQ(w->lvwIncide->toolTip(),
                  QStringLiteral("Os Itens Assinalados a Vermelho, são aqueles cujo Valor é um Valor Unitário"));

        w->eselRefMes->setChave(QStringLiteral("3"));
        emit w->eselRefMes->SelClick();
        EXPECT_TRUE(w->eintAno->Enabled());
        ASSERT_EQ(w->lvwIncide->topLevelItemCount(), 2);
        EXPECT_EQ(w->lvwIncide->topLevelItem(0)->text(0), QStringLiteral("01"));
        EXPECT_EQ(w->lvwIncide->topLevelItem(0)->foreground(0).color(), red);
        EXPECT_EQ(w->lvwIncide->topLevelItem(1)->text(0), QStringLiteral("02"));
        // No kind of quantity reads "-1", no quantity one unit.
        EXPECT_EQ(w->lvwIncide->topLevelItem(1)->text(5), QStringLiteral("Sem Efeito"));
        tick(w->lvwIncide, 0);
        tick(w->lvwIncide, 1);
        EXPECT_EQ(w->lblTotalSelecionado->text(), QStringLiteral("125.00"));
        EXPECT_EQ(w->evalValor(1)->valor(), money("125"));

        w->eselRefMes->setChave(QStringLiteral("MA"));
        emit w->eselRefMes->SelClick();
        EXPECT_FALSE(w->eintAno->Enabled());
        EXPECT_EQ(w->lblTotalSelecionado->text(), QStringLiteral("0.00"));
        w->cmdSelecionar->click();
    }));
    EXPECT_EQ(c.incidencias, QString());
}

QUORVATH_INSTANTIATE_ENGINES(FormulaCalculatorTest);

}  // namespace
