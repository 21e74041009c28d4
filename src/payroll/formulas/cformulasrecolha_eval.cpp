#include "payroll/formulas/cformulasrecolha.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "controls/valor.h"
#include "payroll/support/tipoarred.h"

#include <QTreeWidget>

// Amounts follow the rule of the original arithmetic: a product of two
// amounts is an amount; from the first division on the expression is a
// double, brought back to an amount when stored or where [ ] says so. Any
// step that fails (a missing field, an amount out of range, a division by
// zero) skips that one assignment.

namespace {

using Opt = std::optional<Currency>;

Opt mul(Opt a, Opt b)
{
    if (!a || !b)
        return std::nullopt;
    return Currency::checkedMul(*a, *b);
}

Opt conv(std::optional<double> d)
{
    if (!d)
        return std::nullopt;
    return Currency::fromDouble(*d);
}

std::optional<double> dbl(Opt a)
{
    if (!a)
        return std::nullopt;
    return a->toDouble();
}

// [a × b / divisor]
Opt percent(Opt a, Opt b, double divisor = 100.0)
{
    const std::optional<double> p = dbl(mul(a, b));
    if (!p)
        return std::nullopt;
    return conv(*p / divisor);
}

// a × b / divisor × c, converted once at the end.
Opt productOver(Opt a, Opt b, double divisor, Opt c)
{
    const std::optional<double> p = dbl(mul(a, b));
    const std::optional<double> m = dbl(c);
    if (!p || !m)
        return std::nullopt;
    return conv(*p / divisor * *m);
}

// a / divisor × b, all in double.
Opt quotientTimes(Opt a, double divisor, Opt b)
{
    const std::optional<double> x = dbl(a);
    const std::optional<double> y = dbl(b);
    if (!x || !y || divisor == 0.0)
        return std::nullopt;
    return conv(*x / divisor * *y);
}

// The company's rounding of remunerations, by the rule of treatment 0; no
// rule leaves the amount as it is.
Opt rnd(Opt a)
{
    if (!a)
        return std::nullopt;
    qint32 tipo = 0;
    qint32 parcTot = 0;
    FindTipoArredTrataRemune(0, tipo, parcTot);
    try {
        return gEDiv().ArredondaVal(*a, gSession().NumDecRemune, tipo);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

constexpr double kFactorFerias = 1.365;

}  // namespace

qint16 CFormulasRecolha::GetOpcaoIndex(const QString& code) const
{
    const QString wanted = code.trimmed();
    for (qsizetype i = 0; i < mOpcoes.size(); ++i)
        if (mOpcoes.at(i).CodFormula.trimmed() == wanted)
            return qint16(i);
    return -1;
}

Valor* CFormulasRecolha::campo(int i) const
{
    if (i < 1 || i > 5)
        return nullptr;
    return mvValor[std::size_t(i - 1)].data();
}

std::optional<Currency> CFormulasRecolha::lerCampo(int i) const
{
    Valor* v = campo(i);
    if (!v)
        return std::nullopt;
    return v->valor();
}

bool CFormulasRecolha::setCampo(int i, std::optional<Currency> value)
{
    Valor* v = campo(i);
    if (!v || !value)
        return false;
    v->setValor(*value);
    return true;
}

void CFormulasRecolha::key(const QString& code, std::initializer_list<int> inputs)
{
    if (code != mChaveFormula)
        return;
    for (int i : inputs)
        setCampo(i, mTemplate[std::size_t(i - 1)]);
}

void CFormulasRecolha::overrideInput(const QString& code, int i)
{
    const qint16 index = GetOpcaoIndex(code);
    if (index < 0)
        return;
    for (const InputOverride& item : mOpcoes.at(index).Overrides) {
        if (item.Input != i)
            continue;
        if (item.Valor)
            setCampo(i, *item.Valor);
        return;
    }
}

bool CFormulasRecolha::temEmpregado() const { return !mEmpregado.trimmed().isEmpty(); }

std::optional<Currency> CFormulasRecolha::rate(Periodo unit, bool silent)
{
    // The window values the rate on the ticked movements.
    const std::optional<Currency> base =
        !silent && mvlvwListView ? std::optional<Currency>(mTotalValor) : std::nullopt;
    switch (unit) {
    case Periodo::Dia:
        return Figuras().GetRemuneracaoDia(base);
    case Periodo::Hora:
        return Figuras().GetRemuneracaoHora(base);
    case Periodo::Minuto:
        return Figuras().GetRemuneracaoMinuto(base);
    }
    return std::nullopt;
}

Currency CFormulasRecolha::CalculaFormula(const QString& code, qint32 step, bool silent)
{
    const Currency* V = mTemplate.data();
    const bool fill = step == 0 && !silent;
    const bool compute = step == 1 && !silent;
    Opt result;
    auto F = [this](int i) { return lerCampo(i); };
    auto emp = [this] { return temEmpregado(); };
    // The unit of a formula of three, by its place among them.
    auto unitOf = [&code](const char* day, const char* hour) {
        return code == QLatin1String(day) ? Periodo::Dia : code == QLatin1String(hour) ? Periodo::Hora : Periodo::Minuto;
    };
    const Periodo hora = Periodo::Hora;

    try {
        if (code == QLatin1String("RA") || code == QLatin1String("RB")) {
            const bool unitario = code == QLatin1String("RB");
            if (fill) {
                const Currency total = unitario ? mTotalValUnitario : mTotalValor;
                if (total != Currency()) {
                    setCampo(1, total);
                } else {
                    key(code, {1});
                    overrideInput(code, 1);
                }
            } else if (compute) {
                UpdateTotalSelecionado();
                setCampo(1, unitario ? mTotalValUnitario : mTotalValor);
            }
        } else if (code == QLatin1String("R0")) {
            if (fill) {
                if (mValorActual != Currency()) {
                    setCampo(1, mValorActual);
                } else {
                    key(code, {1});
                    overrideInput(code, 1);
                }
            } else if (step == 1) {
                result = V[0];
            }
        } else if (code == QLatin1String("R1")) {
            if (fill) {
                if (emp())
                    setCampo(1, Figuras().GetIndice100());
                if (emp())
                    setCampo(2, Figuras().GetValorIndice100());
                key(code, {3});
                overrideInput(code, 3);
            } else if (compute) {
                setCampo(3, rnd(percent(F(1), F(2))));
            } else if (silent) {
                result = rnd(percent(Figuras().GetValorIndice100(), Figuras().GetIndice100()));
            }
        } else if (code == QLatin1String("R2")) {
            if (fill) {
                if (emp())
                    setCampo(2, Figuras().GetIndice100());
                if (emp())
                    setCampo(3, Figuras().GetValorIndice100());
                key(code, {1});
                overrideInput(code, 1);
            } else if (compute) {
                const Opt t = percent(F(2), F(3));
                setCampo(4, percent(F(1), t));
            } else if (silent) {
                const Opt t = percent(Figuras().GetValorIndice100(), Figuras().GetIndice100());
                result = percent(t, V[0]);
            }
        } else if (code == QLatin1String("R3") || code == QLatin1String("R4") || code == QLatin1String("R5")) {
            const Periodo unit = unitOf("R3", "R4");
            if (fill) {
                key(code, {1});
                overrideInput(code, 1);
                if (emp())
                    setCampo(2, rate(unit, false));
            } else if (compute) {
                setCampo(3, mul(F(1), F(2)));
            } else if (silent) {
                result = mul(V[0], rate(unit, true));
            }
        } else if (code == QLatin1String("R6") || code == QLatin1String("R7") || code == QLatin1String("R8")) {
            const Periodo unit = unitOf("R6", "R7");
            if (fill) {
                key(code, {1, 2});
                overrideInput(code, 1);
                overrideInput(code, 2);
                if (emp())
                    setCampo(3, rate(unit, false));
            } else if (compute) {
                setCampo(4, mul(percent(F(2), F(3)), F(1)));
            } else if (silent) {
                result = mul(V[0], percent(rate(unit, true), V[1]));
            }
        } else if (code == QLatin1String("R9")) {
            if (fill) {
                key(code, {1, 2});
                overrideInput(code, 1);
                overrideInput(code, 2);
                if (mvlvwListView)
                    setCampo(3, mTotalValor);
            } else if (compute) {
                setCampo(4, mul(percent(F(2), F(3)), F(1)));
            } else if (silent) {
                result = Currency();
            }
        } else if (code == QLatin1String("R11")) {
            if (!silent) {
                key(code, {1});
                overrideInput(code, 1);
            }
            if (fill)
                setCampo(2, mTotalValor);
            else if (compute)
                setCampo(3, quotientTimes(F(2), 12.0, F(1)));
            else if (silent)
                result = Currency();
        } else if (code == QLatin1String("R14")) {
            if (!silent) {
                key(code, {1, 2});
                overrideInput(code, 1);
                overrideInput(code, 2);
            }
            if (fill)
                setCampo(3, mTotalValor);
            else if (compute)
                setCampo(4, percent(percent(F(2), F(3)), F(1)));
            else if (silent)
                result = Currency();
        } else if (code == QLatin1String("R16") || code == QLatin1String("R17") || code == QLatin1String("R18")) {
            const Periodo unit = unitOf("R16", "R17");
            if (fill) {
                key(code, {1, 2, 3});
                overrideInput(code, 1);
                overrideInput(code, 2);
                overrideInput(code, 3);
                if (emp())
                    setCampo(4, rate(unit, false));
            } else if (compute) {
                const Opt t = percent(F(3), F(4));
                const Opt u = percent(t, F(2));
                setCampo(5, mul(u, F(1)));
            } else if (silent) {
                const Opt t = percent(V[2], rate(unit, true));
                const Opt u = percent(V[1], t);
                result = mul(V[0], u);
            }
        } else if (code == QLatin1String("R19")) {
            if (fill) {
                key(code, {1});
                overrideInput(code, 1);
                if (emp())
                    setCampo(2, Figuras().GetNumHorasTrabalhoMensal());
                if (emp())
                    setCampo(3, rate(hora, false));
            } else if (compute) {
                setCampo(4, productOver(F(2), F(3), 12.0, F(1)));
            } else if (silent) {
                result = productOver(Figuras().GetNumHorasTrabalhoMensal(), rate(hora, true), 12.0, V[0]);
            }
        } else if (code == QLatin1String("R20")) {
            const SessionValues& s = gSession();
            if (!silent) {
                key(code, {1});
                overrideInput(code, 1);
            }
            if (fill) {
                setCampo(2, Currency(s.IndiceAbonoFalhas));
                setCampo(3, s.ValAbonoFalhas);
            } else if (compute) {
                const Opt t = percent(F(2), F(3));
                setCampo(4, percent(F(1), t));
            } else if (silent) {
                const Opt t = percent(s.ValAbonoFalhas, Currency(s.IndiceAbonoFalhas));
                result = percent(t, V[0]);
            }
        } else if (code == QLatin1String("R21")) {
            if (fill) {
                setCampo(1, Figuras().GetNumDiasTrabalhoMensal());
                setCampo(2, Currency::fromDouble(kFactorFerias));
            } else if (compute) {
                const Opt dias = F(1);
                const Opt factor = F(2);
                if (dias && factor) {
                    // No monthly days gives no total, never the last one shown.
                    if (*dias == Currency())
                        setCampo(3, Currency());
                    else
                        setCampo(3, conv(factor->toDouble() * (mTotalValor.toDouble() / dias->toDouble())));
                }
            } else if (silent) {
                const Currency dias = Figuras().GetNumDiasTrabalhoMensal();
                if (dias != Currency())
                    result = conv(Figuras().GetTotalRemuneracoesBase().toDouble() / dias.toDouble() * kFactorFerias);
            }
        } else if (code == QLatin1String("R22")) {
            const Currency valComp = gSession().ValRemuneComplementar;
            if (fill) {
                if (emp())
                    setCampo(1, Figuras().GetPerRemuneComplementar());
                if (emp())
                    setCampo(2, valComp);
                key(code, {3});
                overrideInput(code, 3);
            } else if (compute) {
                setCampo(3, rnd(percent(F(1), F(2))));
            } else if (silent) {
                result = rnd(percent(valComp, Figuras().GetPerRemuneComplementar()));
            }
        } else if (code == QLatin1String("R23")) {
            if (fill) {
                if (emp())
                    setCampo(1, rate(hora, false));
                if (emp())
                    setCampo(2, Figuras().GetNumHorasTrabalhoDia());
            } else if (compute) {
                setCampo(3, rnd(mul(F(1), F(2))));
            } else if (silent) {
                result = rnd(mul(Figuras().GetNumHorasTrabalhoDia(), rate(hora, true)));
            }
        }
    } catch (const CurrencyOverflow&) {
        // A figure of the employee record out of range: what was written stays.
    }
    return result.value_or(Currency());
}
