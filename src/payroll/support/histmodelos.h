#pragma once

#include "common/numbers/currency.h"

#include <QString>
#include <QVariantList>
#include <array>

namespace db {
class Connection;
}

// A printed official tax form (payment guides 43 and 44) as HistModelos keeps it.
struct HistModelo {
    qint32 Modelo = 0;
    QString Ano;
    qint16 MesIni = 0;
    qint16 MesFim = 0;
    QString Mnemonica;
    QString DescEmpresa;
    QString MoradaEmpresa;
    QString LocalidadeEmpresa;
    QString CodPostalEmpresa;
    QString TelefoneEmpresa;
    QString NifEmpresa;
    std::array<Currency, 12> Valor{};  // Valor1 .. Valor12, in currency Moeda
    QString DataEmissao;
    QString DataLimitePagamento;
    QString Regiao;
    qint16 ResidentesPortugal = 0;
    QString Moeda;
    QString Exercicio;
};

// Stores the form: over the row numRegisto when it still exists, else as a
// new row. The amounts are converted from Moeda into the national currency
// first; when a rate is missing nothing is stored. The row's NumRegisto, or 0
// after a message when nothing was stored.
qint32 SaveHistModelo(db::Connection& ligacao, const HistModelo& modelo, qint32 numRegisto);

// Keeps the employees whose other income goes into map `mapa` (1 to 12):
// the character at that position of Empregados.MapasOutrosRend is "1", or
// absent (Null or a shorter text). Any other position lets every employee
// pass.
class MapasOutrosRendFilter {
public:
    explicit MapasOutrosRendFilter(qint32 mapa) : m_posicao(mapa >= 1 && mapa <= 12 ? mapa : 0) {}
    qint32 posicao() const { return m_posicao; }
    // " AND (...)" to append to a WHERE that has a first condition; the
    // position is appended to params.
    QString sql(QVariantList* params) const;

private:
    qint32 m_posicao;
};

MapasOutrosRendFilter BuildWhereMapasOutrosRend(qint32 mapa);
