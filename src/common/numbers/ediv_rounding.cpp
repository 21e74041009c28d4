#include "common/ediv.h"

#include "common/text/decimal_text.h"
#include "common/userprompt.h"

#include <cmath>

namespace {

using Wide = __int128;

constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Decimal digits an amount really has: 2.5000 has one, 2.0450 three.
int decimalDigits(qint64 raw)
{
    qint64 frac = raw % Currency::Scale;
    if (frac == 0)
        return 0;
    int digits = Currency::Decimals;
    while (frac % 10 == 0) {
        frac /= 10;
        --digits;
    }
    return digits;
}

enum class Mode { Normal, Down, Up };

Wide floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The decimal stage on raw ten-thousandths, keeping n places. Normal rounds
// an exact half toward plus infinity; down and up work on the magnitude.
Wide decimalStage(Wide raw, int n, Mode mode)
{
    const Wide unit = kPow10[Currency::Decimals - n];
    switch (mode) {
    case Mode::Normal:
        return floorDiv(raw + unit / 2, unit) * unit;
    case Mode::Down:
        return (raw / unit) * unit;
    case Mode::Up: {
        const Wide cut = (raw / unit) * unit;
        if (cut == raw)
            return raw;
        return raw < 0 ? cut - unit : cut + unit;
    }
    }
    return raw;
}

// The step to ten, hundred or thousand (k = 1, 2, 3), on the magnitude.
Wide stepStage(Wide raw, int k, Mode mode)
{
    const bool negative = raw < 0;
    const Wide magnitude = negative ? -raw : raw;
    const Wide integer = magnitude / Currency::Scale;
    const bool fraction = magnitude % Currency::Scale != 0;
    const Wide step = kPow10[k];
    const Wide r = integer % step;
    Wide result = integer - r;
    switch (mode) {
    case Mode::Normal:
        if (r >= step / 2)
            result = integer + (step - r);
        break;
    case Mode::Down:
        break;
    case Mode::Up:
        if (r != 0 || fraction)
            result = integer + (step - r);
        break;
    }
    result *= Currency::Scale;
    return negative ? -result : result;
}

Currency fromWide(Wide v, Currency fallback)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        return fallback;
    return Currency::fromRaw(static_cast<qint64>(v));
}

double toDouble(bool negative, const QString& integer, const QString& fraction)
{
    QString text = integer;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    const double v = text.toDouble();
    return negative ? -v : v;
}

}  // namespace

Currency EDiv::ArredondaVal(Currency curVal, qint32 lngCasasDec, qint32 lngTipo)
{
    if (lngTipo == 0)
        return curVal;
    if (lngTipo < 0)
        lngTipo = 1;
    Mode mode = Mode::Down;
    int k = 0;
    bool unit = false;
    switch (lngTipo) {
    case 1: mode = Mode::Normal; break;
    case 2: mode = Mode::Normal; k = 1; break;
    case 3: mode = Mode::Normal; k = 2; break;
    case 4: mode = Mode::Normal; k = 3; break;
    case 13: mode = Mode::Normal; unit = true; break;
    case 5: mode = Mode::Down; break;
    case 6: mode = Mode::Down; k = 1; break;
    case 7: mode = Mode::Down; k = 2; break;
    case 8: mode = Mode::Down; k = 3; break;
    case 14: mode = Mode::Down; unit = true; break;
    case 9: mode = Mode::Up; break;
    case 10: mode = Mode::Up; k = 1; break;
    case 11: mode = Mode::Up; k = 2; break;
    case 12: mode = Mode::Up; k = 3; break;
    case 15: mode = Mode::Up; unit = true; break;
    default: mode = Mode::Down; break;  // above 15: cut
    }
    const qint64 raw = curVal.raw();
    int n = qBound(0, int(lngCasasDec), decimalDigits(raw));
    if (unit)
        n = 0;
    Wide result = decimalStage(raw, n, mode);
    if (k > 0)
        result = stepStage(result, k, mode);
    return fromWide(result, curVal);
}

