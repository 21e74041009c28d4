#include "common/ediv.h"
#include "common/ediv_system.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SystemHelpers, Identifiers)
{
    const QString a = gEDiv().GetGUID();
    const QString b = gEDiv().GetGUID();
    static const QRegularExpression re(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(re.match(a).hasMatch()) << a.toStdString();
    EXPECT_EQ(a.size(), 38);
    EXPECT_NE(a, b);
    QString name = QStringLiteral("antes");
    EXPECT_TRUE(gEDiv().GetMachineName(name));
    EXPECT_FALSE(name.isEmpty());
}

TEST(SystemHelpers, PrintersAndPaper)
{
    EXPECT_EQ(gEDiv().FillListaPrinterPaperSize(),
              QStringLiteral("9:A4 210x297mm;40:Letter 8.5x12;1:Letter 8.5x11;3:Tabloid 11x17;11:A5 148x210;256:Definido;"));
    qint16 size = 5, orientation = 5;
    EXPECT_FALSE(gEDiv().GetPrinterSettings(QStringLiteral("Impressora Que Não Existe"), 0, size, orientation));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(orientation, 0);
    EXPECT_FALSE(gEDiv().SetImpressoraDefault(QStringLiteral("x")));
    EXPECT_FALSE(gEDiv().ISDesign());
    EXPECT_EQ(EDiv::AMARELO(), 0x00FFFF);
    EXPECT_EQ(EDiv::AZUL(), 0xC00000);
}

TEST(SystemHelpers, DiskSpaceUnits)
{
    QTemporaryDir dir;
    const double bytes = gEDiv().FreeSpace(dir.path(), 0);
    EXPECT_GT(bytes, 0);
    EXPECT_NEAR(gEDiv().FreeSpace(dir.path(), 2), bytes / 1024000.0, bytes / 1024000.0 * 0.01);
    EXPECT_EQ(gEDiv().FreeSpace(dir.path(), 3), 0);
}

TEST(SystemHelpers, CommandWords)
{
    QStringList argv;
    qint16 argc = 0;
    gEDiv().GetArg(QStringLiteral("prog um dois"), argv, argc);
    EXPECT_EQ(argc, 3);
    EXPECT_EQ(argv, (QStringList{QStringLiteral("prog"), QStringLiteral("um"), QStringLiteral("dois")}));
}

TEST(SystemHelpers, ChequeWordsSplitAtABlank)
{
    const QString exact48 = QString(47, u'a') + u'b';
    EXPECT_EQ(cheques::splitWords(exact48).first, exact48);
    EXPECT_TRUE(cheques::splitWords(exact48).second.isEmpty());
    const QString sixty = QStringLiteral("Cento e Vinte e Três Milhões Quatrocentos e Cinquenta Euros");
    const cheques::Lines lines = cheques::splitWords(sixty);
    EXPECT_EQ(lines.first, QStringLiteral("Cento e Vinte e Três Milhões Quatrocentos e "));
    EXPECT_EQ(lines.first + lines.second, sixty);
    const QString blankAt48 = QString(47, u'a') + QStringLiteral(" resto");
    EXPECT_EQ(cheques::splitWords(blankAt48).second, QStringLiteral("resto"));
    EXPECT_EQ(cheques::splitWords(QString(60, u'x')).first, QString());
}

TEST(SystemHelpers, ChequesPrintOnePagePerCopy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cheque.pdf"));
    {
        QPdfWriter pdf(file);
        EXPECT_TRUE(gEDiv().ImpCheques(pdf, 8, 17, Currency(1234), 140, 10, QStringLiteral("Lisboa"), 80, 20,
                                       QStringLiteral("2009-12-25"), QStringLiteral("110"), QStringLiteral("20"), 20,
                                       30, QStringLiteral("Fornecedor"), 20, 25, 2));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), 2);

    QPdfWriter refused(dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_FALSE(gEDiv().ImpCheques(refused, 8, 17, Currency(1), 0, 0, QString(), 0, 0, QStringLiteral("não é data"),
                                    QStringLiteral("1"), QStringLiteral("1"), 0, 0, QString(), 0, 0, 1));
}

TEST(SystemHelpers, WindowIconsAreInTheResources)
{
    EXPECT_FALSE(A_NaoApagar::Icon().isNull());
    EXPECT_FALSE(A_NaoApagar::ImageList1(1).isNull());
    EXPECT_FALSE(A_NaoApagar::ImageList1(2).isNull());
    EXPECT_TRUE(A_NaoApagar::ImageList1(3).isNull());
    EXPECT_EQ(A_NaoApagar::ImageList1(1).availableSizes().size(), 2);
}

}  // namespace
