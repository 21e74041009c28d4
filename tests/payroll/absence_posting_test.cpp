#include "payroll/absence_posting_fixture.h"

#include <gtest/gtest.h>

using absencetest::C;
using sessiontest::exec;

namespace {

class AbsencePostingTest : public absencetest::PostingTest {
protected:
    // Earlier lines of absence "01" posted as movement n.
    void posted(int numeroMov, int dias, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("NumeroMov"), numeroMov},     {QStringLiteral("IndiceMov"), 1},
                      {QStringLiteral("AnoRefere"), QStringLiteral("2024")}, {QStringLiteral("MesRefere"), 3},
                      {QStringLiteral("Faltas_Codigo"), QStringLiteral("01")}, {QStringLiteral("Faltas_TipoLinha"), 1},
                      {QStringLiteral("Faltas_AfectaOutras"), 0},   {QStringLiteral("Faltas_NumDias"), dias},
                      {QStringLiteral("Unidade"), QStringLiteral("D")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }
    void givenRemuneration() { faltas.SetRemuneracoesPrincipais(QStringLiteral("R00"), C("45.4545"), C("1000"), C("3")); }
};

TEST_P(AbsencePostingTest, MissingArgumentsAndUnknownCodesRefuseInOrder)
{
    const struct {
        QString Posting::*field;
        qint16 code;
    } cases[] = {{&Posting::empregado, -1}, {&Posting::dataMov, -2}, {&Posting::falta, -3}, {&Posting::di, -4}, {&Posting::df, -5}};
    for (const auto& c : cases) {
        Posting p;
        p.*(c.field) = QString();
        EXPECT_EQ(post(p), c.code);
    }
    Posting p;
    p.falta = QStringLiteral("99");
    EXPECT_EQ(post(p), -6);
    EXPECT_TRUE(prompt.shown.isEmpty());
    p.quiet = false;
    absencetest::ScriptedPostingUi ui;
    EXPECT_EQ(post(p, &ui), -6);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Tipo de Falta Inexistente!")});
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(AbsencePostingTest, ImpossibleDatesRefuseQuietlyToo)
{
    for (const auto& [di, df] : {std::pair{"2024-03-31", "2024-04-01"}, std::pair{"2024-03-12", "2024-03-11"}}) {
        Posting p;
        p.di = QLatin1String(di);
        p.df = QLatin1String(df);
        EXPECT_EQ(post(p), -33) << di;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(AbsencePostingTest, YearAndMonthMaximumsCountOtherPostingsOnly)
{
    type({{QStringLiteral("MaxFaltasAno"), 10}});
    posted(50, 8);
    gSession().SepDecimal = QStringLiteral(",");
    gSession().SepMilhares = QStringLiteral(".");
    Posting p;
    givenRemuneration();
    EXPECT_EQ(post(p), -100);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Só Pode Lançar 2,00 Faltas Deste Tipo para o Ano Seleccionado!")});
    // Replacing movement 50 leaves it out of the total.
    p.numeroMov = 50;
    givenRemuneration();
    EXPECT_EQ(post(p), 0);
    EXPECT_NE(p.numeroMov, 50);

    prompt.shown.clear();
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    posted(51, 10);
    Posting q;
    givenRemuneration();
    EXPECT_EQ(post(q), -100);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Já Lançou Todas as Faltas Deste Tipo para o Ano Seleccionado!")});

    type({{QStringLiteral("MaxFaltasMes"), 4}});
    prompt.shown.clear();
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    posted(52, 2);
    posted(53, 9, {{QStringLiteral("MesRefere"), 2}});
    givenRemuneration();
    EXPECT_EQ(post(q), -100);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Só Pode Lançar 2,00 Faltas Deste Tipo para o Mês Seleccionado!")});
}

TEST_P(AbsencePostingTest, HolidayTouchingTheFirstDayAsksWhatToDo)
{
    line({{QStringLiteral("Proveniencia"), 5}, {QStringLiteral("DataIni"), QStringLiteral("2024-03-04")},
          {QStringLiteral("DataFim"), QStringLiteral("2024-03-11")}});
    absencetest::ScriptedPostingUi ui;
    ui.aceitaRemuneracoes = false;
    Posting p;
    p.quiet = false;
    prompt.answer({1});
    EXPECT_EQ(post(p, &ui), -10);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("A Falta Ocorre Durante um Período de Férias!"));
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Que Pretende Fazer?"));
    EXPECT_EQ(prompt.shown[1].buttons, (QStringList{QStringLiteral("Voltar"), QStringLiteral("Continuar")}));
    EXPECT_EQ(ui.remuneracoes, 0);

    prompt.shown.clear();
    prompt.answer({2});
    EXPECT_EQ(post(p, &ui), 1);  // the remuneration step went back
    EXPECT_TRUE(prompt.messages().contains(QStringLiteral("Atenção às Férias Gozadas!")));
    EXPECT_EQ(ui.remuneracoes, 1);
    // A quiet posting never asks.
    prompt.shown.clear();
    p.quiet = true;
    givenRemuneration();
    EXPECT_EQ(post(p), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(AbsencePostingTest, ProcessedBaseSalaryRefusesWithBothMessages)
{
    line({{QStringLiteral("Proveniencia"), 13}, {QStringLiteral("Processamento_Numero"), 4}});
    absencetest::ScriptedPostingUi ui;
    Posting p;
    p.quiet = false;
    p.showMsgVencimento = true;
    EXPECT_EQ(post(p, &ui), -100);
    EXPECT_EQ(prompt.messages(),
              (QStringList{QStringLiteral("Já Processou o Vencimento Base para Este Mês!"),
                           QStringLiteral("Para Lançar Faltas, Elimine o Processamento que Contém as Remunerações do Cadastro do "
                                          "Empregado Seleccionado!")}));
    EXPECT_EQ(ui.remuneracoes, 0);
}

TEST_P(AbsencePostingTest, ClosingPeriodCapLowersTheDaysWhereTheProgramIsTheRpOne)
{
    type({{QStringLiteral("FaltaAfectaOutras"), 0}});
    exec(company, QStringLiteral("INSERT INTO RP_Configura (TipoEncerramentoMes, DiaEncerraMes) VALUES (1, 20)"));
    posted(60, 20, {{QStringLiteral("TrataRemunDesconto"), QStringLiteral("00")}});
    Posting p;
    p.dias = C("5");
    // The shipped program's name holds no "RP": no cap, 5 days.
    cFaltas::setProgramNameProvider([] { return QStringLiteral("/usr/bin/quorvath"); });
    givenRemuneration();
    EXPECT_EQ(post(p), 0);
    EXPECT_EQ(p.dias, C("5"));

    exec(company, QStringLiteral("DELETE FROM MovRec WHERE NumeroMov <> 60"));
    cFaltas::setProgramNameProvider([] { return QStringLiteral("/opt/suite/GestaoRP.exe"); });
    p = Posting();
    p.dias = C("5");
    givenRemuneration();
    EXPECT_EQ(post(p), 0);
    EXPECT_EQ(p.dias, C("2"));
    EXPECT_EQ(rows(QStringLiteral("Faltas_NumDias, Dias")).last(), QStringLiteral("2|2"));

    exec(company, QStringLiteral("DELETE FROM MovRec WHERE NumeroMov <> 60"));
    exec(company, QStringLiteral("UPDATE MovRec SET Faltas_NumDias = 22"));
    p = Posting();
    givenRemuneration();
    EXPECT_EQ(post(p), -100);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(rows().size(), 1);
}

TEST_P(AbsencePostingTest, ThreePrincipalRemunerationsShareOneMovementAndCountOnce)
{
    type({{QStringLiteral("ModoConfiguraTrataDescontos"), 1},
          {QStringLiteral("ListaTrataDescontoIgnorar"), QStringLiteral("00:A@05:B@12:C")},
          {QStringLiteral("SubsFerias"), 1},
          {QStringLiteral("SubsFeriasTemLimite"), 1},
          {QStringLiteral("SubsFeriasLimite"), 10},
          {QStringLiteral("SubsFeriasTipoLimite"), QStringLiteral("D")},
          {QStringLiteral("SubsFeriasFormaDesconta"), 1}});
    absencetest::ScriptedPostingUi ui;
    ui.editaDescontos = [](DadosDescontosFalta& d) {
        d.subsFerias.linhasLista = 1;
        d.subsFerias.marcadas << RemuneracaoSubsidioMarcada{QStringLiteral("R00"), QStringLiteral("Vencimento"), C("1000"), C("33.3333")};
    };
    Posting p;
    p.quiet = false;
    EXPECT_EQ(post(p, &ui), 0) << prompt.messages().join(u'|').toStdString();
    const QStringList lines = rows(QStringLiteral("NumeroMov, Faltas_TipoLinha, RemunDesconto, TrataRemunDesconto, Faltas_ListaTrataDescontoIgnorar"));
    ASSERT_EQ(lines.size(), 3) << lines.join(u' ').toStdString();
    const QString mov = QString::number(p.numeroMov);
    EXPECT_EQ(lines, (QStringList{mov + QStringLiteral("|1|R00|0|A"), mov + QStringLiteral("|1|R05|5|B"), mov + QStringLiteral("|1|R12|12|C")}));
    // The subsidy's deduction came to 0 (within the limit): no kind-2 line and no section.
    EXPECT_EQ(ui.descontosMostrados, 0);

    Currency dias, horas, minutos;
    ASSERT_TRUE(faltas.GetFaltasEmpregado(QStringLiteral("E1"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), dias, horas,
                                          minutos, QStringLiteral("01"), 1));
    EXPECT_EQ(dias, C("3"));
}

TEST_P(AbsencePostingTest, ChristmasLinesOnlyWhenTheCompanyCountsThemThere)
{
    type({{QStringLiteral("SubsNatal"), 1}, {QStringLiteral("SubsNatalTipoCalculo"), 0}, {QStringLiteral("SubsNatalFormaDesconta"), 2}});
    absencetest::ScriptedPostingUi ui;
    ui.editaDescontos = [](DadosDescontosFalta& d) {
        d.subsNatal.linhasLista = 1;
        d.subsNatal.marcadas << RemuneracaoSubsidioMarcada{QStringLiteral("R00"), QStringLiteral("Vencimento"), C("1000"), C("33.3333")};
    };
    for (int tipoCalculo : {0, 1}) {
        exec(company, QStringLiteral("DELETE FROM MovRec"));
        exec(company, QStringLiteral("UPDATE Configura SET TipoCalculoFaltas = %1").arg(tipoCalculo));
        faltas.SetConnections(config, company);
        Posting p;
        p.quiet = false;
        EXPECT_EQ(post(p, &ui), 0);
        const int natal = company.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE Faltas_TipoLinha = 3")).toInt();
        EXPECT_EQ(natal, tipoCalculo == 0 ? 1 : 0) << tipoCalculo;
    }
}

TEST_P(AbsencePostingTest, PublicSectorMealSubsidyKeepsToTheDaysLeftAndIsNotPaid)
{
    gSession().gblnFuncPublica = true;
    type({{QStringLiteral("Pago"), 1},
          {QStringLiteral("SubsRefeicao"), 1},
          {QStringLiteral("SubsRefeicaoFormaDesconta"), 0},
          {QStringLiteral("SubsRefeicaoRemune"), QStringLiteral("R05")}});
    // April 2024: 22 working days, 20 already deducted by another absence.
    line({{QStringLiteral("NumeroMov"), 70}, {QStringLiteral("Mes"), 4}, {QStringLiteral("TrataRemunDesconto"), QStringLiteral("05")},
          {QStringLiteral("DataMov"), QStringLiteral("2024-04-02")}, {QStringLiteral("Quantidade"), 20}});
    Posting p;
    p.dataMov = QStringLiteral("2024-04-15");
    p.di = QStringLiteral("2024-04-08");
    p.df = QStringLiteral("2024-04-10");
    p.mesRefere = 4;
    givenRemuneration();
    faltas.SetDescontoSubsRefeicao(C("3"));
    EXPECT_EQ(post(p), 0) << prompt.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("Faltas_TipoLinha, RemunDesconto, Quantidade, Faltas_Paga, SubsRef_NumDias, SubsRef_Sinal")).last(),
              QStringLiteral("4|R05|2|0|2|-1"));
}

TEST_P(AbsencePostingTest, ACancelledDeductionDialogLeavesTheReplacedPostingWhole)
{
    type({{QStringLiteral("SubsRefeicao"), 1},
          {QStringLiteral("SubsRefeicaoTemLimite"), 1},
          {QStringLiteral("SubsRefeicaoFormaDesconta"), 3},
          {QStringLiteral("SubsRefeicaoRemune"), QStringLiteral("R05")}});
    posted(80, 3, {{QStringLiteral("IndiceMov"), 1}});
    posted(80, 3, {{QStringLiteral("IndiceMov"), 2}, {QStringLiteral("Faltas_TipoLinha"), 4}});
    const QStringList before = rows();
    absencetest::ScriptedPostingUi ui;
    ui.aceitaDescontos = false;
    for (bool ownTransaction : {true, false}) {
        if (!ownTransaction) {
            ASSERT_TRUE(company.begin());
        }
        Posting p;
        p.quiet = false;
        p.numeroMov = 80;
        p.controlaTrans = ownTransaction;
        EXPECT_EQ(post(p, &ui), 1);
        EXPECT_EQ(rows(), before) << ownTransaction;
        EXPECT_EQ(p.numeroMov, 80);
        if (!ownTransaction) {
            EXPECT_EQ(company.transactionDepth(), 1);
            EXPECT_TRUE(company.commit());
        }
    }
    EXPECT_EQ(ui.descontosMostrados, 2);
}

TEST_P(AbsencePostingTest, RefusedRunRollsBackAndTheSettingKeepsItsValue)
{
    SaveSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune, QStringLiteral("1"));
    line({{QStringLiteral("NumeroMov"), 900}, {QStringLiteral("Proveniencia"), 8}, {QStringLiteral("Processamento"), QStringLiteral("01")},
          {QStringLiteral("Processamento_Numero"), 7}});
    const QStringList before = rows();
    Posting p;
    // No remuneration given: the posting values silently, then fails on the processed run.
    EXPECT_EQ(post(p), -10000);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(prompt.messages().contains(QStringLiteral("Já Existem Recolhas Processadas com o Processamento Seleccionado!")));
    EXPECT_TRUE(prompt.messages().contains(QStringLiteral("0 - Could Not Assign Column 'NumRegisto'")));
    EXPECT_EQ(GetSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune), QStringLiteral("1"));

    // Valued silently, a second posting on the same object writes only its own lines.
    exec(company, QStringLiteral("DELETE FROM MovRec"));
    p = Posting();
    EXPECT_EQ(post(p), 0);
    EXPECT_EQ(rows().size(), 3);
    Posting q;
    q.processamento = QStringLiteral("02");
    faltas.SetRemuneracoesPrincipais(QStringLiteral("R12"), C("2"), C("50"), C("3"));
    EXPECT_EQ(post(q), 0);
    EXPECT_EQ(rows().size(), 4);
    EXPECT_EQ(GetSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune), QStringLiteral("1"));
}