QVariant EDiv::ArredondaValDecimal(const QVariant& varVal, qint32 lngCasasDec, qint32 lngTipo)
{
    if (!varVal.isValid() || varVal.isNull() || lngTipo == 4)
        return varVal;
    bool ok = false;
    const double v = varVal.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return varVal;
    const DecimalText t = DecimalText::fromDouble(v);
    const int d = int(t.fraction.size());
    const int n = qBound(0, int(lngCasasDec), d);
    if (d == n)
        return varVal;
    const QString kept = t.fraction.left(n);
    const QString dropped = t.fraction.mid(n);
    // Only the first six decimals decide a cut or a raise.
    const bool beyondInSix = anyNonZeroDigit(t.fraction.mid(n, qMax(0, 6 - n)));
    const QString digits = t.integer + kept;
    QString rounded = digits;
    if (lngTipo == 1) {
        const QChar first = dropped.at(0);
        const bool half = first == QLatin1Char('5') && !anyNonZeroDigit(dropped.mid(1));
        bool up;
        if (n == 0) {
            // A whole-number half goes toward plus infinity.
            up = first > QLatin1Char('5') || (first == QLatin1Char('5') && (!half || !t.negative));
        } else {
            const bool lastOdd = (digits.back().unicode() - '0') % 2 != 0;
            up = first > QLatin1Char('5') || (first == QLatin1Char('5') && (!half || lastOdd));
        }
        if (up)
            rounded = incrementedDigits(digits);
    } else if (lngTipo == 3 && beyondInSix) {
        rounded = incrementedDigits(digits);
    }
    const qsizetype intLength = rounded.size() - n;
    return toDouble(t.negative, rounded.left(intLength), rounded.mid(intLength));
}

Currency EDiv::OldArredondaVal(Currency curVal, qint32 lngCasasDec, qint32 lngTipo)
{
    const qint64 raw = curVal.raw();
    if (lngTipo == 0 || decimalDigits(raw) <= lngCasasDec)
        return curVal;
    const int n = qBound(0, int(lngCasasDec), Currency::Decimals);
    Wide result = raw;
    if (n >= 1) {
        if (lngTipo >= 1 && lngTipo <= 3) {
            result = curVal.roundedTo(n).raw();
            if (lngTipo == 2)
                result = stepStage(result, 1, Mode::Normal);
            else if (lngTipo == 3)
                result = stepStage(result, 2, Mode::Normal);
        } else if (lngTipo >= 8 && lngTipo <= 12) {
            result = decimalStage(raw, n, Mode::Up);
        } else {
            result = decimalStage(raw, n, Mode::Down);
        }
    } else if (lngTipo == 1) {
        result = decimalStage(raw, 0, Mode::Normal);
    } else if (lngTipo == 3) {
        result = decimalStage(raw, 0, Mode::Up);
    } else {
        result = decimalStage(raw, 0, Mode::Down);
    }
    return fromWide(result, curVal);
}

Currency EDiv::Arredonda(Currency Num, qint16 NumCasas, qint16& Comp)
{
    if (Comp == 0)
        Comp = 12;
    if (NumCasas < 0 || NumCasas > 4) {
        UserPrompt::current().message(QStringLiteral("O Número de casas Decimais tem que ser  entre (0 e 4)"),
                                      QString(), UserPrompt::Icon::None);
        return Currency();
    }
    const std::optional<Currency> r = [&]() -> std::optional<Currency> {
        try {
            return Num.roundedHalfAwayFromZero(NumCasas);
        } catch (const CurrencyOverflow&) {
            return std::nullopt;
        }
    }();
    return r.value_or(Num);
}

Currency EDiv::Arredonda(Currency Num, qint16 NumCasas, const qint16& Comp)
{
    qint16 c = Comp;
    return Arredonda(Num, NumCasas, c);
}

Currency EDiv::ArredondaDez(Currency Numero, qint16 UpDown)
{
    const Currency whole = Arredonda(Numero, 0);
    const qint64 units = whole.raw() / Currency::Scale;
    const qint64 magnitude = units < 0 ? -units : units;
    qint64 tens = (magnitude / 10) * 10;
    if (UpDown >= 1)
        tens += 10;
    const Wide raw = Wide(units < 0 ? -tens : tens) * Currency::Scale;
    return fromWide(raw, whole);
}
