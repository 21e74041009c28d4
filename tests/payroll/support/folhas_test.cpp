#include "payroll/support/folhas.h"
#include "platform/db/procedures.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using payrolltest::money;
using sessiontest::exec;

namespace {

TEST(FolhaChave, PadsEachPieceAndNeverCuts)
{
    struct Case {
        qint16 mes;
        qint32 numero;
        qint32 tipo;
        const char* modelo;
        const char* chave;
    };
    const Case cases[] = {
        {3, 12, 1, "M1", "20090300000000000000001201M1"},
        {12, 12, 1, "M1", "20091200000000000000001201M1"},
        {0, 12, 1, "M1", "20090000000000000000001201M1"},
        {3, 12, -2, "M1", "200903000000000000000012-2M1"},
        {3, 12, 123, "M1", "200903000000000000000012123M1"},
        {3, 2147483647, 3, "", "200903" "00000000" "2147483647" "03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFolhaChave(QStringLiteral("2009"), c.mes, c.numero, c.tipo, QLatin1String(c.modelo)),
                  QLatin1String(c.chave))
            << c.chave;
    EXPECT_EQ(GetFolhaChave(QStringLiteral("2009"), 3, 12, 1, QString()).size(), 4 + 2 + 18 + 2);
}

class FolhasTest : public payrolltest::SheetDbTest {};

TEST_P(FolhasTest, RegisterKeepsFiftyCharactersOfRemarksAsTyped)
{
    const QString obs = QStringLiteral("Processada por d'Ávila; ") + QString(56, QLatin1Char('x'));
    ASSERT_EQ(obs.size(), 80);
    ASSERT_TRUE(InsertSelFolhas(company, QStringLiteral("2009"), 3, 1, 12, QStringLiteral("M1"), QStringLiteral("Modelo 1"),
                                QStringLiteral("501234567"), obs, QStringLiteral("2009-03-31"), QString()));
    db::Recordset rs = company.query(QStringLiteral("SELECT Observacoes, Ano_Mes, FolhaChave, Folha_DataEmissao, "
                                                    "DataIntegracao, Contribuinte FROM SelFolhas"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), obs.left(50));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("200903"));
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("20090300000000000000001201M1"));
    EXPECT_EQ(rs.field(3).toString(), QStringLiteral("2009-03-31"));
    EXPECT_EQ(rs.field(4).toString(), QString());
    EXPECT_EQ(rs.field(5).toString(), QStringLiteral("501234567"));
    rs.close();

    const QString chave = GetFolhaChave(QStringLiteral("2009"), 3, 12, 1, QStringLiteral("M1"));
    EXPECT_TRUE(UpdateSelFolhas(company, QStringLiteral("nenhuma"), QStringLiteral("2009-04-01"), QStringLiteral("outra")));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Observacoes FROM SelFolhas")).toString(), obs.left(50));
    EXPECT_TRUE(UpdateSelFolhas(company, chave, QStringLiteral("2009-04-01"), obs));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Folha_DataEmissao FROM SelFolhas")).toString(), QStringLiteral("2009-04-01"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT Observacoes FROM SelFolhas")).toString(), obs.left(50));
}

