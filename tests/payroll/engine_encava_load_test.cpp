#include "payroll/engine_load_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

// A stored month of E1 (processing 5) read back by Load, then fitted: a
// rate deduction of 11 % on 1,000.00 listed on treatments 1 and 2.
class EncavaLoadTest : public enginetest::LoadEngineTest {
protected:
    void guardaMes(const char* versao)
    {
        const QVariantMap v{{QStringLiteral("vSave"), QLatin1String(versao)}};
        const auto com = [&](QVariantMap extra) {
            for (auto it = v.begin(); it != v.end(); ++it)
                extra.insert(it.key(), it.value());
            return extra;
        };
        linha(1, "R03", "500", com({{QStringLiteral("TrataRemune"), 3}}));
        linha(2, "R01", "600", com({{QStringLiteral("TrataRemune"), 1}}));
        linha(3, "R02", "400", com({{QStringLiteral("TrataRemune"), 2}}));
        // Stored deductions without amounts: one wholly empty, one with an
        // employer incidence only.
        descontoLinha(2, "R01", "D9", 9, "0", com({{QStringLiteral("IncidenciaEmpregado"), m("0")}}));
        descontoLinha(2, "R01", "D8", 8, "0", com({{QStringLiteral("IncidenciaEmpresa"), m("5")}}));
        grupo(1, 5, "1000", "110", com({}));
        hist("HistgmvDescontosFixos",
             com({{QStringLiteral("Codigo"), QStringLiteral("DP")}, {QStringLiteral("TrataDesconto"), 5},
                  {QStringLiteral("TipoDesconto"), QStringLiteral("P")}, {QStringLiteral("Proveniencia"), 12},
                  {QStringLiteral("Taxa"), m("11")}, {QStringLiteral("Incidencia"), m("1000")},
                  {QStringLiteral("Valor"), m("110")}, {QStringLiteral("NumeroMov"), 4},
                  {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("AnoRefere"), QStringLiteral("2024")},
                  {QStringLiteral("MesRefere"), 3}, {QStringLiteral("RetroTrataAutonomo"), 0},
                  {QStringLiteral("RetroTrataRemOrigem"), -1}}));
        // The deduction's movement, with where it incides.
        numRegisto = line({{QStringLiteral("IDRemunDesconto"), QStringLiteral("D")},
                           {QStringLiteral("RemunDesconto"), QStringLiteral("DP")}, {QStringLiteral("NumeroMov"), 4},
                           {QStringLiteral("IndiceMov"), 1}, {QStringLiteral("Proveniencia"), 12}});
        desconto(4, "", {{QStringLiteral("Desconto"), QStringLiteral("DP")},
                         {QStringLiteral("TipoIncidencia"), QStringLiteral("U")},
                         {QStringLiteral("TrataIncidencia"), QStringLiteral("01;02;")}});
    }

    // Each line's code with its deductions, "code:employee value".
    std::string resultado() const
    {
        QStringList out;
        for (const auto& r : *e->clsRemuneracoes()) {
            QStringList d;
            for (const auto& x : *r->Descontos())
                d << x->Codigo() + QLatin1Char(':') + x->ValorEmpregado().toString(2)
                         + (x->EncavadoN() == QLatin1String("True") ? QStringLiteral("*") : QString());
            out << r->Remuneracao() + QStringLiteral("(") + d.join(QLatin1Char(',')) + QStringLiteral(")");
        }
        return out.join(QLatin1Char(' ')).toStdString();
    }

    qint64 numRegisto = 0;
};

TEST_P(EncavaLoadTest, ALoadedMonthIsFittedByTheCurrentRules)
{
    guardaMes("000400010000");
    ASSERT_TRUE(e->Load(QStringLiteral("5;"), false)) << e->UltimoErro().toStdString();
    ASSERT_TRUE(e->CarregadoDoHistorico);
    e->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_TRUE(e->UltimoErro().isEmpty()) << e->UltimoErro().toStdString();
    // Fitted (*) into treatments 1 and 2 only; the empty stored deduction gone.
    EXPECT_EQ(resultado(), "R01(D8:0.00,DP:66.00*) R02(DP:44.00*) R03()");
    EXPECT_EQ(e->Tabelas().gmvDescontosFixos[0].NumRegistoMovRec, qint32(numRegisto));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EncavaLoadTest, AMonthSavedBefore4_0_214IsFittedByTheOlderRules)
{
    guardaMes("000400000213");
    ASSERT_TRUE(e->Load(QStringLiteral("5;"), false)) << e->UltimoErro().toStdString();
    e->EncavaDescontosFixosNasRemuneracoes();
    EXPECT_TRUE(e->UltimoErro().isEmpty()) << e->UltimoErro().toStdString();
    // The lines in their load order, the empty deduction kept, and the
    // fitted ones marked so that no save stores them.
    EXPECT_EQ(resultado(), "R03() R01(D9:0.00,D8:0.00,DP:66.00*) R02(DP:44.00*)");
    EXPECT_EQ(e->Tabelas().gmvDescontosFixos[0].NumRegistoMovRec, 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EncavaLoadTest);

}  // namespace
