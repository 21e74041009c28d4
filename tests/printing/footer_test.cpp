#include "printing_fixture.h"

#include "printing/impmod.h"
#include "printing/page_render.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace printing;
using printtest::mm;
using printtest::outputDir;

namespace {

class Footer : public printtest::PrintTest {};

TEST_F(Footer, ThreePageListingCarriesNumbersDateTimeAndIdentification)
{
    printtest::connectListingPageEvents(printer);
    cPrinter& p = started(nullptr, QStringLiteral("Listagem de Remunerações"));
    printtest::printThreePageListing(p);
    p.Show();
    PageDocument& d = preview().doc;
    ASSERT_EQ(d.pageCount(), 3);

    const PageItem* number = textItem(d, 2, QStringLiteral("Página: 2 / 3"));
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(mm(number->rect.right()), 202, 0.05);
    EXPECT_NEAR(mm(number->rect.bottom()), 297 - 8, 0.05);

    const QString identification =
        QStringLiteral("Processado por Computador  -  Mirov Demo  / quorvath - Mirov, Ldª (4.1.0)");
    for (int page = 1; page <= 3; ++page) {
        const PageItem* date = textItem(d, page, QStringLiteral("Data Emissão : 07-03-2011"));
        const PageItem* time = textItem(d, page, QStringLiteral("Hora : 09:05:07"));
        const PageItem* id = textItem(d, page, identification);
        ASSERT_TRUE(date && time && id) << page;
        EXPECT_NEAR(mm(date->rect.bottom()), 297 - 10, 0.05);
        EXPECT_NEAR(mm(date->rect.left() - d.marginLeft), 0, 0.05);
        EXPECT_NEAR(mm(time->rect.left() - d.marginLeft), 40, 0.05);
        EXPECT_NEAR(mm(id->rect.bottom()), 297 - 6, 0.05);
        EXPECT_EQ(date->font.size, 9);
    }

    for (int page = 1; page <= 3; ++page)
        printtest::expectPageMatchesReference(d, page, QStringLiteral("listing_page%1").arg(page));
}

TEST_F(Footer, PdfHoldsThreeA4PagesWithThePageNumberInPlace)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    printtest::connectListingPageEvents(printer);
    cPrinter& p = started(nullptr, QStringLiteral("Listagem de Remunerações"));
    printtest::printThreePageListing(p);
    p.Show();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(preview().doc, pdf, &error)) << error.toStdString();
    if (!outputDir().isEmpty())
        QFile::copy(pdf, QDir(outputDir()).filePath(QStringLiteral("listing.pdf")));

    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    QList<QRegularExpressionMatch> pages;
    for (auto it = pageRe.globalMatch(html); it.hasNext();)
        pages << it.next();
    ASSERT_EQ(pages.size(), 3);
    for (const auto& m : pages) {
        EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble(), 841.9, 0.5);
    }
    // Page 2's words "Página:", "2", "/", "3": the last one ends where the
    // number must end.
    const QString page2 = html.mid(pages.at(1).capturedStart(), pages.at(2).capturedStart() - pages.at(1).capturedStart());
    const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<QRegularExpressionMatch> words;
    for (auto it = wordRe.globalMatch(page2); it.hasNext();)
        words << it.next();
    int at = -1;
    for (int i = 0; i + 3 < words.size(); ++i)
        if (words.at(i).captured(5) == QStringLiteral("Página:") && words.at(i + 1).captured(5) == QLatin1String("2")
            && words.at(i + 2).captured(5) == QLatin1String("/") && words.at(i + 3).captured(5) == QLatin1String("3"))
            at = i;
    ASSERT_GE(at, 0) << page2.left(2000).toStdString();
    const double toMm = 25.4 / 72.0;
    EXPECT_NEAR(words.at(at + 3).captured(3).toDouble() * toMm, 202, 0.5);
    EXPECT_NEAR(words.at(at + 3).captured(4).toDouble() * toMm, 297 - 8, 0.5);
}

TEST_F(Footer, IssueDateAsGivenAndPageNumberWithoutThePreviewSwitch)
{
    cPrinter& p = started();
    PageDocument& d = p.VSPrinter();
    p.PNP();
    p.PNP();
    d.preview = false;
    ImpMod::PrintRodape(p, false, QStringLiteral("31-12-2009"), false);
    EXPECT_NE(textItem(d, 3, QStringLiteral("Data Emissão : 31-12-2009")), nullptr);
    const PageItem* number = textItem(d, 3, QStringLiteral("Página: 3 / ..."));
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(mm(number->rect.bottom()), p.MY() - 10, 0.05);
    for (const PageItem& i : d.page(3).items)
        EXPECT_NE(i.kind, PageItem::Kind::Line);
}

}  // namespace
