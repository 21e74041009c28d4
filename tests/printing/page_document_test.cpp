#include "printing_fixture.h"

#include "printing/page_render.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

using namespace printing;
using printtest::mm;

namespace {

class Document : public printtest::PrintTest {};

TEST_F(Document, PaperAndOrientationMayChangeBetweenPages)
{
    PageDocument d;
    d.startDoc();
    d.textBox(QStringLiteral("retrato"), 500, 500, 2000, 300, false);
    d.setOrientation(kLandscape);  // the current page already holds output
    EXPECT_EQ(d.page(1).orientation, kPortrait);
    d.newPage();
    d.textBox(QStringLiteral("paisagem"), 500, 500, 2000, 300, false);
    d.endDoc();
    EXPECT_EQ(d.page(2).orientation, kLandscape);
    EXPECT_NEAR(mm(d.page(2).width), 297, 0.01);
    EXPECT_NEAR(mm(d.page(2).height), 210, 0.01);
    const QImage second = renderPageImage(d, 2, 50);
    EXPECT_GT(second.width(), second.height());

    QTemporaryDir dir;
    ASSERT_TRUE(writePdf(d, dir.filePath(QStringLiteral("two.pdf"))));
    // Paper goes through the same pages.
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(dir.filePath(QStringLiteral("paper.pdf")));
    ASSERT_TRUE(printDocument(d, paper));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("paper.pdf"))).size(), 0);
    EXPECT_TRUE(d.dump(2).startsWith(QStringLiteral("page 2 paper 9 orientation 2 16839.9 x 11907.0\n")));
    EXPECT_EQ(d.dump(2).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("text 500.0 500.0 2000.0 300.0 align 0 font \"Times New Roman\" 10 colour 0 \"paisagem\""));
}

TEST_F(Document, JustifiedMemoFillsItsLinesAndEndsFlushLeft)
{
    started();
    printer.PFont(QStringLiteral("Times New Roman"), 11);
    printer.setInicialLine(20);
    const QString text = QStringLiteral(
        "O trabalhador declara que recebeu a importância líquida constante deste recibo, "
        "relativa às remunerações do mês, e que nada mais tem a receber da entidade patronal "
        "a título de retribuição, subsídios ou outras prestações vencidas até esta data.");
    printer.M(text, 40, 20, std::nullopt, 120.0, 9, false, 5.0);
    printer.PColor(255);
    printer.L(QStringLiteral("Assinatura"), 80, 20);
    printer.PFill(0, 2, 0xE0E0E0, 0, 0.3);
    printer.PBox(85, 20, 80, 12, 3, 200, 200);
    printer.PCircle(91, 150, 6, 2);
    printer.Show();
    const PageDocument& d = preview().doc;
    QList<const PageItem*> lines;
    for (const PageItem& i : d.page(1).items)
        if (i.kind == PageItem::Kind::Text && text.contains(i.text.trimmed()) && !i.text.isEmpty())
            lines << &i;
    ASSERT_GE(lines.size(), 3);
    for (int k = 0; k + 1 < lines.size(); ++k)
        EXPECT_EQ(lines.at(k)->align, 9);
    EXPECT_EQ(lines.last()->align, 0);
    EXPECT_NEAR(mm(lines.at(1)->rect.top() - lines.at(0)->rect.top()), 5, 0.01);
    if (!qEnvironmentVariable("QUORVATH_PRINT_REFERENCES").isEmpty())
        renderPageImage(d, 1, 100).save(qEnvironmentVariable("QUORVATH_PRINT_REFERENCES") + QStringLiteral("/memo.png"));
}

}  // namespace
