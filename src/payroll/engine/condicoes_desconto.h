#pragma once

#include "payroll/engine/engine_values.h"

#include <QString>

namespace engine {

inline Currency menor(Currency a, Currency b) { return a < b ? a : b; }
inline Currency absoluto(Currency v) { return v < Currency() ? -v : v; }

// What a deduction's limit condition ("SL", "EL", "AL", "XL") leaves of a
// base: the base used and the amount (a fixed value, or the base at a rate).
struct Calculo {
    Currency usado;
    Currency montante;
    bool temMontante = false;
};

// What a condition makes of a line's incidence; XL tests absolute values
// on lines with no positive quantity only for the main deduction.
inline Calculo aplicaCondicao(const QString& cond, Currency inc, Currency lb, Currency taxa, Currency val, bool modoValor,
                       bool principal, Currency quantidade)
{
    Calculo r;
    const auto montanteDe = [&](Currency usado) { return modoValor ? val : produtoDividido(usado, taxa, 100); };
    if (cond == QLatin1String("SL") || (cond == QLatin1String("EL") && inc > lb)) {
        r.usado = inc;
        r.montante = montanteDe(inc);
        r.temMontante = true;
    } else if (cond == QLatin1String("AL")) {
        r.usado = menor(inc, lb);
        r.montante = modoValor ? (principal ? menor(val, lb) : val) : produtoDividido(r.usado, taxa, 100);
        r.temMontante = true;
    } else if (cond == QLatin1String("XL")) {
        const bool excede = (!principal || quantidade > Currency()) ? inc > lb : absoluto(inc) > absoluto(lb);
        if (excede) {
            r.usado = inc - lb;
            r.montante = modoValor ? (principal ? menor(r.usado, val) : val) : produtoDividido(r.usado, taxa, 100);
            r.temMontante = true;
        }
    }
    return r;
}

}  // namespace engine
