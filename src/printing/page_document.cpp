#include "printing/page_document.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPaintDevice>
#include <QTextLayout>
#include <climits>
#include <memory>

namespace printing {

namespace {

// A device that only measures: 1440 dots per inch, so a unit is a twip.
class TwipDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmWidth:
        case PdmHeight:
            return 1000000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 17638;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

const TwipDevice& twipDevice()
{
    static const TwipDevice device;
    return device;
}

QString metricTwin(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

QString num(double v) { return QString::number(v, 'f', 1); }

}  // namespace

namespace {

QFont makeFont(const FontSpec& spec)
{
    QFont f(metricTwin(spec.name));
    f.setPixelSize(qMax(1, qRound(spec.size * 20)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikethrough);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QString fontKey(const FontSpec& spec)
{
    return spec.name + QLatin1Char('|') + QString::number(spec.size) + QLatin1Char('|')
           + QLatin1Char(char('0' + (spec.bold ? 1 : 0) + (spec.italic ? 2 : 0) + (spec.underline ? 4 : 0)
                              + (spec.strikethrough ? 8 : 0)));
}

// Fonts and their measures, by face, size and style: a listing uses a few.
struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
    // Listings measure the same codes, names and labels over and over.
    mutable QHash<QString, double> widths;
};

const CachedFont& cachedFont(const FontSpec& spec)
{
    static QHash<QString, std::shared_ptr<CachedFont>> cache;
    static FontSpec lastSpec;
    static std::shared_ptr<CachedFont> last;
    if (last && spec.size == lastSpec.size && spec.bold == lastSpec.bold && spec.italic == lastSpec.italic
        && spec.underline == lastSpec.underline && spec.strikethrough == lastSpec.strikethrough
        && spec.name == lastSpec.name)
        return *last;
    const QString key = fontKey(spec);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFont f = makeFont(spec);
        it = cache.insert(key, std::make_shared<CachedFont>(CachedFont{f, QFontMetricsF(f, &twipDevice()), {}}));
    }
    lastSpec = spec;
    last = it.value();
    return *last;
}

}  // namespace

QFont drawingFont(const FontSpec& spec) { return cachedFont(spec).font; }

double TwipMetrics::width(const FontSpec& font, const QString& text)
{
    const CachedFont& cached = cachedFont(font);
    const QFontMetricsF& fm = cached.metrics;
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        const auto known = cached.widths.constFind(text);
        if (known != cached.widths.constEnd())
            return *known;
        if (cached.widths.size() >= 50000)
            cached.widths.clear();
        const double w = fm.horizontalAdvance(text);
        cached.widths.insert(text, w);
        return w;
    }
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    return widest;
}

double TwipMetrics::lineHeight(const FontSpec& font)
{
    return cachedFont(font).metrics.lineSpacing();
}

double TwipMetrics::height(const FontSpec& font, const QString& text)
{
    return lineHeight(font) * double(text.count(QLatin1Char('\n')) + 1);
}

QStringList TwipMetrics::wrap(const FontSpec& font, const QString& text, double width)
{
    QStringList out;
    const QFont& f = cachedFont(font).font;
    const QFontMetricsF& fm = cachedFont(font).metrics;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& piece : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        // A line that measures within the width stays whole: the layout's
        // own shaping can come out a few twips wider than the measure.
        if (piece.isEmpty() || fm.horizontalAdvance(piece) <= width) {
            out << piece;
            continue;
        }
        QTextLayout layout(piece, f, &twipDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, width));
            out << piece.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return out;
}

