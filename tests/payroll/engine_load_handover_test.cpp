#include "hist_fixture.h"

namespace {

using namespace histtest;

class HandOverEngine : public HistEngine {
public:
    using HistEngine::HistEngine;
    using CMovRec::CarregadoDoHistorico;
};

// A public-sector company whose E1 is on sheet 7 (type 3, model M1) in
// March 2012, with a result saved under that sheet.
class EngineLoadHandOverTest : public HistTest {
protected:
    void SetUp() override
    {
        HistTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().gblnFuncPublica = true;
        line({{QStringLiteral("Ano"), QStringLiteral("2012")}, {QStringLiteral("NumeroMov"), 107},
              {QStringLiteral("Folha_Numero"), 7}, {QStringLiteral("Folha_Tipo"), 3},
              {QStringLiteral("Folha_ModeloCOD"), QStringLiteral("M1")}});
        preencheResultado(*hist);
        ASSERT_TRUE(grava(*hist, 7, 3, QStringLiteral("M1"), 0, false));
        hist.reset();
    }
    void TearDown() override
    {
        gSession().gblnFuncPublica = false;
        HistTest::TearDown();
    }

    std::unique_ptr<HandOverEngine> motor()
    {
        auto e = std::make_unique<HandOverEngine>();
        e->SetConnections(company, config);
        e->DefineTabelasMovimento(QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"));
        e->DefinePeriodo(1, QString(), QString(), 3, QStringLiteral("2012"));
        e->CodigoEmpregado = QStringLiteral("E1");
        return e;
    }

    static std::string linhas(const CMovRec& e)
    {
        QStringList out;
        for (const auto& r : *e.clsRemuneracoes())
            out << r->Remuneracao() + u' ' + r->Valor().toString(2);
        for (const auto& g : *e.clsDescontosAgrupadosEmpregado())
            out << QStringLiteral("E%1 %2").arg(g->TrataDesconto()).arg(g->Valor().toString(2));
        return out.join(u'|').toStdString();
    }
};

TEST_P(EngineLoadHandOverTest, ASheetListIsTheSheetLoadersAndNoListLoadsTheMonthHere)
{
    const QString lista = QStringLiteral("7:3:M1:2012:3;");
    auto porFolhas = motor();
    ASSERT_TRUE(porFolhas->LoadHistFolhas(lista, true));
    auto e = motor();
    ASSERT_TRUE(e->Load(lista, true)) << prompt.messages().join(u'\n').toStdString();
    EXPECT_TRUE(e->CarregadoDoHistorico);
    EXPECT_EQ(linhas(*e), linhas(*porFolhas));
    EXPECT_EQ(linhas(*e), "R01 1000.00|R02 120.50|E1 110.00|E0 112.05");
    // A sheet the employee is not on: the sheet loader's answer, even for a list of blanks.
    EXPECT_FALSE(e->Load(QStringLiteral("9:3:M1:2012:3;"), true));
    e->CarregadoDoHistorico = false;
    EXPECT_FALSE(e->Load(QStringLiteral(" "), true));
    EXPECT_TRUE(e->CarregadoDoHistorico);

    // Without a list the month's stored rows are read here, whatever their run.
    auto mes = motor();
    ASSERT_TRUE(mes->Load(QString(), true));
    EXPECT_EQ(linhas(*mes), "R01 1000.00|R02 120.50|E1 110.00|E0 112.05");
    EXPECT_EQ(mes->ListaProcsEmpregado(), QStringLiteral("0;"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(EngineLoadHandOverTest);

}  // namespace
