#include "payroll/engine_load_fixture.h"

#include <gtest/gtest.h>

using enginetest::C;
using sessiontest::exec;

namespace {

// A result held in memory: lines with their social-security deductions,
// groups of both sides and absences, and the institutions of the company.
class EngineRegimesTest : public enginetest::LoadEngineTest {
protected:
    void SetUp() override
    {
        LoadEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("INSERT INTO InstSegSocial (Codigo, RegimeSegSoc) VALUES ('I1', 'RG1'), "
                                     "('I2', 'RG2'), ('I3', 'RGX')"));
        exec(config, QStringLiteral("INSERT INTO RegSegSocial (Codigo, Descricao) VALUES ('RG1', 'Geral'), "
                                    "('RG2', NULL)"));
        e->setClsRemuneracoes(linhas_);
        e->setClsDescontosAgrupadosEmpregado(empregado);
        e->setClsDescontosAgrupadosEmpresa(empresa);
    }

    std::shared_ptr<CRemuneracao> linha(const char* remuneracao, const char* inst)
    {
        return linhas_->add(0, {}, QLatin1String(remuneracao), {}, {}, {}, std::make_shared<CCDescontos>(), 0, 0, {},
                            {}, {}, {}, {}, {}, 0, 0, 0, 0, {}, {}, 0, {}, 0, {}, QLatin1String(inst), {}, 0, {}, {},
                            {}, {}, 0, {}, {});
    }
    static void desconto(CRemuneracao& r, qint32 trata, const char* empregado, const char* empresa)
    {
        auto x = r.Descontos()->add(trata, QStringLiteral("D"), {}, {}, {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, {},
                                    {}, {}, {}, 0, {}, 0, 0, {}, 0, 0, {}, {});
        x->setTaxaEmpregado(C(empregado));
        x->setTaxaEmpresa(C(empresa));
    }
    std::shared_ptr<CDescontosAgrupados> grupo(CCDescontosAgrupados& lado, qint32 trata, const char* taxa)
    {
        return lado.add(trata, 0, {}, C("100"), C(taxa), C("1"));
    }
    LinhaFalta& falta(const char* remuneracao, const char* inst)
    {
        LinhaFalta& f = e->Tabelas().gmvMovRecFaltas.append();
        f.Codigo = QStringLiteral("F");
        f.CodigoRemuneracao = QLatin1String(remuneracao);
        f.InstSegSocial = QLatin1String(inst);
        return f;
    }
    static std::string regime(const QString& codigo, const QString& descricao)
    {
        return (codigo + QLatin1Char('/') + descricao).toStdString();
    }

    std::shared_ptr<CCRemuneracoes> linhas_ = std::make_shared<CCRemuneracoes>();
    std::shared_ptr<CCDescontosAgrupados> empregado = std::make_shared<CCDescontosAgrupados>();
    std::shared_ptr<CCDescontosAgrupados> empresa = std::make_shared<CCDescontosAgrupados>();
};

TEST_P(EngineRegimesTest, LinesGroupsAndAbsencesTakeTheirInstitutionsRegime)
{
    struct Linha {
        const char* remuneracao;
        const char* inst;
        qint32 trata;
        const char* empregado;
        const char* empresa;
        const char* regime;
    };
    const Linha linhasCaso[] = {
        {"R1", "I1", 1, "11", "23.75", "RG1/Geral"},
        {"R2", "I2", 51, "11", "22.3", "RG2/"},  // the retroactive form; a Null description reads empty
        {"R3", "I3", 1, "9", "20", "/"},        // a regime missing from the configuration
        {"R4", "I9", 1, "8", "18", "/"},        // an institution the company lacks
        {"R5", "I1", 5, "11", "23.75", "/"},    // no contribution on the line
        {"R6", "", 1, "7", "17", "/"},          // no institution
        {"R7", "'; DROP TABLE MovRec;--", 1, "6", "16", "/"},
    };
    for (const Linha& l : linhasCaso)
        desconto(*linha(l.remuneracao, l.inst), l.trata, l.empregado, l.empresa);
    // Two institutions share the employee's 11 %: the later one decides.
    const auto g11 = grupo(*empregado, 1, "11");
    const auto g9 = grupo(*empregado, 51, "9");
    const auto gOutro = grupo(*empregado, 5, "11");
    const auto e2375 = grupo(*empresa, 1, "23.75");
    const auto e223 = grupo(*empresa, 1, "22.3");
    // The first absence's remuneration bears a contribution; the second's does not.
    falta("R1", "I2");
    falta("R5", "I1");
    falta("R1", "");

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const quint64 antes = company.statementCount();
        ASSERT_TRUE(e->SetInstSegSocial());
        // The institutions are read once per engine.
        EXPECT_EQ(company.statementCount() - antes, vez == 1 ? 1u : 0u);
        for (int i = 0; i < int(std::size(linhasCaso)); ++i) {
            const auto r = linhas_->Item(i + 1);
            EXPECT_EQ(regime(r->RegimeSegSoc(), r->RegimeSegSocDesc()), linhasCaso[i].regime) << i;
        }
        EXPECT_EQ(regime(g11->RegimeSegSoc(), g11->RegimeSegSocDesc()), "RG2/");
        EXPECT_EQ(regime(g9->RegimeSegSoc(), g9->RegimeSegSocDesc()), "/");
        EXPECT_EQ(regime(gOutro->RegimeSegSoc(), gOutro->RegimeSegSocDesc()), "/");
        EXPECT_EQ(regime(e2375->RegimeSegSoc(), e2375->RegimeSegSocDesc()), "RG1/Geral");
        EXPECT_EQ(regime(e223->RegimeSegSoc(), e223->RegimeSegSocDesc()), "RG2/");
        const auto& faltas = e->Tabelas().gmvMovRecFaltas;
        EXPECT_EQ(regime(faltas[1].RegimeSegSoc, faltas[1].RegimeSegSocDesc), "RG2/");
        EXPECT_EQ(regime(faltas[2].RegimeSegSoc, faltas[2].RegimeSegSocDesc), "/");
        EXPECT_EQ(regime(faltas[3].RegimeSegSoc, faltas[3].RegimeSegSocDesc), "/");
    }
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("MovRec")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(EngineRegimesTest, WithoutInstitutionsNothingIsAsked)
{
    desconto(*linha("R1", ""), 1, "11", "23.75");
    const auto g = grupo(*empregado, 1, "11");
    const quint64 antes = company.statementCount();
    ASSERT_TRUE(e->SetInstSegSocial());
    EXPECT_EQ(company.statementCount(), antes);
    EXPECT_EQ(regime(g->RegimeSegSoc(), g->RegimeSegSocDesc()), "/");
}

TEST_P(EngineRegimesTest, InstitutionsThatCannotBeReadChangeNothing)
{
    desconto(*linha("R1", "I1"), 1, "11", "23.75");
    exec(company, QStringLiteral("DROP TABLE InstSegSocial"));
    EXPECT_FALSE(e->SetInstSegSocial());
    EXPECT_EQ(linhas_->Item(1)->RegimeSegSoc(), QString());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_FALSE(e->UltimoErro().isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineRegimesTest);

}  // namespace
