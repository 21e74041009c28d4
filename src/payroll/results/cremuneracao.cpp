#include "payroll/results/cremuneracao.h"

#include "payroll/results/result_keys.h"

void CRemuneracao::setAnoRefere(const QString& value)
{
    m_AnoRefere = value;
    rebuildDataRef();
}

void CRemuneracao::setMesRefere(qint16 value)
{
    m_MesRefere = value;
    rebuildDataRef();
}

void CRemuneracao::rebuildDataRef()
{
    m_Prev_DataRef = m_AnoRefere + zeroPadded(m_MesRefere, 2);
}
