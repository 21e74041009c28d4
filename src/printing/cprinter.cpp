#include "printing/cprinter.h"

#include "common/ediv.h"
#include "common/numbers/amount_text.h"
#include "common/session/printer_check.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "printing/cprintereevalues.h"
#include "printing/paper_output.h"
#include "printing/page_render.h"
#include "printing/preview_host.h"
#include "printing/print_services.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cmath>

namespace printing {

namespace {

double tw(double mm) { return double(cPrinter::ConvertmmTW(mm)); }

// Whole millimetres, halves to even.
qint32 wholeMm(double twips) { return qint32(std::nearbyint(double(cPrinter::ConvertTWmm(twips)))); }

struct Margins {
    double left, right, top, bottom, header, footer;
};

Margins saveMargins(const PageDocument& d)
{
    return {d.marginLeft, d.marginRight, d.marginTop, d.marginBottom, d.marginHeader, d.marginFooter};
}

void restoreMargins(PageDocument& d, const Margins& m)
{
    d.marginLeft = m.left;
    d.marginRight = m.right;
    d.marginTop = m.top;
    d.marginBottom = m.bottom;
    d.marginHeader = m.header;
    d.marginFooter = m.footer;
}

qint32 alignmentClass(int code)
{
    if (code >= 0 && code <= 8)
        return code % 3;
    return 3;
}

}  // namespace

cPrinter::cPrinter() { m_pictures << QImage(); }

cPrinter::~cPrinter()
{
    if (m_doc) {
        m_doc->onPageBegin = nullptr;
        m_doc->onPageEnding = nullptr;
        m_doc->onDocEnded = nullptr;
        m_doc->onProgress = nullptr;
    }
}

PageDocument& cPrinter::VSPrinter() { return m_doc ? *m_doc : m_unbound; }

float cPrinter::ConvertmmTW(double mmToConv) { return float(mmToConv * kTwipsPerMm); }
float cPrinter::ConvertTWmm(double TwToConv) { return float(TwToConv / kTwipsPerMm); }

double cPrinter::JumpLine() const { return m_jumpLine ? double(ConvertTWmm(*m_jumpLine)) : 0; }
void cPrinter::setJumpLine(double mm) { m_jumpLine = double(ConvertmmTW(mm)); }
double cPrinter::InicialLine() const { return m_inicialLine ? double(ConvertTWmm(*m_inicialLine)) : 0; }
void cPrinter::setInicialLine(double mm) { m_inicialLine = double(ConvertmmTW(mm)); }

void cPrinter::bind(PageDocument* doc)
{
    if (m_doc && m_doc != doc) {
        m_doc->onPageBegin = nullptr;
        m_doc->onPageEnding = nullptr;
        m_doc->onDocEnded = nullptr;
        m_doc->onProgress = nullptr;
    }
    m_doc = doc;
    m_doc->onPageBegin = [this] { onPageBegun(); };
    m_doc->onPageEnding = [this] { onPageEnding(); };
    m_doc->onDocEnded = [this] { onDocEnded(); };
    m_doc->onProgress = [this] { onProgress(); };
}

qint32 cPrinter::Init(PageDocument* VPrinter, const QString& Nome, qint16 MODAL, const QString& PrtScreen,
                      std::optional<qint32> POri, std::optional<qint32> pPaper, bool PhisicalPage, OptMm PageHeight,
                      OptMm PageWidth, const QString& EmailDestino, const QString& Assunto,
                      const QString& CorpoMensagem)
{
    // Only paper needs a printer; preview and PDF work without one.
    if (PrtScreen == QLatin1String("P") && !PrinterProvider::current().hasPrinters())
        return -1;
    if (m_ownPreview && m_preview)
        m_preview->close();
    m_preview.reset();
    m_ownPreview = false;

    m_jobFolder = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvath-print-XXXXXX"));
    const QTime now = printingNow().time();
    m_fileNameExcel = m_jobFolder->isValid()
                          ? m_jobFolder->filePath(programBaseName() + QString::number(now.hour()) + QLatin1Char('_')
                                                  + QString::number(now.minute()) + QString::number(now.second())
                                                  + QStringLiteral(".xml"))
                          : QString();
    m_capture = std::make_unique<PrintCapture>(m_fileNameExcel);

    m_email = false;
    m_emailDestino = EmailDestino;
    m_assunto = Assunto;
    m_corpoMensagem = CorpoMensagem;

    if (!VPrinter) {
        m_preview = PreviewHost::create();
        m_preview->setCaption(Nome);
        bind(&m_preview->document());
        m_doc->clear();
        m_ownPreview = true;
    } else {
        bind(VPrinter);
    }
    PageDocument& d = *m_doc;
    m_docName = Nome;
    d.preview = true;
    d.docName = Nome;
    if (PrtScreen == QLatin1String("S")) {
        m_toScreen = true;
    } else if (PrtScreen == QLatin1String("P")) {
        m_toScreen = false;
        d.display = false;
    } else if (PrtScreen == QLatin1String("E")) {
        m_toScreen = false;
        d.display = false;
        m_email = true;
    }
    SetMargens(0, 6, 0, 7, 0, 0);
    m_modal = MODAL;
    d.physicalPage = PhisicalPage;
    if (pPaper)
        d.setPaperSize(*pPaper);
    if ((PageHeight || PageWidth) && pPaper && *pPaper == kPaperUser) {
        if (!PageHeight || !PageWidth)
            return -1;
        d.setPaperSize(kPaperUser);
        d.setPaperHeight(tw(*PageHeight));
        d.setPaperWidth(tw(*PageWidth));
    }
    if (POri)
        d.setOrientation(*POri);
    m_leftMarginInit = std::nearbyint(d.marginLeft);
    if (!m_jumpLine)
        m_jumpLine = float(d.paperHeight());
    d.startDoc();
    return 0;
}

qint32 cPrinter::Show(bool Maximize, qint32 ZoomMode, bool EndDoc)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    if (EndDoc)
        d.endDoc();
    if (m_printPageNumbers) {
        const int n = d.pageCount();
        for (int i = 1; i <= n; ++i) {
            d.previewPage = i;
            const int p = d.previewPage;
            d.startOverlay(p);
            d.marginBottom = 0;
            r(QStringLiteral("Página: ") + QString::number(d.previewPage) + QStringLiteral(" / ")
                  + QString::number(d.pageCount()),
              MY() - 8, MX());
            d.endOverlay();
        }
        d.previewPage = 1;
    }
    bool keptByPreview = false;
    if (m_toScreen && m_ownPreview) {
        if (Maximize) {
            m_preview->maximise(ZoomMode);
            d.zoomMode = ZoomMode;
        }
        if (m_modal == 1)
            gSession().PreviewModalOpen = true;
        if (m_capture)
            m_capture->SaveCapture();
        m_preview->setFileNameExcel(m_fileNameExcel);
        m_preview->keepFolder(m_jobFolder);
        m_preview->show(m_modal == 1);
        gSession().PreviewModalOpen = false;
        keptByPreview = m_modal != 1;
    } else {
        if (m_capture)
            m_capture->SaveCapture();
        if (m_toScreen) {
            // A caller's control keeps the document for its own window.
        } else if (!m_email) {
            printOnDefaultPrinter(d, m_docName);
        } else {
            const QDateTime t = printingNow();
            const QString file = QStringLiteral("Doc_%1_%2_%3_%4_%5_%6.pdf")
                                     .arg(t.date().year())
                                     .arg(t.date().month())
                                     .arg(t.date().day())
                                     .arg(t.time().hour())
                                     .arg(t.time().minute())
                                     .arg(t.time().second());
            const QString folder = m_jobFolder && m_jobFolder->isValid() ? m_jobFolder->path() : QString();
            QString error;
            if (folder.isEmpty() || !writePdf(d, QDir(folder).filePath(file), &error)) {
                UserPrompt::current().message(error.isEmpty() ? QStringLiteral("Não foi possível criar o PDF.")
                                                              : error,
                                              QString(), UserPrompt::Icon::Critical);
            } else if (PdfMailSender* sender = PdfMailSender::current()) {
                const SessionValues& s = gSession();
                sender->SendMail(s.SMTPServer, m_emailDestino, s.SMTPFrom, m_assunto, m_corpoMensagem, QString(),
                                 folder + QLatin1Char('/'), file, s.SMTPLogin, s.SMTPPassword);
            } else {
                UserPrompt::current().message(
                    QStringLiteral("O envio do documento por correio electrónico não está disponível."), QString(),
                    UserPrompt::Icon::Critical);
            }
        }
        if (m_ownPreview && m_preview) {
            m_preview->close();
            m_preview.reset();
            m_ownPreview = false;
        }
    }
    if (!keptByPreview && !m_fileNameExcel.isEmpty() && QFile::exists(m_fileNameExcel))
        QFile::remove(m_fileNameExcel);
    m_capture.reset();
    m_jobFolder.reset();
    return 0;
}

