#include "printing_fixture.h"
#include "session/session_fixture.h"

#include "printing/impmod.h"

#include <QBuffer>

using namespace printing;
using printtest::mm;

namespace {

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Logos : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        printtest::installPrintingDefaults(previews, printers);
    }
    void TearDown() override
    {
        printtest::removePrintingDefaults();
        SessionDbTest::TearDown();
    }

    void storeSettings(const QVariant& header, const QVariant& footer, const QVariant& headerHeight,
                       const QVariant& headerWidth, const QVariant& footerHeight, const QVariant& footerWidth)
    {
        sessiontest::exec(company,
                          QStringLiteral("INSERT INTO Configura (Ano, Logotipo, LogotipoRod, AlturaLogoCab, "
                                         "LarguraLogoCab, AlturaLogoRod, LarguraLogoRod) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("2010"), header, footer, headerHeight, headerWidth, footerHeight,
                           footerWidth});
    }

    const PageItem* picture(int page = 1)
    {
        for (const PageItem& i : printer.VSPrinter().page(page).items)
            if (i.kind == PageItem::Kind::Picture)
                return &i;
        return nullptr;
    }

    QList<std::shared_ptr<printtest::FakePreview>> previews;
    printtest::Printers printers;
    cPrinter printer;
};

TEST_P(Logos, HeaderLogoIsCentredAndGivesTheLineBelowIt)
{
    storeSettings(pngOf(60, 30), QVariant(QMetaType(QMetaType::QByteArray)), 15, 30, QVariant(), QVariant());
    ASSERT_EQ(printer.Init(), 0);
    printer.SetMargens(std::nullopt, 10, std::nullopt, 10);
    ASSERT_EQ(printer.MX(), 190);
    EXPECT_EQ(ImpMod::PrintLogoCabecalho(printer, 2), 18);
    const PageItem* logo = picture();
    ASSERT_NE(logo, nullptr);
    const PageDocument& d = printer.VSPrinter();
    EXPECT_NEAR(mm(logo->rect.left() - d.marginLeft), 80, 0.01);
    EXPECT_NEAR(mm(logo->rect.top()), 2, 0.01);
    EXPECT_NEAR(mm(logo->rect.width()), 30, 0.01);
    EXPECT_NEAR(mm(logo->rect.height()), 15, 0.01);
    EXPECT_EQ(logo->pictureAlign, 11);
    // No footer logo stored: nothing drawn, no room taken.
    EXPECT_EQ(ImpMod::PrintLogoRodape(printer, 270), 0);
}

TEST_P(Logos, WithoutALogoNothingIsDrawn)
{
    ASSERT_EQ(printer.Init(), 0);
    EXPECT_EQ(ImpMod::PrintLogoCabecalho(printer, 2), 2);
    storeSettings(QVariant(QMetaType(QMetaType::QByteArray)), QByteArray("not a picture"), 15, 30, 10, 20);
    EXPECT_EQ(ImpMod::PrintLogoCabecalho(printer, 2), 2);
    EXPECT_EQ(ImpMod::PrintLogoRodape(printer, 270), 0);
    EXPECT_EQ(picture(), nullptr);
}

TEST_P(Logos, SizesLeftEmptyStillDrawThePicture)
{
    storeSettings(pngOf(10, 10), pngOf(10, 10), QVariant(), QVariant(), QVariant(), QVariant());
    ASSERT_EQ(printer.Init(), 0);
    EXPECT_EQ(ImpMod::PrintLogoCabecalho(printer, 2), 3);
    EXPECT_EQ(ImpMod::PrintLogoRodape(printer, 270), 2);
}

TEST_P(Logos, FooterLogoMovesTheFooterTexts)
{
    storeSettings(QVariant(QMetaType(QMetaType::QByteArray)), pngOf(40, 20), QVariant(), QVariant(), 10, 20);
    ASSERT_EQ(printer.Init(), 0);
    ImpMod::PrintRodape(printer, false, QString(), true);
    const PageDocument& d = printer.VSPrinter();
    const PageItem* logo = picture();
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(mm(logo->rect.top()), printer.MY() - 13, 0.01);
    EXPECT_NEAR(mm(logo->rect.left() - d.marginLeft), 0, 0.01);
    struct Expect {
        QString text;
        double column;
    };
    const Expect texts[] = {
        {QStringLiteral("Data Emissão : 07-03-2011"), 22},
        {QStringLiteral("Hora : 09:05:07"), 62},
        {QStringLiteral("Processado por Computador  -  Mirov Demo  / quorvath - Mirov, Ldª (4.1.0)"), 22},
    };
    for (const Expect& e : texts) {
        const PageItem* item = nullptr;
        for (const PageItem& i : d.page(1).items)
            if (i.text == e.text)
                item = &i;
        ASSERT_NE(item, nullptr) << e.text.toStdString();
        EXPECT_NEAR(mm(item->rect.left() - d.marginLeft), e.column, 0.01) << e.text.toStdString();
    }
}

TEST_P(Logos, CompanyThatCannotBeOpenedIsReportedOnce)
{
    storeSettings(pngOf(10, 10), pngOf(10, 10), 10, 10, 10, 10);
    ASSERT_EQ(printer.Init(), 0);
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1, 1});
    EXPECT_EQ(ImpMod::PrintLogoCabecalho(printer, 2), 2);
    EXPECT_EQ(ImpMod::PrintLogoRodape(printer, 270), 0);
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(picture(), nullptr);
    EXPECT_FALSE(ImpMod::LoadLogotipo(QStringLiteral("C")).has_value());
}

QUORVATH_INSTANTIATE_ENGINES(Logos);

}  // namespace
