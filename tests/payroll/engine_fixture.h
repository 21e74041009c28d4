#pragma once

#include "common/numbers/currency_db.h"
#include "payroll/engine/cmovrec.h"
#include "session/session_fixture.h"
#include "session/shared/month_lock.h"

#include <QStringList>

namespace enginetest {

inline Currency C(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

// The engine with its run set-up and private passes within reach.
class Engine : public CMovRec {
public:
    using CMovRec::CMovRec;
    using CMovRec::AgrupaDescontos;
    using CMovRec::AnoTabelaIRS;
    using CMovRec::CarregaRemuneracoesEmpregado;
    using CMovRec::CheckSubsidiosPeriodo;
    using CMovRec::clsTotalizador;
    using CMovRec::CodigoEmpregado;
    using CMovRec::DefinePeriodo;
    using CMovRec::DefineProveniencias;
    using CMovRec::DefineTabelasMovimento;
    using CMovRec::EstadoCivil;
    using CMovRec::FindRetencaoDesconto;
    using CMovRec::GetBaseIncidTrataDesconto;
    using CMovRec::GetIncidenciaRectroIRS;
    using CMovRec::GetIncidenciaTrataDesconto;
    using CMovRec::GetValorBaseLimite;
    using CMovRec::ReagrupaDescontosIRS;
    using CMovRec::LoadDescontos;
    using CMovRec::LoadRemuneracoes;
    using CMovRec::NumRegistosMovRec;
    using CMovRec::VerificaIncidenciaDesconto;
    using CMovRec::LoadRetencoesFixas;
    using CMovRec::TaxaIRSEmpregado;
    using CMovRec::HaSubsidioFerias;
    using CMovRec::ListaProcessamentos;
    using CMovRec::LoadDadosIRSEmpregado;
    using CMovRec::LoadFaltas;
    using CMovRec::m_NumDiasTrabalhoMensal;
    using CMovRec::m_NumHorasSemanais;
    using CMovRec::MarcaFaltasDescontoIRS;
    using CMovRec::NumeroDepend;
    using CMovRec::PerEmpregado;
    using CMovRec::ResetEstado;
    using CMovRec::RetencoesEmpregado;
    using CMovRec::Simulacao;
    using CMovRec::TabelaIRS;
    using CMovRec::TabelaIRSReporte;
    using CMovRec::TipoIRS;
    using CMovRec::TipoMapaIRS;
    using CMovRec::TitulRendim;
    using CMovRec::AnoIRSForcado;
    using CMovRec::AplicaCortesRemuneratorios;
    using CMovRec::ConsolidaDescontosAgrupados;
    using CMovRec::CriaRemAuxSegSocial;
    using CMovRec::EntregaDescontosAgrupados;
    using CMovRec::ReagrupaCGA;
    using CMovRec::RectroIRSRemuneracoes;
    using CMovRec::SeleccionaProcessamentos;
    using CMovRec::ZeraDescontosSemIncidencia;
    using CMovRec::AcertaRetencaoIRS;
    using CMovRec::AnoProc;
    using CMovRec::CalculaPenhoras;
    using CMovRec::CalculaSobreTaxaIRS;
    using CMovRec::DescontosEmpregadoIRS;
    using CMovRec::DescontosEmpregadoIRSTodosMenos;
    using CMovRec::DescontosEmpresaIRS;
    using CMovRec::DescontosEmpresaIRSTodosMenos;
    using CMovRec::DistribuiRetencaoIRS;
    using CMovRec::GuardaInstantaneos;
    using CMovRec::MesProc;
    using CMovRec::PassosFinais;
    using CMovRec::ProcessaEmpregadoIRS;
    using CMovRec::RegularizaIRS;
    using CMovRec::RemoveDescontosAgrupadosVazios;
    using CMovRec::RemuneracaoIncidePenhora;
    using CMovRec::RemuneracoesIRS;
    using CMovRec::RemuneracoesIRSTodosMenos;
    using CMovRec::SalarioMinimoSobreTaxa;
};

// Both scratch databases with employee "E1" (map type "B", 22 working days
// a month), the company settings read, and an engine on the run's
// connections reading March 2024 of the stored movements.
class EngineTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterMonthLockProcedures();
        SessionValues& s = gSession();
        s.NumDecRemune = 2;
        s.NumDecQuant = 2;
        s.NumDecLidos = true;
        s.ConfigProcessamentoLida = true;
        s.STIRSMEs_AplicaVE = 1;
        s.STIRSMEs_AplicaSF = 0;
        s.STIRSMEs_AplicaSN = 1;
        s.STIRSMes_IncIRS = 1;
        s.STIRSMes_Per = C("3.5");
        sessiontest::exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, TipoMapaIRS, NumDiasTrabalhoMensal, "
                                                  "NumHorasSemanais) VALUES ('E1', 'Ana', 'B', 22, 40)"));
        engine = std::make_unique<Engine>();
        engine->SetConnections(company, config);
        prepara(*engine);
    }

    void TearDown() override
    {
        engine.reset();
        SessionDbTest::TearDown();
    }

    void prepara(Engine& e, const QString& empregado = QStringLiteral("E1"))
    {
        e.DefineTabelasMovimento(QStringLiteral("MovRec"), QStringLiteral("MovRec_Descontos"));
        e.DefinePeriodo(1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), 3, QStringLiteral("2024"));
        e.CodigoEmpregado = empregado;
    }

    static qint64 insert(db::Connection& c, const QString& table, const QVariantMap& values)
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        const qint64 id = c.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(table, values.keys().join(QStringLiteral(", ")),
                                                       marks.join(QStringLiteral(", "))),
                                              values.values(), QStringLiteral("NumRegisto"));
        EXPECT_GT(id, 0) << c.lastError().text().toStdString();
        return id;
    }

    // One MovRec line of E1 in March 2024; values given replace the defaults.
    qint64 line(QVariantMap values)
    {
        const QVariantMap defaults{{QStringLiteral("Empregado"), QStringLiteral("E1")},
                                   {QStringLiteral("Ano"), QStringLiteral("2024")},
                                   {QStringLiteral("Mes"), 3},
                                   {QStringLiteral("AnoCalculo"), QStringLiteral("2024")},
                                   {QStringLiteral("MesCalculo"), 3},
                                   {QStringLiteral("AnoRefere"), QStringLiteral("2024")},
                                   {QStringLiteral("MesRefere"), 3},
                                   {QStringLiteral("DataMov"), QDate(2024, 3, 10)},
                                   {QStringLiteral("NumeroMov"), 1},
                                   {QStringLiteral("IndiceMov"), 1},
                                   {QStringLiteral("IDRemunDesconto"), QStringLiteral("R")}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        return insert(company, QStringLiteral("MovRec"), values);
    }

    // An absence line valued on remuneration R01 (treatment 00).
    qint64 falta(QVariantMap values)
    {
        const QVariantMap defaults{{QStringLiteral("Proveniencia"), 10},
                                   {QStringLiteral("Faltas_Codigo"), QStringLiteral("F1")},
                                   {QStringLiteral("Faltas_TipoLinha"), 1},
                                   {QStringLiteral("RemunDesconto"), QStringLiteral("R01")},
                                   {QStringLiteral("TrataRemunDesconto"), QStringLiteral("00")},
                                   {QStringLiteral("Unidade"), QStringLiteral("D")},
                                   {QStringLiteral("Quantidade"), 1},
                                   {QStringLiteral("Dias"), 1},
                                   {QStringLiteral("ValRemunDesconto"), 50}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        return line(values);
    }

    WorkTable<LinhaFalta>& faltas() { return engine->Tabelas().gmvMovRecFaltas; }

    std::unique_ptr<Engine> engine;
};

}  // namespace enginetest
