#include "printing_fixture.h"

#include "printing/page_render.h"

using namespace printing;
using printtest::mm;

namespace {

class MemoRtf : public printtest::PrintTest {
protected:
    // The visible texts of page 1, in drawing order.
    QList<PageItem> texts()
    {
        QList<PageItem> out;
        for (const PageItem& i : printer.VSPrinter().page(1).items)
            if (i.kind == PageItem::Kind::Text && !i.text.isEmpty())
                out << i;
        return out;
    }
    static QString rtfOf(const QString& body)
    {
        return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\pard\\f0\\fs20 ")
               + body + u'}';
    }
};

TEST_F(MemoRtf, EmptyTextPrintsNothingAndReturnsItsLine)
{
    started();
    QString text;
    EXPECT_FLOAT_EQ(printer.PrintMemoRTF(text, 40, 20, 100), 40.0f);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(MemoRtf, LongParagraphIsJustifiedWithinTheWidthLastLineLeft)
{
    started();
    QString text = rtfOf(QStringLiteral(
        "O presente documento certifica que o trabalhador prestou servi\\'e7o nesta empresa durante todo o ano, "
        "tendo auferido as remunera\\'e7\\'f5es constantes do mapa anexo, que fazem parte integrante dele."));
    printer.PrintMemoRTF(text, 30, 20, 60);
    const QList<PageItem> lines = texts();
    ASSERT_GE(lines.size(), 3);
    const double space = TwipMetrics::width(lines.first().font, QStringLiteral(" "));
    const double width = 60 * kTwipsPerMm;
    const double step = TwipMetrics::lineHeight(lines.first().font);
    for (int k = 0; k < lines.size(); ++k) {
        const PageItem& l = lines.at(k);
        SCOPED_TRACE(l.text.toStdString());
        EXPECT_NEAR(l.rect.left(), 20 * kTwipsPerMm, 0.01);
        EXPECT_NEAR(l.rect.top(), 30 * kTwipsPerMm + k * step, 0.01);
        EXPECT_LE(l.rect.width(), width + space);
        if (k + 1 < lines.size()) {
            EXPECT_GE(l.rect.width(), width);  // widened with spaces
            EXPECT_TRUE(l.text.contains(QLatin1String("  ")));
        } else {
            EXPECT_LT(l.rect.width(), width);
            EXPECT_FALSE(l.text.contains(QLatin1String("  ")));
        }
    }
    EXPECT_TRUE(lines.first().text.simplified().startsWith(QStringLiteral("O presente")));
    EXPECT_TRUE(lines.last().text.endsWith(QStringLiteral("integrante dele.")));
}

TEST_F(MemoRtf, CentredTitleInTwoFontsIsCentredAsOneGroup)
{
    started();
    QString text = rtfOf(QStringLiteral("\\qc\\b Declara\\'e7\\'e3o \\f1\\fs28 Anual\\par\\pard\\plain\\f0\\fs20 Texto."));
    const float end = printer.PrintMemoRTF(text, 30, 20, 100);
    const QList<PageItem> items = texts();
    ASSERT_EQ(items.size(), 3);
    const PageItem& a = items.at(0);
    const PageItem& b = items.at(1);
    EXPECT_EQ(a.text, QStringLiteral("Declaração "));
    EXPECT_EQ(b.font.name, QStringLiteral("Times New Roman"));
    EXPECT_NEAR(a.rect.top(), b.rect.top(), 0.01);
    EXPECT_NEAR(a.rect.right(), b.rect.left(), 0.01);
    EXPECT_NEAR((a.rect.left() + b.rect.right()) / 2, 70 * kTwipsPerMm, 0.6);
    // The paragraph below starts at the column, under the taller title run.
    const PageItem& body = items.at(2);
    EXPECT_NEAR(body.rect.left(), 20 * kTwipsPerMm, 0.01);
    EXPECT_NEAR(body.rect.top(), a.rect.top() + qMax(a.rect.height(), b.rect.height()), 0.01);
    EXPECT_NEAR(end, mm(body.rect.top()), 0.01);
}

TEST_F(MemoRtf, RightAlignedLineEndsAtTheColumnsRightEdge)
{
    started();
    QString text = rtfOf(QStringLiteral("\\qr\\b Lisboa,\\b0  7 de Mar\\'e7o de 2011\\par"));
    printer.PrintMemoRTF(text, 50, 20, 120);
    const QList<PageItem> items = texts();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items.at(0).font.bold);
    EXPECT_FALSE(items.at(1).font.bold);
    EXPECT_NEAR(items.at(1).rect.right(), 140 * kTwipsPerMm, 0.6);
    EXPECT_LT(items.at(0).rect.left(), items.at(1).rect.left());
    EXPECT_NEAR(items.at(0).rect.top(), items.at(1).rect.top(), 0.01);
    EXPECT_NEAR(items.at(0).rect.top(), 50 * kTwipsPerMm, 0.01);
}

TEST_F(MemoRtf, BoldWordInsideASentenceStaysOnItsLine)
{
    started();
    QString text = rtfOf(QStringLiteral("Recebeu o valor \\b l\\'edquido\\b0  indicado."));
    printer.PrintMemoRTF(text, 30, 20, 150);
    const QList<PageItem> items = texts();
    ASSERT_EQ(items.size(), 3);
    EXPECT_NEAR(items.at(1).rect.left(), items.at(0).rect.right(), 0.01);
    EXPECT_NEAR(items.at(2).rect.left(), items.at(1).rect.right(), 0.01);
    EXPECT_NEAR(items.at(0).rect.top(), items.at(2).rect.top(), 0.01);
    EXPECT_TRUE(items.at(1).font.bold);
}

TEST_F(MemoRtf, LoneLineEndsComeBackAsCrLf)
{
    started();
    QString text = QStringLiteral("um\rdois\nfim\r\n");
    printer.PrintMemoRTF(text, 30, 20, 100);
    EXPECT_EQ(text, QStringLiteral("um\r\ndois\r\nfim\r\n"));
    const QList<PageItem> items = texts();
    ASSERT_EQ(items.size(), 3);
    EXPECT_LT(items.at(0).rect.top(), items.at(1).rect.top());
    EXPECT_LT(items.at(1).rect.top(), items.at(2).rect.top());
}

TEST_F(MemoRtf, WordWiderThanTheColumnGoesAloneOnItsLine)
{
    started();
    // About 300 mm of one word in a 50 mm column, then a short one; and a
    // column of no width at all.
    QString text = QStringLiteral("a ") + QString(170, u'W') + QStringLiteral(" fim");
    printer.PrintMemoRTF(text, 30, 20, 50);
    QList<PageItem> items = texts();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).text, QStringLiteral("a"));
    EXPECT_EQ(items.at(1).text, QString(170, u'W'));
    EXPECT_GT(mm(items.at(1).rect.width()), 250);
    EXPECT_EQ(items.at(2).text, QStringLiteral("fim"));

    QString narrow = QStringLiteral("dois nomes");
    const float end = printer.PrintMemoRTF(narrow, 100, 20, 0);
    EXPECT_GT(end, 100.0f);
}

