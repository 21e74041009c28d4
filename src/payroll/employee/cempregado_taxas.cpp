#include "payroll/employee/cempregado.h"
#include "payroll/employee/cempregado_numbers.h"

#include "common/ediv.h"

#include <cmath>
#include <functional>

namespace {

using cempregado::toCurrency;
using cempregado::wholeNumber;

// The hourly rate as it prints in single precision, cut after the fourth
// decimal.
Currency cutHour(float h)
{
    const bool negative = h < 0;
    const float a = std::fabs(h);
    const QString text = QString::number(double(a), 'g', 7);
    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isDigit() && text.at(i) != u'-')
            sep = i;
    Currency r;
    if (sep >= 0 && text.size() - sep - 1 > 4 && !text.contains(u'e')) {
        const double whole = std::trunc(double(a));
        const float frac = float(text.mid(sep + 1, 4).toInt() * 0.0001);
        r = toCurrency(whole) + toCurrency(double(frac));
    } else {
        r = toCurrency(double(a));
    }
    return negative ? -r : r;
}

}  // namespace

Currency CEmpregado::GetValoresRemuneracoesEmpregado(qint32 TipoRemun) const
{
    if (m_Empregado.trimmed().isEmpty())
        return Currency();
    Currency total;
    for (const LinhaRemuneracaoValor& l : m_run->gmvRemuneracoesVE)
        if (TipoRemun == -1 || l.TrataRemune == TipoRemun)
            total += l.Valor;
    return total;
}

Currency CEmpregado::GetTotalDescontosFixosEmpregado(qint32 Sujeito) const
{
    if (m_Empregado.trimmed().isEmpty())
        return Currency();
    Currency total;
    for (const LinhaDescontoFixo& l : m_run->gmvDescontosFixos)
        total += Sujeito == 1 ? l.Valor : l.ValorEmpresa;
    return total;
}

Currency CEmpregado::SomaRemuneracoesTrata(const QString& lista) const
{
    const QStringList parts = lista.split(u';');
    Currency total;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        bool ok = false;
        const double v = parts.at(i).trimmed().toDouble(&ok);
        if (!ok)
            continue;
        total += GetValoresRemuneracoesEmpregado(qint32(std::nearbyint(v)));
    }
    return total;
}

Currency CEmpregado::GetNumHorasTrabalhoMensal() const
{
    return toCurrency((m_NumHorasSemanais * 52).toDouble() / 12.0);
}

Currency CEmpregado::porDia(Currency mensal)
{
    if (m_NumDiasTrabalhoMensal == Currency())
        GetInputsBaseEmpregado(false);
    if (m_NumDiasTrabalhoMensal == Currency())
        return Currency();
    return toCurrency(mensal.toDouble() / m_NumDiasTrabalhoMensal.toDouble());
}

// A given base is taken as a daily amount.
Currency CEmpregado::porSemana(std::optional<Currency> base, const std::function<Currency()>& diaria)
{
    if (m_NumHorasDia == Currency() || m_NumHorasSemanais == Currency())
        GetInputsBaseEmpregado(false);
    if (m_NumHorasDia == Currency())
        return Currency();
    const double ratio = m_NumHorasSemanais.toDouble() / m_NumHorasDia.toDouble();
    return toCurrency((base ? *base : diaria()).toDouble() * ratio);
}

// The pay rate is cut as it prints in single precision; the deduction rate rounded.
Currency CEmpregado::porHora(Currency mensal, bool corta)
{
    if (m_NumHorasSemanais == Currency())
        GetInputsBaseEmpregado(false);
    if (m_NumHorasSemanais == Currency())
        return Currency();
    const double h = (mensal * 12).toDouble() / (m_NumHorasSemanais * 52).toDouble();
    return corta ? cutHour(float(h)) : toCurrency(h);
}

Currency CEmpregado::GetRemuneracaoDia(std::optional<Currency> NewBaseIncidencia)
{
    return porDia(NewBaseIncidencia ? *NewBaseIncidencia : GetTotalRemuneracoes());
}

Currency CEmpregado::GetRemuneracaoSemanal(std::optional<Currency> NewBaseIncidencia)
{
    return porSemana(NewBaseIncidencia, [this] { return GetRemuneracaoDia(); });
}

Currency CEmpregado::GetRemuneracaoHora(std::optional<Currency> NewBaseIncidencia)
{
    return porHora(NewBaseIncidencia ? *NewBaseIncidencia : GetTotalRemuneracoes(), true);
}

Currency CEmpregado::GetRemuneracaoMinuto(std::optional<Currency> NewBaseIncidencia)
{
    return toCurrency(GetRemuneracaoHora(NewBaseIncidencia).toDouble() / 60.0);
}

Currency CEmpregado::GetDescontosFixosDia(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia)
{
    return porDia(NewBaseIncidencia ? *NewBaseIncidencia : GetTotalDescontosFixosEmpregado(Sujeito));
}

Currency CEmpregado::GetDescontosFixosSemanal(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia)
{
    return porSemana(NewBaseIncidencia, [this, Sujeito] { return GetDescontosFixosDia(Sujeito); });
}

Currency CEmpregado::GetDescontosFixosHora(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia)
{
    return porHora(NewBaseIncidencia ? *NewBaseIncidencia : GetTotalDescontosFixosEmpregado(Sujeito), false);
}

Currency CEmpregado::GetDescontosFixosMinuto(qint32 Sujeito, std::optional<Currency> NewBaseIncidencia)
{
    return toCurrency(GetDescontosFixosHora(Sujeito, NewBaseIncidencia).toDouble() / 60.0);
}
