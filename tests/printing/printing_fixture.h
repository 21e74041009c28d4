#pragma once

#include "common/session/printer_check.h"
#include "common/session/session_values.h"
#include "printing/cprinter.h"
#include "printing/impmod.h"
#include "printing/page_document.h"
#include "printing/page_render.h"
#include "printing/preview_host.h"
#include "printing/print_services.h"
#include "support/prompt_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace printtest {

// A preview window that only records what the printer object asks of it.
class FakePreview final : public printing::PreviewHost {
public:
    void setCaption(const QString& c) override { caption = c; }
    printing::PageDocument& document() override { return doc; }
    void setFileNameExcel(const QString& path) override { fileNameExcel = path; }
    void keepFolder(std::shared_ptr<QTemporaryDir> f) override { folder = std::move(f); }
    void maximise(int zoom) override { maximisedZoom = zoom; }
    void show(bool m) override
    {
        ++shows;
        modal = m;
        modalFlagWhileShown = gSession().PreviewModalOpen;
        captureExistedWhenShown = QFile::exists(fileNameExcel);
    }
    void close() override { ++closes; }
    void showPage(int page, const QRectF& area) override
    {
        shownPage = page;
        shownArea = area;
    }

    printing::PageDocument doc;
    QString caption;
    QString fileNameExcel;
    std::shared_ptr<QTemporaryDir> folder;
    int maximisedZoom = -1;
    int shows = 0;
    int closes = 0;
    bool modal = false;
    bool modalFlagWhileShown = false;
    bool captureExistedWhenShown = false;
    int shownPage = 0;
    QRectF shownArea;
};

class Printers final : public PrinterProvider {
public:
    bool any = true;
    bool hasPrinters() const override { return any; }
    QString defaultPrinterName() const override { return any ? QStringLiteral("Escritório") : QString(); }
    bool printerSettings(const QString&, int& paper, int& orientation) const override
    {
        paper = 9;
        orientation = 1;
        return any;
    }
};

// The first text item of a page with this text.
inline const printing::PageItem* textItem(const printing::PageDocument& d, int page, const QString& text)
{
    for (const printing::PageItem& i : d.page(page).items)
        if (i.kind == printing::PageItem::Kind::Text && i.text == text)
            return &i;
    return nullptr;
}

// Regional values (the session's other values are kept), clock, program
// name, printers and a recording preview.
inline void installPrintingDefaults(QList<std::shared_ptr<FakePreview>>& previews, Printers& printers)
{
    SessionValues& s = gSession();
    s.SepDecimal = QStringLiteral(",");
    s.SepMilhares = QStringLiteral(".");
    s.SepData = QStringLiteral("-");
    s.FormatoData = QStringLiteral("dd-MM-yyyy");
    s.SepHora = QStringLiteral(":");
    s.NomeInstalacao = QStringLiteral("Mirov Demo");
    printing::setPrintingClock([] { return QDateTime(QDate(2011, 3, 7), QTime(9, 5, 7)); });
    printing::setProgramBaseName(QStringLiteral("quorvath"));
    PrinterProvider::install(&printers);
    printing::PreviewHost::installFactory([&previews] {
        auto p = std::make_shared<FakePreview>();
        previews << p;
        return p;
    });
}

inline void removePrintingDefaults()
{
    printing::PreviewHost::installFactory({});
    PrinterProvider::install(nullptr);
    printing::setPrintingClock({});
    printing::setProgramBaseName(QString());
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        installPrintingDefaults(previews, printers);
    }
    void TearDown() override
    {
        removePrintingDefaults();
        gSession() = SessionValues();
    }

    FakePreview& preview() { return *previews.last(); }

    // Init on the fake preview, A4 portrait, screen.
    template <typename... Args>
    printing::cPrinter& started(Args&&... args)
    {
        EXPECT_EQ(printer.Init(std::forward<Args>(args)...), 0);
        return printer;
    }

    static const printing::PageItem* textItem(const printing::PageDocument& d, int page, const QString& text)
    {
        return printtest::textItem(d, page, text);
    }

    Printers printers;
    QList<std::shared_ptr<FakePreview>> previews;
    testsupport::PromptRecorder prompt;
    printing::cPrinter printer;
};

// The header and the common footer, as a report window sets them up
// before its job starts.
inline void connectListingPageEvents(printing::cPrinter& p)
{
    p.PageBegin = [&p](qint32& page) {
        p.PFont(QStringLiteral("Arial"), 12, true);
        p.L(QStringLiteral("Listagem de Remunerações"), 12, 0);
        p.PFont(QStringLiteral("Arial"), 9);
        p.r(QStringLiteral("Ano 2010"), 12, p.MX());
        p.PLine(14, 0, 14, p.MX(), 3);
        p.PFont(QStringLiteral("Arial"), 10);
        Q_UNUSED(page);
    };
    p.PageEnd = [&p](qint32&) { printing::ImpMod::PrintRodape(p, true, QString(), false); };
}

// Three pages of a listing.
inline void printThreePageListing(printing::cPrinter& p)
{
    int n = 1;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            p.PNP();
        for (int line = 0; line < 30; ++line, ++n) {
            const double y = 22 + line * 7;
            p.L(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), y, 0);
            p.L(QStringLiteral("Empregado número %1 da empresa de demonstração").arg(n), y, 14, 90.0);
            p.c(QStringLiteral("%1-01-2010").arg(n % 28 + 1, 2, 10, QLatin1Char('0')), y, 110.0, 135.0);
            p.r(QStringLiteral("%1,%2").arg(n * 37).arg(n % 100, 2, 10, QLatin1Char('0')), y, p.MX());
        }
    }
}

inline double mm(double twips) { return twips / printing::kTwipsPerMm; }

// The source folder is given by the build: __FILE__ can be relative under ccache.
inline QString referenceDir()
{
    return QFileInfo(QStringLiteral(QUORVATH_TEST_FIXTURES "/../reference")).absoluteFilePath();
}

// Set to a folder to write what the run produced, for review and as new
// reference files.
inline QString outputDir() { return qEnvironmentVariable("QUORVATH_PRINT_REFERENCES"); }

// Share of pixels whose colour differs by more than 64 levels in a channel.
inline double pixelsOff(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 off = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (qAbs(qRed(p[col]) - qRed(q[col])) > 64 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 64
                || qAbs(qBlue(p[col]) - qBlue(q[col])) > 64)
                ++off;
    }
    return double(off) / double(qint64(x.width()) * x.height());
}

// The page's display list and its 150-dpi picture against reference/<name>
// .txt and .png (at most 0.5 % of pixels off); with outputDir() set they are
// written there instead.
inline void expectPageMatchesReference(const printing::PageDocument& d, int page, const QString& name)
{
    const QString dump = d.dump(page);
    const QImage image = printing::renderPageImage(d, page, 150);
    const QString out = outputDir();
    if (!out.isEmpty()) {
        QFile f(QDir(out).filePath(name + QStringLiteral(".txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(dump.toUtf8());
        image.convertToFormat(QImage::Format_Grayscale8).save(QDir(out).filePath(name + QStringLiteral(".png")));
        return;
    }
    QFile expected(referenceDir() + QLatin1Char('/') + name + QStringLiteral(".txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(dump, QString::fromUtf8(expected.readAll())) << name.toStdString();
    const QImage reference(referenceDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    EXPECT_LE(pixelsOff(image, reference), 0.005) << name.toStdString();
}

}  // namespace printtest
