#include "common/ediv.h"

#include "common/text/text_pieces.h"
#include "common/userprompt.h"

#include <QDateTime>
#include <optional>

namespace {

// Only U+0020 counts as a blank here; tabs and other white space stay.
using textpieces::trimSpaces;

QString zerar(const QString& texto, qint16& nchar, const QString& caracter)
{
    const QString trimmed = trimSpaces(texto);
    const qsizetype length = trimmed.size();
    if (nchar < length)
        nchar = qint16(qMin<qsizetype>(length, 32767));
    const qsizetype fill = qMax<qsizetype>(0, qsizetype(nchar) - length);
    const QChar c = caracter.isEmpty() ? QLatin1Char('0') : caracter.at(0);
    return QString(fill, c) + trimmed;
}

// One entry of a coded option list, divided at its first colon.
struct Entry {
    QString code;
    QString description;
};

// Every entry that a semicolon ends; nullopt when one of them has no colon.
std::optional<QList<Entry>> entriesOf(const QString& lista, QList<Entry>* before = nullptr)
{
    QList<Entry> out;
    qsizetype start = 0;
    for (;;) {
        const qsizetype semi = lista.indexOf(QLatin1Char(';'), start);
        if (semi < 0)
            break;
        const QString entry = lista.mid(start, semi - start);
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            if (before)
                *before = out;
            return std::nullopt;
        }
        out.append(Entry{entry.left(colon), entry.mid(colon + 1)});
        start = semi + 1;
    }
    return out;
}

enum class Kind { Empty, Null, Number, Text, Other };

Kind kindOf(const QVariant& v)
{
    if (isEmptyValue(v))
        return Kind::Empty;
    if (v.isNull())
        return Kind::Null;
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return Kind::Text;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Kind::Number;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Kind::Number;
    return Kind::Other;
}

long double numberOf(const QVariant& v)
{
    if (isEmptyValue(v))
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return static_cast<long double>(v.value<Currency>().raw()) / Currency::Scale;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::LongLong:
        return static_cast<long double>(v.toLongLong());
    case QMetaType::ULongLong:
        return static_cast<long double>(v.toULongLong());
    case QMetaType::QDate:
        return static_cast<long double>(v.toDate().toJulianDay());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return static_cast<long double>(dt.date().toJulianDay()) + dt.time().msecsSinceStartOfDay() / 86400000.0L;
    }
    default:
        return v.toDouble();
    }
}

// Whether a is greater than b under the array sort's rules; nullopt when the
// two cannot be compared (a Null, or an object).
std::optional<bool> greater(const QVariant& a, const QVariant& b)
{
    Kind ka = kindOf(a);
    Kind kb = kindOf(b);
    if (ka == Kind::Null || kb == Kind::Null || ka == Kind::Other || kb == Kind::Other)
        return std::nullopt;
    if (ka == Kind::Empty)
        ka = kb == Kind::Text ? Kind::Text : Kind::Number;
    if (kb == Kind::Empty)
        kb = ka == Kind::Text ? Kind::Text : Kind::Number;
    if (ka == Kind::Number && kb == Kind::Number)
        return numberOf(a) > numberOf(b);
    if (ka == Kind::Text && kb == Kind::Text)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) > 0;
    // Any number sorts before any text.
    return ka == Kind::Text;
}

}  // namespace

QString EDiv::Zerar(const QString& Texto, qint16& Nchar, QString& Caracter)
{
    if (Caracter.isEmpty())
        Caracter = QStringLiteral("0");
    return zerar(Texto, Nchar, Caracter);
}

QString EDiv::Zerar(const QString& Texto, qint16& Nchar, const QString& Caracter)
{
    return zerar(Texto, Nchar, Caracter);
}

QString EDiv::Zerar(const QString& Texto, const qint16& Nchar, const QString& Caracter)
{
    qint16 n = Nchar;
    return zerar(Texto, n, Caracter);
}

