#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

namespace {

// Entries of a list, as (code, description) in order; fails on an entry
// without a colon.
QList<QPair<QString, QString>> entries(const QString& list)
{
    QList<QPair<QString, QString>> out;
    EXPECT_TRUE(list.isEmpty() || list.endsWith(u';')) << list.toStdString();
    const QStringList pieces = list.split(u';');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const qsizetype colon = pieces.at(i).indexOf(u':');
        EXPECT_GE(colon, 0) << pieces.at(i).toStdString();
        out.append({pieces.at(i).left(colon), pieces.at(i).mid(colon + 1)});
    }
    return out;
}

QString describe(const QString& list, const QString& code)
{
    for (const auto& e : entries(list))
        if (e.first == code)
            return e.first + u':' + e.second;
    return QString();
}

class CodedListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        OpcTrataDescontosBase.clear();
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(CodedListsTest, EveryListHasItsEntries)
{
    InitListasOpcoes();
    struct Case { const QString* list; int count; };
    const Case cases[] = {
        {&OpcSimNao, 2},          {&OpcMeses, 12},          {&OpcAnos, 41},           {&OpcSexo, 2},
        {&OpcDiasSemana, 7},      {&OpcDiasDescanso, 8},    {&OpcEstadoCivil, 8},     {&OpcUnidadesTempo, 3},
        {&OpcTrataRemuneracoes, 50}, {&OpcTrataDescontos, 62}, {&OpcTrataDescontosBase, 62},
        {&OpcProveniencia, 20},   {&OpcSujeito, 3},         {&OpcFormulasRecolha, 22}, {&OpcTipoValorFormula, 2},
        {&OpcTipoQuantidadeFormula, 4}, {&OpcAfectaRecap, 3}, {&OpcDiasSeguidos, 2}, {&OpcAnoPeriodoFerias, 2},
        {&OpcTiposFolha, 6},      {&OpcMeioTransporte, 5},  {&OpcDestinoDeslocacao, 2}, {&OpcTipoSituacao, 4},
        {&OpcTipoCarreira, 2},    {&OpcTipoMovIntegracao, 3}, {&OpcCategoriaFormador, 3},
        {&OpcPensionista, 4},     {&OpcTitularesRendimento, 3}, {&OpcDeficientesIRS, 5}, {&OpcRemCargoEsc, 2},
        {&OpcFormaPagamento, 4},  {&OpcRegiaoIRS, 3},       {&OpcModeloEuro, 2},      {&OpcTamanhoFolha, 2},
        {&OpcTipoObjecto, 4},     {&OpcTipoAgenda, 7},      {&OpcSitAgenda, 3},       {&OpcTipoPromocao, 19},
        {&OpcClassQualitativa, 7}, {&OpcTipoLouvor, 2},     {&OpcBeneficiarioADSE, 3}, {&OpcLocalAcidente, 2},
        {&OpcTipoAcidente, 3},    {&OpcTipoIncapacidade, 5}, {&OpcTipoActMedicina, 6}, {&OpcTipoAccaoFormacao, 2},
        {&OpcMotivoSaida, 13},    {&OpcSitAccaoDisciplinar, 8}, {&OpcOcorrenciaAdmissao, 9},
        {&OpcTipoPessoalQuadro, 2}, {&OpcTipoContagem, 2},  {&OpcReferenteContagem, 8},
        {&OpcBalSocFP2004Q01, 5}, {&OpcBalSocFP2004Q02, 12}, {&OpcBalSocFP2004Q03, 8}, {&OpcBalSocFP2004Q04, 4},
        {&OpcBalSocFP2004Q05, 1}, {&OpcBalSocFP2004Q06, 13}, {&OpcBalSocFP2004Q07, 8}, {&OpcBalSocFP2004Q08, 2},
        {&OpcBalSocFP2004Q09, 8}, {&OpcBalSocFP2004Q10, 9}, {&OpcBalSocFP2004Q11, 5}, {&OpcBalSocFP2004Q13, 5},
        {&OpcBalSocFP2004Q14, 9}, {&OpcBalSocFP2004Q15, 7}, {&OpcBalSocFP2004Q16, 13}, {&OpcBalSocFP2004Q17, 1},
        {&OpcBalSocFP2004Q18, 2}, {&OpcBalSocFP2004Q26, 2}, {&OpcBalSocFP2004Q27, 2},
        {&OpcBalSocFP2010Q01, 5}, {&OpcBalSocFP2010Q02, 12}, {&OpcBalSocFP2010Q16, 13}, {&OpcBalSocFP2010Q26, 2},
        {&OpcBalSocFP2010Q04, 0}, {&OpcBalSocFP2010Q27, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entries(*c.list).size(), c.count) << c.list->left(40).toStdString();
}

TEST_F(CodedListsTest, TextsAsTheSystemWritesThem)
{
    InitListasOpcoes();
    struct Case { const QString* list; const char* code; const char* entry; };
    const Case cases[] = {
        {&OpcSimNao, "1", "1:Sim"},
        {&OpcEstadoCivil, "5", "5:Viuvo"},
        {&OpcDiasDescanso, "1", "1:Domingo"},
        {&OpcTrataRemuneracoes, "21", "21:Vencimento do Exercício"},
        {&OpcTrataRemuneracoes, "71", "71:Retroactivos Vencimento do Execício"},
        {&OpcTrataDescontos, "79", "79:Rectroactivos Seg. Social - Independentes"},
        {&OpcTrataDescontos, "80", "80:Retroactivos Sobretaxa de IRS"},
        {&OpcFormulasRecolha, "R3", "R3:(D) Nº dias baseado no valor dia"},
        {&OpcFormulasRecolha, "R0", "R0:() Valor por Defeito"},
        {&OpcFormaPagamento, "O", "O:Cartao"},
        {&OpcRegiaoIRS, "O", "O:Madeira"},
        {&OpcTipoPromocao, "L", "L:Regresso de Licensa"},
        {&OpcLocalAcidente, "1", "1:\"in itinere\""},
        {&OpcMeioTransporte, "2", "2:Automóvel Aluger"},
        {&OpcBalSocFP2004Q02, "3", "3:25 - 29"},
        {&OpcBalSocFP2004Q02, "12", "12:70 ou mais"},
        {&OpcBalSocFP2004Q08, "1", "1:do  Quadro"},
        {&OpcBalSocFP2004Q16, "8", "8:Trabalhador estudade"},
        {&OpcBalSocFP2004Q16, "9", "9:Por conta do períodode férias"},
        {&OpcBalSocFP2010Q16, "9", "9:Por conta do períodode férias"},
        {&OpcBalSocFP2004Q15, "1", "1:Extraordinário diurno e noturno"},
        {&OpcBalSocFP2010Q01, "2", "2:Contrato p/ tempo indeterminado"},
        {&OpcBalSocFP2004Q07, "6", "6:Regresso de licensa sem vencimento"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(*c.list, QString::fromUtf8(c.code)), QString::fromUtf8(c.entry));
    EXPECT_EQ(describe(OpcBalSocFP2004Q02, QStringLiteral("13")), QString());
    EXPECT_EQ(describe(OpcTrataRemuneracoes, QStringLiteral("02")), QString());
    EXPECT_TRUE(OpcDiasDescanso.startsWith(QStringLiteral("2:Segunda-Feira;")));
    EXPECT_TRUE(OpcTipoAgenda.endsWith(QStringLiteral("7:Diuturnidades;0:Outros;")));
    EXPECT_EQ(OpcBalSocFP2010Q02, OpcBalSocFP2004Q02);
}

TEST_F(CodedListsTest, RunningTwiceKeepsYearsAndTheBaseCopy)
{
    InitListasOpcoes();
    const QString base = OpcTrataDescontosBase;
    OpcTrataDescontos = QStringLiteral("00:Outro;");
    gSession().TipoTempR0 = QStringLiteral("H");
    gSession().TipoTempR22 = QStringLiteral("MIN");
    InitListasOpcoes();
    const auto years = entries(OpcAnos);
    ASSERT_EQ(years.size(), 41);
    EXPECT_EQ(years.first(), qMakePair(QStringLiteral("1990"), QStringLiteral("1990")));
    EXPECT_EQ(years.last(), qMakePair(QStringLiteral("2030"), QStringLiteral("2030")));
    EXPECT_EQ(OpcTrataDescontosBase, base);
    EXPECT_EQ(OpcTrataDescontos, base);
    EXPECT_EQ(describe(OpcFormulasRecolha, QStringLiteral("R0")), QStringLiteral("R0:(H) Valor por Defeito"));
    EXPECT_EQ(describe(OpcFormulasRecolha, QStringLiteral("R22")), QStringLiteral("R22:(MIN) Remuneração Complementar"));
}

class DeductionNamesTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        for (const char* column : {"ListaTrataDescontos", "TipoTempR0", "TipoTempRA", "TipoTempR19", "TipoTempR22"})
            ASSERT_TRUE(config.dialect().columnExists(config, QStringLiteral("Configura"), QLatin1String(column))) << column;
        gSession() = SessionValues();
        OpcTrataDescontosBase.clear();
        InitListasOpcoes();
    }
    void TearDown() override { gSession() = SessionValues(); }
    testsupport::PromptRecorder prompt;
};

