#include "payroll/support/stirsrate.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"

#include <optional>

namespace {

const QString kTitle = QStringLiteral("GetSTIRS_TaxaFromTabela");

// The period keys are "yyyy" || "mm" texts; ties fall by band, then by row.
const QString kCovers = QStringLiteral("AnoIni || MesIni <= ? AND AnoFim || MesFim >= ?");
const QString kOrder = QStringLiteral(" ORDER BY AnoIni || MesIni, ValRemIni, NumRegisto LIMIT 1");

Currency failed(bool* ok, const db::DbError& error)
{
    UserPrompt::current().message(error.text(), kTitle, UserPrompt::Icon::Critical);
    if (ok)
        *ok = false;
    return Currency();
}

// The income the bands are compared with; nullopt when it leaves Currency's range.
std::optional<Currency> incomeToCompare(Currency valor, bool annual, Currency deducaoMinima, Currency valDescontos,
                                        Currency valQuotizacoes, qint16 abateQuotizacoes)
{
    std::optional<Currency> income = annual ? Currency::checkedMul(valor, 14) : std::optional<Currency>(valor);
    if (!income || deducaoMinima == Currency())
        return income;
    std::optional<Currency> deducao = valDescontos;
    if (abateQuotizacoes == 1) {
        const std::optional<Currency> quotas = Currency::fromDouble(valQuotizacoes.toDouble() * 1.5);
        deducao = quotas ? Currency::checkedAdd(*deducao, *quotas) : std::nullopt;
    }
    if (deducao && annual)
        deducao = Currency::checkedMul(*deducao, 14);
    if (!deducao)
        return std::nullopt;
    if (*deducao < deducaoMinima)
        deducao = deducaoMinima;
    return Currency::checkedSub(*income, *deducao);
}

}  // namespace

Currency GetSTIRS_TaxaFromTabela(Currency valor, const QString& ano, qint16 mes, qint16 tabela, qint16 numDependentes,
                                 Currency deducaoMinima, Currency valDescontos, Currency valQuotizacoes,
                                 qint16 abateQuotizacoes, const Currency& taxaForaTabela, bool* ok)
{
    if (ok)
        *ok = true;
    const QString key = ano + gEDiv().Zerar(QString::number(mes), qint16(2), QStringLiteral("0"));
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), kTitle, UserPrompt::Icon::Critical);
        if (ok)
            *ok = false;
        return Currency();
    }

    db::Recordset period = config.query(
        QStringLiteral("SELECT AnoFim, MesFim, ValMensal, ComDep FROM STIRS_2016 WHERE ") + kCovers + kOrder,
        {key, key});
    if (!period.ok())
        return failed(ok, period.error());
    if (period.eof()) {
        const db::Recordset ended = config.query(QStringLiteral("SELECT AnoFim FROM STIRS_2016 WHERE AnoFim || MesFim <= ? "
                                                              "ORDER BY AnoFim || MesFim, NumRegisto LIMIT 1"),
                                                 {key});
        if (!ended.ok())
            return failed(ok, ended.error());
        if (!ended.eof() || taxaForaTabela != Currency())
            return taxaForaTabela;
        return gSession().STIRSMes_Per;
    }
    const std::optional<qint16> valMensal = period.field(QStringLiteral("ValMensal")).toSmallInt();
    const std::optional<qint16> comDep = period.field(QStringLiteral("ComDep")).toSmallInt();
    if (!valMensal || !comDep)
        return Currency();

    const std::optional<Currency> income =
        incomeToCompare(valor, *valMensal == 0, deducaoMinima, valDescontos, valQuotizacoes, abateQuotizacoes);
    if (!income)
        return failed(ok, db::DbError::other(6, QStringLiteral("Valor fora dos limites.")));

    int dependentes = numDependentes;
    if (*comDep == 0)
        dependentes = 0;
    else if (dependentes < 0 || dependentes > 5)
        dependentes = 5;
    const QString column = QStringLiteral("Taxa") + QString::number(dependentes);
    db::Recordset rate =
        config.query(QStringLiteral("SELECT ") + column + QStringLiteral(" AS Taxa FROM STIRS_2016 WHERE ") + kCovers
                         + QStringLiteral(" AND Tabela = ? AND ValRemIni <= ? AND ValRemFim >= ?") + kOrder,
                     {key, key, tabela, toVariant(*income), toVariant(*income)});
    if (!rate.ok())
        return failed(ok, rate.error());
    if (rate.eof())
        return Currency();
    return currencyFromDb(rate.field(QStringLiteral("Taxa")).value()).value_or(Currency());
}
