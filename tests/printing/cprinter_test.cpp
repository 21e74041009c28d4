#include "printing_fixture.h"

#include "printing/page_render.h"

using namespace printing;
using printtest::FakePreview;
using printtest::mm;

namespace {

class Printer : public printtest::PrintTest {};

TEST_F(Printer, UnitsAndGeometryAfterInit)
{
    EXPECT_FLOAT_EQ(cPrinter::ConvertmmTW(10), 567.0f);
    EXPECT_FLOAT_EQ(cPrinter::ConvertTWmm(567), 10.0f);
    EXPECT_EQ(printer.JumpLine(), 0.0);

    cPrinter& p = started();
    PageDocument& d = p.VSPrinter();
    EXPECT_EQ(&d, &preview().doc);
    EXPECT_EQ(d.paperSize(), kPaperA4);
    EXPECT_EQ(p.MX(), 197);
    EXPECT_EQ(p.MY(), 297);
    // The left margin is kept in whole twips, as the page events restore it.
    EXPECT_EQ(d.marginLeft, 340);
    EXPECT_EQ(d.pageCount(), 1);

    p.SetMargens(std::nullopt, 10, std::nullopt, std::nullopt, 3, 4);
    p.SetMargens(std::nullopt, 10, std::nullopt, std::nullopt);
    float t = -1, l = -1, b = -1, r = -1, h = -1, f = -1;
    p.GetMargens(&t, &l, &b, &r, &h, &f);
    EXPECT_FLOAT_EQ(l, 10);
    EXPECT_FLOAT_EQ(t, 0);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(r, 7);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_FLOAT_EQ(f, 0);

    p.PFill();
    EXPECT_EQ(d.brushStyle, 0);
    EXPECT_EQ(d.brushColor, 16777215);
    EXPECT_EQ(d.penColor, 0);
    EXPECT_EQ(d.penStyle, 0);
    EXPECT_NEAR(d.penWidth, 5.67, 0.001);

    p.PBox(10, 10, 20, 5, 5);
    EXPECT_NEAR(d.page(1).items.last().penWidth, 28.35, 0.01);
    EXPECT_NEAR(d.penWidth, 5.67, 0.001);
    d.penStyle = 1;
    p.PLine(10, 10, 10, 50, 5);
    EXPECT_EQ(d.page(1).items.last().penWidth, 0);
    EXPECT_EQ(p.PNewImg(QImage(4, 4, QImage::Format_RGB32)), 1);
    EXPECT_EQ(p.PNewImg(QImage(4, 4, QImage::Format_RGB32)), 2);
    EXPECT_EQ(p.PDrawImg(3, 0, 0), -1);
    EXPECT_EQ(p.PDrawImg(1, 0, 0, 10, std::nullopt), -1);
}

TEST_F(Printer, InitPaperSizesAndDestinations)
{
    struct Case {
        const char* what;
        std::function<qint32(cPrinter&)> init;
        bool printers;
        qint32 result;
    };
    const Case cases[] = {
        {"user size with both", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "S", {}, 256, false, 100, 150); },
         true, 0},
        {"user size with height only", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "S", {}, 256, false, 100); },
         true, -1},
        {"sizes without paper code are ignored",
         [](cPrinter& p) { return p.Init(nullptr, {}, 0, "S", {}, {}, false, 100); }, true, 0},
        {"paper without a printer", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "P"); }, false, -1},
        {"screen without a printer", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "S"); }, false, 0},
        {"mail without a printer", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "E"); }, false, 0},
        {"landscape", [](cPrinter& p) { return p.Init(nullptr, {}, 0, "S", 2); }, true, 0},
    };
    for (const Case& c : cases) {
        printers.any = c.printers;
        cPrinter p;
        EXPECT_EQ(c.init(p), c.result) << c.what;
    }
    cPrinter user;
    user.Init(nullptr, {}, 0, "S", {}, 256, false, 100, 150);
    float h = 0, w = 0;
    user.GetPageSize(&h, &w);
    EXPECT_FLOAT_EQ(h, 100);
    EXPECT_FLOAT_EQ(w, 150);
    EXPECT_EQ(user.VSPrinter().page(1).width, 150 * 56.7);

    cPrinter landscape;
    landscape.Init(nullptr, {}, 0, "S", 2);
    EXPECT_EQ(landscape.MX(), 297 - 13);
}

