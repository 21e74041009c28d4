#pragma once

#include "common/numbers/currency_db.h"
#include "payroll/employee/cempregado.h"
#include "payroll/employee/modempregado.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

namespace employeetest {

using sessiontest::exec;

inline Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

// The record with its load steps within reach.
class Record : public CEmpregado {
public:
    using CEmpregado::CEmpregado;
    using CEmpregado::SomaRemuneracoesTrata;
};

// Both scratch databases, the session in April 2024, remuneration R00
// (treatment 00), R01 (treatment 01) and a record on the run's connections
// with work tables of its own.
class EmployeeRecordTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SessionValues& s = gSession();
        s.AnoTrabalho = QStringLiteral("2024");
        s.MesTrabalho = QStringLiteral("04");
        s.NumDecRemune = 2;
        s.NumDecQuant = 2;
        s.TipoArredQuant = 1;
        s.NumDecDescontos = 2;
        s.NumDecLidos = true;
        s.ConfigProcessamentoLida = true;
        exec(config, QStringLiteral("INSERT INTO Remuneracoes (Codigo, Descricao, TrataRemune) VALUES "
                                    "('R00', 'Vencimento', '00'), ('R01', 'Diuturnidades', '01')"));
        exec(config, QStringLiteral("INSERT INTO IRS (Ano) VALUES ('2023'), ('2024')"));
        record = std::make_unique<Record>(std::make_shared<WorkTables>());
        record->SetConnections(company, config);
    }
    void TearDown() override
    {
        record.reset();
        SessionDbTest::TearDown();
    }

    void employee(const QString& codigo, const char* dias = "22", const char* semana = "40", const char* dia = "8",
                  const QString& extra = QString(), const QVariantList& extraValues = {})
    {
        QVariantList p{codigo, money(dias).toDouble(), money(semana).toDouble(), money(dia).toDouble()};
        p << extraValues;
        exec(company,
             QStringLiteral("INSERT INTO Empregados (Codigo, NumDiasTrabalhoMensal, NumHorasSemanais, NumHorasDia%1) "
                            "VALUES (?, ?, ?, ?%2)")
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                      QString(QStringLiteral(", ?")).repeated(extraValues.size())),
             p);
    }
    void remuneration(const QString& empregado, const char* codigo, const char* valor, int tipoVal = 0,
                      int tipoQuantidade = 0, const char* quantidade = "0", const char* tipo = "VE")
    {
        exec(company, QStringLiteral("INSERT INTO EmpregadoRemuneracoes (Empregado, TipoRemune, Remuneracao, Valor, "
                                     "TipoVal, TipoQuantidade, Quantidade) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {empregado, QLatin1String(tipo), QLatin1String(codigo), toVariant(money(valor)), tipoVal, tipoQuantidade,
              toVariant(money(quantidade))});
    }
    void deductionCode(const QString& codigo, const char* trata, const char* tipo, const char* cond,
                       const char* tipoLimite = "V", const char* aplicLimite = "0")
    {
        exec(config, QStringLiteral("INSERT INTO Descontos (Codigo, Descricao, TrataDesconto, TipoDesconto, "
                                    "CondicoesDesconto, TipoLimite, AplicLimite, Natureza, Penhora_TipoLim) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0)"),
             {codigo, QStringLiteral("Desconto ") + codigo, QLatin1String(trata), QLatin1String(tipo),
              QLatin1String(cond), QLatin1String(tipoLimite), QLatin1String(aplicLimite)});
    }
    void deduction(const QString& empregado, const QString& codigo, const char* perc, const char* valor,
                   const char* limite, const char* incidencia = "C")
    {
        exec(company, QStringLiteral("INSERT INTO EmpregadoDescontos (Empregado, Desconto, TipoIncidencia, "
                                     "PercEmpregado, ValorEmpregado, LimiteEmpregado, PercEmpresa, ValorEmpresa, "
                                     "LimiteEmpresa) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {empregado, codigo, QLatin1String(incidencia), toVariant(money(perc)), toVariant(money(valor)),
              toVariant(money(limite))});
    }
    void retention(const char* empregado, const char* ano, const char* mes, const char* desconto)
    {
        exec(company, QStringLiteral("INSERT INTO EmpregadoRetencoes (Empregado, Ano, Mes, GrupoDesconto, Desconto, "
                                     "Retem, Percentagem, Valor, Dinamico) VALUES (?, ?, ?, 'G1', ?, 1, 2.5, 10, 0)"),
             {QLatin1String(empregado), QLatin1String(ano), QLatin1String(mes), QLatin1String(desconto)});
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        const QVariant v = company.scalar(sql, params);
        EXPECT_FALSE(company.lastError()) << company.lastError().text().toStdString();
        return v.toLongLong();
    }
    void load(const QString& codigo, const char* tipo = "VE")
    {
        record->SetEmpregado(codigo, QLatin1String(tipo), QString());
        EXPECT_FALSE(record->houveFalha());
    }

    std::unique_ptr<Record> record;
};

}  // namespace employeetest
