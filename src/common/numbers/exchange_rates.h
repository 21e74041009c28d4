#pragma once

#include "common/numbers/currency.h"

#include <QString>

// An amount between the national currency and another one through the rates
// of Cambios (valor up to 2001, valor1 after). Operation "+" or "-"; empty
// codes and year take CambEuro, CambNac and AnoTrabalho. A rate that is
// missing, zero or unreadable, or a configuration database that fails, is
// shown to the user and gives 0 with ok false; so does an unknown operation
// (without a message).
Currency ConvertValorCambio(Currency valor, const QString& cambio, const QString& operacao,
                            const QString& cambioEuro = QString(), const QString& cambioNacional = QString(),
                            const QString& ano = QString(), bool* ok = nullptr);
