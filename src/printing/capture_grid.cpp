#include "printing/capture_grid.h"

#include "common/numbers/amount_text.h"
#include "common/session/session_values.h"
#include "common/text/text_pieces.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

namespace printing {

namespace {

qint64 keyOf(int row, int column) { return (qint64(row) << 32) | quint32(column); }

// A number the capture wrote in the session's form.
float singleOf(const QString& text)
{
    QString t = text.trimmed();
    const QString mark = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
    if (mark != QLatin1String("."))
        t.replace(mark, QLatin1String("."));
    return t.toFloat();
}

bool flagOf(const QString& text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1")
           || text == QLatin1String("1");
}

spreadsheet::HAlign alignOf(qint32 alignment)
{
    switch (alignment) {
    case 0: return spreadsheet::HAlign::Left;
    case 1: return spreadsheet::HAlign::Centre;
    case 2: return spreadsheet::HAlign::Right;
    default: return spreadsheet::HAlign::None;
    }
}

// The number format that shows an amount as it was printed.
QString amountFormat(const QString& text, int decimals)
{
    const QString thousands = gSession().SepMilhares;
    const bool grouped = !thousands.isEmpty() && text.contains(thousands);
    QString format = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return format;
}

}  // namespace

const GridCell* CaptureGrid::cell(int row, int column) const
{
    auto it = m_cells.constFind(keyOf(row, column));
    return it == m_cells.constEnd() ? nullptr : &it.value();
}

void CaptureGrid::forEach(const std::function<void(int, int, const GridCell&)>& f) const
{
    QList<qint64> keys = m_cells.keys();
    std::sort(keys.begin(), keys.end());
    for (qint64 k : keys)
        f(int(k >> 32), int(k & 0xFFFFFFFF), m_cells.value(k));
}

CaptureGrid CaptureGrid::layOut(QList<CPrinterEEValues>& items)
{
    CaptureGrid g;
    items.removeIf([](const CPrinterEEValues& v) { return v.ObjectType == 2; });
    std::stable_sort(items.begin(), items.end(),
                     [](const CPrinterEEValues& a, const CPrinterEEValues& b) { return a.PosX < b.PosX; });
    float last = -2500.0f;
    for (CPrinterEEValues& v : items) {
        if (v.PosX != last || g.m_columns == 0) {
            ++g.m_columns;
            last = v.PosX;
        }
        v.Final_Column = g.m_columns;
    }
    std::stable_sort(items.begin(), items.end(), [](const CPrinterEEValues& a, const CPrinterEEValues& b) {
        return a.PageNumber != b.PageNumber ? a.PageNumber < b.PageNumber : a.PosY < b.PosY;
    });
    // A new page starts a new row even on the same line.
    qint32 lastPage = -1;
    last = -2500.0f;
    for (CPrinterEEValues& v : items) {
        if (v.PosY != last || v.PageNumber != lastPage || g.m_rows == 0) {
            ++g.m_rows;
            last = v.PosY;
            lastPage = v.PageNumber;
        }
        v.Final_Line = g.m_rows;
    }
    for (const CPrinterEEValues& v : items) {
        GridCell c;
        c.text = v.Value.toString();
        c.fontName = v.FontName;
        c.fontSize = v.FontSize;
        c.bold = v.FontBold;
        c.italic = v.FontItalic;
        c.underline = v.FontUnderline;
        c.alignment = v.Alignment;
        g.m_cells.insert(keyOf(v.Final_Line, v.Final_Column), c);
    }
    return g;
}

bool readCaptureFile(const QString& fileName, QList<CPrinterEEValues>& items, QString* error)
{
    items.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível ler o ficheiro %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("ExportExcel")) {
        if (error)
            *error = QStringLiteral("O ficheiro %1 não contém uma listagem para exportar.").arg(fileName);
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("R")) {
            xml.skipCurrentElement();
            continue;
        }
        CPrinterEEValues v;
        while (xml.readNextStartElement()) {
            const QString tag = xml.name().toString();
            const QString text = xml.readElementText();
            if (tag == QLatin1String("PosX"))
                v.PosX = singleOf(text);
            else if (tag == QLatin1String("PosY"))
                v.PosY = singleOf(text);
            else if (tag == QLatin1String("value"))
                v.Value = text;
            else if (tag == QLatin1String("FontName"))
                v.FontName = text;
            else if (tag == QLatin1String("FontSize"))
                v.FontSize = qint16(text.toInt());
            else if (tag == QLatin1String("FontUnderline"))
                v.FontUnderline = flagOf(text);
            else if (tag == QLatin1String("FontBold"))
                v.FontBold = flagOf(text);
            else if (tag == QLatin1String("FontItalic"))
                v.FontItalic = flagOf(text);
            else if (tag == QLatin1String("Alignment"))
                v.Alignment = text.toInt();
            else if (tag == QLatin1String("Tp"))
                v.ObjectType = text.toInt();
            else if (tag == QLatin1String("X2"))
                v.PosX_Width = singleOf(text);
            else if (tag == QLatin1String("Y2"))
                v.PosY_Height = singleOf(text);
            else if (tag == QLatin1String("PNu"))
                v.PageNumber = text.toInt();
        }
        items << v;
    }
    if (xml.hasError()) {
        items.clear();
        if (error)
            *error = QStringLiteral("O ficheiro %1 está danificado (linha %2): %3")
                         .arg(fileName)
                         .arg(xml.lineNumber())
                         .arg(xml.errorString());
        return false;
    }
    return true;
}

