#pragma once

#include "payroll/results/result_collection.h"
#include "payroll/results/result_fields.h"
#include "socialbalance/private/cellvalue.h"

#include <QString>
#include <memory>

// The social balance cell store: questionnaire items of eight columns, each
// column with a value for men, for women, a total and the codes counted on
// each side; beside it the weekly working-hours periods and a sortable list
// of amounts. Positions run from 1; every find is a scan in creation order in
// which the first match wins, and a scan past position 32,767 fails as the
// 16-bit counter it stands for did.

class CBSCampo
{
    RESULT_FIELD(QString, ListaMulheres, {})
    RESULT_FIELD(QString, ListaHomens, {})
    RESULT_FIELD(QString, Chave, {})
    RESULT_FIELD(CellValue, Total, {})
    RESULT_FIELD(CellValue, Mulheres, {})
    RESULT_FIELD(CellValue, Homens, {})
};

class CCBSCampos : public ResultCollection<CBSCampo>
{
public:
    // The first column whose trimmed key equals the trimmed key, with case; -1 when none.
    qint16 FindCampo(const QString& Chave) const;
    std::shared_ptr<CBSCampo> add(const CellValue& Homens, const CellValue& Mulheres, const CellValue& Total,
                                  const QString& Chave, const QString& sKey);
};

class CBSItem
{
    RESULT_FIELD(QString, Chave, {})
    RESULT_FIELD(std::shared_ptr<CCBSCampos>, Campos, {})
};

class CCBSItems : public ResultCollection<CBSItem>
{
public:
    // The first item whose trimmed key equals the trimmed key, with case; -1 when none.
    qint16 FindItem(const QString& Chave) const;
    std::shared_ptr<CBSItem> add(std::shared_ptr<CCBSCampos> Campos, const QString& Chave, const QString& sKey);
};

class CBSPerTrabSemanal
{
    RESULT_FIELD(QString, ListaEmpregados, {})
    RESULT_FIELD(qint16, NumEmpregados, 0)
    RESULT_FIELD(Currency, Horas, {})
};

class CCBSPerTrabSemanal : public ResultCollection<CBSPerTrabSemanal>
{
public:
    qint16 Find(Currency Horas) const;
    std::shared_ptr<CBSPerTrabSemanal> add(Currency Horas, qint16 NumEmpregados, const QString& sKey);
};

class CBSOrdenado
{
    RESULT_FIELD(Currency, Valor, {})
};

class CCBSOrdenados : public ResultCollection<CBSOrdenado>
{
public:
    qint16 Find(Currency Valor) const;
    // Ascending; only the amounts move, each entry keeps its place and key.
    void Sort();
    std::shared_ptr<CBSOrdenado> add(Currency Valor, const QString& sKey);
};
