#include "payroll/engine_load_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

const QStringList kCheckTables{QStringLiteral("HistCCRemuneracoes_Check_Proc"),
                               QStringLiteral("HistCCDescontos_Check_Proc"),
                               QStringLiteral("HistCCDescontosAgrupados_Check_Proc"),
                               QStringLiteral("HistgmvDescontosFixos_Check_Proc"),
                               QStringLiteral("HistgmvMovRecFaltas_Check_Proc")};

// A month of E1 held by the engine: two lines (one with deductions, one
// without a collection), groups of both sides, fixed deductions and
// absences with blank entries among them; company 0001 open to the user.
class EngineSaveCheckTest : public enginetest::LoadEngineTest {
protected:
    void SetUp() override
    {
        LoadEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0001')"));
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AllDatabases) VALUES ('ana', 1)"));
        auto linhas = std::make_shared<CCRemuneracoes>();
        auto d = std::make_shared<CCDescontos>();
        auto r = linhas->add(21, QStringLiteral("01"), QStringLiteral("R01"), {}, QStringLiteral("Vencimento"),
                             C("1000"), d, 0, 0, C("22"), {}, QStringLiteral("D"), C("1"), QStringLiteral("2024-03-10"),
                             {}, 7, 2, 0, 0, C("1000"), {}, 3, QStringLiteral("2024"), 13, {}, QStringLiteral("I1"), {},
                             0, {}, {}, {}, C("1000"), 0, {}, {});
        Q_UNUSED(r);
        auto x = d->add(0, QStringLiteral("D00"), {}, {}, {}, C("1000"), C("12.3"), C("123"), 0, {}, {}, {}, {}, {}, {},
                        {}, {}, {}, {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
        x->setvSave(QStringLiteral("000400010000"));
        d->add(1, QStringLiteral("D01"), {}, {}, {}, C("1000"), C("11"), C("110"), 0, {}, {}, {}, C("1000"),
               C("23.75"), C("237.5"), {}, {}, {}, {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
        linhas->add(0, {}, QStringLiteral("R02"), {}, {}, C("50"), nullptr, 0, 0, {}, {}, {}, {}, {}, {}, 8, 1, 0, 0,
                    {}, {}, 3, QStringLiteral("2024"), 8, {}, {}, {}, 0, {}, {}, {}, {}, 0, {}, {});
        e->setClsRemuneracoes(linhas);
        auto empregado = std::make_shared<CCDescontosAgrupados>();
        empregado->add(1, 0, {}, C("1000"), C("11"), C("110"));
        empregado->add(0, 0, {}, C("1050"), C("12.3"), C("123"));
        auto empresa = std::make_shared<CCDescontosAgrupados>();
        empresa->add(1, 0, {}, C("1000"), C("23.75"), C("237.5"));
        e->setClsDescontosAgrupadosEmpregado(empregado);
        e->setClsDescontosAgrupadosEmpresa(empresa);
        auto& fixos = e->Tabelas().gmvDescontosFixos;
        fixos[0].Desconto = QStringLiteral("DF1");
        fixos[0].Valor = C("15");
        fixos.append().Desconto = QStringLiteral("   ");
        fixos.append().Desconto = QStringLiteral("DF2");
        auto& faltas = e->Tabelas().gmvMovRecFaltas;
        faltas.append().Codigo = QStringLiteral("F1");
        faltas[1].Valor = C("50");
        faltas[1].TemIRS = true;
    }

    qint64 conta(const QString& sql) { return company.scalar(sql).toLongLong(); }
    qint64 linhasCheck()
    {
        qint64 n = 0;
        for (const QString& t : kCheckTables)
            n += conta(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        return n;
    }
};

TEST_P(EngineSaveCheckTest, AMonthGoesToTheFiveCheckTablesAsOneMonthWithoutRuns)
{
    qint32 numero = 0;
    QString descricao;
    ASSERT_TRUE(e->Save_Check(QStringLiteral("0001"), numero, descricao)) << descricao.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistCCRemuneracoes_Check_Proc")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistCCDescontos_Check_Proc")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistCCDescontosAgrupados_Check_Proc")), 3);
    // Either spelling of the name reaches the one table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistGmvDescontosFixos_Check_Proc")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistGmvMovRecFaltas_Check_Proc")), 1);
    for (const QString& t : kCheckTables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t
                        + QStringLiteral(" WHERE Processamento_Numero = 0 AND Folha_Numero = 0 AND Folha_Tipo = 0 AND "
                                         "Mes = 3 AND Ano = '2024' AND Empregado = 'E1' AND Utilizador = 'ana' AND "
                                         "DataSys IS NOT NULL")),
                  conta(QStringLiteral("SELECT COUNT(*) FROM ") + t));
    }
    // The line's deductions carry its keys; the employee's groups come first.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistCCDescontos_Check_Proc WHERE NumeroMov = 7 AND "
                                   "IndiceMov = 2 AND Remuneracao = 'R01'")),
              2);
    QStringList sujeitos;
    for (db::Recordset rs = company.query(QStringLiteral("SELECT Sujeito, Incidencia, Incidencia_Save FROM "
                                                         "HistCCDescontosAgrupados_Check_Proc ORDER BY NumRegisto"));
         !rs.eof(); rs.moveNext()) {
        sujeitos << rs.field(QStringLiteral("Sujeito")).toString();
        EXPECT_EQ(currencyOrZero(rs.field(QStringLiteral("Incidencia_Save"))),
                  currencyOrZero(rs.field(QStringLiteral("Incidencia"))));
    }
    EXPECT_EQ(sujeitos, QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    QStringList fixos;
    for (db::Recordset rs = company.query(
             QStringLiteral("SELECT Codigo FROM HistgmvDescontosFixos_Check_Proc ORDER BY NumRegisto"));
         !rs.eof(); rs.moveNext())
        fixos << rs.field(QStringLiteral("Codigo")).toString();
    EXPECT_EQ(fixos, QStringList({QStringLiteral("DF1"), QStringLiteral("DF2")}));
    EXPECT_EQ(currencyOrZero(company.scalar(QStringLiteral("SELECT Valor FROM HistCCRemuneracoes_Check_Proc WHERE "
                                                          "Remuneracao = 'R01'"))),
              C("1000"));
    // A second call appends the same rows again.
    ASSERT_TRUE(e->Save_Check(QStringLiteral("0001")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HistCCRemuneracoes_Check_Proc")), 4);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineSaveCheckTest, AMissingCheckTableLeavesNoRowInTheOthers)
{
    exec(company, QStringLiteral("DROP TABLE HistgmvMovRecFaltas_Check_Proc"));
    qint32 numero = 0;
    QString descricao;
    EXPECT_FALSE(e->Save_Check(QStringLiteral("0001"), numero, descricao));
    EXPECT_FALSE(descricao.isEmpty());
    EXPECT_NE(numero, 0);
    for (const QString& t : kCheckTables.mid(0, 4))
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + t), 0) << t.toStdString();
}

TEST_P(EngineSaveCheckTest, OnlyARegisteredCompanyTheUserMayOpenIsWritten)
{
    exec(config, QStringLiteral("INSERT INTO Empresas (Codigo) VALUES ('0002')"));
    exec(config, QStringLiteral("UPDATE UserManagement SET AllDatabases = 0"));
    for (const char* codigo : {"0009", "0002", "", "0001'; DROP TABLE MovRec;--"}) {
        SCOPED_TRACE(codigo);
        prompt.shown.clear();
        qint32 numero = 0;
        QString descricao;
        EXPECT_FALSE(e->Save_Check(QLatin1String(codigo), numero, descricao));
        EXPECT_EQ(numero, -1);
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.messages().first().startsWith(QStringLiteral("-1\r")));
    }
    EXPECT_EQ(linhasCheck(), 0);
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("MovRec")));
    // Company 0001 itself is not open to the user any more either.
    EXPECT_FALSE(e->Save_Check(QStringLiteral("0001")));
    EXPECT_EQ(linhasCheck(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(EngineSaveCheckTest);

}  // namespace