TEST_P(DeductionNamesTest, CompanyNamesReplaceTheDefaults)
{
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Configura (ListaTrataDescontos) VALUES (?)"),
                               {QStringLiteral("00:Retenção IRS;07:Quota Sindical;31:Extra;")}));
    const QString base = OpcTrataDescontosBase;
    ASSERT_TRUE(LoadListaTrataDescontos(config));
    const auto list = entries(OpcTrataDescontos);
    ASSERT_EQ(list.size(), 64);
    EXPECT_EQ(list.at(0), qMakePair(QStringLiteral("00"), QStringLiteral("Retenção IRS")));
    EXPECT_EQ(list.at(1), qMakePair(QStringLiteral("01"), QStringLiteral("Caixa de Previdência - Centro P. Pecuniárias")));
    EXPECT_EQ(list.at(7), qMakePair(QStringLiteral("07"), QStringLiteral("Quota Sindical")));
    EXPECT_EQ(list.at(31), qMakePair(QStringLiteral("31"), QStringLiteral("Extra")));
    EXPECT_EQ(list.at(32), qMakePair(QStringLiteral("50"), QStringLiteral("Retroactivos Retenção IRS")));
    EXPECT_EQ(list.at(63), qMakePair(QStringLiteral("81"), QStringLiteral("Retroactivos Extra")));
    EXPECT_EQ(OpcTrataDescontosBase, base);

    // The next load of the main window starts again from the defaults.
    InitListasOpcoes();
    EXPECT_EQ(OpcTrataDescontos, base);
}