TEST_F(Printer, TextsAreCutPlacedAndCentred)
{
    cPrinter& p = started();
    PageDocument& d = p.VSPrinter();
    p.PFont(QStringLiteral("Arial"), 10);
    const QString longText = QStringLiteral("Remunerações e descontos do mês");
    ASSERT_GT(p.WidthOfString(longText), 35.0f);

    p.L(longText, 30, 20, 20.0);
    const PageItem& cut = d.page(1).items.last();
    ASSERT_TRUE(cut.text.endsWith(QLatin1String("...")));
    const QString prefix = cut.text.chopped(3);
    EXPECT_TRUE(longText.startsWith(prefix));
    EXPECT_LE(mm(d.textWidth(cut.text)), 20.0);
    EXPECT_GT(mm(d.textWidth(longText.left(prefix.size() + 1) + QStringLiteral("..."))), 20.0);
    EXPECT_NEAR(mm(cut.rect.left()), mm(d.marginLeft) + 20, 0.01);
    EXPECT_NEAR(mm(cut.rect.bottom()), 30, 0.01);
    EXPECT_EQ(cut.align, 6);

    p.L(longText, 40, 20, 20.0, std::nullopt, false, false);
    EXPECT_FALSE(d.page(1).items.last().text.endsWith(QLatin1String("...")));

    p.L(longText, 50, 20);
    EXPECT_EQ(d.page(1).items.last().text, longText);

    p.r(QStringLiteral("1.234,56"), 60, 100);
    EXPECT_NEAR(mm(d.page(1).items.last().rect.right()), mm(d.marginLeft) + 99, 0.01);
    EXPECT_EQ(d.page(1).items.last().align, 8);

    p.c(longText, 70, 10.0, 50.0);
    const PageItem& centred = d.page(1).items.last();
    EXPECT_NEAR(mm(centred.rect.center().x()), mm(d.marginLeft) + 30, 0.01);
    EXPECT_NEAR(mm(centred.rect.width()), 40, 0.01);
    EXPECT_TRUE(centred.text.endsWith(QLatin1String("...")));
    EXPECT_LE(mm(d.textWidth(centred.text)), 40.0);

    p.c(QStringLiteral("Título"), 80);
    EXPECT_NEAR(mm(d.page(1).items.last().rect.center().x()), mm(d.marginLeft) + 197 / 2.0, 0.01);

    // Nothing a text call does to the margins survives it.
    EXPECT_EQ(d.marginLeft, 340);
    EXPECT_EQ(d.textAlign, 0);
}

TEST_F(Printer, MemoSetsLineSpacingAndRunsOverPagesUnderTheCallersHeader)
{
    cPrinter& p = started();
    PageDocument& d = p.VSPrinter();
    int headers = 0;
    p.PageBegin = [&](qint32& page) {
        ++headers;
        p.PFont(QStringLiteral("Arial"), 12, true);
        p.L(QStringLiteral("Cabeçalho ") + QString::number(page), 15, 0);
    };
    QStringList footers;
    p.PageEnd = [&](qint32& page) {
        footers << QString::number(page) + QLatin1Char(':') + QString::number(p.MX());
        p.PFont(QStringLiteral("Arial"), 8);
        p.L(QStringLiteral("Rodapé ") + QString::number(page), p.MY() - 5, 0);
    };
    p.setInicialLine(30);
    p.setJumpLine(250);
    p.PFont(QStringLiteral("Courier New"), 10);
    QString memo;
    for (int i = 0; i < 120; ++i)
        memo += QStringLiteral("palavra%1 ").arg(i);
    const qint32 end = p.M(memo.repeated(6), 40, 10, std::nullopt, std::nullopt, 0, false, 4.5);
    EXPECT_EQ(d.lineSpacing, QStringLiteral("4.5mm"));
    ASSERT_GE(d.pageCount(), 2);
    EXPECT_EQ(end, qRound(mm(d.currentY)));

    // Page 2: the header first, then the memo at InicialLine, in its own font.
    const QList<PageItem>& items = d.page(2).items;
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.at(0).text, QStringLiteral("Cabeçalho 2"));
    EXPECT_TRUE(items.at(1).text.startsWith(QLatin1String("palavra")));
    EXPECT_NEAR(mm(items.at(1).rect.top()), 30, 0.01);
    EXPECT_NEAR(mm(items.at(1).rect.left()), mm(d.marginLeft) + 10, 0.01);
    EXPECT_EQ(items.at(1).font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(items.at(1).font.size, 10);
    EXPECT_NEAR(mm(items.at(1).rect.height()), 4.5, 0.01);
    // Page 1's memo stopped at the jump line: its last line began above it.
    double lastTop = 0;
    for (const PageItem& i : d.page(1).items)
        if (i.text.startsWith(QLatin1String("palavra")))
            lastTop = qMax(lastTop, mm(i.rect.top()));
    EXPECT_LT(lastTop, 250);
    EXPECT_GT(lastTop, 245);
    // The footer of page 1 ran with the page's own margins.
    ASSERT_FALSE(footers.isEmpty());
    EXPECT_EQ(footers.first(), QStringLiteral("1:197"));
    EXPECT_NE(textItem(d, 1, QStringLiteral("Rodapé 1")), nullptr);
    EXPECT_EQ(d.marginLeft, 340);

    p.Show();
    for (int page = 1; page <= d.pageCount(); ++page)
        EXPECT_NE(textItem(d, page, QStringLiteral("Rodapé %1").arg(page)), nullptr) << page;
}