QColor colourOf(qint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

PageDocument::PageDocument() { setPaperSize(kPaperA4); }

void PageDocument::setPaperSize(int code)
{
    m_paperCode = code;
    if (code != kPaperUser) {
        const QPageSize size(QPageSize::id(code));
        if (size.isValid()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            m_width = mm.width() * kTwipsPerMm;
            m_height = mm.height() * kTwipsPerMm;
        }
    }
    reformatBlankPage();
}

void PageDocument::setOrientation(int code)
{
    m_orientation = code == kLandscape ? kLandscape : kPortrait;
    reformatBlankPage();
}

double PageDocument::paperWidth() const { return m_orientation == kLandscape ? m_height : m_width; }
double PageDocument::paperHeight() const { return m_orientation == kLandscape ? m_width : m_height; }

void PageDocument::setPaperWidth(double tw)
{
    (m_orientation == kLandscape ? m_height : m_width) = tw;
    reformatBlankPage();
}

void PageDocument::setPaperHeight(double tw)
{
    (m_orientation == kLandscape ? m_width : m_height) = tw;
    reformatBlankPage();
}

void PageDocument::reformatBlankPage()
{
    // Called with an open page only to re-format it while it is still blank.
    if (m_open && m_current >= 0 && m_pages[m_current].items.isEmpty()) {
        Page& p = m_pages[m_current];
        p.paperCode = m_paperCode;
        p.orientation = m_orientation;
        p.width = paperWidth();
        p.height = paperHeight();
    }
}

void PageDocument::startDoc()
{
    m_pages.clear();
    m_overlay = -1;
    m_open = true;
    beginPage();
}

void PageDocument::newPage()
{
    if (!m_open)
        return;
    if (onPageEnding)
        onPageEnding();
    beginPage();
}

void PageDocument::beginPage()
{
    Page p;
    p.paperCode = m_paperCode;
    p.orientation = m_orientation;
    p.width = paperWidth();
    p.height = paperHeight();
    m_pages << p;
    m_current = int(m_pages.size()) - 1;
    currentX = marginLeft;
    currentY = marginTop;
    if (onPageBegin)
        onPageBegin();
}

void PageDocument::endDoc()
{
    if (!m_open)
        return;
    if (onPageEnding)
        onPageEnding();
    m_open = false;
    if (onDocEnded)
        onDocEnded();
}

void PageDocument::clear()
{
    m_pages.clear();
    m_current = -1;
    m_overlay = -1;
    m_open = false;
}

bool PageDocument::startOverlay(int page)
{
    if (page < 1 || page > m_pages.size())
        return false;
    m_overlay = page - 1;
    return true;
}

void PageDocument::endOverlay() { m_overlay = -1; }

Page& PageDocument::target() { return m_pages[m_overlay >= 0 ? m_overlay : m_current]; }

void PageDocument::addItem(PageItem item)
{
    if (m_overlay < 0 && (m_current < 0 || !m_open))
        return;
    Page& p = target();
    if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
        p.texts << PageText{item.text, item.rect};
    p.items << std::move(item);
    if (m_overlay < 0 && onProgress)
        onProgress();
}

void PageDocument::textBox(const QString& text, double left, double top, double width, double height, bool fill)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(left, top, width, height);
    item.text = text;
    item.font = font;
    item.align = textAlign;
    item.textColor = textColor;
    item.fill = fill;
    item.brushColor = brushColor;
    item.brushStyle = brushStyle;
    item.angle = textAngle;
    currentX = left;
    currentY = top + height;
    addItem(std::move(item));
}

void PageDocument::printText(const QString& text)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    const double width = textWidth(text);
    item.rect = QRectF(currentX, currentY, width, TwipMetrics::lineHeight(font));
    item.text = text;
    item.font = font;
    item.align = 0;
    item.textColor = textColor;
    item.angle = textAngle;
    currentX += width;
    addItem(std::move(item));
}

double PageDocument::lineStep() const
{
    const QString spacing = lineSpacing.trimmed();
    if (spacing.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
        bool ok = false;
        const double mm = spacing.chopped(2).trimmed().toDouble(&ok);
        if (ok && mm > 0)
            return mm * kTwipsPerMm;
    }
    return TwipMetrics::lineHeight(font);
}

double PageDocument::paragraphHeight(const QString& text) const
{
    const double width = paperWidth() - marginLeft - marginRight;
    return lineStep() * double(TwipMetrics::wrap(font, text, width - indentFirst).size());
}

void PageDocument::paragraph(const QString& text)
{
    const double step = lineStep();
    const bool justified = textAlign >= 9;
    const QStringList paragraphs = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString& piece : paragraphs) {
        const double width = paperWidth() - marginLeft - marginRight;
        QStringList lines = TwipMetrics::wrap(font, piece, width - indentFirst);
        for (int i = 0; i < lines.size(); ++i) {
            // A line that does not fit goes to a new page, unless the page has
            // nothing above it (it could never fit).
            if (m_overlay < 0 && currentY + step > paperHeight() - marginBottom && currentY > marginTop + 1)
                newPage();
            const double indent = i == 0 ? indentFirst : 0;
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.rect = QRectF(marginLeft + indent, currentY, width - indent, step);
            item.text = lines.at(i);
            item.font = font;
            // The last line of a justified paragraph stays flush left.
            item.align = justified && i == lines.size() - 1 ? 0 : textAlign;
            item.paragraphLine = true;
            item.textColor = textColor;
            item.angle = textAngle;
            currentY += step;
            addItem(std::move(item));
        }
    }
    currentX = marginLeft;
}

PageItem PageDocument::shapeItem(PageItem::Kind kind) const
{
    PageItem item;
    item.kind = kind;
    item.penColor = penColor;
    item.penStyle = penStyle;
    item.penWidth = penWidth;
    item.brushColor = brushColor;
    item.brushStyle = brushStyle;
    return item;
}

