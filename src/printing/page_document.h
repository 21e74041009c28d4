#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>

// The one page-layout engine of the printer object: everything is twips from
// the paper's top-left corner. Pages keep an ordered display list that the
// preview, the printer, PDF and PNG all replay through renderPage.
namespace printing {

constexpr double kTwipsPerMm = 56.7;
// Paper-size codes of the platform's numbering.
constexpr int kPaperA4 = 9;
constexpr int kPaperUser = 256;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

struct FontSpec {
    QString name = QStringLiteral("Times New Roman");  // as the caller gave it
    double size = 10;                                   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

struct PageItem {
    enum class Kind { Text, Line, Rect, Circle, Picture };
    Kind kind = Kind::Text;
    QRectF rect;  // text box, rectangle, circle's square, picture box
    QLineF line;
    QString text;
    FontSpec font;
    int align = 0;
    // One line of a wrapped paragraph: justified whole, its paragraph's last
    // line already carries a left alignment.
    bool paragraphLine = false;
    qint32 textColor = 0;
    bool fill = false;
    qint32 brushColor = 0xFFFFFF;
    int brushStyle = 0;
    qint32 penColor = 0;
    int penStyle = 0;
    double penWidth = 0;  // twips
    double angle = 0;     // degrees, text only
    QSizeF corners;       // rounded rectangle
    QImage picture;
    int pictureAlign = 0;
};

struct PageText {
    QString text;
    QRectF bounds;
};

struct Page {
    int paperCode = kPaperA4;
    int orientation = kPortrait;
    double width = 0;   // twips, as oriented
    double height = 0;
    QList<PageItem> items;
    QList<PageText> texts;  // for find
};

// The font as drawn and measured: the caller's face mapped to its metric
// twin, sized in twips.
QFont drawingFont(const FontSpec& spec);
// Measures on a fixed 1440-dpi device, hinting off: one unit is one twip.
class TwipMetrics {
public:
    static double width(const FontSpec& font, const QString& text);
    // Height of the text as lines split at line breaks, unwrapped.
    static double height(const FontSpec& font, const QString& text);
    static double lineHeight(const FontSpec& font);
    // Lines of text wrapped within width; each line's text.
    static QStringList wrap(const FontSpec& font, const QString& text, double width);
};
// A colour written B×65536+G×256+R.
QColor colourOf(qint32 bgr);

class PageDocument {
public:
    PageDocument();

    // --- notifications, synchronous ---
    std::function<void()> onPageBegin;   // a new page is current
    std::function<void()> onPageEnding;  // the current page is about to close
    std::function<void()> onDocEnded;
    std::function<void()> onProgress;  // after every output call

    // --- document ---
    void startDoc();
    void endDoc();
    void newPage();
    void clear();
    bool isOpen() const { return m_open; }
    // Following output goes onto an existing page (1-based).
    bool startOverlay(int page);
    void endOverlay();

    // --- page format (twips) ---
    int paperSize() const { return m_paperCode; }
    void setPaperSize(int code);
    int orientation() const { return m_orientation; }
    void setOrientation(int code);
    double paperWidth() const;
    double paperHeight() const;
    void setPaperWidth(double tw);
    void setPaperHeight(double tw);
    bool physicalPage = false;
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0, marginHeader = 0, marginFooter = 0;

    // --- position and pages ---
    double currentX = 0, currentY = 0;
    // The page being generated, or the page an overlay draws on.
    int currentPage() const { return (m_overlay >= 0 ? m_overlay : m_current) + 1; }
    int previewPage = 1;
    int pageCount() const { return int(m_pages.size()); }
    int zoomMode = 3;
    bool preview = true;  // keep the document
    bool display = true;
    QString docName;

    // --- text state ---
    int textAlign = 0;
    FontSpec font;
    qint32 textColor = 0;
    QString lineSpacing;  // "N.Nmm"; empty: the font's own
    double indentFirst = 0;
    double textAngle = 0;

    // --- drawing state ---
    qint32 penColor = 0;
    int penStyle = 0;
    double penWidth = 0;
    qint32 brushColor = 0xFFFFFF;
    int brushStyle = 0;

    // --- output ---
    void textBox(const QString& text, double left, double top, double width, double height, bool fill);
    // One line at the current position, its top on currentY, in its own
    // width; the position moves past it.
    void printText(const QString& text);
    // Wrapped between the margins from the current position, breaking pages.
    void paragraph(const QString& text);
    double paragraphHeight(const QString& text) const;
    double textWidth(const QString& text) const { return TwipMetrics::width(font, text); }
    double textHeight(const QString& text) const { return TwipMetrics::height(font, text); }
    void drawRect(double left, double top, double right, double bottom, double corner1 = 0, double corner2 = 0);
    void drawLine(double x1, double y1, double x2, double y2);
    void drawCircle(double cx, double cy, double radius);
    // Natural size when width and height are both 0 or less.
    void drawPicture(const QImage& picture, double left, double top, double width, double height, int align);

    // --- find ---
    // The page of the next hit at or below position on firstPage, or later
    // pages up to lastPage; -1 when none. bounds receives the hit's box.
    int find(const QString& text, bool matchCase, int firstPage, int lastPage, double position,
             QRectF* bounds) const;

    const Page& page(int number) const { return m_pages.at(number - 1); }
    // One line per item, twips to one decimal: stable for tests.
    QString dump(int number) const;

private:
    Page& target();
    // A page in the current format, made current, with its notification.
    void beginPage();
    // A shape in the current pen and brush.
    PageItem shapeItem(PageItem::Kind kind) const;
    void addItem(PageItem item);
    void reformatBlankPage();
    double lineStep() const;

    QList<Page> m_pages;
    int m_current = -1;
    int m_overlay = -1;
    bool m_open = false;
    int m_paperCode = kPaperA4;
    int m_orientation = kPortrait;
    double m_width = 0;   // portrait
    double m_height = 0;
};

}  // namespace printing
