#pragma once

#include "common/lists/coded_lists.h"
#include "payroll/deduction_fixture.h"
#include "payroll/support/tipoarred.h"

namespace enginetest {

// The arguments of one computation that the tests vary.
struct Chamada {
    qint32 tipoSelect = 0;
    QString ini = QStringLiteral("2024-03-01");
    QString fim = QStringLiteral("2024-03-31");
    qint16 mes = 0;
    QString ano;
    QList<qint32> proveniencias;
    QString lista;
    bool insereXX = true;
    QString movRec = QStringLiteral("MovRec");
    QString descontos = QStringLiteral("MovRec_Descontos");
};

// The deduction fixture with the configuration a whole computation reads:
// withholding brackets of 2024 (table 01, map B), the rounding rules, the
// treatment names, and the working month March 2024.
class ProcessaEngineTest : public DeductionEngineTest {
protected:
    void SetUp() override
    {
        DeductionEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallTipoArred();
        InitListasOpcoes();
        SessionValues& s = gSession();
        s.gblnMantemRemOrigem = true;
        s.gblnFuncPublica = false;
        s.AnoTrabalho = QStringLiteral("2024");
        s.MesTrabalho = QStringLiteral("03");
        sessiontest::exec(config, QStringLiteral("INSERT INTO IRS (Ano, Tabela, TipoMapa, LimiteInferior, LimiteSuperior, "
                                                 "Nivel0, Nivel1) VALUES ('2024', '01', 'B', 0, 99999, 12.3, 10)"));
        sessiontest::exec(config, QStringLiteral("INSERT INTO Configura (RegularizaIRS) VALUES (0)"));
    }

    // Base pay R01 of March 2024 in processing 01, with income tax (D00)
    // and social security (D01: 11 % and 23.75 %).
    void vencimento(qint32 numeroMov, const char* valor, QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("TabelaIRS"), QStringLiteral("01")},
                      {QStringLiteral("TipoMapaIRS"), QStringLiteral("B")},
                      {QStringLiteral("AnoTabelaIRS"), QStringLiteral("2024")},
                      {QStringLiteral("NumeroDepend"), 0},
                      {QStringLiteral("Proveniencia"), 13},
                      {QStringLiteral("ChaveMov"), QStringLiteral("K") + QString::number(numeroMov)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        rem(numeroMov, "R01", valor, "00", "01", v);
        desconto(numeroMov, "R01", {{QStringLiteral("Desconto"), QStringLiteral("D00")},
                                    {QStringLiteral("TrataDesconto"), QStringLiteral("00")},
                                    {QStringLiteral("Sujeito"), QStringLiteral("1")}});
        desconto(numeroMov, "R01", {{QStringLiteral("Desconto"), QStringLiteral("D01")},
                                    {QStringLiteral("TrataDesconto"), QStringLiteral("01")},
                                    {QStringLiteral("Sujeito"), QStringLiteral("2")},
                                    {QStringLiteral("PerEmpregado"), m("11")},
                                    {QStringLiteral("PerEmpresa"), m("23.75")}});
    }

    void regra(int trata, int tipo, int parc)
    {
        sessiontest::exec(config, QStringLiteral("INSERT INTO TipoArredTrataDesc (TrataDesconto, Ano, Mes, TipoArred, "
                                                 "ParcTot) VALUES (?, '2024', '03', ?, ?)"),
                          {trata, tipo, parc});
    }


    bool processa(Engine& e, const Chamada& c)
    {
        Currency salMin;
        return e.ProcessaEmpregadinho(QStringLiteral("E1"), c.tipoSelect, c.ini, c.fim, c.mes, c.ano, c.proveniencias,
                                      db::Filter(), QString(), false, c.movRec, c.descontos, -1, c.lista, true, false,
                                      QString(), false, true, c.insereXX, false, salMin);
    }
    bool processa(const Chamada& c = {}) { return processa(*engine, c); }

    qint64 conta(const QString& sql)
    {
        return company.scalar(sql).toLongLong();
    }

    // One group a line: treatment/origin incidence rate value.
    static std::string grupos(const std::shared_ptr<CCDescontosAgrupados>& g)
    {
        if (!g)
            return "none";
        QStringList out;
        for (const auto& x : *g)
            out << QStringLiteral("%1/%2 %3 %4 %5")
                       .arg(x->TrataDesconto())
                       .arg(x->TrataRemOrigem())
                       .arg(x->Incidencia().toString(), x->Taxa().toString(), x->Valor().toString());
        return out.join(QStringLiteral("; ")).toStdString();
    }
};

}  // namespace enginetest