qint32 cPrinter::PNP()
{
    if (m_doc)
        m_doc->newPage();
    return 0;
}

bool cPrinter::Wait()
{
    if (m_doc && m_doc->preview && m_ownPreview) {
        const bool go = PrintProgressView::current().ActInfo(
            QStringLiteral("Imprimindo Página ") + QString::number(qint16(m_doc->currentPage())), m_docName);
        if (!go) {
            PrintProgressView::current().close();
            return false;
        }
    }
    return true;
}

void cPrinter::onProgress()
{
    PageDocument& d = *m_doc;
    if (!m_jumpLine || d.currentY < *m_jumpLine || m_inPageEnd)
        return;
    m_savedFontName = d.font.name;
    m_savedFontSize = d.font.size;
    m_savedBold = d.font.bold;
    m_savedItalic = d.font.italic;
    m_savedUnderline = d.font.underline;
    d.marginBottom = d.paperHeight() - *m_jumpLine;
}

void cPrinter::onPageEnding()
{
    PageDocument& d = *m_doc;
    d.marginBottom = 0;
    m_inPageEnd = true;
    d.marginLeft = m_leftMarginInit;
    // The caller's footer sees the page's own width, not the memo's.
    if (m_printingMemo)
        d.marginRight = m_rightOutsideMemo;
    qint32 page = d.currentPage();
    if (PageEnd)
        PageEnd(page);
    if (m_printingMemo) {
        d.marginLeft = m_memoLeft;
        d.marginRight = m_memoRight;
        d.currentX = m_memoLeft;
    }
    m_inPageEnd = false;
}

