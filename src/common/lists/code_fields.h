#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One condition of a code field's lookup and search: a column of the table,
// an operator (=, <>, <, <=, >, >=) and a bound value.
struct FieldCondition {
    QString column;
    QString op;
    QVariant value;
};

// A code table as a code field reads it.
struct CodigoTabela {
    QString Tabela;
    QString CampoCodigo;      // compared with the typed code (contasp for Contas)
    QString CampoDescricao;
    QString Campo3;           // third column of the search window, may be empty
    QList<FieldCondition> Condicoes;
    QString Coluna1, Coluna2, Coluna3;  // captions of the search window
    QStringList OrdenarPor;   // columns of the search window's order
    bool Mensagem = true;     // show the not-found message
    bool Zeros = false;       // pad the code on the left with "0"
    qint16 Comprimento = 0;   // length to pad to; raised to a longer code's length
    bool GuardaNumRegisto = false;  // the row's NumRegisto into the field's Tag
};

// Appends " AND column op ?" for each condition, after checking its column
// against the table and its operator; false when one is refused.
bool appendConditions(db::Connection& conn, const QString& table, const QList<FieldCondition>& conditions,
                      QString& sql, QVariantList& params);

struct CodigoEncontrado {
    enum class Estado { Encontrado, Inexistente, Falhou } estado = Estado::Falhou;
    QString codigo;       // the code column's value
    QString descricao;
    qint64 numRegisto = 0;
};

// The first row (by NumRegisto) whose code equals the trimmed code, as the
// original server compared texts; Falhou when the lookup cannot be run (an
// unknown table or column, a lost connection).
CodigoEncontrado ProcuraCodigoTabela(db::Connection& conn, const CodigoTabela& tabela, const QString& code);

// A two-part code brought into the shape first part, separator, second part
// ("1234567" gives "1234-567", "12" gives "1200-000"); "" when it cannot be,
// or when either part is not all digits.
QString FormatCodigoComSeparador(const QString& text, const QString& separator, qint16 firstLength,
                                 qint16 secondLength);
// The text followed by fill characters up to length (measured trimmed).
QString PadRightTexto(const QString& text, int length, const QString& fill);
QString RemovePontos(const QString& text);
