#include "payroll/engine_lines.h"
#include "payroll/engine_processa_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;

namespace {

// Result collections built by hand, as a computation or a load leaves them,
// with the rounding rules of March 2024.
class EngineArredondaTest : public enginetest::ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        novas();
        // The employee's own income-tax rounding, read from his movements, leaves the rule's.
        line({{QStringLiteral("RemunDesconto"), QStringLiteral("R01")}, {QStringLiteral("TipoArredIRS"), -1}});
    }

    // Empty collections handed to the engine.
    void novas()
    {
        rems = std::make_shared<CCRemuneracoes>();
        empregado = std::make_shared<CCDescontosAgrupados>();
        empresa = std::make_shared<CCDescontosAgrupados>();
        engine->setClsRemuneracoes(rems);
        engine->setClsDescontosAgrupadosEmpregado(empregado);
        engine->setClsDescontosAgrupadosEmpresa(empresa);
    }

    std::shared_ptr<CRemuneracao> linha(qint32 processamento, const char* vSave = "", qint32 trata = 0,
                                        qint16 trataAutonomo = 0)
    {
        const auto r = enginetest::linha(*rems, trata, "100", trataAutonomo);
        r->setProcessamentoNumero(processamento);
        r->setvSave(QLatin1String(vSave));
        return r;
    }

    static std::shared_ptr<CDesconto> parte(CRemuneracao& r, qint32 trata, const char* empregado,
                                            const char* empresa = "0")
    {
        const auto d = enginetest::descontoLinha(r, trata, "0", "0", empregado);
        d->setValorEmpresa(C(empresa));
        return d;
    }

    static void grupo(CCDescontosAgrupados& g, qint32 trata, qint32 processamento, const char* valor,
                      qint16 trataAutonomo = 0, qint32 trataRemOrigem = 0)
    {
        const auto x = g.add(trata, trataRemOrigem, QString(), Currency(), Currency(), C(valor), {}, {}, 0, trataAutonomo);
        x->setProcessamento_Numero(processamento);
        x->setTrataRemOrigem(trataRemOrigem);
    }

    // Employee/employer shares of a treatment, line by line.
    std::string partes(qint32 trata) const
    {
        QStringList out;
        for (const auto& r : *rems)
            for (const auto& d : *r->Descontos())
                if (d->TrataDesconto() == trata)
                    out << d->ValorEmpregado().toMinimalString() + u'/' + d->ValorEmpresa().toMinimalString();
        return out.join(u' ').toStdString();
    }

    bool arredonda(bool& contaIRS)
    {
        return engine->ArredondaDescontosNasRemuneracoesMpCont(QStringLiteral("2024"), 3, contaIRS);
    }
    bool arredonda()
    {
        bool contaIRS = false;
        return arredonda(contaIRS);
    }

    std::shared_ptr<CCRemuneracoes> rems;
    std::shared_ptr<CCDescontosAgrupados> empregado;
    std::shared_ptr<CCDescontosAgrupados> empresa;
};

// Three employer shares against a group of 31.00: the newer rule puts what
// rounding lost on the last line, results saved before 4.0.214 on the first.
TEST_P(EngineArredondaTest, WhatRoundingLostGoesToTheLastLineOrForOldResultsTheFirst)
{
    regra(5, 1, 1);
    const struct {
        const char* vSave;
        const char* esperado;
    } casos[] = {
        {"", "0/10.33 0/10.33 0/10.34"},
        {"000400000214", "0/10.33 0/10.33 0/10.34"},
        {"000400010000", "0/10.33 0/10.33 0/10.34"},
        {"000400000213", "0/10.34 0/10.33 0/10.33"},
        {"000300090999", "0/10.34 0/10.33 0/10.33"},
    };
    for (const auto& c : casos) {
        novas();
        for (const char* v : {"10.3333", "10.3333", "10.3334"})
            parte(*linha(1, c.vSave), 5, "0", v);
        grupo(*empresa, 5, 1, "31");
        ASSERT_TRUE(arredonda()) << c.vSave;
        EXPECT_EQ(partes(5), c.esperado) << c.vSave;
    }
}

