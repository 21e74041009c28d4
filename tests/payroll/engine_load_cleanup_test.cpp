#include "payroll/engine_load_fixture.h"

#include <functional>
#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

class EngineLoadCleanupTest : public enginetest::LoadEngineTest {
protected:
    void limpa()
    {
        for (const char* t : {"HistCCRemuneracoes", "HistCCDescontos", "HistCCDescontosAgrupados", "MovRec",
                              "MovRec_Descontos"})
            exec(company, QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // A retroactive line (treatment 60) of the stored month.
    void rectro(qint32 numeroMov, const char* valor, bool comIRS, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("TrataRemune"), extra.value(QStringLiteral("TrataRemune"), 60));
        const QByteArray codigo = "RR" + QByteArray::number(numeroMov);
        linha(numeroMov, codigo.constData(), valor, extra);
        if (comIRS)
            descontoLinha(numeroMov, codigo.constData(), "D50", 50, "10");
    }
};

TEST_P(EngineLoadCleanupTest, EmptyGroupsAreDroppedFromBothSides)
{
    grupo(1, 5, "0", "0");
    grupo(1, 5, "100", "3");
    grupo(0, 5, "5", "0");
    grupo(0, 6, "0", "0");
    ASSERT_TRUE(e->Load(QString(), false));
    ASSERT_EQ(e->clsDescontosAgrupadosEmpregado()->Count(), 1);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Item(1)->Valor(), C("3"));
    ASSERT_EQ(e->clsDescontosAgrupadosEmpresa()->Count(), 1);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpresa()->Item(1)->Incidencia(), C("5"));
}

TEST_P(EngineLoadCleanupTest, TheRetroactiveTaxBaseStaysOnlyWhenARetroactiveLineBoreTheTax)
{
    struct Case {
        const char* nome;
        bool publico;
        std::function<void()> guarda;
        const char* incidencia;
    };
    const Case cases[] = {
        {"amounts that cancel out count as none", false,
         [this]() {
             rectro(1, "100", true);
             rectro(2, "-100", true);
         },
         "0"},
        {"a retroactive line bearing it", false, [this]() { rectro(1, "300", true); }, "100"},
        {"a current line never counts", false,
         [this]() { rectro(1, "300", true, {{QStringLiteral("TrataRemune"), 40}}); }, "0"},
        {"a retroactive whose source movement bore the tax", false,
         [this]() {
             rectro(1, "300", false,
                      {{QStringLiteral("Proveniencia"), 19},
                       {QStringLiteral("ChaveRectro"), QStringLiteral("0000000012000000000100R1")}});
             rem(12, "R1", "500", "00", "01");
             desconto(12, "R1", {{QStringLiteral("Desconto"), QStringLiteral("D00")},
                                   {QStringLiteral("TrataDesconto"), QStringLiteral("00")}});
         },
         "100"},
        {"a source movement without the tax", false,
         [this]() {
             rectro(1, "300", false,
                      {{QStringLiteral("Proveniencia"), 19},
                       {QStringLiteral("ChaveRectro"), QStringLiteral("0000000012000000000100R1")}});
             rem(12, "R1", "500", "00", "01");
             desconto(12, "R1", {});
         },
         "0"},
        {"a key that holds no number", false,
         [this]() {
             rectro(1, "300", false,
                      {{QStringLiteral("Proveniencia"), 19}, {QStringLiteral("ChaveRectro"), QStringLiteral("x")}});
         },
         "0"},
        {"public sector, an office salary not read from a movement", true,
         [this]() {
             linha(0, "R21", "900", {{QStringLiteral("TrataRemune"), 21}});
         },
         "100"},
        {"public sector, an office salary of a movement", true,
         [this]() {
             linha(12, "R21", "900", {{QStringLiteral("TrataRemune"), 21}});
         },
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        limpa();
        gSession().gblnFuncPublica = c.publico;
        grupo(1, 50, "100", "10");
        grupo(1, 0, "100", "12");
        c.guarda();
        ASSERT_TRUE(e->Load(QString(), false)) << e->UltimoErro().toStdString();
        const auto grupos = e->clsDescontosAgrupadosEmpregado();
        ASSERT_EQ(grupos->Count(), 2);
        EXPECT_EQ(grupos->GetTotalIncidencia(50), C(c.incidencia));
        // Only the retroactive income tax is touched.
        EXPECT_EQ(grupos->GetTotalIncidencia(0), C("100"));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineLoadCleanupTest, ASourceMovementThatCannotBeReadFailsTheLoad)
{
    grupo(1, 50, "100", "10");
    rectro(1, "300", false,
           {{QStringLiteral("Proveniencia"), 19},
            {QStringLiteral("ChaveRectro"), QStringLiteral("0000000012000000000100R1")}});
    exec(company, QStringLiteral("DROP TABLE MovRec_Descontos"));
    EXPECT_FALSE(e->Load(QString(), false));
    EXPECT_TRUE(e->UltimoErro().startsWith(QStringLiteral("AcertaIncidenciaRectroIRS"))) << e->UltimoErro().toStdString();
    EXPECT_EQ(e->clsRemuneracoes()->Count(), 0);
    EXPECT_EQ(e->clsDescontosAgrupadosEmpregado()->Count(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(EngineLoadCleanupTest);

}  // namespace