TEST_P(DeductionNamesTest, OnlyTwoDigitKeysOfTheCompanyListAreRecognised)
{
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Configura (ListaTrataDescontos) VALUES (?)"),
                               {QStringLiteral("00:IRS Próprio;05:Quotas;")}));
    // A later row is not the settings row.
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Configura (ListaTrataDescontos) VALUES ('07:Outro;')")));
    ASSERT_TRUE(LoadListaTrataDescontos(config));
    struct Case {
        int index;
        const char* entry;
    };
    const Case cases[] = {
        {0, "00:IRS Próprio;"}, {5, "05:Quotas;"}, {7, "07:Sindicato;"}, {31, "31:;"},
        {32, "50:Retroactivos IRS Próprio;"}, {37, "55:Retroactivos Quotas;"}, {63, "81:Retroactivos ;"},
    };
    const QStringList list = OpcTrataDescontos.split(u';', Qt::SkipEmptyParts);
    ASSERT_EQ(list.size(), 64);
    for (const Case& c : cases)
        EXPECT_EQ(list.at(c.index) + u';', QString::fromUtf8(c.entry)) << c.index;

    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE Configura SET ListaTrataDescontos = '5:Quotas;'")));
    InitListasOpcoes();
    ASSERT_TRUE(LoadListaTrataDescontos(config));
    EXPECT_EQ(describe(OpcTrataDescontos, QStringLiteral("05")), QStringLiteral("05:CGA"));
    EXPECT_EQ(describe(OpcTrataDescontos, QStringLiteral("55")), QStringLiteral("55:Retroactivos CGA"));
}

TEST_P(DeductionNamesTest, NoCompanyNamesOrNoSettingLeaveTheList)
{
    const QString defaults = OpcTrataDescontos;
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Configura (ListaTrataDescontos) VALUES (NULL)")));
    EXPECT_TRUE(LoadListaTrataDescontos(config));
    EXPECT_EQ(OpcTrataDescontos, defaults);
    EXPECT_TRUE(prompt.shown.isEmpty());

    ASSERT_TRUE(config.execute(QStringLiteral("DROP TABLE Configura")));
    EXPECT_FALSE(LoadListaTrataDescontos(config));
    EXPECT_EQ(OpcTrataDescontos, defaults);
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST_P(DeductionNamesTest, FormulaTimeTypesComeFromTheSettings)
{
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Configura (TipoTempR0, TipoTempR9) VALUES ('D', 'H')")));
    ASSERT_TRUE(LoadTiposTempoRecolha(config));
    EXPECT_EQ(gSession().TipoTempR0, QStringLiteral("D"));
    EXPECT_EQ(gSession().TipoTempR9, QStringLiteral("H"));
    InitListasOpcoes();
    EXPECT_EQ(describe(OpcFormulasRecolha, QStringLiteral("R9")),
              QStringLiteral("R9:(H) Nº a multiplicar por % dos Items Selecionados"));
    EXPECT_EQ(describe(OpcFormulasRecolha, QStringLiteral("RA")),
              QStringLiteral("RA:() Soma de todas os Items selecionados"));
}

QUORVATH_INSTANTIATE_ENGINES(DeductionNamesTest);

}  // namespace