TEST_F(Printer, ShowNumbersPagesAndHandsTheCaptureToItsPreview)
{
    cPrinter& p = started(nullptr, QStringLiteral("Listagem"), 1);
    p.L(QStringLiteral("um"), 20, 10);
    p.PNP();
    p.L(QStringLiteral("dois"), 20, 10);
    const QString capture = p.GetFilenameExportExcel();
    EXPECT_TRUE(capture.endsWith(QLatin1String("quorvath9_57.xml")));
    EXPECT_EQ(p.Show(), 0);
    FakePreview& w = preview();
    EXPECT_EQ(w.caption, QStringLiteral("Listagem"));
    EXPECT_EQ(w.shows, 1);
    EXPECT_TRUE(w.modal);
    EXPECT_TRUE(w.modalFlagWhileShown);
    EXPECT_FALSE(gSession().PreviewModalOpen);
    EXPECT_EQ(w.maximisedZoom, 4);
    EXPECT_EQ(w.fileNameExcel, capture);
    EXPECT_TRUE(w.captureExistedWhenShown);
    // A modal preview has closed: the capture goes.
    EXPECT_FALSE(QFile::exists(capture));
    EXPECT_NE(textItem(w.doc, 2, QStringLiteral("Página: 2 / 2")), nullptr);
    EXPECT_EQ(w.doc.previewPage, 1);
}

TEST_F(Printer, ModelessPreviewKeepsItsCaptureUntilItCloses)
{
    cPrinter& p = started();
    p.L(QStringLiteral("x"), 20, 10);
    const QString capture = p.GetFilenameExportExcel();
    p.Show();
    EXPECT_FALSE(preview().modal);
    EXPECT_TRUE(QFile::exists(capture));
    preview().folder.reset();  // the window closed
    EXPECT_FALSE(QFile::exists(capture));
}

TEST_F(Printer, CallersControlOnScreenIsNumberedAndNotPrinted)
{
    PageDocument own;
    cPrinter p;
    ASSERT_EQ(p.Init(&own), 0);
    EXPECT_TRUE(previews.isEmpty());
    p.setPrintPageNumbers(false);
    p.L(QStringLiteral("x"), 20, 10);
    p.Show();
    EXPECT_EQ(textItem(own, 1, QStringLiteral("Página: 1 / 1")), nullptr);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(p.Wait());
}

TEST_F(Printer, SecondInitClosesTheEarlierPreview)
{
    started();
    FakePreview* first = previews.first().get();
    started();
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(previews.size(), 2);
}

TEST_F(Printer, MailDestinationWithoutAMailServerSaysSo)
{
    cPrinter& p = printer;
    ASSERT_EQ(p.Init(nullptr, QString(), 0, "E", {}, {}, false, {}, {}, "a@b.pt"), 0);
    p.L(QStringLiteral("x"), 20, 10);
    p.Show();
    EXPECT_EQ(preview().shows, 0);
    EXPECT_EQ(preview().closes, 1);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().contains(QLatin1String("correio")));
}

class RecordingSender final : public PdfMailSender {
public:
    void SendMail(const QString& server, const QString& to, const QString& from, const QString& subject,
                  const QString& body, const QString& copies, const QString& folder, const QString& pattern,
                  const QString& login, const QString& password) override
    {
        Q_UNUSED(copies);
        args = {server, to, from, subject, body, login, password};
        pdfExisted = QFile::exists(folder + pattern);
        file = pattern;
    }
    QStringList args;
    bool pdfExisted = false;
    QString file;
};

TEST_F(Printer, MailDestinationWritesThePdfAndHandsItToTheMailWindow)
{
    RecordingSender sender;
    PdfMailSender::install(&sender);
    gSession().SMTPServer = QStringLiteral("smtp.local");
    gSession().SMTPFrom = QStringLiteral("rh@mirov.pt");
    cPrinter& p = printer;
    ASSERT_EQ(p.Init(nullptr, QString(), 0, "E", {}, {}, false, {}, {}, "a@b.pt", "Mapa", "Segue"), 0);
    p.L(QStringLiteral("x"), 20, 10);
    p.Show();
    PdfMailSender::install(nullptr);
    EXPECT_TRUE(sender.pdfExisted);
    EXPECT_EQ(sender.file, QStringLiteral("Doc_2011_3_7_9_5_7.pdf"));
    EXPECT_EQ(sender.args.mid(0, 5), (QStringList{QStringLiteral("smtp.local"), QStringLiteral("a@b.pt"),
                                                   QStringLiteral("rh@mirov.pt"), QStringLiteral("Mapa"),
                                                   QStringLiteral("Segue")}));
}

}  // namespace