void cPrinter::onPageBegun()
{
    PageDocument& d = *m_doc;
    d.marginLeft = m_leftMarginInit;
    if (m_printingMemo)
        d.marginRight = m_rightOutsideMemo;
    qint32 page = d.currentPage();
    if (PageBegin)
        PageBegin(page);
    if (!m_savedFontName.trimmed().isEmpty()) {
        d.font.name = m_savedFontName;
        if (m_savedFontSize)
            d.font.size = *m_savedFontSize;
        d.font.bold = m_savedBold;
        d.font.italic = m_savedItalic;
        d.font.underline = m_savedUnderline;
    }
    if (m_printingMemo) {
        d.marginLeft = m_memoLeft;
        d.marginRight = m_memoRight;
        d.currentY = m_inicialLine ? *m_inicialLine : d.marginTop;
        d.currentX = m_memoLeft;
    }
}

void cPrinter::onDocEnded()
{
    if (m_doc->preview && m_ownPreview)
        PrintProgressView::current().close();
}

// --- units and geometry ---

qint32 cPrinter::CurX() const { return m_doc ? wholeMm(m_doc->currentX) : 0; }
qint32 cPrinter::CurY() const { return m_doc ? wholeMm(m_doc->currentY) : 0; }

qint32 cPrinter::MX() const
{
    if (!m_doc)
        return 0;
    return wholeMm(m_doc->paperWidth() - m_doc->marginLeft - m_doc->marginRight);
}