SheetValue sheetValueOf(const QString& text, qint32 alignment)
{
    SheetValue out;
    out.text = text;
    const QString sep = gSession().SepData;
    const bool numeric = textpieces::isNumericText(text);
    const bool isDate = textpieces::readDateTime(text).isValid();
    const bool dayMonthYear = !sep.isEmpty() && text.contains(sep) && text.size() - 2 * sep.size() == 8;
    auto asAmount = [&] {
        out.kind = SheetValue::Kind::Amount;
        out.amount = ParseValor(text);
        const QString mark = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
        const QString t = text.trimmed();
        const qsizetype at = t.lastIndexOf(mark);
        int digits = 0;
        for (qsizetype k = at + 1; at >= 0 && k < t.size() && t.at(k).isDigit(); ++k)
            ++digits;
        out.decimals = qMin(4, digits);
    };
    auto asDate = [&] {
        out.kind = SheetValue::Kind::Date;
        out.date = textpieces::readDateTime(text).date();
    };
    if (alignment == 2) {
        if (numeric && !isDate)
            asAmount();
        else if (numeric && isDate) {
            if (!sep.isEmpty() && text.contains(sep)) {
                if (dayMonthYear)
                    asDate();
            } else {
                asAmount();
            }
        }
    } else if (!numeric && isDate && dayMonthYear) {
        asDate();
    }
    if (out.kind == SheetValue::Kind::Text)
        out.text = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return out;
}

bool exportGrid(const CaptureGrid& grid, const QString& fileName, spreadsheet::SaveError* error,
                const std::function<void(qint64, qint64)>& progress)
{
    spreadsheet::XlsxBook book;
    const qint64 total = qint64(grid.rows()) * grid.columns();
    qint64 lastRow = 0;
    grid.forEach([&](int row, int column, const GridCell& c) {
        spreadsheet::CellStyle style;
        style.fontName = c.fontName;
        style.fontSize = c.fontSize;
        style.bold = c.bold;
        style.italic = c.italic;
        style.underline = c.underline;
        style.align = alignOf(c.alignment);
        const SheetValue v = sheetValueOf(c.text, c.alignment);
        switch (v.kind) {
        case SheetValue::Kind::Amount:
            style.numberFormat = amountFormat(c.text, v.decimals);
            book.writeNumber(row - 1, column - 1, v.amount.toDouble(), style, c.text.trimmed());
            break;
        case SheetValue::Kind::Date:
            style.numberFormat = QStringLiteral("dd") + gSession().SepData + QStringLiteral("mm")
                                 + gSession().SepData + QStringLiteral("yyyy");
            book.writeDate(row - 1, column - 1, v.date, style, c.text);
            break;
        case SheetValue::Kind::Text:
            book.writeText(row - 1, column - 1, v.text, style);
            break;
        }
        if (progress && row != lastRow) {
            lastRow = row;
            progress(qint64(row - 1) * grid.columns(), total);
        }
    });
    const bool saved = book.save(spreadsheet::xlsxFileName(fileName), error);
    if (progress)
        progress(total, total);
    return saved;
}

}  // namespace printing
