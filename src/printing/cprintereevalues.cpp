#include "printing/cprintereevalues.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/text/text_pieces.h"

#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cmath>

namespace printing {

namespace {

Currency amountOf(double v) { return Currency::fromDouble(v).value_or(Currency()); }

QString fdnumNoGrouping(double v, qint16 decimals)
{
    return gEDiv().FDNum(amountOf(v), decimals, 0, 0, QStringLiteral("SSM"), QString());
}

QString valueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

// The date rule of the capture: dd, mm and yyyy with two separators.
QString dateRule(const QString& text)
{
    const QString sep = gSession().SepData;
    if (!sep.isEmpty() && text.contains(sep))
        return text.size() - 2 * sep.size() == 8 ? QStringLiteral("Date") : QStringLiteral("String");
    return textpieces::isNumericText(text) ? QStringLiteral("Currency") : QStringLiteral("String");
}

}  // namespace

QString singleText(float value)
{
    QString text = QString::number(double(value), 'g', 7);
    const QString mark = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
    return text.replace(QLatin1Char('.'), mark);
}

std::shared_ptr<CPrinterEEValues> cPrinterEEValuesCOL::add(const QVariant& Value, float PosX, float PosY,
                                                           qint32 PageNumber, const QString& FontName,
                                                           qint16 FontSize, bool FontUnderline, bool FontBold,
                                                           bool FontItalic, qint32 ObjectType, qint32 Alignment,
                                                           float PosX_Width, float PosY_Height, const QString& sKey)
{
    auto v = std::make_shared<CPrinterEEValues>();
    v->PosX = PosX;
    v->PosY = PosY;
    v->DataType = 0;
    v->Value = Value;
    // The second part repeats the column, as the layout has always sorted.
    const QString column = gEDiv().Zerar(fdnumNoGrouping(PosX, 4), qint16(18), QStringLiteral("0"));
    v->SortString = gEDiv().Zerar(QString::number(PageNumber), qint16(8), QStringLiteral("0")) + column + column;
    v->PageNumber = PageNumber;
    v->FontName = FontName;
    v->FontSize = FontSize;
    v->FontUnderline = FontUnderline;
    v->FontBold = FontBold;
    v->FontItalic = FontItalic;
    v->ObjectType = ObjectType;
    v->PosX_Width = PosX_Width;
    v->PosY_Height = PosY_Height;
    v->Alignment = Alignment;
    m_items << v;
    m_keys << sKey;
    return v;
}

std::shared_ptr<CPrinterEEValues> cPrinterEEValuesCOL::Item(qint32 index) const
{
    return index >= 1 && index <= m_items.size() ? m_items.at(index - 1) : nullptr;
}

std::shared_ptr<CPrinterEEValues> cPrinterEEValuesCOL::Item(const QString& key) const
{
    const qsizetype at = key.isEmpty() ? -1 : m_keys.indexOf(key);
    return at >= 0 ? m_items.at(at) : nullptr;
}

bool cPrinterEEValuesCOL::Remove(qint32 index)
{
    if (index < 1 || index > m_items.size())
        return false;
    m_items.removeAt(index - 1);
    m_keys.removeAt(index - 1);
    return true;
}

bool cPrinterEEValuesCOL::Remove(const QString& key)
{
    const qsizetype at = key.isEmpty() ? -1 : m_keys.indexOf(key);
    return at >= 0 && Remove(qint32(at + 1));
}

void cPrinterEEValuesCOL::Sort(QString& SortType)
{
    SortType = SortType.trimmed().toUpper();
    std::function<QString(const CPrinterEEValues&)> key;
    if (SortType == QLatin1String("C"))
        key = [](const CPrinterEEValues& v) {
            return gEDiv().Zerar(fdnumNoGrouping(v.PosX, 4), qint16(18), QStringLiteral("0"));
        };
    else if (SortType == QLatin1String("L"))
        key = [](const CPrinterEEValues& v) {
            return gEDiv().Zerar(QString::number(v.PageNumber), qint16(8), QStringLiteral("0"))
                   + gEDiv().Zerar(fdnumNoGrouping(v.PosY, 4), qint16(18), QStringLiteral("0"));
        };
    else if (SortType == QLatin1String("A"))
        key = [](const CPrinterEEValues& v) { return v.SortString; };
    else
        return;
    const qsizetype n = m_items.size();
    // Shell sort; the gap halves with halves going to the even number.
    qsizetype gap = qsizetype(std::nearbyint(double(n) / 2.0));
    while (gap > 0) {
        for (qsizetype p = gap; p < n; ++p) {
            auto item = m_items.at(p);
            QString itemKey = m_keys.at(p);
            const QString taken = key(*item);
            qsizetype at = p;
            while (at >= gap && key(*m_items.at(at - gap)).compare(taken) > 0) {
                m_items[at] = m_items.at(at - gap);
                m_keys[at] = m_keys.at(at - gap);
                at -= gap;
            }
            m_items[at] = item;
            m_keys[at] = itemKey;
        }
        gap = qsizetype(std::nearbyint(double(gap) / 2.0));
    }
}

PrintCapture::PrintCapture(QString fileName) : m_fileName(std::move(fileName)) {}

void PrintCapture::CaptureItem(const CaptureRecord& r) { m_rows << r; }

bool PrintCapture::SaveCapture() const
{
    if (m_fileName.isEmpty())
        return false;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Written through a text buffer emptied into the file now and then: the
    // writer's many small writes are slow on a file.
    QString buffer;
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(false);
    bool written = true;
    auto flush = [&] {
        const QByteArray bytes = buffer.toUtf8();
        written = written && file.write(bytes) == bytes.size();
        buffer.clear();
    };
    auto field = [&w](const QString& tag, const QString& text) {
        if (text.isEmpty())
            w.writeEmptyElement(tag);
        else
            w.writeTextElement(tag, text);
    };
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString zero = QStringLiteral("0");
    w.writeStartElement(QStringLiteral("ExportExcel"));
    qint32 index = 0;
    for (const CaptureRecord& r : m_rows) {
        w.writeStartElement(QStringLiteral("R"));
        field(QStringLiteral("PosX"), singleText(r.posX));
        field(QStringLiteral("PosY"), singleText(r.posY));
        field(QStringLiteral("datatype"), CaptureDataType(r.value, r.alignment));
        field(QStringLiteral("value"), valueText(r.value));
        field(QStringLiteral("FontName"), r.fontName);
        field(QStringLiteral("FontSize"), QString::number(r.fontSize));
        field(QStringLiteral("FontUnderline"), flag(r.underline));
        field(QStringLiteral("FontBold"), flag(r.bold));
        field(QStringLiteral("FontItalic"), flag(r.italic));
        field(QStringLiteral("Final_Line"), zero);
        field(QStringLiteral("Final_Column"), zero);
        field(QStringLiteral("Alignment"), QString::number(r.alignment));
        field(QStringLiteral("SortC"), gEDiv().Zerar(fdnumNoGrouping(r.posX, 2), qint16(7), zero));
        field(QStringLiteral("SortL"), gEDiv().Zerar(QString::number(r.page), qint16(4), zero)
                                           + gEDiv().Zerar(fdnumNoGrouping(r.posY, 2), qint16(7), zero));
        field(QStringLiteral("Tp"), QString::number(r.kind));
        if (r.kind == 2) {
            field(QStringLiteral("X2"), singleText(r.x2));
            field(QStringLiteral("Y2"), singleText(r.y2));
        }
        field(QStringLiteral("PI"), singleText(r.inicialLine));
        field(QStringLiteral("PE"), singleText(r.jumpLine));
        field(QStringLiteral("PNu"), QString::number(r.page));
        field(QStringLiteral("Idx"), QString::number(index++));
        w.writeEndElement();
        if (buffer.size() > (1 << 20))
            flush();
    }
    w.writeEndElement();
    flush();
    return written && !w.hasError() && file.commit();
}

bool PrintCapture::IsDashedDate(const QVariant& value)
{
    const QString text = valueText(value);
    return text.count(QLatin1Char('-')) == 2 && textpieces::readDateTime(text).isValid();
}

QString PrintCapture::CaptureDataType(const QVariant& value, qint32 alignment)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Empty");
    const QString text = valueText(value);
    const bool numeric = textpieces::isNumericText(text);
    if (alignment == 2) {
        if (!numeric)
            return QStringLiteral("String");
        return IsDashedDate(value) ? dateRule(text) : QStringLiteral("Currency");
    }
    if (numeric)
        return QStringLiteral("String");
    if (IsDashedDate(value))
        return dateRule(text);
    return QStringLiteral("String");
}

}  // namespace printing
