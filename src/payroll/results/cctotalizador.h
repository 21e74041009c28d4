#pragma once

#include "payroll/results/ctotalizador.h"
#include "payroll/results/result_collection.h"

// Totaliser rows, a small keyed accumulator: look a row up with Find, add it
// when Find gives -1, then change the row that add or Item hands out.
class CCTotalizador : public ResultCollection<CTotalizador>
{
public:
    // Lista starts empty.
    std::shared_ptr<CTotalizador> add(const QString& Codigo, const QString& Descricao, const QString& Afecta,
                                      Currency Total1, Currency Total2, Currency Total3, Currency Total4,
                                      Currency Total5, Currency Total6, const QString& sKey);
    // The row's code is trimmed, the given one is not; letter case counts.
    qint32 Find(const QString& Codigo) const;
    // Sum of Total1 to Total6 by column number; 0 for any other column.
    Currency TotalVertical(qint16 Coluna) const;
};
