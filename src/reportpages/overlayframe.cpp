#include "reportpages/overlayframe.h"

#include "common/ediv.h"
#include "common/numbers/amount_text.h"
#include "common/numbers/currency.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "platform/db/recordset.h"
#include "printing/cprinter.h"
#include "session/shared/lookups.h"

#include <cmath>
#include <limits>

namespace {

OverlayFrame::ImageLoader& imageLoader()
{
    static OverlayFrame::ImageLoader loader;
    return loader;
}

// The picture the list window's image holder last took.
QImage& lastImage()
{
    static QImage image;
    return image;
}

QChar decimalPoint()
{
    const QString s = gSession().SepDecimal;
    return s.isEmpty() ? QLatin1Char(',') : s.at(0);
}

// A number as an amount; nullopt for a value that is no number.
std::optional<Currency> numberOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        QString text = v.toString().trimmed();
        const QString thousands = gSession().SepMilhares;
        if (!thousands.isEmpty() && thousands != QString(decimalPoint()))
            text.remove(thousands);
        if (text.isEmpty())
            return std::nullopt;
        return Currency::fromString(text, decimalPoint());
    }
    const std::optional<Currency> c = currencyFromDb(v);
    if (!c) {
        // A number too large for an amount is still a number.
        bool ok = false;
        v.toDouble(&ok);
        if (ok)
            throw OverlayStepFailed{};
    }
    return c;
}

}  // namespace

OverlayRecord OverlayRecord::fromRecordset(const db::Recordset& rs)
{
    OverlayRecord r;
    for (int i = 0; i < rs.fieldCount(); ++i)
        r.set(rs.fieldName(i), rs.field(i).value());
    return r;
}

QVariant OverlayRecord::value(const QString& column) const
{
    const auto it = m_values.constFind(column.toLower());
    if (it == m_values.constEnd())
        throw OverlayStepFailed{};
    return *it;
}

qint16 OverlayFrame::moved(qint16 offset, int delta)
{
    const int v = int(offset) + delta;
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        throw OverlayStepFailed{};
    return qint16(v);
}

bool OverlayFrame::isNumeric(const QVariant& v)
{
    try {
        return numberOf(v).has_value();
    } catch (const OverlayStepFailed&) {
        return true;
    }
}

QString OverlayFrame::FormataValor(const QVariant& v, bool zeroSuppression)
{
    const std::optional<Currency> n = numberOf(v);
    if (!n)
        return QString();
    if (zeroSuppression && *n == Currency())
        return QString();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return n->toMinimalString(decimalPoint());
}

void OverlayFrame::ImprimeNosBuracos(const QString& text, double sngLinha, double sngCol, double DistChar,
                                     double WidthBuracos, const QString& Sentido, bool TiraSeparadores,
                                     bool TrimString, bool zeroSuppression)
{
    if (!zeroSuppression || ParseValorSQL(LeadingNumberText(text)) != Currency())
        m_printer.PrintStringNosBuracos(text, sngLinha, sngCol, DistChar, WidthBuracos, Sentido, TiraSeparadores,
                                        TrimString);
}

void OverlayFrame::ImprimeZeradoNosBuracos(const QVariant& value, double sngLinha, double sngCol, double DistChar,
                                           double WidthBuracos, const QString& Sentido, bool TiraSeparadores,
                                           bool TrimString, bool zeroSuppression, qint16& width)
{
    const std::optional<Currency> n = numberOf(value);
    if (!n)
        throw OverlayStepFailed{};
    if (zeroSuppression && *n == Currency())
        return;
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : n->toMinimalString(decimalPoint());
    const QString padded = gEDiv().Zerar(text.trimmed(), width, QStringLiteral(" "));
    m_printer.PrintStringNosBuracos(padded, sngLinha, sngCol, DistChar, WidthBuracos, Sentido, TiraSeparadores,
                                    TrimString);
}

qint32 OverlayFrame::sum32(const QList<QVariant>& operands)
{
    Currency total;
    for (const QVariant& v : operands) {
        const std::optional<Currency> n = numberOf(v);
        if (!n)
            throw OverlayStepFailed{};
        const std::optional<Currency> s = Currency::checkedAdd(total, *n);
        if (!s)
            throw OverlayStepFailed{};
        total = *s;
    }
    const qint64 whole = total.roundedTo(0).raw() / Currency::Scale;
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw OverlayStepFailed{};
    return qint32(whole);
}

void OverlayFrame::setImageLoader(ImageLoader loader)
{
    imageLoader() = std::move(loader);
}

void OverlayFrame::drawImage(const QString& name, double y, double x, double width, double height, int align)
{
    step([&] {
        const QByteArray bytes = imageLoader() ? imageLoader()(name) : ImagemOficial(name);
        QImage image;
        if (!bytes.isEmpty() && image.loadFromData(bytes))
            lastImage() = image;
    });
    step([&] {
        const qint16 n = m_printer.PNewImg(lastImage());
        m_printer.PDrawImg(n, y, x, width, height, align);
    });
}
