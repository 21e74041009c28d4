#include "payroll/engine/cmovrec.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "payroll/engine/engine_values.h"

#include <exception>
#include <limits>

using namespace engine;

namespace {

// A whole number that fits 16 bits, halves to the even neighbour; nullopt
// when it does not fit.
std::optional<qint16> inteiro16(Currency c)
{
    const qint64 v = c.roundedTo(0).raw() / Currency::Scale;
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(v);
}

}  // namespace

Currency CMovRec::GetTotalRemuneracoes(qint32 TrataRemune, const QString& Remuneracao, const QString& Processamento,
                                       qint16 ExcluiTrataAutonomo) const
{
    Q_UNUSED(Remuneracao);
    if (!m_clsRemuneracoes || !DefinicoesLidas(QStringLiteral("GetTotalRemuneracoes"), true, false))
        return Currency();
    const QString processamento = Processamento.trimmed();
    try {
        Currency total;
        for (const auto& r : *m_clsRemuneracoes) {
            if (TrataRemune != -1 && r->TrataRemune() != TrataRemune)
                continue;
            if (!processamento.isEmpty() && r->Processamento().trimmed() != processamento)
                continue;
            if (ExcluiTrataAutonomo == -1 && r->TrataAutonomo() == 1)
                continue;
            total += r->Valor();
        }
        // Rounded once, on the sum.
        return gEDiv().ArredondaVal(total, gSession().NumDecRemune, 1);
    } catch (const std::exception&) {
        return Currency();
    }
}

Currency CMovRec::GetNumDias(qint32 TrataRemune) const
{
    Currency maximo;
    if (m_clsRemuneracoes)
        for (const auto& r : *m_clsRemuneracoes)
            if (r->TrataRemune() == TrataRemune && r->NumDias() > maximo)
                maximo = r->NumDias();
    return maximo;
}

Currency CMovRec::GetNumHoras(qint32 TrataRemune) const
{
    Currency maximo;
    if (m_clsRemuneracoes)
        for (const auto& r : *m_clsRemuneracoes)
            if (r->TrataRemune() == TrataRemune && r->NumHoras() > maximo)
                maximo = r->NumHoras();
    return maximo;
}

qint16 CMovRec::GetNumDiasGuiaIndependentes(qint32 TrataDesconto)
{
    if (!m_clsRemuneracoes)
        return 0;
    qint32 diasLinhas = 0;
    qint32 diasFaltas = 0;
    for (const auto& r : *m_clsRemuneracoes) {
        if (!r->Descontos())
            continue;
        for (const auto& d : *r->Descontos()) {
            if (d->TrataDesconto() != TrataDesconto)
                continue;
            // Marking on: an absence counted for one line is not counted again.
            qint32 dias = 0;
            GetValorFaltas(r->Remuneracao(), false, -1, true, dias, false, 1, false, false, false, -1);
            if (diasFaltas < m_NumDiasTrabalhoMensal && diasFaltas < dias)
                diasFaltas = dias;
            if (diasLinhas < m_NumDiasTrabalhoMensal && r->NumDias() > Currency(diasLinhas)) {
                const std::optional<qint16> n = inteiro16(r->NumDias());
                if (!n) {
                    ResetFaltas(false);
                    return 0;
                }
                diasLinhas = *n;
                break;
            }
        }
    }
    ResetFaltas(false);
    const qint32 dias = diasLinhas - diasFaltas;
    return dias < std::numeric_limits<qint16>::min() || dias > std::numeric_limits<qint16>::max() ? qint16(0)
                                                                                                 : qint16(dias);
}

qint16 CMovRec::NumHorasSemanais() const { return inteiro16(m_NumHorasSemanais).value_or(0); }

bool CMovRec::GetTotalDescontos(qint32 Sujeito, Currency& RefValor, Currency& RefIncidencia, Currency& RefTaxa,
                                const QString& Remuneracao, qint32 TrataRemune, qint32 TrataDesconto,
                                const QString& Processamento) const
{
    Currency valor, incidencia, taxa;
    const bool empregado = Sujeito == 1;
    const bool porLinhas = !Remuneracao.trimmed().isEmpty() || TrataRemune != -1 || !Processamento.isEmpty();
    try {
        if (porLinhas) {
            if (!m_clsRemuneracoes)
                return false;
            const QString remuneracao = Remuneracao.trimmed();
            for (const auto& r : *m_clsRemuneracoes) {
                // A processing of blanks never equals a trimmed code.
                if (!Processamento.isEmpty() && r->Processamento().trimmed() != Processamento)
                    continue;
                if (!remuneracao.isEmpty() && r->Remuneracao().trimmed() != remuneracao)
                    continue;
                if (TrataRemune != -1 && r->TrataRemune() != TrataRemune)
                    continue;
                if (!r->Descontos())
                    continue;
                for (const auto& d : *r->Descontos()) {
                    if (TrataDesconto != -1 && d->TrataDesconto() != TrataDesconto)
                        continue;
                    valor += empregado ? d->ValorEmpregado() : d->ValorEmpresa();
                    incidencia = empregado ? d->IncidenciaEmpregado() : d->IncidenciaEmpresa();
                    taxa = empregado ? d->TaxaEmpregado() : d->TaxaEmpresa();
                }
            }
        } else {
            const auto& grupos = empregado ? m_clsDescontosAgrupadosEmpregado : m_clsDescontosAgrupadosEmpresa;
            if (!grupos)
                return false;
            for (const auto& g : *grupos) {
                if (TrataDesconto != -1 && g->TrataDesconto() != TrataDesconto)
                    continue;
                valor += g->Valor();
                incidencia = g->Incidencia();
                taxa = g->Taxa();
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    RefValor = valor;
    RefIncidencia = incidencia;
    RefTaxa = taxa;
    return true;
}

Currency CMovRec::GetValorRecibo()
{
    if (!DefinicoesLidas(QStringLiteral("GetValorRecibo"), true, true))
        return Currency();
    Currency descontos, incidencia, taxa;
    if (!GetTotalDescontos(1, descontos, incidencia, taxa, QString(), -1, -1, QString()))
        return Currency();
    qint32 dias = 0;
    const Currency faltas = GetValorFaltas(QString(), false, -1, true, dias, false, 1, false, false, false, -1);
    const Currency remuneracoes = GetTotalRemuneracoes(-1, QString(), QString(), 0);
    const SessionValues& s = gSession();
    try {
        return gEDiv().ArredondaVal(remuneracoes - faltas - descontos, s.NumDecTotRecibo, s.TipoArredTotRecibo);
    } catch (const std::exception&) {
        return Currency();
    }
}
