#pragma once

#include <QList>
#include <QString>

// One contract period of an employee's history: the contract type, its first
// day and its end (yyyy-MM-dd texts; DataFim empty when it has none).
struct PeriodoContrato {
    QString TipoContrato;
    QString DataIni;
    QString DataFim;

    bool operator==(const PeriodoContrato&) const = default;
};

// Periods in the order they were first met, from index 0.
using PeriodosContrato = QList<PeriodoContrato>;
