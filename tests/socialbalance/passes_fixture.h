#pragma once

#include "socialbalance/cbs_fixture.h"

namespace cbstest {

// A company with the contract codes P (permanent), TC (certain term), TI
// (uncertain term) and O (other), permanent staff situation Q, and helpers
// that write the staff, their saved payroll months and their histories.
class PassTest : public CbsTest {
protected:
    void SetUp() override
    {
        CbsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("UPDATE ConfiguraBalancoSocial SET ContratoPermanente = 'P', ContratoTermoCerto = 'TC', "
                                     "contratoTermoIncerto = 'TI', ContratoOutros = 'O', situacaoQuadro = 'Q'"));
    }

    // An employee of the social balance.
    void staff(const QString& codigo, const QVariant& sexo = QStringLiteral("M"), const QString& nivel = QStringLiteral("N2"),
               const QVariant& nascimento = {}, const QVariant& admissao = {})
    {
        exec(company,
             QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Sexo, DataNasce, AdmiEmpresa, TipoRendimento, NivelQualifBS) "
                            "VALUES (?, ?, ?, ?, ?, '1', ?)"),
             {codigo, codigo, sexo, nascimento, admissao, nivel});
    }

    // Saved payroll results of the employee in months from..to of the year.
    void paid(const QString& codigo, const QString& ano, int from = 1, int to = 12)
    {
        for (int m = from; m <= to; ++m)
            exec(company, QStringLiteral("INSERT INTO HistCCRemuneracoes (Empregado, Ano, Mes, Remuneracao, Valor) "
                                         "VALUES (?, ?, ?, 'R01', 1000)"),
                 {codigo, ano, m});
    }

    // Movement records in months 1..n of the year (the divisor of "1.2").
    void movementMonths(const QString& ano, int n)
    {
        for (int m = 1; m <= n; ++m)
            exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes) VALUES ('ZZZ', ?, ?)"), {ano, m});
    }

    void movement(const QString& codigo, const char* data, const char* tipo, const QVariant& contrato = {},
                  const QVariant& fim = {}, const QString& ano = {})
    {
        const QString d = QLatin1String(data);
        exec(company, QStringLiteral("INSERT INTO HistPromocoes (Empregado, Ano, Tipo, Data, TipoContrato, DataFimContrato) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
             {codigo, ano.isEmpty() ? d.left(4) : ano, QLatin1String(tipo), QDate::fromString(d, Qt::ISODate), contrato,
              fim.isValid() ? QVariant(QDate::fromString(fim.toString(), Qt::ISODate)) : QVariant()});
    }
    // A contract record: an admission row of the type, from the date to the end.
    void contract(const QString& codigo, const char* data, const char* tipo, const char* fim = nullptr)
    {
        movement(codigo, data, "D", QLatin1String(tipo), fim ? QVariant(QLatin1String(fim)) : QVariant());
    }
    void leave(const QString& codigo, const char* data, int tipo = 1)
    {
        exec(company, QStringLiteral("INSERT INTO HistSaidasPessoal (Empregado, Data, Tipo) VALUES (?, ?, ?)"),
             {codigo, QDate::fromString(QLatin1String(data), Qt::ISODate), tipo});
    }
    void situation(const QString& codigo, const char* desde, const char* situacao)
    {
        exec(company, QStringLiteral("INSERT INTO HistSitEmpresa (Empregado, DataIni, Situacao) VALUES (?, ?, ?)"),
             {codigo, QDate::fromString(QLatin1String(desde), Qt::ISODate), QLatin1String(situacao)});
    }

    // Runs the built-in pass of a page on a fresh object.
    void run(const char* ano, qint16 page)
    {
        cbs.Processa(company, config, QLatin1String(ano), page);
        ASSERT_TRUE(cbs.Processou());
        EXPECT_TRUE(cbs.ErrosProcessa().vazio()) << cbs.ErrosProcessa().primeiro.toStdString();
    }

    // Every key the pass filled, with its column, side and value: "1.1/2/H=1".
    QStringList filled(const QStringList& prefixes)
    {
        QStringList out;
        for (const auto& item : *cbs.clsItems()) {
            bool wanted = false;
            for (const QString& p : prefixes)
                wanted = wanted || item->Chave() == p || item->Chave().startsWith(p + QLatin1Char('.'));
            if (!wanted)
                continue;
            for (qint32 c = 1; c <= item->Campos()->Count(); ++c) {
                const auto campo = item->Campos()->Item(c);
                for (const auto& [side, v] : {std::pair{"H", campo->Homens()}, std::pair{"M", campo->Mulheres()}}) {
                    if (v.toDouble() != 0)
                        out << QStringLiteral("%1/%2/%3=%4").arg(item->Chave()).arg(c).arg(QLatin1String(side)).arg(v.toDouble());
                }
            }
        }
        return out;
    }

    // The cells whose lists hold the code, once per time it stands there: "1.9.1/2".
    QStringList keysOf(const QString& code)
    {
        QStringList out;
        for (const auto& item : *cbs.clsItems()) {
            for (qint32 c = 1; c <= item->Campos()->Count(); ++c) {
                const auto campo = item->Campos()->Item(c);
                const QStringList codes = (campo->ListaHomens() + campo->ListaMulheres()).split(QLatin1Char(';'));
                for (qsizetype i = 0; i < codes.count(code); ++i)
                    out << QStringLiteral("%1/%2").arg(item->Chave()).arg(c);
            }
        }
        return out;
    }
};

}  // namespace cbstest
