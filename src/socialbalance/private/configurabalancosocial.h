#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>

// The one-row configuration of the private social balance (table
// ConfiguraBalancoSocial of the company database): the codes that stand for
// the eight qualification columns, the contracts, the schedules, the
// permanent staff and the accumulators of the money items, and whether
// absence hours come from absence days.
struct ConfiguraBalancoSocial {
    qint16 ConverteFaltas = 0;
    QString Categoria1, Categoria2, Categoria3, Categoria4, Categoria5, Categoria6, Categoria7, Categoria8;
    QString ContratoPermanente, ContratoTermoCerto, contratoTermoIncerto, ContratoOutros;
    QString situacaoQuadro;
    QString HorarioIrregular, HorarioIsento, HorarioNormalFixo, HorarioNormalFlexivel, HorarioOutro, HorarioReduzido,
        HorarioTurno;
    QString Acum21, Acum211, Acum212, Acum22, Acum23, Acum25, Acum26, Acum27;
    QString Acum511, Acum512, Acum513, Acum521, Acum522, Acum523, Acum531, Acum532, Acum533, Acum534;
    QString Acum541, Acum542, Acum543, Acum544, Acum545, Acum546, Acum547, Acum548, Acum549;

    // The code columns in the table's order, with the member each fills.
    struct Coluna {
        const char* nome;
        QString ConfiguraBalancoSocial::*membro;
    };
    static const QList<Coluna>& colunas();

    // The eight column keys, Categoria1 first.
    QList<QString> categorias() const;

    // Reads the first row (by NumRegisto). A Null column leaves its member as
    // it was; found is false, and nothing changes, when the table has no row.
    bool Ler(db::Connection& c, bool* found, db::DbError* error);
    // Inserts the row when the table has none, else updates the first one;
    // later rows are never touched. Values are stored as they are.
    bool Grava(db::Connection& c, db::DbError* error) const;
};
