#pragma once

#include "common/numbers/currency.h"
#include "printing/page_document.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace printing {

class PreviewHost;
class PrintCapture;

// Millimetres, or absent.
using OptMm = std::optional<double>;


// The printer object of every listing and form: millimetre positions over
// the page document, page events for headers and footers, page numbers,
// progress with cancel, and the capture for the spreadsheet export. One per
// print job.
class cPrinter {
public:
    cPrinter();
    ~cPrinter();
    cPrinter(const cPrinter&) = delete;
    cPrinter& operator=(const cPrinter&) = delete;

    // Raised with the control's current page.
    std::function<void(qint32& PageNumber)> PageBegin;
    std::function<void(qint32& PageNumber)> PageEnd;

    // The control, for callers that set what the members do not.
    PageDocument& VSPrinter();
    bool hasControl() const { return m_doc != nullptr; }

    double JumpLine() const;
    void setJumpLine(double mm);
    double InicialLine() const;
    void setInicialLine(double mm);
    bool PrintPageNumbers() const { return m_printPageNumbers; }
    void setPrintPageNumbers(bool on) { m_printPageNumbers = on; }
    bool PrintingMemo() const { return m_printingMemo; }

    // Binds a control (none: the job's own preview window) and starts the
    // document. Sizes only with pPaper 256, and then both. 0, or -1 when the
    // set-up failed.
    qint32 Init(PageDocument* VPrinter = nullptr, const QString& Nome = QString(), qint16 MODAL = 0,
                const QString& PrtScreen = QStringLiteral("S"), std::optional<qint32> POri = {},
                std::optional<qint32> pPaper = {}, bool PhisicalPage = false, OptMm PageHeight = {},
                OptMm PageWidth = {}, const QString& EmailDestino = QString(), const QString& Assunto = QString(),
                const QString& CorpoMensagem = QString());
    qint32 Show(bool Maximize = true, qint32 ZoomMode = 4, bool EndDoc = true);
    qint32 PNP();
    bool Abort() { return false; }
    // False once the user cancelled in the progress window.
    bool Wait();

    // --- units and geometry ---
    static float ConvertmmTW(double mmToConv);
    static float ConvertTWmm(double TwToConv);
    qint32 CurX() const;
    qint32 CurY() const;
    qint32 MX() const;
    qint32 MY() const;
    qint32 SetMargens(OptMm T, OptMm L, OptMm b, OptMm r, double H = 0, double f = 0);
    qint32 GetMargens(float* T, float* L = nullptr, float* b = nullptr, float* r = nullptr, float* H = nullptr,
                      float* f = nullptr) const;
    qint32 SetPageSize(OptMm Height, OptMm Width);
    qint32 GetPageSize(float* Height, float* Width = nullptr) const;
    qint32 PColor(qint32 Color = 0);
    qint32 PFill(qint32 BrushStyle = 0, qint32 PenStyle = 0, qint32 BrushColor = 16777215, qint32 PenColor = 0,
                 double PenWidth_mm = 0.1);
    qint32 PFont(const QString& Name = QStringLiteral("Times New Roman"), double Size = 10, bool Bold = false,
                 bool Italic = false, bool Underline = false);
    void PBox(double Y, double X, double Comprimento, double Altura, double Exp = 1, double Ang1 = 0,
              double Ang2 = 0);
    qint32 PLine(double Y1, double X1, double Y2, double X2, double Exp = 1);
    qint32 PCircle(double Y, double X, double Raio = 0, double Exp = 1);
    qint16 PNewImg(const QImage& stdPicture);
    // Width and Height both absent: natural size. Only one of them fails.
    qint32 PDrawImg(qint16 NImg, double Y, double X, OptMm Width = {}, OptMm Height = {}, qint32 Align = 0);
    float WidthOfString(const QString& strToSee) const;
    float HeightOfString(const QString& strToSee) const;

    // --- text ---
    qint32 L(const QString& strToPrint, double Linha, double Coluna, OptMm Wid = {}, OptMm Height = {},
             bool Fil = false, bool Pontinhos = true, bool AlignForMemo = false);
    qint32 r(const QString& strToPrint, double Linha, double Coluna, OptMm Wid = {}, OptMm Height = {},
             bool Fil = false);
    qint32 c(const QString& strToPrint, double Linha, OptMm Coluna = {}, OptMm Coluna2 = {}, OptMm Height = {},
             bool Fil = false);
    qint32 M(const QString& StringToPrint, double Y, double X, OptMm Height = {}, OptMm Width = {}, qint32 Align = 0,
             bool Fil = false, OptMm LineDistance = {}, bool SetIndentFirstToZero = true);