qint32 cPrinter::MY() const
{
    if (!m_doc)
        return 0;
    const PageDocument& d = *m_doc;
    return wholeMm(d.paperHeight() - (d.marginTop + d.marginBottom + d.marginHeader + d.marginFooter));
}

qint32 cPrinter::SetMargens(OptMm T, OptMm L, OptMm b, OptMm r, double H, double f)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    if (T)
        d.marginTop = tw(*T);
    if (L)
        d.marginLeft = tw(*L);
    if (b)
        d.marginBottom = tw(*b);
    if (r)
        d.marginRight = tw(*r);
    d.marginHeader = tw(H);
    d.marginFooter = tw(f);
    return 0;
}

qint32 cPrinter::GetMargens(float* T, float* L, float* b, float* r, float* H, float* f) const
{
    if (!m_doc)
        return 0;
    const PageDocument& d = *m_doc;
    if (T)
        *T = ConvertTWmm(d.marginTop);
    if (L)
        *L = ConvertTWmm(d.marginLeft);
    if (b)
        *b = ConvertTWmm(d.marginBottom);
    if (r)
        *r = ConvertTWmm(d.marginRight);
    if (H)
        *H = ConvertTWmm(d.marginHeader);
    if (f)
        *f = ConvertTWmm(d.marginFooter);
    return 0;
}

qint32 cPrinter::SetPageSize(OptMm Height, OptMm Width)
{
    if (!m_doc)
        return 0;
    m_doc->setPaperSize(kPaperUser);
    if (Height)
        m_doc->setPaperHeight(*Height * kTwipsPerMm);
    if (Width)
        m_doc->setPaperWidth(*Width * kTwipsPerMm);
    return 0;
}

qint32 cPrinter::GetPageSize(float* Height, float* Width) const
{
    if (!m_doc)
        return 0;
    if (Height)
        *Height = ConvertTWmm(m_doc->paperHeight());
    if (Width)
        *Width = ConvertTWmm(m_doc->paperWidth());
    return 0;
}

qint32 cPrinter::PColor(qint32 Color)
{
    if (m_doc)
        m_doc->textColor = Color;
    return 0;
}

qint32 cPrinter::PFill(qint32 BrushStyle, qint32 PenStyle, qint32 BrushColor, qint32 PenColor, double PenWidth_mm)
{
    if (!m_doc)
        return 0;
    m_doc->brushColor = BrushColor;
    m_doc->brushStyle = BrushStyle;
    m_doc->penColor = PenColor;
    m_doc->penStyle = PenStyle;
    m_doc->penWidth = tw(PenWidth_mm);
    return 0;
}

qint32 cPrinter::PFont(const QString& Name, double Size, bool Bold, bool Italic, bool Underline)
{
    if (!m_doc)
        return 0;
    m_doc->font.bold = Bold;
    m_doc->font.name = Name;
    m_doc->font.size = Size;
    m_doc->font.italic = Italic;
    m_doc->font.underline = Underline;
    return 0;
}

void cPrinter::PBox(double Y, double X, double Comprimento, double Altura, double Exp, double Ang1, double Ang2)
{
    if (!m_doc)
        return;
    PageDocument& d = *m_doc;
    const double left = d.marginLeft + tw(X);
    const double top = d.marginTop + tw(Y);
    const double savedPen = d.penWidth;
    d.penWidth = tw(Exp / 10);
    d.drawRect(left, top, left + tw(Comprimento), top + tw(Altura), Ang1, Ang2);
    d.penWidth = savedPen;
}

qint32 cPrinter::PLine(double Y1, double X1, double Y2, double X2, double Exp)
{
    if (!m_doc)
        return 0;
    CaptureItem(QString(), X1, Y1, 2, 0, X2, Y2);
    PageDocument& d = *m_doc;
    const double savedPen = d.penWidth;
    d.penWidth = d.penStyle != 0 ? 0 : tw(Exp / 10);
    d.drawLine(d.marginLeft + tw(X1), d.marginTop + tw(Y1), d.marginLeft + tw(X2), d.marginTop + tw(Y2));
    d.penWidth = savedPen;
    return 0;
}