TEST_P(AbsencePostingTest, LimitRules)
{
    faltas.parametros().Unidade = QStringLiteral("D");
    struct Case {
        const char* q;
        const char* limite;
        int temLimite;
        int forma;
        const char* falta;  // ApplyLimiteFalta
        const char* dias;   // ApplyLimiteFaltaDias
    };
    const Case cases[] = {
        {"7", "5", 1, 0, "5", "5"}, {"7", "5", 1, 1, "2", "2"}, {"7", "5", 1, 2, "7", "7"}, {"7", "5", 1, 3, "0", "7"},
        {"7", "5", 0, 0, "7", "7"}, {"7", "10", 1, 1, "0", "0"}, {"3", "5", 1, 1, "0", "0"}, {"3", "5", 1, 2, "3", "0"},
        {"3", "5", 1, 0, "3", "3"}, {"5", "5", 1, 2, "5", "5"}, {"8", "5", 1, 1, "3", "3"},
    };
    for (const Case& c : cases) {
        faltas.setQuantidadeFalta(C(c.q));
        EXPECT_EQ(faltas.ApplyLimiteFalta(QStringLiteral("D"), qint16(c.temLimite), C(c.limite), QStringLiteral("D"), qint16(c.forma)),
                  C(c.falta))
            << c.q << "/" << c.limite << " manner " << c.forma;
        EXPECT_EQ(faltas.ApplyLimiteFaltaDias(C(c.limite), qint16(c.temLimite), QStringLiteral("D"), qint16(c.forma)), C(c.dias))
            << c.q << "/" << c.limite << " manner " << c.forma;
    }
    // A limit in hours is compared in days: 8 of 173.3333 monthly hours over 22 days.
    faltas.tempoTrabalho().NumDiasTrabalhoMensal = C("22");
    faltas.tempoTrabalho().NumHorasSemanais = C("40");
    faltas.setQuantidadeFalta(C("2"));
    EXPECT_EQ(faltas.ApplyLimiteFalta(QStringLiteral("D"), 1, C("8"), QStringLiteral("H"), 0), C("1.0154"));
    EXPECT_EQ(faltas.ApplyLimiteFaltaDias(C("8"), 1, QStringLiteral("H"), 1), C("0.9846"));

    faltas.parametros().PeriodosFerias = 0;
    faltas.SetDescontoPerFerias(C("9"));
    EXPECT_EQ(faltas.parametros().PeriodosFeriasDesconto, Currency());
    faltas.parametros().SubsFerias = 1;
    faltas.parametros().SubsFeriasFormaDesconta = 3;
    faltas.SetDescontoSubsidios(3, C("4"));
    EXPECT_EQ(faltas.parametros().SubsFeriasDesconto, Currency());
    faltas.SetDescontoSubsidios(1, C("4"));
    EXPECT_EQ(faltas.parametros().SubsFeriasDesconto, C("4"));
}

}  // namespace

QUORVATH_INSTANTIATE_ENGINES(AbsencePostingTest);
