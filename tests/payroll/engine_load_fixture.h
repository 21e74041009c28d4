#pragma once

#include "payroll/engine_processa_fixture.h"

namespace enginetest {

// The engine with the stored-results members within reach.
class LoadEngine : public Engine {
public:
    using Engine::Engine;
    using CMovRec::AcertaIncidenciaRectroIRS;
    using CMovRec::CarregadoDoHistorico;
};

// The computation fixture with an engine that reads E1's March 2024 from
// the history tables, and helpers that store rows there directly.
class LoadEngineTest : public ProcessaEngineTest {
protected:
    void SetUp() override
    {
        ProcessaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine.reset();
        e = std::make_unique<LoadEngine>();
        e->SetConnections(company, config);
        e->AnoProc = QStringLiteral("2024");
        e->MesProc = 3;
        e->CodigoEmpregado = QStringLiteral("E1");
    }

    void TearDown() override
    {
        e.reset();
        ProcessaEngineTest::TearDown();
    }

    // One row of a history table of E1, March 2024, processing 5; values
    // given replace the defaults.
    qint64 hist(const char* table, QVariantMap values)
    {
        const QVariantMap defaults{{QStringLiteral("Empregado"), QStringLiteral("E1")},
                                   {QStringLiteral("Ano"), QStringLiteral("2024")},
                                   {QStringLiteral("Mes"), 3},
                                   {QStringLiteral("Processamento_Numero"), 5},
                                   {QStringLiteral("Folha_Numero"), 0},
                                   {QStringLiteral("Folha_Tipo"), 0},
                                   {QStringLiteral("vSave"), QStringLiteral("000400010000")}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        return insert(company, QLatin1String(table), values);
    }

    // A stored remuneration line of origin 13, quantity 1.
    qint64 linha(qint32 numeroMov, const char* codigo, const char* valor, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("NumeroMov"), numeroMov},       {QStringLiteral("IndiceMov"), 1},
                      {QStringLiteral("Remuneracao"), QLatin1String(codigo)}, {QStringLiteral("TrataRemune"), 0},
                      {QStringLiteral("Proveniencia"), 13},         {QStringLiteral("Quantidade"), m("1")},
                      {QStringLiteral("ValRemunDesconto"), m(valor)}, {QStringLiteral("Valor"), m(valor)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return hist("HistCCRemuneracoes", v);
    }

    // A stored deduction of the line (numeroMov, 1, codigo).
    qint64 descontoLinha(qint32 numeroMov, const char* codigo, const char* desconto, qint32 trata,
                         const char* valor, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("NumeroMov"), numeroMov},
                      {QStringLiteral("IndiceMov"), 1},
                      {QStringLiteral("Remuneracao"), QLatin1String(codigo)},
                      {QStringLiteral("Codigo"), QLatin1String(desconto)},
                      {QStringLiteral("TrataDesconto"), trata},
                      {QStringLiteral("ValorEmpregado"), m(valor)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return hist("HistCCDescontos", v);
    }

    // A stored group of one side (1 employee, 0 employer).
    qint64 grupo(qint32 sujeito, qint32 trata, const char* incidencia, const char* valor, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("Sujeito"), sujeito},
                      {QStringLiteral("TrataDesconto"), trata},
                      {QStringLiteral("Incidencia"), m(incidencia)},
                      {QStringLiteral("Valor"), m(valor)},
                      {QStringLiteral("IncidenciaAutonomo"), m("0")},
                      {QStringLiteral("ValorAutonomo"), m("0")}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return hist("HistCCDescontosAgrupados", v);
    }

    // The codes of the loaded lines, each with its deductions' codes.
    std::string linhas() const
    {
        QStringList out;
        if (e->clsRemuneracoes())
            for (const auto& r : *e->clsRemuneracoes()) {
                QStringList d;
                if (r->Descontos())
                    for (const auto& x : *r->Descontos())
                        d << x->Codigo();
                out << r->Remuneracao() + QStringLiteral("(") + d.join(QLatin1Char(',')) + QStringLiteral(")");
            }
        return out.join(QStringLiteral(" ")).toStdString();
    }

    qint64 contaTabela(const QString& table) { return company.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    std::unique_ptr<LoadEngine> e;
};

}  // namespace enginetest
