#include "printing/page_render.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace printing {

namespace {

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// 0 solid, 1 transparent, 2 to 7 the hatches.
QBrush brushOf(int style, qint32 colour)
{
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style == 1)
        return Qt::NoBrush;
    if (style >= 2 && style <= 7)
        return QBrush(colourOf(colour), hatches[style - 2]);
    return QBrush(colourOf(colour));
}

QPen penOf(const PageItem& i)
{
    QPen pen(colourOf(i.penColor));
    pen.setStyle(penStyleOf(i.penStyle));
    pen.setWidthF(i.penWidth);
    if (i.penWidth <= 0)
        pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

Qt::Alignment horizontalOf(int align)
{
    if (align >= 9)
        return Qt::AlignLeft;
    switch (align % 3) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Row of the code: 0 top, 1 bottom, 2 middle.
int verticalRow(int align) { return align >= 9 ? align - 9 : align / 3; }

void drawJustifiedLine(QPainter& p, const FontSpec& font, const QString& text, const QRectF& rect, double baseline)
{
    const QStringList words = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double natural = 0;
    QList<double> widths;
    for (const QString& w : words) {
        widths << TwipMetrics::width(font, w);
        natural += widths.last();
    }
    const double gap = words.size() > 1 ? (rect.width() - natural) / double(words.size() - 1) : 0;
    double x = rect.left();
    for (int k = 0; k < words.size(); ++k) {
        p.drawText(QPointF(x, baseline), words.at(k));
        x += widths.at(k) + gap;
    }
}

void drawText(QPainter& p, const PageItem& i)
{
    if (i.fill) {
        p.fillRect(i.rect, brushOf(i.brushStyle == 1 ? 0 : i.brushStyle, i.brushColor));
    }
    if (i.text.isEmpty())
        return;
    const QFont font = drawingFont(i.font);
    p.save();
    if (i.angle != 0) {
        p.translate(i.rect.topLeft());
        p.rotate(-i.angle);
        p.translate(-i.rect.topLeft());
    }
    p.setFont(font);
    p.setPen(colourOf(i.textColor));
    const double wrapWidth = i.rect.width() > 0 ? i.rect.width() : 1e9;
    const QStringList lines = TwipMetrics::wrap(i.font, i.text, wrapWidth);
    // The last line of each paragraph stays flush left when justified.
    QList<bool> paragraphEnds;
    for (const QString& piece : QString(i.text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        const qsizetype n = TwipMetrics::wrap(i.font, piece, wrapWidth).size();
        for (qsizetype k = 0; k < n; ++k)
            paragraphEnds << (k + 1 == n);
    }
    const double step = TwipMetrics::lineHeight(i.font);
    const double used = step * lines.size();
    double top = i.rect.top();
    const int row = verticalRow(i.align);
    if (row == 1)
        top = i.rect.bottom() - used;
    else if (row == 2)
        top = i.rect.top() + (i.rect.height() - used) / 2;
    const double ascent = QFontMetricsF(font).ascent();
    const Qt::Alignment h = horizontalOf(i.align);
    for (int k = 0; k < lines.size(); ++k) {
        const QString line = lines.at(k);
        const double baseline = top + k * step + ascent;
        const bool paragraphEnd = !i.paragraphLine && (k >= paragraphEnds.size() || paragraphEnds.at(k));
        if (i.align >= 9 && !paragraphEnd && line.trimmed().contains(QLatin1Char(' ')) && i.rect.width() > 0) {
            drawJustifiedLine(p, i.font, line, i.rect, baseline);
            continue;
        }
        const double width = TwipMetrics::width(i.font, line);
        double x = i.rect.left();
        if (h == Qt::AlignHCenter)
            x += (i.rect.width() - width) / 2;
        else if (h == Qt::AlignRight)
            x += i.rect.width() - width;
        p.drawText(QPointF(x, baseline), line);
    }
    p.restore();
}

void drawPicture(QPainter& p, const PageItem& i)
{
    QRectF target = i.rect;
    if (i.pictureAlign != 11 && !i.picture.isNull() && target.width() > 0 && target.height() > 0) {
        QSizeF size = QSizeF(i.picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.left() + (target.width() - size.width()) / 2,
                        target.top() + (target.height() - size.height()) / 2, size.width(), size.height());
    }
    if (target.width() > 0 && target.height() > 0)
        p.drawImage(target, i.picture);
}

QPageLayout layoutOf(const Page& page)
{
    const QSizeF mm(page.orientation == kLandscape ? page.height / kTwipsPerMm : page.width / kTwipsPerMm,
                    page.orientation == kLandscape ? page.width / kTwipsPerMm : page.height / kTwipsPerMm);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       page.orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void renderPage(QPainter& painter, const Page& page)
{
    QPaintDevice* device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(device->logicalDpiX() / 1440.0, device->logicalDpiY() / 1440.0);
    for (const PageItem& i : page.items) {
        switch (i.kind) {
        case PageItem::Kind::Text:
            drawText(painter, i);
            break;
        case PageItem::Kind::Line:
            painter.setPen(penOf(i));
            painter.drawLine(i.line);
            break;
        case PageItem::Kind::Rect:
            painter.setPen(penOf(i));
            painter.setBrush(brushOf(i.brushStyle, i.brushColor));
            if (i.corners.width() > 0 || i.corners.height() > 0)
                painter.drawRoundedRect(i.rect, i.corners.width(), i.corners.height());
            else
                painter.drawRect(i.rect);
            break;
        case PageItem::Kind::Circle:
            painter.setPen(penOf(i));
            painter.setBrush(brushOf(i.brushStyle, i.brushColor));
            painter.drawEllipse(i.rect);
            break;
        case PageItem::Kind::Picture:
            drawPicture(painter, i);
            break;
        }
    }
    painter.restore();
}

QImage renderPageImage(const PageDocument& doc, int page, int dpi)
{
    const Page& p = doc.page(page);
    QImage image(qRound(p.width / 1440.0 * dpi), qRound(p.height / 1440.0 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, p);
    return image;
}

bool writePdf(const PageDocument& doc, const QString& fileName, QString* error)
{
    if (doc.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("O documento não tem páginas.");
        return false;
    }
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("quorvath"));
    writer.setTitle(doc.docName);
    writer.setPageLayout(layoutOf(doc.page(1)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível escrever o ficheiro %1.").arg(fileName);
        return false;
    }
    for (int n = 1; n <= doc.pageCount(); ++n) {
        if (n > 1) {
            writer.setPageLayout(layoutOf(doc.page(n)));
            writer.newPage();
        }
        renderPage(painter, doc.page(n));
    }
    const bool ok = painter.end();
    if (!ok && error)
        *error = QStringLiteral("Não foi possível escrever o ficheiro %1.").arg(fileName);
    return ok && QFile::exists(fileName);
}

bool printDocument(const PageDocument& doc, QPrinter& printer)
{
    int first = 1;
    int last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return false;
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.page(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int n = first; n <= last; ++n) {
        if (n > first) {
            // A preview's printer refuses any change once painting began.
            const QPageLayout layout = layoutOf(doc.page(n));
            if (!printer.pageLayout().isEquivalentTo(layout))
                printer.setPageLayout(layout);
            printer.newPage();
        }
        renderPage(painter, doc.page(n));
    }
    return painter.end();
}

}  // namespace printing