qint32 cPrinter::PCircle(double Y, double X, double Raio, double Exp)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const double savedPen = d.penWidth;
    d.penWidth = tw(Exp / 10);
    d.drawCircle(d.marginLeft + tw(X), d.marginTop + tw(Y), tw(Raio));
    d.penWidth = savedPen;
    return 0;
}

qint16 cPrinter::PNewImg(const QImage& stdPicture)
{
    m_pictures << stdPicture;
    return qint16(m_pictures.size() - 1);
}

qint32 cPrinter::PDrawImg(qint16 NImg, double Y, double X, OptMm Width, OptMm Height, qint32 Align)
{
    if (!m_doc || NImg < 1 || NImg >= m_pictures.size() || Width.has_value() != Height.has_value())
        return -1;
    PageDocument& d = *m_doc;
    d.drawPicture(m_pictures.at(NImg), d.marginLeft + tw(X), d.marginTop + tw(Y), Width ? tw(*Width) : 0,
                  Height ? tw(*Height) : 0, Align);
    return 0;
}

float cPrinter::WidthOfString(const QString& strToSee) const
{
    return m_doc ? ConvertTWmm(m_doc->textWidth(strToSee)) : 0.0f;
}

float cPrinter::HeightOfString(const QString& strToSee) const
{
    return m_doc ? ConvertTWmm(m_doc->textHeight(strToSee)) : 0.0f;
}

// --- text ---

QString cPrinter::ShortenToWidth(const QString& text, double maxWidth, bool dots) const
{
    const PageDocument& d = *m_doc;
    if (d.textWidth(text) <= maxWidth)
        return text;
    const QString tail = dots ? QStringLiteral("...") : QString();
    QString candidate;
    for (qsizetype n = text.size(); n >= 1; --n) {
        candidate = text.left(n) + tail;
        if (d.textWidth(candidate) <= maxWidth)
            return candidate;
    }
    return candidate;
}

void cPrinter::CaptureItem(const QString& value, double posX, double posY, qint32 kind, qint32 alignment, double x2,
                           double y2)
{
    if (!m_capture || !m_doc)
        return;
    const PageDocument& d = *m_doc;
    CaptureRecord r;
    r.value = value;
    r.posX = float(posX);
    r.posY = float(posY);
    r.page = d.currentPage();
    r.fontName = d.font.name;
    r.fontSize = qint16(std::nearbyint(d.font.size));
    r.underline = d.font.underline;
    r.bold = d.font.bold;
    r.italic = d.font.italic;
    r.kind = kind;
    r.alignment = alignment;
    r.x2 = float(x2);
    r.y2 = float(y2);
    r.inicialLine = m_inicialLine ? ConvertTWmm(*m_inicialLine) : 0.0f;
    r.jumpLine = !m_jumpLine || std::abs(*m_jumpLine - d.paperHeight()) < 0.5 ? 0.0f : ConvertTWmm(*m_jumpLine);
    m_capture->CaptureItem(r);
}

QString cPrinter::GetFilenameExportExcel() const { return m_fileNameExcel; }

QString cPrinter::fittedText(const QString& text, OptMm Wid, bool dots, double& width) const
{
    if (!Wid) {
        width = m_doc->textWidth(text);
        return text;
    }
    width = tw(*Wid);
    return ShortenToWidth(text, width, dots);
}

void cPrinter::placeBox(const QString& text, double left, double Linha, double width, OptMm Height, bool Fil,
                        std::optional<int> align)
{
    PageDocument& d = *m_doc;
    const double height = Height ? tw(*Height) : d.textHeight(text);
    const int savedAlign = d.textAlign;
    if (align)
        d.textAlign = *align;
    d.textBox(text, left, d.marginTop + tw(Linha) - height, width, height, Fil);
    d.textAlign = savedAlign;
}

