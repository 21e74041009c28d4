#pragma once

#include "payroll/engine_fixture.h"

namespace enginetest {

// The engine fixture with remuneration lines of origin 8, their deduction
// settings (treatment 05 by default) and fixed withholdings of March 2024.
class DeductionEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().NumDecDescontos = 2;
        gSession().NumDecTaxas = 2;
    }

    void rem(qint32 numeroMov, const char* code, const char* value, const char* trata = "00",
             const char* processamento = "", QVariantMap extra = {})
    {
        QVariantMap v{{QStringLiteral("NumeroMov"), numeroMov}, {QStringLiteral("RemunDesconto"), QLatin1String(code)},
                      {QStringLiteral("TrataRemunDesconto"), QLatin1String(trata)}, {QStringLiteral("Quantidade"), 1},
                      {QStringLiteral("ValRemunDesconto"), toVariant(C(value))}, {QStringLiteral("Proveniencia"), 8},
                      {QStringLiteral("Processamento"), QLatin1String(processamento)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        line(v);
    }

    // A deduction row of treatment 05 on a line; values given replace the defaults.
    void desconto(qint32 numeroMov, const char* code, QVariantMap values)
    {
        const QVariantMap defaults{{QStringLiteral("NumeroMov"), numeroMov},
                                   {QStringLiteral("Remuneracao"), QLatin1String(code)},
                                   {QStringLiteral("Desconto"), QStringLiteral("D05")},
                                   {QStringLiteral("TrataDesconto"), QStringLiteral("05")},
                                   {QStringLiteral("Sujeito"), QStringLiteral("1")},
                                   {QStringLiteral("CondicoesDesconto"), QStringLiteral("SL")},
                                   {QStringLiteral("TipoLimite"), QStringLiteral("V")},
                                   {QStringLiteral("AplicLimite"), QStringLiteral("0")}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        insert(company, QStringLiteral("MovRec_Descontos"), values);
    }

    void retencao(const char* grupo, qint32 dinamico, const char* percentagem, const char* valor,
                  const char* mes = "03")
    {
        insert(company, QStringLiteral("EmpregadoRetencoes"),
               {{QStringLiteral("Empregado"), QStringLiteral("E1")}, {QStringLiteral("Retem"), 1},
                {QStringLiteral("EmpregadoInstituicao"), QStringLiteral("E")}, {QStringLiteral("Mes"), QLatin1String(mes)},
                {QStringLiteral("Ano"), QStringLiteral("2024")}, {QStringLiteral("GrupoDesconto"), QLatin1String(grupo)},
                {QStringLiteral("Dinamico"), dinamico}, {QStringLiteral("Percentagem"), toVariant(C(percentagem))},
                {QStringLiteral("Valor"), toVariant(C(valor))}, {QStringLiteral("Desconto"), QStringLiteral("D")}});
    }

    static QVariant m(const char* v) { return toVariant(C(v)); }
};

}  // namespace enginetest
