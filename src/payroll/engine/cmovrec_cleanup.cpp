#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"
#include "platform/db/dialect.h"

#include <QHash>

using namespace engine;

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
    if (!m_clsDescontosAgrupadosEmpregado || !m_clsRemuneracoes)
        return true;
    // A run on copies reads the source movements from its copies.
    const bool definidas = TabelasMovimentoValidas(TabelaMovRec, TabelaMovRecDescontos);
    const QString movRec = definidas ? TabelaMovRec : QStringLiteral("MovRec");
    const QString descontos = definidas ? TabelaMovRecDescontos : QStringLiteral("MovRec_Descontos");
    const QString sql = QStringLiteral("SELECT M.NumeroMov, D.Desconto, D.DescricaoDesconto FROM ") + movRec
                        + QStringLiteral(" M INNER JOIN ") + descontos
                        + QStringLiteral(" D ON D.NumeroMov = M.NumeroMov AND D.Remuneracao = M.RemunDesconto "
                                         "WHERE M.IDRemunDesconto = 'R' AND M.NumeroMov = ? AND D.TrataDesconto = ?")
                        + c->dialect().limit(1);
    // Whether a source movement bore the income tax, asked once per movement.
    QHash<qint32, bool> comIRS;
    QString erro;
    const auto origemComIRS = [&](qint32 numeroMov, bool& sim) {
        const auto it = comIRS.constFind(numeroMov);
        if (it != comIRS.constEnd()) {
            sim = it.value();
            return true;
        }
        db::Recordset rs = c->query(sql, {numeroMov, QStringLiteral("00")});
        if (!rs.ok()) {
            erro = QStringLiteral("AcertaIncidenciaRectroIRS: ") + rs.error().text();
            return false;
        }
        sim = !rs.eof();
        comIRS.insert(numeroMov, sim);
        return true;
    };

    // Only whether the sum is zero matters; one that outgrows the amount
    // type is not zero.
    Currency soma;
    bool excedeu = false;
    const auto junta = [&](Currency v) {
        const std::optional<Currency> s = Currency::checkedAdd(soma, v);
        if (s)
            soma = *s;
        else
            excedeu = true;
    };
    const bool publico = gSession().gblnFuncPublica;
    const qint32 grupos = m_clsDescontosAgrupadosEmpregado->Count();
    for (qint32 i = 1; i <= grupos; ++i) {
        const auto g = m_clsDescontosAgrupadosEmpregado->Item(i);
        if (g->TrataDesconto() != 50)
            continue;
        for (const auto& r : *m_clsRemuneracoes) {
            if (r->TrataRemune() < 50)
                continue;
            if (r->Descontos())
                for (const auto& x : *r->Descontos())
                    if (x->TrataDesconto() == 50)
                        junta(r->Valor());
            if (r->Proveniencia() == 19) {
                bool sim = false;
                if (!origemComIRS(valorNumerico(r->ChaveRectro().left(10)), sim)) {
                    m_UltimoErro = erro;
                    return false;
                }
                if (sim)
                    junta(r->Valor());
            }
        }
        if (excedeu || soma != Currency())
            continue;
        if (publico) {
            bool exercicio = false;
            for (const auto& r : *m_clsRemuneracoes)
                exercicio = exercicio || (r->TrataRemune() == 21 && r->NumeroMov() == 0);
            if (exercicio)
                continue;
        }
        g->setIncidencia(Currency());
    }
    return true;
}