void PageDocument::drawRect(double left, double top, double right, double bottom, double corner1, double corner2)
{
    PageItem item = shapeItem(PageItem::Kind::Rect);
    item.rect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    item.corners = QSizeF(corner1, corner2);
    addItem(std::move(item));
}

void PageDocument::drawLine(double x1, double y1, double x2, double y2)
{
    PageItem item = shapeItem(PageItem::Kind::Line);
    item.line = QLineF(x1, y1, x2, y2);
    addItem(std::move(item));
}

void PageDocument::drawCircle(double cx, double cy, double radius)
{
    PageItem item = shapeItem(PageItem::Kind::Circle);
    item.rect = QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius);
    addItem(std::move(item));
}

void PageDocument::drawPicture(const QImage& picture, double left, double top, double width, double height, int align)
{
    if (picture.isNull())
        return;
    if (width <= 0 && height <= 0) {
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 3780;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 3780;
        width = picture.width() / dpmX * 1000 * kTwipsPerMm;
        height = picture.height() / dpmY * 1000 * kTwipsPerMm;
    }
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = QRectF(left, top, width, height);
    item.picture = picture;
    item.pictureAlign = align;
    addItem(std::move(item));
}

int PageDocument::find(const QString& text, bool matchCase, int firstPage, int lastPage, double position,
                       QRectF* bounds) const
{
    if (text.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int p = qMax(1, firstPage); p <= qMin(lastPage, pageCount()); ++p) {
        const PageText* best = nullptr;
        for (const PageText& t : m_pages.at(p - 1).texts) {
            if (p == firstPage && t.bounds.top() < position)
                continue;
            if (!t.text.contains(text, cs))
                continue;
            if (!best || t.bounds.top() < best->bounds.top()
                || (t.bounds.top() == best->bounds.top() && t.bounds.left() < best->bounds.left()))
                best = &t;
        }
        if (best) {
            if (bounds)
                *bounds = best->bounds;
            return p;
        }
    }
    return -1;
}

QString PageDocument::dump(int number) const
{
    const Page& p = page(number);
    QString out = QStringLiteral("page %1 paper %2 orientation %3 %4 x %5\n")
                      .arg(number)
                      .arg(p.paperCode)
                      .arg(p.orientation)
                      .arg(num(p.width), num(p.height));
    for (const PageItem& i : p.items) {
        switch (i.kind) {
        case PageItem::Kind::Text:
            out += QStringLiteral("text %1 %2 %3 %4 align %5 font \"%6\" %7%8%9%10%11 colour %12%13%14 \"%15\"\n")
                       .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.width()), num(i.rect.height()))
                       .arg(i.align)
                       .arg(i.font.name)
                       .arg(i.font.size)
                       .arg(i.font.bold ? QStringLiteral(" bold") : QString(),
                            i.font.italic ? QStringLiteral(" italic") : QString(),
                            i.font.underline ? QStringLiteral(" underline") : QString(),
                            i.font.strikethrough ? QStringLiteral(" strike") : QString())
                       .arg(i.textColor)
                       .arg(i.fill ? QStringLiteral(" filled") : QString(),
                            i.angle != 0 ? QStringLiteral(" angle ") + num(i.angle) : QString(), i.text);
            break;
        case PageItem::Kind::Line:
            out += QStringLiteral("line %1 %2 %3 %4 pen %5 %6 %7\n")
                       .arg(num(i.line.x1()), num(i.line.y1()), num(i.line.x2()), num(i.line.y2()))
                       .arg(i.penColor)
                       .arg(i.penStyle)
                       .arg(num(i.penWidth));
            break;
        case PageItem::Kind::Rect:
        case PageItem::Kind::Circle:
            out += QStringLiteral("%1 %2 %3 %4 %5 pen %6 %7 %8 brush %9 %10\n")
                       .arg(i.kind == PageItem::Kind::Rect ? QStringLiteral("rect") : QStringLiteral("circle"))
                       .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.width()), num(i.rect.height()))
                       .arg(i.penColor)
                       .arg(i.penStyle)
                       .arg(num(i.penWidth))
                       .arg(i.brushColor)
                       .arg(i.brushStyle);
            break;
        case PageItem::Kind::Picture:
            out += QStringLiteral("picture %1 %2 %3 %4 align %5 %6x%7\n")
                       .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.width()), num(i.rect.height()))
                       .arg(i.pictureAlign)
                       .arg(i.picture.width())
                       .arg(i.picture.height());
            break;
        }
    }
    return out;
}

}  // namespace printing
