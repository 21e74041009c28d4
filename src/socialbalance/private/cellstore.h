#pragma once

#include "payroll/results/result_collection.h"
#include "payroll/results/result_fields.h"
#include "socialbalance/private/cellvalue.h"

#include <QHash>
#include <QString>
#include <atomic>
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
public:
    const QString& Chave() const noexcept { return m_Chave; }
    // Any item's key change makes every item index read afresh.
    void setChave(const QString& value)
    {
        m_Chave = value;
        s_chaves.fetch_add(1, std::memory_order_relaxed);
    }
    static quint64 geracaoChaves() noexcept { return s_chaves.load(std::memory_order_relaxed); }

private:
    QString m_Chave;
    static inline std::atomic<quint64> s_chaves{0};
    RESULT_FIELD(std::shared_ptr<CCBSCampos>, Campos, {})
};

class CCBSItems : public ResultCollection<CBSItem>
{
public:
    // The first item whose trimmed key equals the trimmed key, with case; -1 when none.
    qint16 FindItem(const QString& Chave) const;
    std::shared_ptr<CBSItem> add(std::shared_ptr<CCBSCampos> Campos, const QString& Chave, const QString& sKey);
    Pointer AddObject(Pointer objNewMember);
    void Remove(qint32 position);
    void Remove(const QString& key);

private:
    // Trimmed key to first position, read again after any change to the
    // items or to an item's key.
    mutable QHash<QString, qint32> m_indice;
    mutable bool m_indiceValido = false;
    mutable quint64 m_indiceGeracao = 0;
    mutable qint32 m_indiceConta = -1;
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
