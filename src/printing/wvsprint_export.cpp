#include "printing/wvsprint_export.h"

#include "common/processing_progress.h"
#include "common/session/settings_store.h"
#include "printing/capture_grid.h"
#include "printing/cprinter.h"
#include "printing/page_document.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace printing {

namespace {

constexpr qint32 kCaptureUnreadable = 1;
constexpr qint32 kFolderRefused = 2;
constexpr qint32 kWriteFailed = 3;
// Positions come back from text with seven significant digits.
constexpr double kSamePlace = 0.001;
// The footer's rule sits this far above the bottom of the usable height.
constexpr double kFooterBand = 14;

bool isItemText(const CPrinterEEValues& v) { return v.ObjectType != 2; }

}  // namespace

void CPrinter2XLS::fail(qint32 number, const QString& message)
{
    m_errorNum = number;
    m_errorMessage = message;
    m_written.clear();
}

bool CPrinter2XLS::read(const QString& FileNameExcel, QList<CPrinterEEValues>& items)
{
    m_errorNum = 0;
    m_errorMessage.clear();
    m_written.clear();
    QString error;
    if (FileNameExcel.trimmed().isEmpty()) {
        fail(kCaptureUnreadable, QStringLiteral("Esta listagem não tem dados para exportar."));
        return false;
    }
    if (!readCaptureFile(FileNameExcel, items, &error)) {
        fail(kCaptureUnreadable, error);
        return false;
    }
    return true;
}

bool CPrinter2XLS::write(QList<CPrinterEEValues>& items, const QString& fileName)
{
    const CaptureGrid grid = CaptureGrid::layOut(items);
    // A long listing takes a while: the shared progress window follows it.
    const bool long_ = qint64(grid.rows()) * grid.columns() > 20000;
    ProcessingProgress& progress = ProcessingProgress::current();
    if (long_)
        progress.ShowForm(0, 100);
    spreadsheet::SaveError error;
    const QString target = spreadsheet::xlsxFileName(fileName);
    const bool saved = exportGrid(grid, target, &error, [&](qint64 done, qint64 total) {
        if (long_ && total > 0)
            progress.SetValor(qint32(done * 100 / total), QString());
    });
    if (long_)
        progress.UnloadForm();
    if (!saved) {
        fail(error.number != 0 ? error.number : kWriteFailed, error.description);
        return false;
    }
    m_written = target;
    return true;
}

bool CPrinter2XLS::Converte(const QString& FileNameExcel, const QString& fileName)
{
    QList<CPrinterEEValues> items;
    return read(FileNameExcel, items) && write(items, fileName);
}

QString CPrinter2XLS::ConverteClean(const QString& FileNameExcel, const QString& documentName,
                                    const QList<double>& footerTops, const QString& folder)
{
    QList<CPrinterEEValues> items;
    if (!read(FileNameExcel, items))
        return QString();
    const QString where =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    if (where.isEmpty() || !QDir().mkpath(where)) {
        fail(kFolderRefused, QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(where)));
        return QString();
    }
    QString name = CleanFileName(documentName).trimmed();
    // Without a name the file would be hidden (".xlsx").
    if (name.isEmpty())
        name = QStringLiteral("Listagem");
    QList<CPrinterEEValues> kept = withoutHeaderAndFooter(items, footerTops);
    if (!write(kept, QDir(where).filePath(name + QStringLiteral(".xlsx"))))
        return QString();
    return m_written;
}

QList<double> footerBandTops(const PageDocument& doc)
{
    QList<double> tops;
    // The footer is drawn with no bottom margin: MY is the paper's height
    // less the top, header and footer margins.
    const double taken = doc.marginTop + doc.marginHeader + doc.marginFooter;
    for (int n = 1; n <= doc.pageCount(); ++n)
        tops << std::nearbyint(double(cPrinter::ConvertTWmm(doc.page(n).height - taken))) - kFooterBand;
    return tops;
}

QList<CPrinterEEValues> withoutHeaderAndFooter(const QList<CPrinterEEValues>& items, const QList<double>& footerTops)
{
    auto bandTop = [&footerTops](qint32 page) {
        if (footerTops.isEmpty())
            return std::numeric_limits<double>::infinity();
        return footerTops.at(qBound(0, int(page) - 1, int(footerTops.size()) - 1));
    };
    QList<CPrinterEEValues> body;
    for (const CPrinterEEValues& v : items)
        if (!isItemText(v) || double(v.PosY) < bandTop(v.PageNumber) - kSamePlace)
            body << v;

    // A text on every page at one place is the page header.
    QSet<qint32> pages;
    for (const CPrinterEEValues& v : body)
        if (isItemText(v))
            pages.insert(v.PageNumber);
    if (pages.size() < 2)
        return body;
    auto placeOf = [](const CPrinterEEValues& v) {
        return v.Value.toString() + QLatin1Char('\x1f') + QString::number(std::llround(double(v.PosX) / kSamePlace))
               + QLatin1Char('\x1f') + QString::number(std::llround(double(v.PosY) / kSamePlace));
    };
    QHash<QString, QSet<qint32>> seen;
    for (const CPrinterEEValues& v : body)
        if (isItemText(v))
            seen[placeOf(v)].insert(v.PageNumber);
    auto common = [&](const CPrinterEEValues& v) {
        return isItemText(v) && seen.value(placeOf(v)).size() == pages.size();
    };
    // Only the top of a page is its header: a listing's data can repeat at
    // one place on every page (a "Feminino" on the same line), and stays.
    QHash<qint32, double> firstBody;
    for (const CPrinterEEValues& v : body)
        if (isItemText(v) && !common(v))
            firstBody[v.PageNumber] = qMin(firstBody.value(v.PageNumber, std::numeric_limits<double>::infinity()),
                                           double(v.PosY));
    QList<CPrinterEEValues> out;
    for (const CPrinterEEValues& v : body)
        if (!common(v)
            || double(v.PosY) >= firstBody.value(v.PageNumber, std::numeric_limits<double>::infinity()) - kSamePlace)
            out << v;
    return out;
}

}  // namespace printing
