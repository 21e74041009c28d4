#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

// The command that completes an absence line of MovRec: 85 parameters in a
// fixed order (the procedure's return value not counted), created once per
// posting and given values by name. A value not set again for the next line
// carries over.
class MovRecFaltasCommand {
public:
    // CreateParametrosMovRecFaltas: every parameter, without a value.
    MovRecFaltasCommand();

    const QStringList& names() const { return m_names; }
    bool has(const QString& name) const;
    // A name the command does not have is passed over.
    void set(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;

    // Writes the values into the MovRec row numRegisto. False, with the
    // error, when a value is missing or does not fit or the write fails.
    bool execute(db::Connection& company, qint64 numRegisto, db::DbError* error = nullptr);

    // One subsidy group: the stem becomes "@Subs" + stem ("Ferias", "Natal");
    // the Christmas subsidy also gets its calculation kind.
    void SetParametrosSubsidio(QString& stem, qint16 desconta, qint16 temLimite, const QVariant& limite,
                               const QVariant& tipoLimite, const QVariant& formaDesconta, qint16 tipoCalculo);
    // One seniority group: the stem becomes "@" + stem ("Carreira", ...).
    void SetParametrosAntiguidade(QString& stem, qint16 desconta, const QString& unidade, const QString& seguidasInterpoladas,
                                  qint16 temLimite, Currency limite, const QString& tipoLimite, qint16 formaDesconta,
                                  Currency desconto, qint16 descontou, qint16 contaAntiguidade);
    // One map-and-value entity: none of its names exists in the command, so
    // it changes nothing there.
    void SetParametrosEntidade(QString& stem, qint16 mapa, const QString& mapaUnidade, qint16 mapaTemLimite,
                               Currency mapaLimite, const QVariant& mapaTipoLimite, qint16 mapaFormaDesconta,
                               Currency mapaDesconto, qint16 valor, qint16 valorTemLimite, Currency valorLimite,
                               qint16 valorFormaDesconta, Currency valorDesconto);

private:
    int indexOf(const QString& name) const;
    QStringList m_names;
    QList<QVariant> m_values;
    QList<bool> m_set;
};

// Registers the company procedure InsertMovRec_Faltas.
void RegisterMovRecFaltasProcedure();