bool EDiv::StripString(const QString& SString, const QString& sChar, QVariantList& ARR)
{
    if (SString.isEmpty() || (!sChar.isEmpty() && !SString.contains(sChar))) {
        ARR = QVariantList{trimSpaces(SString)};
        return true;
    }
    if (sChar.isEmpty())
        return false;
    QVariantList parts;
    qsizetype partStart = 0;
    qsizetype pos = 0;
    while (pos < SString.size()) {
        if (QStringView(SString).mid(pos).startsWith(sChar)) {
            parts << trimSpaces(SString.mid(partStart, pos - partStart));
            pos += sChar.size();
            partStart = pos;
        } else {
            ++pos;
        }
    }
    parts << trimSpaces(SString.mid(partStart));
    ARR = parts;
    return true;
}

bool EDiv::FastStripString(const QString& StringToStrip, const QString& Character, QVariantList& aReturn)
{
    aReturn = QVariantList{QString()};
    if (trimSpaces(StringToStrip).isEmpty() || Character.isEmpty())
        return false;
    auto append = [&aReturn](const QString& piece) {
        if (!aReturn.last().toString().isEmpty())
            aReturn.append(piece);
        else
            aReturn.last() = piece;
    };
    qsizetype pos = 0;
    while (pos < StringToStrip.size()) {
        const qsizetype found = StringToStrip.indexOf(Character, pos);
        if (found < 0) {
            append(StringToStrip.mid(pos));
            break;
        }
        append(StringToStrip.mid(pos, found - pos));
        pos = found + Character.size();
    }
    return true;
}

QString EDiv::StripVBCRLFString(const QString& xString, const QString& ReplaceChar)
{
    QString s = xString;
    if (!ReplaceChar.isEmpty()) {
        const QChar r = ReplaceChar.at(0);
        for (QChar& c : s)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = r;
    }
    return trimSpaces(s);
}

qint16 EDiv::ContaCHR(const QString& strString, const QString& strCHR)
{
    if (strCHR.size() != 1)
        return 0;
    const QString wanted = strCHR.toUpper();
    qint16 count = 0;
    for (const QChar c : strString)
        if (QString(c).toUpper() == wanted && count < 32767)
            ++count;
    return count;
}

void EDiv::SortArray(QVariantList& aArray, qint32 ordType)
{
    if (aArray.size() < 2)
        return;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (qsizetype i = 0; i + 1 < aArray.size(); ++i) {
            const std::optional<bool> swap = ordType == 1 ? greater(aArray.at(i), aArray.at(i + 1))
                                                          : greater(aArray.at(i + 1), aArray.at(i));
            if (swap.value_or(false)) {
                aArray.swapItemsAt(i, i + 1);
                exchanged = true;
            }
        }
    }
}

QVariant EDiv::IsNulo(const QVariant& VAR, const QVariant& Default)
{
    return isNullValue(VAR) ? Default : VAR;
}

qint16 EDiv::BoolToInt(bool MValor) { return MValor ? 1 : 0; }

bool EDiv::IntToBool(qint16 MValor)
{
    if (MValor == 1)
        return true;
    if (MValor != 0)
        UserPrompt::current().message(QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0"),
                                      QString(), UserPrompt::Icon::None);
    return false;
}

qint16 EDiv::FastPSizeofString(const QVariant&, const QString&) { return 0; }

QString EDiv::eselChave(const QString& Chave, const QString& Lista, bool* ok)
{
    if (ok)
        *ok = true;
    if (Lista.isEmpty())
        return QString();
    const std::optional<QList<Entry>> entries = entriesOf(Lista);
    if (!entries) {
        if (ok)
            *ok = false;
        return QString();
    }
    const QString wanted = Chave.toUpper();
    for (const Entry& e : *entries)
        if (e.code.toUpper() == wanted)
            return e.description;
    return QString();
}

bool EDiv::eselToArray(const QString& Lista, VariantTable& aArray)
{
    if (Lista.isEmpty())
        return true;
    QList<Entry> before;
    const std::optional<QList<Entry>> entries = entriesOf(Lista, &before);
    const QList<Entry>& rows = entries ? *entries : before;
    // The table is sized for every entry the semicolons promise, as the
    // original did before it met the bad one.
    aArray.resize(int(Lista.count(QLatin1Char(';'))), 2);
    for (int i = 0; i < rows.size(); ++i) {
        aArray(i, 0) = rows.at(i).code;
        aArray(i, 1) = rows.at(i).description;
    }
    return entries.has_value();
}
