#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <optional>

// The remunerations behind the holiday ("SF") and Christmas ("SN") allowance
// discounts of an absence: which rows make up the base, each one's value per
// discounted day, its discount and the list's total.

struct RemuneracaoSubsidio {
    QString Remuneracao;
    QString Descricao;
    QString TrataRemune;
    Currency Incidencia;  // the remuneration's amount
};

// Origin code of the processed lines of an allowance: 16 holiday, 15 Christmas.
int ProvenienciaSubsidio(const QString& tipo);

// The open month ("M") and the working month itself read the employee's fixed
// remunerations; any other month the processed lines of that month and year.
bool ListaUsaRemuneracoesFixas(const QString& mesChave, int mesTrabalho);

// The rows of one list, in the order the engine gives them. False, with the
// error, when the query fails.
bool LeRemuneracoesSubsidio(db::Connection& c, const QString& empregado, const QString& tipo, const QString& ano,
                            const QString& mesChave, int mesTrabalho, QList<RemuneracaoSubsidio>* rows,
                            db::DbError* error);

// Divisors of the daily value. The public sector's 0 stands for 6 and 30.
struct DivisoresSubsidio {
    bool funcPublica = false;
    Currency numDiasTrabMes;
    Currency factor1 = Currency(6);
    Currency factor2 = Currency(30);
};

// valor / working days (private) or valor / factor1 / factor2 (public), formed
// exactly and rounded once to four decimals; nullopt for a zero divisor.
std::optional<Currency> ValorUnitarioSubsidio(Currency valor, const DivisoresSubsidio& d);

// A ticked remuneration discounts its unit value times the days; an unticked one nothing.
Currency DescontoRemuneracao(Currency valorUnitario, Currency dias, bool marcada);