TEST_P(FolhasTest, RefusedRegisterGivesFalseWithTheError)
{
    exec(company, QStringLiteral("DROP TABLE SelFolhas"));
    gSession().LastErrNumber = 0;
    EXPECT_FALSE(InsertSelFolhas(company, QStringLiteral("2009"), 3, 1, 12, QStringLiteral("M1"), QString(), QString(),
                                 QString(), QString(), QString()));
    EXPECT_NE(gSession().LastErrNumber, 0);
    EXPECT_FALSE(gSession().LastErrDescription.isEmpty());
    gSession().LastErrNumber = 0;
    gSession().LastErrDescription.clear();
    EXPECT_FALSE(UpdateSelFolhas(company, QStringLiteral("x"), QString(), QString()));
    EXPECT_FALSE(gSession().LastErrDescription.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(FolhasTest, EmployeeIsOnTheSheetOfHisLines)
{
    addLine({{"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}});
    struct Case {
        const char* empregado;
        qint16 mes;
        qint32 numero;
        qint32 tipo;
        const char* modelo;
        bool expected;
    };
    const Case cases[] = {
        {"00001", 3, 12, 2, "A", true},   {"00001", 3, 12, 2, "a", true},  {"00002", 3, 12, 2, "A", false},
        {"00001", 4, 12, 2, "A", false},  {"00001", 3, 13, 2, "A", false}, {"00001", 3, 12, 3, "A", false},
        {"00001", 3, 12, 2, "B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckEmpregadoFolha(company, QLatin1String(c.empregado), QStringLiteral("2009"), c.mes, c.numero, c.tipo,
                                      QLatin1String(c.modelo)),
                  c.expected)
            << c.empregado << " " << c.mes << " " << c.numero << " " << c.tipo << " " << c.modelo;
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(FolhasTest, FailingOrOddProcedureAnswerIsShownAndFalse)
{
    // A code longer than the procedure takes: the call fails, visibly.
    db::DbError e;
    EXPECT_FALSE(CheckEmpregadoFolha(company, QStringLiteral("000001"), QStringLiteral("2009"), 3, 12, 2,
                                     QStringLiteral("A"), &e));
    EXPECT_TRUE(e.isError());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, e.text());

    prompt.shown.clear();
    db::registerProcedure(QStringLiteral("VerEmpregadoFolha"), [](db::Connection&, const QVariantMap&) {
        db::ProcedureResult r;
        r.returnValue = 2;
        return r;
    });
    EXPECT_FALSE(CheckEmpregadoFolha(company, QStringLiteral("00001"), QStringLiteral("2009"), 3, 12, 2, QStringLiteral("A")));
    RegisterFolhasProcedures();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0")});
}

TEST_P(FolhasTest, SheetColumnStoresEveryValueInItsColumn)
{
    gSession().UserLogin = QStringLiteral("ana");
    MovRecFolhaColuna k;
    k.Numero = 12;
    k.Ano = QStringLiteral("2009");
    k.Mes = 3;
    k.Tipo = 3;
    k.DataEmissao = QStringLiteral("2009-03-31");
    k.ObsContraCapa = QStringLiteral("Contra-capa");
    k.IndiceColuna = 4;
    k.TipoColuna = QStringLiteral("RS");
    k.TrataColuna = QStringLiteral("05");
    k.AfectaTotalColuna = 1;
    k.TrataAdicColuna = QStringLiteral("01;02");
    k.ComprimentoColuna = money("12.5");
    k.DescricaoColuna = QStringLiteral("Subsídio de refeição");
    k.Modelo = QStringLiteral("M1");
    k.ModeloDesc = QStringLiteral("Ordenados");
    k.DescOrient = QStringLiteral("V");
    k.DescSize = 8;
    k.CodigoEmpregado = QStringLiteral("010101");
    k.CenCustoEmpresa = QStringLiteral("00012");
    k.TipoCalculoEntidade = 1;
    k.GuiaReceitaTipo = 200;
    db::DbError e;
    const qint32 id = InsertMovRecFolha(company, k, &e);
    ASSERT_GT(id, 0) << e.text().toStdString();
    db::Recordset rs = company.query(
        QStringLiteral("SELECT Folha_Numero, Ano, Mes, Folha_Tipo, Folha_DataEmissao, Folha_DataConferencia, "
                       "Folha_IndiceColuna, Folha_TipoColuna, Folha_TrataColuna, Folha_AfectaTotalColuna, "
                       "Folha_TrataAdicColuna, Utilizador, Folha_ComprimentoColuna, Folha_DescricaoColuna, Folha_Modelo, "
                       "Folha_ModeloDesc, Folha_DescOrient, Folha_DescSize, CodigoEmpregado, CenCustoEmpresa, "
                       "TipoCalculoEntidade, GuiaReceitaTipo, Folha_ObsContraCapa FROM MovRec_Folhas WHERE NumRegisto = ?"),
        {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 12);
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("2009"));
    EXPECT_EQ(rs.field(2).toInt(), 3);
    EXPECT_EQ(rs.field(3).toInt(), 3);
    EXPECT_EQ(rs.field(4).toDate(), QDate(2009, 3, 31));
    EXPECT_TRUE(rs.field(5).isNull());
    EXPECT_EQ(rs.field(6).toInt(), 4);
    EXPECT_EQ(rs.field(7).toString(), QStringLiteral("RS"));
    EXPECT_EQ(rs.field(8).toString(), QStringLiteral("05"));
    EXPECT_EQ(rs.field(9).toInt(), 1);
    EXPECT_EQ(rs.field(10).toString(), QStringLiteral("01;02"));
    EXPECT_EQ(rs.field(11).toString(), QStringLiteral("ana"));
    EXPECT_EQ(currencyOrZero(rs.field(12)), money("12.5"));
    EXPECT_EQ(rs.field(13).toString(), QStringLiteral("Subsídio de refeição"));
    EXPECT_EQ(rs.field(14).toString(), QStringLiteral("M1"));
    EXPECT_EQ(rs.field(15).toString(), QStringLiteral("Ordenados"));
    EXPECT_EQ(rs.field(16).toString(), QStringLiteral("V"));
    EXPECT_EQ(rs.field(17).toInt(), 8);
    EXPECT_EQ(rs.field(18).toString(), QStringLiteral("010101"));
    EXPECT_EQ(rs.field(19).toString(), QStringLiteral("00012"));
    EXPECT_EQ(rs.field(20).toInt(), 1);
    EXPECT_EQ(rs.field(21).toInt(), 200);
    EXPECT_EQ(rs.field(22).toString(), QStringLiteral("Contra-capa"));
}

TEST_P(FolhasTest, SheetColumnBeyondTheProcedureSizesIsRefusedWhole)
{
    MovRecFolhaColuna ok;
    ok.Ano = QStringLiteral("2009");
    const struct {
        const char* what;
        std::function<void(MovRecFolhaColuna&)> spoil;
    } cases[] = {
        {"column kind of 3", [](MovRecFolhaColuna& k) { k.TipoColuna = QStringLiteral("RSX"); }},
        {"model of 5", [](MovRecFolhaColuna& k) { k.Modelo = QStringLiteral("M1234"); }},
        {"issue date no date", [](MovRecFolhaColuna& k) { k.DataEmissao = QStringLiteral("31-03-2009"); }},
        {"code of 7", [](MovRecFolhaColuna& k) { k.CodigoEmpresa = QStringLiteral("0101010"); }},
    };
    for (const auto& c : cases) {
        MovRecFolhaColuna k = ok;
        c.spoil(k);
        db::DbError e;
        EXPECT_EQ(InsertMovRecFolha(company, k, &e), 0) << c.what;
        EXPECT_TRUE(e.isError()) << c.what;
    }
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM MovRec_Folhas")).toInt(), 0);
}

TEST_P(FolhasTest, NetAmountsAddOnlyNonZeroRowsAndUpdateWhatIsGiven)
{
    const QString row = QStringLiteral("SELECT %1 FROM HistLiquidosFolha WHERE Folha_Tipo = ?");
    auto count = [&] { return valueOf(QStringLiteral("SELECT COUNT(*) FROM HistLiquidosFolha")).toInt(); };

    // A salary sheet: the net amount only.
    ASSERT_TRUE(SaveHistLiquidosFolha(company, 12, 3, QStringLiteral("M1"), QStringLiteral("00001"), 3,
                                      QStringLiteral("2009"), money("950.10")));
    EXPECT_EQ(moneyOf(row.arg(QStringLiteral("ValorLiquido")), {3}), money("950.10"));
    EXPECT_TRUE(valueOf(row.arg(QStringLiteral("ValorIRSHorasExtra")), {3}).isNull());
    EXPECT_TRUE(valueOf(row.arg(QStringLiteral("ValorAdiantadoAJCusto")), {3}).isNull());
    EXPECT_EQ(valueOf(row.arg(QStringLiteral("FolhaChave")), {3}).toString(), QStringLiteral("20090300000000000000001203M1"));

    // A net amount of 0 adds nothing; neither does a blank employee.
    ASSERT_TRUE(SaveHistLiquidosFolha(company, 12, 3, QStringLiteral("M1"), QStringLiteral("00002"), 3,
                                      QStringLiteral("2009"), Currency()));
    ASSERT_TRUE(SaveHistLiquidosFolha(company, 12, 3, QStringLiteral("M1"), QStringLiteral("  "), 3,
                                      QStringLiteral("2009"), money("5")));
    EXPECT_EQ(count(), 1);

    // An overtime sheet processed again: both amounts follow, down to 0.
    const struct {
        const char* liquido;
        const char* irs;
    } runs[] = {{"300", "45.5"}, {"280.25", "41"}, {"0", "0"}};
    for (const auto& r : runs) {
        ASSERT_TRUE(SaveHistLiquidosFolha(company, 7, 2, QStringLiteral("M2"), QStringLiteral("00001"), 3,
                                          QStringLiteral("2009"), money(r.liquido), std::nullopt, money(r.irs)));
        EXPECT_EQ(moneyOf(row.arg(QStringLiteral("ValorLiquido")), {2}), money(r.liquido)) << r.liquido;
        EXPECT_EQ(moneyOf(row.arg(QStringLiteral("ValorIRSHorasExtra")), {2}), money(r.irs)) << r.irs;
    }
    EXPECT_EQ(count(), 2);

    // Through a connection of its own, as the processors outside a transaction call it.
    ASSERT_TRUE(SaveHistLiquidosFolha(5, 1, QStringLiteral("M3"), QStringLiteral("00001"), 3, QStringLiteral("2009"),
                                      money("120"), money("60")));
    EXPECT_EQ(moneyOf(row.arg(QStringLiteral("ValorAdiantadoAJCusto")), {1}), money("60"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(FolhasTest, SheetMovementsFilterByYearMonthNumberTypeAndModel)
{
    addLine({{"NumeroMov", 40}, {"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}});
    addLine({{"NumeroMov", 40}, {"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}});
    addLine({{"NumeroMov", 31}, {"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}});
    addLine({{"NumeroMov", 55}, {"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "B"}});
    addLine({{"NumeroMov", 60}, {"Folha_Numero", 12}, {"Folha_Tipo", 3}, {"Folha_ModeloCOD", "A"}});
    addLine({{"NumeroMov", 61}, {"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}, {"Mes", 4}});

    auto numbers = [](const db::Filter& f) {
        QList<qint64> out;
        for (const db::Filter::Term& t : f.terms()) {
            EXPECT_EQ(t.column, QStringLiteral("MovRec.NumeroMov"));
            out << t.value.toLongLong();
        }
        return out;
    };
    db::DbError e;
    const db::Filter all = BuildWhereNumeroMovFolha(company, QStringLiteral("2009"), 3, 12, 2, QString(), &e);
    EXPECT_FALSE(e.isError());
    EXPECT_EQ(all.join(), db::Filter::Join::Any);
    EXPECT_EQ(numbers(all), (QList<qint64>{31, 40, 55}));
    EXPECT_EQ(numbers(BuildWhereNumeroMovFolha(company, QStringLiteral("2009"), 3, 12, 2, QStringLiteral("A"))),
              (QList<qint64>{31, 40}));
    EXPECT_TRUE(BuildWhereNumeroMovFolha(company, QStringLiteral("2009"), 3, 13, 2).isEmpty());

    // The filter selects exactly those movements' lines.
    QVariantList params;
    const QString where = all.sql(company.dialect(), &params);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE 1 = 1") + where, params).toInt(), 4);
}

QUORVATH_INSTANTIATE_ENGINES(FolhasTest);

}  // namespace
