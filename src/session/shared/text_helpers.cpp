#include "session/shared/text_helpers.h"

#include "common/numbers/amount_text.h"
#include "common/numbers/currency_db.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/db/connections.h"
#include "session/shared/working_days.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

namespace {

QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() && !t.isEmpty()) {
        const QString iso = gEDiv().pData(t);
        d = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
    }
    return d;
}

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The kind letter and the number after it ("T2" gives 'T' and 2).
void splitPeriod(const QString& periodo, QString& kind, qint16& number)
{
    kind = periodo.left(1);
    const QString rest = LeadingNumberText(periodo.mid(1));
    const double value = rest.toDouble();
    number = qint16(qBound(-32768.0, std::nearbyint(value), 32767.0));
}

}  // namespace

Currency CalcValorPercentagem(Currency valor, Currency percentagem, qint16 casasDecimais, qint16 tipoArredondamento,
                              bool* ok)
{
    if (ok)
        *ok = false;
    const std::optional<Currency> product = Currency::checkedMul(valor, percentagem);
    const std::optional<Currency> value = product ? Currency::fromDouble(product->toDouble() / 100.0) : std::nullopt;
    if (!value)
        return Currency();
    // The rounding itself may carry the largest amounts past the range.
    try {
        const Currency rounded = gEDiv().ArredondaVal(*value, casasDecimais, tipoArredondamento);
        if (ok)
            *ok = true;
        return rounded;
    } catch (const std::exception&) {
        return Currency();
    }
}

QString RemoveAcentos(const QString& texto, bool pontosParaEspacos)
{
    static const QString from = QStringLiteral("ÁÀÃÂÄáàãâäÉÈÊËéèêëÍÌÎÏíìîïÓÒÕÔÖóòõôöÚÙÛÜúùûüÇç€ºª");
    static const QString to = QStringLiteral("AAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcEoa");
    QString out = texto;
    for (QChar& c : out) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
        else if (pontosParaEspacos && c == QLatin1Char('.'))
            c = QLatin1Char(' ');
    }
    return out;
}

QString FormatHorasHHMM(Currency horas)
{
    qint64 hours = horas.raw() / Currency::Scale;
    const Currency fraction = horas - Currency(hours);
    qint64 minutes = 0;
    if (fraction != Currency())
        minutes = gEDiv().ArredondaVal(fraction * 60, 0, 1).raw() / Currency::Scale;
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
    return gEDiv().Zerar(QString::number(hours), qint16(2), QStringLiteral("0")) + QLatin1Char(':')
           + gEDiv().Zerar(QString::number(minutes), qint16(2), QStringLiteral("0"));
}

bool GetDataIniFimMes(const QString& ano, const QString& mes, QString& dataIni, QString& dataFim)
{
    const QString year = ano.isEmpty() ? gSession().AnoTrabalho : ano;
    const QString month = (mes.isEmpty() ? gSession().MesTrabalho : mes).trimmed();
    if (year.trimmed().isEmpty() && month.isEmpty())
        return false;
    // The working month may be held without its leading zero ("7").
    const QString first = year.trimmed() + QLatin1Char('-') + gEDiv().Zerar(month, qint16(2), QStringLiteral("0"))
                          + QStringLiteral("-01");
    const QDate d = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return false;
    dataIni = first;
    dataFim = iso(d.addMonths(1).addDays(-1));
    return true;
}

qint16 GetNumDiasUteis(const QString& empregado, const QString& dataIni, const QString& dataFim,
                       const QString& estabelecimento)
{
    const QDate start = readDate(dataIni);
    const QDate end = readDate(dataFim);
    if (!start.isValid() || !end.isValid() || end < start)
        return 0;
    qint32 total = 0;
    for (QDate pieceStart = start; pieceStart <= end;) {
        const QDate monthEnd = QDate(pieceStart.year(), pieceStart.month(), 1).addMonths(1).addDays(-1);
        const QDate pieceEnd = qMin(monthEnd, end);
        total += CountDiasUteisMes(empregado, iso(pieceStart), iso(pieceEnd), estabelecimento);
        pieceStart = monthEnd.addDays(1);
    }
    return qint16(qMin<qint32>(total, 32767));
}

bool GetDataIniFimParaMovsPeriodo(const QString& ano, const QString& periodo, QString& dataIni, QString& dataFim)
{
    const QString year = ano.trimmed().isEmpty() ? gSession().AnoTrabalho : ano;
    QString kind;
    qint16 number = 0;
    splitPeriod(periodo, kind, number);
    if (kind == QLatin1String("M"))
        return GetDataIniFimMes(year, QString::number(number), dataIni, dataFim);
    if (kind == QLatin1String("T"))
        gEDiv().GetDataIniFimParaMovsTrimestre(dataIni, dataFim, year, number);
    else if (kind == QLatin1String("S"))
        gEDiv().GetDataIniFimParaMovsSemestre(dataIni, dataFim, year, number);
    else if (kind == QLatin1String("A")) {
        dataIni = year + QStringLiteral("-01-01");
        dataFim = year + QStringLiteral("-12-31");
    } else {
        return false;
    }
    return true;
}

QString GetDescPeriodo(const QString& ano, const QString& periodo)
{
    QString kind;
    qint16 number = 0;
    splitPeriod(periodo, kind, number);
    QString part;
    if (kind == QLatin1String("M"))
        part = gEDiv().Meses(number, true);
    else if (kind == QLatin1String("T"))
        part = QString::number(number) + QStringLiteral("º. Trimestre");
    else if (kind == QLatin1String("S"))
        part = QString::number(number) + QStringLiteral("º. Semestre");
    else if (kind == QLatin1String("A"))
        part = QStringLiteral("Ano");
    return part + QStringLiteral(" de ") + ano;
}
