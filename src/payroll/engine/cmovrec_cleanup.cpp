#include "payroll/engine/cmovrec.h"

void CMovRec::RemoveDescontosAgrupadosVazios()
{
    for (const auto& grupos : {m_clsDescontosAgrupadosEmpregado, m_clsDescontosAgrupadosEmpresa}) {
        if (!grupos)
            continue;
        for (qint32 i = grupos->Count(); i >= 1; --i) {
            const auto g = grupos->Item(i);
            if (g->Incidencia() == Currency() && g->IncidenciaAutonomo() == Currency() && g->Valor() == Currency()
                && g->ValorAutonomo() == Currency())
                grupos->Remove(i);
        }
    }
}
