#include "common/numbers/exchange_rates.h"

#include "common/db/connections.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"

Currency ConvertValorCambio(Currency valor, const QString& cambio, const QString& operacao, const QString& cambioEuro,
                            const QString& cambioNacional, const QString& ano, bool* ok)
{
    if (ok)
        *ok = false;
    const SessionValues& s = gSession();
    const QString year = ano.trimmed().isEmpty() ? s.AnoTrabalho : ano;
    const QString euro = cambioEuro.isEmpty() ? s.CambEuro : cambioEuro;
    const QString national = cambioNacional.isEmpty() ? s.CambNac : cambioNacional;
    const bool euroYear = year.trimmed() > QLatin1String("2001");
    if (cambio.trimmed().compare(national.trimmed(), Qt::CaseInsensitive) == 0) {
        if (ok)
            *ok = true;
        return valor;
    }
    if (operacao != QLatin1String("+") && operacao != QLatin1String("-"))
        return Currency();

    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return Currency();
    }
    const QString column = euroYear ? QStringLiteral("Valor1") : QStringLiteral("Valor");
    // A rate is kept in single precision, as the rates were always read.
    auto rate = [&](const QString& code, float* out) {
        db::Recordset rs = c.query(QStringLiteral("SELECT %1 FROM Cambios WHERE Codigo = ? ORDER BY NumRegisto").arg(column),
                                   {code});
        bool read = false;
        const Currency v = rs.ok() && !rs.eof() ? currencyOrZero(rs.field(0), &read) : Currency();
        if (!read || rs.field(0).isNull() || v == Currency()) {
            UserPrompt::current().message(QStringLiteral("O câmbio da moeda \"%1\" não está definido.").arg(code),
                                          QString(), UserPrompt::Icon::Critical);
            return false;
        }
        *out = float(v.toDouble());
        return true;
    };
    float rateCambio = 0;
    float rateEuro = 0;
    double result = 0;
    const double amount = valor.toDouble();
    if (operacao == QLatin1String("-")) {
        if (cambio.compare(euro, Qt::CaseInsensitive) == 0 || euroYear) {
            if (!rate(cambio, &rateCambio))
                return Currency();
            result = amount / rateCambio;
        } else {
            if (!rate(euro, &rateEuro) || !rate(cambio, &rateCambio))
                return Currency();
            const float q = float(amount / rateEuro);
            result = double(q) * rateCambio;
        }
    } else {
        if (cambio != euro && !euroYear) {
            if (!rate(cambio, &rateCambio) || !rate(euro, &rateEuro))
                return Currency();
            const float q = float(amount / rateCambio);
            result = double(q) * rateEuro;
        } else {
            if (!rate(cambio, &rateCambio))
                return Currency();
            result = amount * rateCambio;
        }
    }
    const std::optional<Currency> v = Currency::fromDouble(result);
    if (!v)
        return Currency();
    if (ok)
        *ok = true;
    return *v;
}