qint32 cPrinter::L(const QString& strToPrint, double Linha, double Coluna, OptMm Wid, OptMm Height, bool Fil,
                   bool Pontinhos, bool AlignForMemo)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const Margins saved = saveMargins(d);
    CaptureItem(strToPrint, Coluna, Linha, 1, 0);
    double width = 0;
    QString text;
    if (Wid && Height) {
        width = tw(*Wid);
        QString rest;
        text = FitMemoToHole(strToPrint, qint32(std::nearbyint(*Height)), qint32(std::nearbyint(*Wid)), rest, true,
                             false, 0);
    } else {
        text = fittedText(strToPrint, Wid, Pontinhos, width);
    }
    placeBox(text, d.marginLeft + tw(Coluna), Linha, width, Height, Fil,
             AlignForMemo ? std::nullopt : std::optional<int>(6));
    restoreMargins(d, saved);
    return 0;
}

qint32 cPrinter::r(const QString& strToPrint, double Linha, double Coluna, OptMm Wid, OptMm Height, bool Fil)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const Margins saved = saveMargins(d);
    CaptureItem(strToPrint, Coluna, Linha, 1, 2);
    double width = 0;
    const QString text = fittedText(strToPrint, Wid, true, width);
    placeBox(text, d.marginLeft + tw(Coluna - 1) - width, Linha, width, Height, Fil, 8);
    restoreMargins(d, saved);
    return 0;
}

qint32 cPrinter::c(const QString& strToPrint, double Linha, OptMm Coluna, OptMm Coluna2, OptMm Height, bool Fil)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const Margins saved = saveMargins(d);
    CaptureItem(strToPrint, Coluna ? *Coluna : MX() / 2.0, Linha, 1, 1);
    const double start = Coluna ? tw(*Coluna) : 0;
    double end = 0;
    if (Coluna2)
        end = tw(*Coluna2);
    else if (Coluna)
        end = d.paperWidth() - d.marginLeft - d.marginRight;
    else
        end = tw(MX());
    const double boxWidth = Coluna && !Coluna2 ? d.textWidth(strToPrint) : end - start;
    const QString text = ShortenToWidth(strToPrint, boxWidth, true);
    placeBox(text, d.marginLeft + start + (end - start) / 2 - boxWidth / 2, Linha, boxWidth, Height, Fil, 1);
    restoreMargins(d, saved);
    return 0;
}

qint32 cPrinter::M(const QString& StringToPrint, double Y, double X, OptMm Height, OptMm Width, qint32 Align,
                   bool Fil, OptMm LineDistance, bool SetIndentFirstToZero)
{
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    const double wholeHeight = d.textHeight(StringToPrint);
    if (Height) {
        const int savedAlign = d.textAlign;
        d.textAlign = Align;
        L(StringToPrint, Y + *Height, X, Width, Height, Fil, true, true);
        d.textAlign = savedAlign;
    } else {
        const double width = Width ? tw(*Width) : d.paperWidth() - d.marginLeft - d.marginRight - tw(X);
        const double savedLeft = d.marginLeft;
        const double savedRight = d.marginRight;
        const int savedAlign = d.textAlign;
        d.currentX = d.marginLeft + tw(X);
        d.currentY = tw(Y) - wholeHeight;
        d.marginLeft = d.currentX;
        d.marginRight = d.paperWidth() - width - savedRight - tw(X);
        m_memoLeft = std::nearbyint(savedLeft + tw(X));
        m_memoRight = d.marginRight;
        m_rightOutsideMemo = savedRight;
        d.textAlign = Align;
        m_printingMemo = true;
        if (LineDistance)
            d.lineSpacing =
                FormatValorSQL(Currency::fromDouble(double(float(*LineDistance))).value_or(Currency())) + "mm";
        if (SetIndentFirstToZero)
            d.indentFirst = 0;
        CaptureItem(StringToPrint, X, Y, 0, alignmentClass(Align));
        m_savedFontName = d.font.name;
        m_savedFontSize = d.font.size;
        m_savedBold = d.font.bold;
        m_savedItalic = d.font.italic;
        m_savedUnderline = d.font.underline;
        d.paragraph(StringToPrint);
        m_printingMemo = false;
        d.marginLeft = savedLeft;
        d.textAlign = savedAlign;
        d.marginRight = savedRight;
    }
    return wholeMm(d.currentY);
}

}  // namespace printing
