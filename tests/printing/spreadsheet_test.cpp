#include "printing_fixture.h"

#include "common/numbers/currency.h"
#include "printing/capture_grid.h"
#include "printing/cexportexcel.h"
#include "printing/wvsprintexportexcel_window.h"
#include "sheet_reading.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <zip.h>

using namespace printing;
using sheettest::FixedChooser;
using sheettest::readSheet;
using sheettest::Sheet;

namespace {

class Spreadsheet : public printtest::PrintTest {
protected:
    // A listing printed and its capture kept by the preview.
    QString printedCapture()
    {
        started(nullptr, QStringLiteral("Lista"));
        printer.PFont(QStringLiteral("Arial"), 10, true);
        printer.r(QStringLiteral("1.234,56"), 30, 100);
        printer.PFont(QStringLiteral("Arial"), 10);
        printer.L(QStringLiteral("31-12-2010"), 30, 120);
        printer.L(QStringLiteral("007"), 40, 20);
        printer.L(QStringLiteral("=1+1"), 40, 60);
        printer.PLine(45, 0, 45, 190);
        printer.setPrintPageNumbers(false);
        printer.Show(false);
        return preview().fileNameExcel;
    }
    QTemporaryDir dir;
};

TEST_F(Spreadsheet, CaptureBecomesNumbersDatesAndTexts)
{
    QList<CPrinterEEValues> items;
    QString error;
    ASSERT_TRUE(readCaptureFile(printedCapture(), items, &error)) << error.toStdString();
    ASSERT_EQ(items.size(), 5);
    CaptureGrid grid = CaptureGrid::layOut(items);
    // Lines take no place: columns 20, 60, 100, 120; rows 30 and 40.
    EXPECT_EQ(grid.columns(), 4);
    EXPECT_EQ(grid.rows(), 2);
    ASSERT_NE(grid.cell(1, 3), nullptr);
    EXPECT_EQ(grid.cell(1, 3)->text, QStringLiteral("1.234,56"));
    EXPECT_TRUE(grid.cell(1, 3)->bold);

    const QString file = dir.filePath(QStringLiteral("Lista.XLS"));
    spreadsheet::SaveError e;
    ASSERT_TRUE(exportGrid(grid, file, &e)) << e.description.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    const QString saved = dir.filePath(QStringLiteral("Lista.xlsx"));
    ASSERT_TRUE(QFile::exists(saved));
    if (!printtest::outputDir().isEmpty())
        QFile::copy(saved, QDir(printtest::outputDir()).filePath(QStringLiteral("Lista.xlsx")));
    const Sheet s = readSheet(saved);
    EXPECT_EQ(s.values.value(QStringLiteral("C1")), QStringLiteral("1234.56"));
    EXPECT_FALSE(s.isText.value(QStringLiteral("C1")));
    EXPECT_EQ(s.values.value(QStringLiteral("D1")), QStringLiteral("40543"));  // 2010-12-31
    EXPECT_FALSE(s.isText.value(QStringLiteral("D1")));
    EXPECT_TRUE(s.styles.contains(QStringLiteral("dd-mm-yyyy")));
    EXPECT_EQ(s.values.value(QStringLiteral("A2")), QStringLiteral("007"));
    EXPECT_EQ(s.values.value(QStringLiteral("B2")), QStringLiteral("=1+1"));
    EXPECT_TRUE(s.isText.value(QStringLiteral("B2")));
    EXPECT_FALSE(s.xml.contains(QStringLiteral("<f>")));
    EXPECT_FALSE(s.xml.contains(QStringLiteral("'")));
}

TEST_F(Spreadsheet, ConversionFollowsAlignmentAndTheDateRule)
{
    struct Case {
        QString text;
        qint32 alignment;
        SheetValue::Kind kind;
    };
    const Case cases[] = {
        {QStringLiteral("1.234,56"), 2, SheetValue::Kind::Amount},
        {QStringLiteral("1.234,56"), 0, SheetValue::Kind::Text},
        {QStringLiteral("31-12-2010"), 0, SheetValue::Kind::Date},
        {QStringLiteral("31-12-10"), 0, SheetValue::Kind::Text},
        {QStringLiteral("31-12-2010"), 2, SheetValue::Kind::Text},
        {QStringLiteral("Total"), 2, SheetValue::Kind::Text},
        {QStringLiteral("-12"), 2, SheetValue::Kind::Amount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(sheetValueOf(c.text, c.alignment).kind), int(c.kind)) << c.text.toStdString() << " " << c.alignment;
    EXPECT_EQ(sheetValueOf(QStringLiteral("1.234,56"), 2).amount, Currency::fromString(u"1234.56").value());
    EXPECT_EQ(sheetValueOf(QStringLiteral("31-12-2010"), 0).date, QDate(2010, 12, 31));
    EXPECT_EQ(sheetValueOf(QStringLiteral("um\r\ndois"), 0).text, QStringLiteral("um\ndois"));
}

TEST_F(Spreadsheet, PagesShareColumnsButNotRows)
{
    QList<CPrinterEEValues> items;
    auto add = [&items](const char* value, float x, float y, qint32 page) {
        CPrinterEEValues v;
        v.Value = QString::fromUtf8(value);
        v.PosX = x;
        v.PosY = y;
        v.PageNumber = page;
        v.ObjectType = 1;
        items << v;
    };
    add("fim da página 1", 20, 280, 1);
    add("início da página 2", 20, 280, 2);
    add("ao lado", 20.01f, 280, 2);
    add("sobreposto", 20, 280, 2);
    const CaptureGrid g = CaptureGrid::layOut(items);
    EXPECT_EQ(g.columns(), 2);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cell(1, 1)->text, QStringLiteral("fim da página 1"));
    EXPECT_EQ(g.cell(2, 1)->text, QStringLiteral("sobreposto"));  // the later item wins
    EXPECT_EQ(g.cell(2, 2)->text, QStringLiteral("ao lado"));
}

TEST_F(Spreadsheet, FailedExportKeepsTheExistingFile)
{
    QList<CPrinterEEValues> items;
    CPrinterEEValues v;
    v.Value = QString(40000, u'x');  // longer than a cell may hold
    v.ObjectType = 1;
    items << v;
    const CaptureGrid grid = CaptureGrid::layOut(items);
    const QString file = dir.filePath(QStringLiteral("Lista.xlsx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    spreadsheet::SaveError e;
    EXPECT_FALSE(exportGrid(grid, file, &e));
    EXPECT_NE(e.number, 0);
    EXPECT_FALSE(e.description.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Lista.xlsx")});
}

TEST_F(Spreadsheet, WindowShowsTheGridAndExports)
{
    const QString capture = printedCapture();
    WVSPrintExportExcel w;
    FixedChooser chooser;
    w.setFileChooser(&chooser);
    w.load(capture);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportação para Excel"));
    ASSERT_EQ(w.mfgPreview()->columnCount(), 4);
    EXPECT_EQ(w.mfgPreview()->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(w.mfgPreview()->item(0, 2)->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(w.mfgPreview()->item(0, 2)->textAlignment() & Qt::AlignRight);
    if (!printtest::outputDir().isEmpty()) {
        w.resize(700, 300);
        w.grab().save(QDir(printtest::outputDir()).filePath(QStringLiteral("export_window.png")));
    }

    w.exportToFile();  // cancelled: nothing happens
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(chooser.title, QStringLiteral("Indique a Localização do Ficheiro a Exportar:"));

    chooser.answer = dir.filePath(QStringLiteral("Lista.xls"));
    w.exportToFile();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Exportação Terminada!")});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Lista.xlsx"))));
    EXPECT_FALSE(w.pgbProgress()->isVisible());

    prompt.shown.clear();
    chooser.answer = dir.filePath(QStringLiteral("não existe/Lista.xlsx"));
    w.exportToFile();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().contains(QStringLiteral(" - ")));
    EXPECT_NE(prompt.messages().first(), QStringLiteral("Exportação Terminada!"));
}

TEST_F(Spreadsheet, UnreadableCaptureGivesItsMessageAndAnEmptyGrid)
{
    WVSPrintExportExcel w;
    w.load(dir.filePath(QStringLiteral("nenhum.xml")));
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(w.mfgPreview()->rowCount(), 0);
    QFile broken(dir.filePath(QStringLiteral("partido.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<ExportExcel><R><PosX>1</PosX><value>x");
    broken.close();
    w.load(broken.fileName());
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(w.mfgPreview()->rowCount(), 0);
}

// --- the writer ---

class Writer : public Spreadsheet {
protected:
    Sheet closed(CExportExcel& x)
    {
        x.setFileName(dir.filePath(QStringLiteral("escrito.xlsx")));
        EXPECT_TRUE(x.CloseFile()) << x.lastError().toStdString();
        return readSheet(dir.filePath(QStringLiteral("escrito.xlsx")));
    }
};

TEST_F(Writer, FieldsLandInTheirColumns)
{
    CExportExcel x;
    x.InitFile();
    x.PFont();
    QVariantList eleven;
    for (int k = 1; k <= 11; ++k)
        eleven << QStringLiteral("c%1").arg(k);
    ASSERT_TRUE(x.AppendRecordCompleto(eleven));
    EXPECT_EQ(x.currentRow(), 2);
    ASSERT_TRUE(x.AppendField(QStringLiteral("a")));
    ASSERT_TRUE(x.AppendField(QStringLiteral("b")));
    ASSERT_TRUE(x.AppendField(QStringLiteral("e"), 5));
    ASSERT_TRUE(x.AppendField(QStringLiteral("d")));
    EXPECT_EQ(x.currentColumn(), 5);
    x.CloseRecord();
    EXPECT_EQ(x.currentRow(), 3);
    const Sheet s = closed(x);
    EXPECT_EQ(s.values.value(QStringLiteral("A1")), QStringLiteral("c1"));
    EXPECT_EQ(s.values.value(QStringLiteral("K1")), QStringLiteral("c11"));
    EXPECT_EQ(s.values.value(QStringLiteral("B2")), QStringLiteral("b"));
    EXPECT_EQ(s.values.value(QStringLiteral("E2")), QStringLiteral("e"));
    EXPECT_EQ(s.values.value(QStringLiteral("D2")), QStringLiteral("d"));
    EXPECT_FALSE(s.values.contains(QStringLiteral("C2")));
}

TEST_F(Writer, RowsAdvanceOnAnyWrittenCell)
{
    CExportExcel x;
    x.InitFile();
    x.AppendField(QStringLiteral("só em U"), 21);
    x.CloseRecord();
    EXPECT_EQ(x.currentRow(), 2);
    x.AppendField(QString());
    x.CloseRecord();
    EXPECT_EQ(x.currentRow(), 2);  // nothing written: the row stays
    ASSERT_TRUE(x.AppendRecordCompleto({QVariant(), QString(), QVariant()}));
    EXPECT_EQ(x.currentRow(), 3);
    EXPECT_EQ(x.currentColumn(), 1);

    QVariantList wide;
    for (int k = 1; k <= 27; ++k)
        wide << k;
    EXPECT_FALSE(x.AppendRecordCompleto(wide));
    EXPECT_FALSE(x.lastError().isEmpty());
    EXPECT_FALSE(x.AppendField(QStringLiteral("x"), 27));
    EXPECT_FALSE(x.AppendField(QStringLiteral("x"), 0));
    EXPECT_EQ(x.currentRow(), 3);
    const Sheet s = closed(x);
    EXPECT_EQ(s.values.value(QStringLiteral("U1")), QStringLiteral("só em U"));
    EXPECT_FALSE(s.xml.contains(QStringLiteral("r=\"A3\"")));
    EXPECT_FALSE(s.xml.contains(QStringLiteral("AA")));
}

TEST_F(Writer, FontAmountAndFailedSave)
{
    CExportExcel x;
    x.InitFile();
    x.PFont(QStringLiteral("Times New Roman"), 14, true);
    x.PFont();
    ASSERT_TRUE(x.AppendField(QStringLiteral("1.234,56"), std::nullopt, true));
    ASSERT_TRUE(x.AppendField(QStringLiteral("1.234,56")));
    x.SetBorderOn();
    ASSERT_TRUE(x.AppendField(QVariant()));
    const Sheet s = closed(x);
    EXPECT_EQ(s.values.value(QStringLiteral("A1")), QStringLiteral("1234.56"));
    EXPECT_FALSE(s.isText.value(QStringLiteral("A1")));
    EXPECT_EQ(s.values.value(QStringLiteral("B1")), QStringLiteral("1.234,56"));
    EXPECT_TRUE(s.xml.contains(QStringLiteral("r=\"C1\"")));  // the border keeps the empty cell
    EXPECT_TRUE(s.styles.contains(QStringLiteral("<name val=\"Arial\"/>")));
    EXPECT_TRUE(s.styles.contains(QStringLiteral("<sz val=\"10\"/>")));
    EXPECT_FALSE(s.styles.contains(QStringLiteral("Times New Roman")));
    EXPECT_FALSE(s.styles.contains(QStringLiteral("<b/>")));

    x.setFileName(dir.filePath(QStringLiteral("não existe/escrito.xlsx")));
    EXPECT_FALSE(x.CloseFile());
    EXPECT_TRUE(x.lastError().contains(QStringLiteral(" - ")));
}

TEST_F(Writer, DialogStartsInDocumentsAndKeepsTheNameOnCancel)
{
    CExportExcel x;
    x.setFileName(QStringLiteral("antes.xlsx"));
    FixedChooser chooser;
    EXPECT_FALSE(x.ShowDialog(QStringLiteral("Mapa.xls"), chooser));
    EXPECT_EQ(x.FileName(), QStringLiteral("antes.xlsx"));
    EXPECT_EQ(chooser.proposed, QStringLiteral("Mapa.xlsx"));
    EXPECT_EQ(chooser.filter, QStringLiteral("Ficheiros Excel (*.xlsx)"));
    EXPECT_FALSE(chooser.folder.isEmpty());
    chooser.answer = QStringLiteral("/tmp/Mapa.xlsx");
    EXPECT_TRUE(x.ShowDialog(QStringLiteral("Mapa"), chooser));
    EXPECT_EQ(x.FileName(), QStringLiteral("/tmp/Mapa.xlsx"));
}

}  // namespace
