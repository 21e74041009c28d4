#pragma once

#include "payroll/results/ccdescontos.h"
#include "payroll/results/ccremuneracoes.h"

// Short forms of the collections' add, with the values a case cares about.
namespace resultlines {

struct Linha {
    qint32 trata = 0;
    QString ano = {};
    qint16 mes = 0;
    QString codigo = {};
    qint32 numeroMov = 0;
    qint16 indiceMov = 0;
    QString unidade = {};
    Currency valor = {};
    std::shared_ptr<CCDescontos> descontos = {};
    QString key = {};
};

inline std::shared_ptr<CRemuneracao> addLinha(CCRemuneracoes& c, const Linha& l)
{
    return c.add(l.trata, QString(), l.codigo, QString(), QString(), l.valor, l.descontos, 0, 0, Currency(),
                 Currency(), l.unidade, Currency(), QString(), QString(), l.numeroMov, l.indiceMov, 0, 0, Currency(),
                 QString(), l.mes, l.ano, 0, QString(), QString(), QString(), 0, QString(), QString(), QString(),
                 Currency(), 0, QString(), l.key);
}

inline std::shared_ptr<CDesconto> addDesconto(CCDescontos& c, qint32 trata, const QString& codigo,
                                              const QString& key = QString())
{
    return c.add(trata, codigo, QString(), QString(), QString(), Currency(), Currency(), Currency(), 0, QString(),
                 Currency(), Currency(), Currency(), Currency(), Currency(), Currency(), Currency(), Currency(),
                 Currency(), 0, QString(), 0, 0, QString(), 0, 0, QString(), key);
}

}  // namespace resultlines