// Only the first line's stamp chooses the rule.
TEST_P(EngineArredondaTest, OnlyTheFirstLinesStampChoosesTheRule)
{
    regra(5, 1, 1);
    parte(*linha(1, ""), 5, "10.3333");
    parte(*linha(1, "000400000213"), 5, "10.3333");
    grupo(*empregado, 5, 1, "20.67");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(partes(5), "10.33/0 10.34/0");
}

TEST_P(EngineArredondaTest, EachProcessingIsBroughtToItsOwnGroups)
{
    regra(5, 1, 1);
    for (qint32 p : {1, 2, 1, 2})
        parte(*linha(p), 5, "10.004", "5.004");
    grupo(*empregado, 5, 1, "20.02");
    grupo(*empregado, 5, 2, "19.99");
    grupo(*empresa, 5, 1, "10");
    grupo(*empresa, 5, 2, "10.03");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(partes(5), "10/5 10/5 10.02/5 9.99/5.03");
}

// The legacy rule: the first line of the processing holding a share takes it.
TEST_P(EngineArredondaTest, OldResultsPutTheDifferenceOnTheFirstLineHoldingAShare)
{
    regra(5, 1, 1);
    regra(7, 1, 1);
    parte(*linha(1, "000400000100"), 7, "1");
    parte(*linha(1), 5, "10.3333");
    parte(*linha(1), 5, "10.3333");
    grupo(*empregado, 5, 1, "20.67");
    grupo(*empregado, 7, 1, "1");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(partes(5), "10.34/0 10.33/0");
}

TEST_P(EngineArredondaTest, RulesThatDoNotRoundAndPairsWithoutAGroup)
{
    regra(5, 1, 0);  // ParcTot 0: neither rounded nor adjusted
    regra(6, 1, 2);
    parte(*linha(1), 5, "10.3333");
    parte(*linha(1), 6, "10.3333");
    parte(*linha(1), 6, "2.004");
    grupo(*empregado, 5, 1, "99");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(partes(5), "10.3333/0");
    // No group of 6: its shares are brought to a total of 0.
    EXPECT_EQ(partes(6), "10.33/0 -10.33/0");
}

TEST_P(EngineArredondaTest, ALinesTwoSharesOfATreatmentBothCountOnlyTheFirstTakesTheDifference)
{
    regra(5, 1, 1);
    const auto r = linha(1);
    parte(*r, 5, "10.3333");
    parte(*r, 5, "10.3333");
    grupo(*empregado, 5, 1, "20.67");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(partes(5), "10.34/0 10.33/0");
}

// The income-tax shares (0, 50) follow ContaIRS; 31 and 81 are rounded like
// any other treatment unless an independent worker's income tax is there.
TEST_P(EngineArredondaTest, IncomeTaxSharesFollowContaIRS)
{
    regra(0, 1, 1);
    regra(31, 1, 1);
    const auto r = linha(1);
    for (qint32 t : {0, 50, 31})
        parte(*r, t, "50.006");
    for (qint32 t : {0, 50, 31})
        grupo(*empregado, t, 1, "50");

    bool contaIRS = false;
    ASSERT_TRUE(arredonda(contaIRS));
    EXPECT_EQ(partes(0), "50.006/0");
    EXPECT_EQ(partes(50), "50.006/0");
    EXPECT_EQ(partes(31), "50/0");
    EXPECT_FALSE(contaIRS);

    contaIRS = true;
    ASSERT_TRUE(arredonda(contaIRS));
    EXPECT_EQ(partes(0), "50/0");
    EXPECT_EQ(partes(50), "50/0");
    EXPECT_TRUE(contaIRS);
}

