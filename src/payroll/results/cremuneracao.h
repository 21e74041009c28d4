#pragma once

#include "common/numbers/currency.h"
#include "payroll/results/ccdescontos.h"
#include "payroll/results/result_fields.h"

#include <QString>

#include <memory>

// One line of an employee's payroll result for a period: which remuneration,
// its amount and what lies behind it, the movement it came from, the period
// it refers to, and the deduction lines that apply to it. Writing AnoRefere
// or MesRefere rebuilds Prev_DataRef (the year, then the month padded to two).
class CRemuneracao
{
public:
    RESULT_FIELD(QString, vSave, {})
    RESULT_FIELD(QString, Prev_DataRef, {})
    RESULT_FIELD(QString, Cortes_ChaveMovOrigem, {})
    // 32-bit like the history's Processamento_Numero, so no run loads as another.
    RESULT_FIELD(qint32, ProcessamentoNumero, 0)
    RESULT_FIELD(qint16, RemAuxSegSocial, 0)
    RESULT_FIELD(qint16, IntegrouContab, 0)
    RESULT_FIELD(Currency, IncidenciaRemunDesconto, {})
    RESULT_FIELD(QString, Seccao, {})
    RESULT_FIELD(QString, Departamento, {})
    RESULT_FIELD(QString, SubDivisao, {})
    RESULT_FIELD(qint16, TipoGratificacaoCGA, 0)
    RESULT_FIELD(QString, Estabelecimento, {})
    RESULT_FIELD(QString, Beneficiario, {})
    RESULT_FIELD(QString, InstSegSocial, {})
    RESULT_FIELD(qint16, Proveniencia, 0)

public:
    const QString& AnoRefere() const noexcept { return m_AnoRefere; }
    void setAnoRefere(const QString& value);
    qint16 MesRefere() const noexcept { return m_MesRefere; }
    void setMesRefere(qint16 value);

    RESULT_FIELD(QString, ChaveRectro, {})
    RESULT_FIELD(Currency, ValRemunDesconto, {})
    RESULT_FIELD(qint32, NumRegistoMovRec, 0)
    RESULT_FIELD(qint16, IRSProporcional, 0)
    RESULT_FIELD(qint16, IndiceMov, 0)
    RESULT_FIELD(qint32, NumeroMov, 0)
    RESULT_FIELD(QString, ObsPrev, {})
    RESULT_FIELD(QString, DataMov, {})
    RESULT_FIELD(QString, Processamento, {})
    RESULT_FIELD(Currency, Quantidade, {})
    RESULT_FIELD(QString, UnidadeMov, {})
    RESULT_FIELD(Currency, NumDias, {})
    RESULT_FIELD(Currency, NumHoras, {})
    RESULT_FIELD(qint16, JuntaAutonomos, 0)
    RESULT_FIELD(qint16, TrataAutonomo, 0)
    // Held by reference, not copied; none until given.
    RESULT_FIELD(std::shared_ptr<CCDescontos>, Descontos, nullptr)
    RESULT_FIELD(Currency, Valor, {})
    RESULT_FIELD(QString, DescricaoRemune, {})
    RESULT_FIELD(QString, DescricaoTrataRemune, {})
    RESULT_FIELD(QString, Remuneracao, {})
    RESULT_FIELD(qint32, TrataRemune, 0)
    RESULT_FIELD(QString, RegimeSegSoc, {})
    RESULT_FIELD(QString, RegimeSegSocDesc, {})

private:
    void rebuildDataRef();

    QString m_AnoRefere;
    qint16 m_MesRefere = 0;
};
