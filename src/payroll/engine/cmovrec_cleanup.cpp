#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <QHash>
#include <optional>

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

bool CMovRec::AcertaIncidenciaRectroIRS()
{
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    if (!m_clsDescontosAgrupadosEmpregado)
        return true;
    // The sum only matters for being zero, and every group of treatment 50
    // sees the same lines: it is worked out once, on the first such group.
    std::optional<Currency> soma;
    QHash<qint32, bool> origemComIRS;
    const auto calculaSoma = [&]() -> std::optional<Currency> {
        Currency s;
        if (!m_clsRemuneracoes)
            return s;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->TrataRemune() < 50)
                continue;
            if (r->Descontos())
                for (const auto& d : *r->Descontos())
                    if (d->TrataDesconto() == 50)
                        s += r->Valor();
            if (r->Proveniencia() != 19)
                continue;
            const qint32 numeroMov = engine::valorNumerico(r->ChaveRectro().left(10));
            auto lido = origemComIRS.constFind(numeroMov);
            if (lido == origemComIRS.constEnd()) {
                bool found = false;
                c->scalar(QStringLiteral("SELECT MovRec.NumeroMov, MovRec_Descontos.Desconto, "
                                         "MovRec_Descontos.DescricaoDesconto FROM MovRec INNER JOIN MovRec_Descontos "
                                         "ON MovRec_Descontos.NumeroMov = MovRec.NumeroMov AND "
                                         "MovRec_Descontos.Remuneracao = MovRec.RemunDesconto "
                                         "WHERE MovRec.IDRemunDesconto = 'R' AND MovRec.NumeroMov = ? AND "
                                         "MovRec_Descontos.TrataDesconto = '00' ORDER BY MovRec.NumRegisto")
                              + c->dialect().limit(1),
                          {numeroMov}, &found);
                if (c->lastError()) {
                    UserPrompt::current().message(c->lastError().text(), QStringLiteral("AcertaIncidenciaRectroIRS"),
                                                  UserPrompt::Icon::Critical);
                    return std::nullopt;
                }
                lido = origemComIRS.insert(numeroMov, found);
            }
            if (lido.value())
                s += r->Valor();
        }
        return s;
    };
    const qint32 n = m_clsDescontosAgrupadosEmpregado->Count();
    for (qint32 i = 1; i <= n; ++i) {
        const auto g = m_clsDescontosAgrupadosEmpregado->Item(i);
        if (g->TrataDesconto() != 50)
            continue;
        if (!soma) {
            soma = calculaSoma();
            if (!soma)
                return false;
        }
        if (*soma != Currency())
            continue;
        bool mantem = false;
        if (gSession().gblnFuncPublica && m_clsRemuneracoes)
            for (const auto& r : *m_clsRemuneracoes)
                mantem = mantem || (r->TrataRemune() == 21 && r->NumeroMov() == 0);
        if (!mantem)
            g->setIncidencia(Currency());
    }
    return true;
}