// An independent worker's income-tax group: a pass of its own when ContaIRS
// is set, which the current rule then clears and the legacy one keeps.
TEST_P(EngineArredondaTest, IndependentWorkersIncomeTaxHasAPassOfItsOwn)
{
    regra(0, 1, 1);
    regra(5, 1, 1);
    for (const char* vSave : {"", "000400000213"}) {
        novas();
        const auto ordinaria = linha(1, vSave, 21);
        parte(*ordinaria, 0, "10.004");
        parte(*ordinaria, 5, "1.004");
        const auto autonomo = linha(1, "", 30, 1);
        parte(*autonomo, 0, "20.004");
        parte(*autonomo, 0, "3.004");  // a second share: neither rounded nor counted
        grupo(*empregado, 0, 1, "10");
        grupo(*empregado, 0, 1, "20.03", 1, 30);
        grupo(*empregado, 5, 1, "1");

        bool contaIRS = false;
        ASSERT_TRUE(arredonda(contaIRS));
        EXPECT_EQ(partes(0), "10.004/0 20.004/0 3.004/0") << vSave;  // left alone
        EXPECT_EQ(partes(5), "1/0") << vSave;

        contaIRS = true;
        ASSERT_TRUE(arredonda(contaIRS));
        const bool legado = *vSave != '\0';
        EXPECT_EQ(contaIRS, legado) << vSave;
        EXPECT_EQ(ordinaria->Descontos()->Item(1)->ValorEmpregado(), C("10")) << vSave;
        EXPECT_EQ(autonomo->Descontos()->Item(1)->ValorEmpregado(), legado ? C("20.03") : C("20")) << vSave;
        EXPECT_EQ(autonomo->Descontos()->Item(2)->ValorEmpregado(), legado ? C("3.004") : C("3.034")) << vSave;
    }
}

// Two independent-worker groups of different origins: each entry's
// difference lands on the last line of its own origin.
TEST_P(EngineArredondaTest, EachIndependentWorkerOriginTakesItsOwnDifference)
{
    regra(0, 1, 1);
    const auto a1 = linha(1, "", 30, 1);
    const auto b1 = linha(2, "", 31, 1);
    const auto a2 = linha(2, "", 30, 1);
    for (const auto& r : {a1, b1, a2})
        parte(*r, 0, "5.001");
    grupo(*empregado, 0, 1, "5", 1, 30);
    grupo(*empregado, 0, 2, "5.01", 1, 30);
    grupo(*empregado, 0, 2, "4.99", 1, 31);
    bool contaIRS = true;
    ASSERT_TRUE(arredonda(contaIRS));
    EXPECT_FALSE(contaIRS);
    EXPECT_EQ(partes(0), "5/0 4.99/0 5.01/0");
}

TEST_P(EngineArredondaTest, NoLinesNoChangeAndNoLookUp)
{
    regra(5, 1, 1);
    grupo(*empregado, 5, 1, "10");
    ASSERT_TRUE(arredonda());
    EXPECT_EQ(rems->Count(), 0);
    EXPECT_EQ(empregado->Item(1)->Valor(), C("10"));
}

// Without the company's decimals nothing is rounded, current rule or old.
TEST_P(EngineArredondaTest, UnreadDecimalsRefuseWithAMessage)
{
    regra(5, 1, 1);
    gSession().NumDecLidos = false;
    for (const char* vSave : {"", "000400000213"}) {
        novas();
        parte(*linha(1, vSave), 5, "10.3333");
        grupo(*empregado, 5, 1, "10.33");
        prompt.shown.clear();
        EXPECT_FALSE(arredonda()) << vSave;
        EXPECT_EQ(partes(5), "10.3333/0") << vSave;
        EXPECT_EQ(prompt.shown.size(), 1) << vSave;
    }
}

QUORVATH_INSTANTIATE_ENGINES(EngineArredondaTest);

}  // namespace
