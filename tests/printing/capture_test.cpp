#include "printing_fixture.h"

#include "common/xml/clsmsxml.h"
#include "printing/cprintereevalues.h"

using namespace printing;

namespace {

class Capture : public printtest::PrintTest {
protected:
    // The capture's records after Show, each as its child elements' texts.
    QList<QMap<QString, QString>> records()
    {
        printer.Show(false);
        XmlDocument doc;
        QString error;
        EXPECT_TRUE(doc.load(preview().fileNameExcel, &error)) << error.toStdString();
        QList<QMap<QString, QString>> out;
        const XmlElement* root = doc.documentElement();
        if (!root || root->tagName() != QLatin1String("ExportExcel"))
            return out;
        for (const XmlElement* r : root->childElements()) {
            QMap<QString, QString> fields;
            QStringList order;
            for (const XmlElement* f : r->childElements()) {
                fields.insert(f->tagName(), f->text());
                order << f->tagName();
            }
            fields.insert(QStringLiteral("@order"), order.join(QLatin1Char(',')));
            out << fields;
        }
        return out;
    }
};

TEST_F(Capture, TextsAndLinesAreRecordedWithTheirKeys)
{
    started();
    printer.PFont(QStringLiteral("Arial"), 10);
    printer.L(QStringLiteral("x"), 30, 20);
    printer.PLine(40, 10, 40, 60.5);
    const auto rs = records();
    ASSERT_GE(rs.size(), 3);  // the page number too
    const auto& text = rs.at(0);
    EXPECT_EQ(text.value(QStringLiteral("@order")),
              QStringLiteral("PosX,PosY,datatype,value,FontName,FontSize,FontUnderline,FontBold,FontItalic,"
                             "Final_Line,Final_Column,Alignment,SortC,SortL,Tp,PI,PE,PNu,Idx"));
    EXPECT_EQ(text.value(QStringLiteral("PosX")), QStringLiteral("20"));
    EXPECT_EQ(text.value(QStringLiteral("PosY")), QStringLiteral("30"));
    EXPECT_EQ(text.value(QStringLiteral("value")), QStringLiteral("x"));
    EXPECT_EQ(text.value(QStringLiteral("FontName")), QStringLiteral("Arial"));
    EXPECT_EQ(text.value(QStringLiteral("FontSize")), QStringLiteral("10"));
    EXPECT_EQ(text.value(QStringLiteral("FontBold")), QStringLiteral("False"));
    EXPECT_EQ(text.value(QStringLiteral("Tp")), QStringLiteral("1"));
    EXPECT_EQ(text.value(QStringLiteral("Alignment")), QStringLiteral("0"));
    EXPECT_EQ(text.value(QStringLiteral("SortC")), QStringLiteral("0020,00"));
    EXPECT_EQ(text.value(QStringLiteral("SortL")), QStringLiteral("00010030,00"));
    EXPECT_EQ(text.value(QStringLiteral("PNu")), QStringLiteral("1"));
    EXPECT_EQ(text.value(QStringLiteral("Idx")), QStringLiteral("0"));
    EXPECT_EQ(text.value(QStringLiteral("PE")), QStringLiteral("0"));
    EXPECT_FALSE(text.contains(QStringLiteral("X2")));

    const auto& line = rs.at(1);
    EXPECT_EQ(line.value(QStringLiteral("Tp")), QStringLiteral("2"));
    EXPECT_EQ(line.value(QStringLiteral("value")), QString());
    EXPECT_EQ(line.value(QStringLiteral("X2")), QStringLiteral("60,5"));
    EXPECT_EQ(line.value(QStringLiteral("Y2")), QStringLiteral("40"));
    EXPECT_EQ(line.value(QStringLiteral("Idx")), QStringLiteral("1"));

    const auto& number = rs.at(2);
    EXPECT_EQ(number.value(QStringLiteral("value")), QStringLiteral("Página: 1 / 1"));
    EXPECT_EQ(number.value(QStringLiteral("Alignment")), QStringLiteral("2"));
}

TEST_F(Capture, DataTypeFollowsAlignmentAndTheDateRule)
{
    struct Case {
        QString value;
        int alignment;
        const char* type;
    };
    const Case cases[] = {
        {QStringLiteral("1.234,56"), 2, "Currency"}, {QStringLiteral("1.234,56"), 0, "String"},
        {QStringLiteral("31-12-2010"), 0, "Date"},   {QStringLiteral("31-12-10"), 0, "String"},
        {QStringLiteral("Nome"), 2, "String"},       {QStringLiteral("Nome"), 1, "String"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintCapture::CaptureDataType(c.value, c.alignment), QString::fromLatin1(c.type))
            << c.value.toStdString() << " " << c.alignment;
    EXPECT_EQ(PrintCapture::CaptureDataType(QVariant(), 0), QStringLiteral("Empty"));

    started();
    printer.r(QStringLiteral("1.234,56"), 30, 100);
    printer.M(QStringLiteral("memo"), 60, 10, std::nullopt, std::nullopt, 10);
    printer.setJumpLine(250);
    printer.setInicialLine(25);
    printer.PrintStringNosBuracos(QStringLiteral("ABC"), 70, 100, 5, 5);
    const auto rs = records();
    EXPECT_EQ(rs.at(0).value(QStringLiteral("datatype")), QStringLiteral("Currency"));
    EXPECT_EQ(rs.at(1).value(QStringLiteral("Tp")), QStringLiteral("0"));
    EXPECT_EQ(rs.at(1).value(QStringLiteral("Alignment")), QStringLiteral("3"));
    EXPECT_EQ(rs.at(2).value(QStringLiteral("PE")), QStringLiteral("250"));
    EXPECT_EQ(rs.at(2).value(QStringLiteral("PI")), QStringLiteral("25"));
    EXPECT_EQ(rs.at(4).value(QStringLiteral("value")), QStringLiteral("A"));
    EXPECT_EQ(rs.at(4).value(QStringLiteral("Idx")), QStringLiteral("4"));
}

TEST_F(Capture, EachJobHasItsOwnFile)
{
    cPrinter other;
    started();
    ASSERT_EQ(other.Init(), 0);
    EXPECT_NE(printer.GetFilenameExportExcel(), other.GetFilenameExportExcel());
    EXPECT_EQ(QFileInfo(printer.GetFilenameExportExcel()).fileName(),
              QFileInfo(other.GetFilenameExportExcel()).fileName());
}

TEST(CapturedCells, SortByColumnLineOrCompositeKey)
{
    gSession() = SessionValues();
    gSession().SepDecimal = QStringLiteral(",");
    cPrinterEEValuesCOL col;
    col.add(QStringLiteral("b"), 40, 10, 1, QStringLiteral("Arial"), 10, false, false, false, 1, 0);
    col.add(QStringLiteral("a"), 5, 20, 1, QStringLiteral("Arial"), 10, false, false, false, 1, 0);
    col.add(QStringLiteral("c"), 7, 5, 2, QStringLiteral("Arial"), 10, false, false, false, 1, 0, 0, 0,
            QStringLiteral("k"));
    auto order = [&] {
        QString s;
        for (const auto& v : col.items())
            s += v->Value.toString();
        return s;
    };
    QString type = QStringLiteral(" x ");
    col.Sort(type);
    EXPECT_EQ(type, QStringLiteral("X"));
    EXPECT_EQ(order(), QStringLiteral("bac"));
    type = QStringLiteral("c");
    col.Sort(type);
    EXPECT_EQ(type, QStringLiteral("C"));
    EXPECT_EQ(order(), QStringLiteral("acb"));
    type = QStringLiteral("L");
    col.Sort(type);
    EXPECT_EQ(order(), QStringLiteral("bac"));
    EXPECT_EQ(col.Item(QStringLiteral("k"))->Value.toString(), QStringLiteral("c"));
    EXPECT_EQ(col.Item(2)->Value.toString(), QStringLiteral("a"));
    EXPECT_EQ(col.Item(4), nullptr);
    EXPECT_TRUE(col.Remove(QStringLiteral("k")));
    EXPECT_EQ(col.Count(), 2);
    gSession() = SessionValues();
}

}  // namespace