    // --- boxes of pre-printed forms ---
    QString FitMemoToHole(const QString& strMemo, qint32 HoleHeight, qint32 HoleWidth, QString& RestoDaString,
                          bool PoeTresPontinhosNoFim = false, bool blnNaoSeparaPalavras = false,
                          double LineDistance = 0);
    qint32 PrintCheckBox(bool Value, double Y, double X, double BoxHeight, double BoxWidth, bool PrintOutLine = false,
                         qint16 GrossRisco = 1, qint16 GrossCaixa = 1, double Folga = 1);
    qint32 PrintStringNosBuracos(const QString& strToPrint, double sngLinha, double sngCol, double DistChar,
                                 double WidthBuracos, const QString& Sentido = QStringLiteral("R"),
                                 bool TiraSeparadores = true, bool TrimString = true);
    qint32 PrintGruposNosBuracos(const QString& strToPrint, qint16 NumDigGrupo, double sngLinha, double sngCol,
                                 double DistChar, double DistGrupos, bool TiraSeparadores = false,
                                 qint16 NumDecimais = 0, double DistGruposDec = 0, bool FiltraZeros = true,
                                 bool ParentesisNeg = true);
    void PrintValoresNosBuracos(Currency curVal, qint16 intNumDec, double sngLinha, double sngColIni,
                                qint16 intNumCasasInt, qint16 intNumCharThousands, double sngWidthBuracos,
                                double sngDistChar, double sngDistIntDec, double sngDistThousandGroups,
                                bool FiltraZeros = false);

    // --- rich-text memos ---
    // Prints rich text (or plain text) in the column from PosX, MaxWidth
    // wide, its first line's top at PosY (mm from the paper's edges): left
    // paragraphs wrapped and justified, centred and right ones placed whole.
    // The caller's text comes back with every line end as CR LF. Returns the
    // current vertical position after the text, mm. MaxHeight and
    // LineDistance are accepted and not used.
    float PrintMemoRTF(QString& TextRTF, double PosY, double PosX, double MaxWidth = 0, double MaxHeight = 0,
                       OptMm LineDistance = {});

    // --- capture ---
    QString GetFilenameExportExcel() const;

private:
    QString ShortenToWidth(const QString& text, double maxWidth, bool dots) const;
    // Cuts from text the words that fit from currentX to the area's right
    // edge (twips) and justifies them; a word wider than a whole line goes
    // alone on it.
    QString TakeFittingLine(QString& text, double currentX, double areaLeft, double areaWidth) const;
    // The text cut to Wid (absent: whole); width receives the box's width.
    QString fittedText(const QString& text, OptMm Wid, bool dots, double& width) const;
    // A text box whose lower edge is Linha; align absent keeps the current one.
    void placeBox(const QString& text, double left, double Linha, double width, OptMm Height, bool Fil,
                  std::optional<int> align);
    void CaptureItem(const QString& value, double posX, double posY, qint32 kind, qint32 alignment, double x2 = 0,
                     double y2 = 0);
    void onProgress();
    void onPageEnding();
    void onPageBegun();
    void onDocEnded();
    void bind(PageDocument* doc);
    double mmOrZero(double tw) const;

    PageDocument* m_doc = nullptr;
    PageDocument m_unbound;  // what VSPrinter gives before Init
    std::shared_ptr<PreviewHost> m_preview;
    bool m_ownPreview = false;
    std::shared_ptr<QTemporaryDir> m_jobFolder;
    QString m_docName;
    qint16 m_modal = 0;
    bool m_toScreen = false;
    bool m_email = false;
    QString m_emailDestino, m_assunto, m_corpoMensagem;
    bool m_printPageNumbers = true;
    std::optional<double> m_jumpLine;     // twips
    std::optional<double> m_inicialLine;  // twips
    double m_leftMarginInit = 0;
    bool m_printingMemo = false;
    double m_memoLeft = 0;
    double m_memoRight = 0;
    double m_rightOutsideMemo = 0;
    bool m_inPageEnd = false;
    QString m_savedFontName;
    std::optional<double> m_savedFontSize;
    bool m_savedBold = false, m_savedItalic = false, m_savedUnderline = false;
    QList<QImage> m_pictures;
    std::unique_ptr<PrintCapture> m_capture;
    QString m_fileNameExcel;
};

}  // namespace printing