TEST_F(MemoRtf, WorksOnACallersControl)
{
    PageDocument own;
    ASSERT_EQ(printer.Init(&own), 0);
    QString text = rtfOf(QStringLiteral("Texto"));
    printer.PrintMemoRTF(text, 30, 20, 100);
    ASSERT_NE(textItem(own, 1, QStringLiteral("Texto")), nullptr);
}

}  // namespace

namespace {

// A letter as a form prints it: title, date, body with its fonts.
TEST_F(MemoRtf, LetterPageMatchesItsReference)
{
    started();
    QString text = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl ;\\red0\\green0\\blue160;}"
        "\\pard\\qc\\f1\\fs32\\b Declara\\'e7\\'e3o \\cf1 de Rendimentos\\cf0\\par"
        "\\pard\\qr\\f0\\fs20\\b0 Lisboa, \\i 7 de Mar\\'e7o de 2011\\i0\\par\\pard\\par "
        "Para os devidos efeitos se declara que o trabalhador \\b Jo\\'e3o Silva\\b0 , com o n\\'famero "
        "\\ul 00123\\ulnone , prestou servi\\'e7o nesta empresa durante todo o ano de 2010, tendo auferido as "
        "remunera\\'e7\\'f5es constantes do mapa anexo, \\strike sem\\strike0  com os descontos legais.\\par "
        "Por ser verdade se passa a presente declara\\'e7\\'e3o, que vai assinada.\\par}");
    const float end = printer.PrintMemoRTF(text, 30, 20, 150);
    EXPECT_GT(end, 50.0f);
    printtest::expectPageMatchesReference(printer.VSPrinter(), 1, QStringLiteral("memo_letter"));
}

}  // namespace
