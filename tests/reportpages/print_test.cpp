#include "common/numbers/variant_values.h"
#include "common/rights/cuseracessos.h"
#include "printing/cprinter.h"
#include "printing/page_document.h"
#include "reportpages/listingframe.h"
#include "reportpages/overlayframe.h"
#include "reportpages/page_fixture.h"
#include "reportpages/printrenderer.h"
#include "support/regional_values.h"

#include <QBuffer>
#include <QImage>
#include <QSet>

#include <memory>

namespace {

using pagetest::fixture;
using sessiontest::exec;
using printing::kTwipsPerMm;
using printing::PageItem;

double mm(double tw)
{
    return tw / kTwipsPerMm;
}

QStringList tsvRows(const QString& name)
{
    QStringList rows = QString::fromUtf8(fixture(name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    rows.removeFirst();
    return rows;
}

// A printed text by where it sits: left and right edges and lower edge, mm.
struct Placed {
    QString text;
    double left, right, bottom;
};

QList<Placed> texts(const printing::PageDocument& d, int page)
{
    QList<Placed> out;
    for (const PageItem& i : d.page(page).items)
        if (i.kind == PageItem::Kind::Text && !i.text.isEmpty())
            out << Placed{i.text, mm(i.rect.left()), mm(i.rect.right()), mm(i.rect.bottom())};
    return out;
}

// The texts printed on a line, left to right.
QStringList onLine(const QList<Placed>& all, double line)
{
    QList<Placed> on;
    for (const Placed& p : all)
        if (std::abs(p.bottom - line) < 0.05)
            on << p;
    std::sort(on.begin(), on.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
    QStringList out;
    for (const Placed& p : on)
        out << p.text;
    return out;
}

// The right edges of the one-character boxes on a line.
QList<double> boxEnds(const QList<Placed>& all, double line)
{
    QList<double> out;
    for (const Placed& p : all)
        if (std::abs(p.bottom - line) < 0.05)
            out << p.right;
    std::sort(out.begin(), out.end());
    return out;
}

void expectNear(const QList<double>& got, const QList<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.05) << i;
}

void expectRect(const QList<QRectF>& got, const QRectF& want)
{
    ASSERT_EQ(got.size(), 1);
    expectNear({got[0].left(), got[0].top(), got[0].width(), got[0].height()},
               {want.left(), want.top(), want.width(), want.height()});
}

const Placed* find(const QList<Placed>& all, const QString& text, double line)
{
    for (const Placed& p : all)
        if (p.text == text && std::abs(p.bottom - line) < 0.05)
            return &p;
    return nullptr;
}

TEST(PrintDefinitions, PageOneRowsAreTheFormsTable)
{
    QString error;
    const std::optional<OverlayPageDef> page = PrintDefs::overlay(QStringLiteral("private"), 1, &error);
    ASSERT_TRUE(page.has_value()) << error.toStdString();
    QList<const OverlayItem*> rows;
    for (const OverlayItem& i : page->items)
        if (i.kind != OverlayItem::Kind::Font)
            rows << &i;
    const QStringList fx = tsvRows(QStringLiteral("private/page1.tsv"));
    ASSERT_EQ(rows.size(), fx.size());
    for (qsizetype r = 0; r < fx.size(); ++r) {
        const QStringList f = fx.at(r).split(QLatin1Char('\t'));
        const OverlayItem& i = *rows.at(r);
        SCOPED_TRACE(f.at(1).toStdString());
        EXPECT_DOUBLE_EQ(i.line, f.at(5).section(QLatin1Char('+'), 1).trimmed().toDouble());
        EXPECT_DOUBLE_EQ(i.col, f.at(6).section(QLatin1Char('+'), 1).trimmed().toDouble());
        const QString how = f.at(4);
        if (how.startsWith(QLatin1String("boxes"))) {
            EXPECT_EQ(i.kind, OverlayItem::Kind::Boxes);
            EXPECT_EQ(i.drop, !how.contains(QLatin1String("no drop")));
            EXPECT_EQ(i.upper, f.at(3).contains(QLatin1String("upper case")));
        } else if (how.startsWith(QLatin1String("count"))) {
            EXPECT_EQ(i.kind, OverlayItem::Kind::Count);
        } else if (how == QLatin1String("amount")) {
            EXPECT_EQ(i.kind, OverlayItem::Kind::Digits);
        }
        if (f.at(2).startsWith(QLatin1Char('Q'))) {
            EXPECT_EQ(i.source, f.at(2));
        }
    }
}

TEST(PrintDefinitions, PageTwoValuesAreTheGridsBandsAndTheirTotals)
{
    QString error;
    const std::optional<OverlayPageDef> page = PrintDefs::overlay(QStringLiteral("private"), 2, &error);
    ASSERT_TRUE(page.has_value()) << error.toStdString();
    QStringList got;
    for (const OverlayItem& i : page->items)
        if (i.kind == OverlayItem::Kind::Value)
            got << QStringLiteral("%1\t%2\t%3\t%4").arg(i.source).arg(i.col).arg(i.col2).arg(i.line);
    EXPECT_EQ(got, tsvRows(QStringLiteral("private/page2.tsv")));
    EXPECT_EQ(page->totals.size(), 79);
}

TEST(PrintDefinitions, ListingsExpandTheirRowListsWithLabels)
{
    QString error;
    const QList<ListingDef> all = PrintDefs::listings(QStringLiteral("private"), &error);
    ASSERT_EQ(all.size(), 10) << error.toStdString();
    QStringList got;
    for (const ListingDef& d : all)
        for (const ListingItem& i : d.items)
            got << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                       .arg(d.page)
                       .arg(i.text)
                       .arg(i.rows.size())
                       .arg(i.rows.first().men, i.rows.first().women, i.rows.last().men + QLatin1Char('|') + i.rows.last().label);
    EXPECT_EQ(got, tsvRows(QStringLiteral("private/listings.tsv")));
}

TEST(PrintDefinitions, RefusesUnknownKindsTotalsAndUnsafeNames)
{
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {R"({"page":1,"items":[{"kind":"bogus"}]})", "kind"},
        {R"({"page":1,"items":[{"kind":"value","source":"total:Nope"}]})", "unknown total"},
        {R"({"page":1,"items":[{"kind":"value","source":"Q1; drop table x"}]})", "column"},
        {R"({"page":1,"lookups":[{"name":"a","table":"x y","match":[["codigo","Q1"]]}]})", "table"},
        {R"({"page":1,"totals":[{"target":"T","add":["total:Later"]}]})", "later total"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(PrintDefs::parseOverlay(c.json, &error).has_value()) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
}

TEST(OverlayFrameValues, FormataValorAndTotals)
{
    testsupport::usePortugueseRegionalValues();
    const struct {
        QVariant v;
        bool zs;
        const char* text;
    } cases[] = {
        {0, true, ""},          {0, false, "0"},         {nullValue(), false, ""}, {-3, true, "-3"},
        {QStringLiteral(" 12 "), true, "12"}, {QStringLiteral("abc"), false, ""}, {1.5, true, "1,5"},
        {38.46, true, "38,46"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverlayFrame::FormataValor(c.v, c.zs), QString::fromUtf8(c.text)) << c.v.toString().toStdString();

    EXPECT_EQ(OverlayFrame::sum32({QVariant(1.5), QVariant(1)}), 2);  // halves to even
    EXPECT_EQ(OverlayFrame::sum32({QVariant(3.5)}), 4);
    EXPECT_THROW(OverlayFrame::sum32({QVariant(1), nullValue()}), OverlayStepFailed);
    EXPECT_THROW(OverlayFrame::sum32({QVariant(3e9)}), OverlayStepFailed);
    EXPECT_EQ(OverlayFrame::moved(-2, 5), 3);
    EXPECT_THROW(OverlayFrame::moved(32767, 1), OverlayStepFailed);
}

TEST(OverlayFrameValues, BoxProceduresSkipZeroAndPadCounts)
{
    testsupport::usePortugueseRegionalValues();
    printing::PageDocument doc;
    printing::cPrinter p;
    ASSERT_EQ(p.Init(&doc), 0);
    p.SetMargens(0, 0, 0, 0, 0, 0);
    OverlayFrame f(p);
    f.ImprimeNosBuracos(QStringLiteral("0"), 10, 10, 4.5, 4, QStringLiteral("L"), false, false, true);
    f.ImprimeNosBuracos(QStringLiteral("x"), 10, 10, 4.5, 4, QStringLiteral("L"), false, false, true);
    EXPECT_TRUE(texts(doc, 1).isEmpty());
    f.ImprimeNosBuracos(QStringLiteral("x"), 10, 10, 4.5, 4, QStringLiteral("L"), false, false, false);
    EXPECT_EQ(onLine(texts(doc, 1), 10), QStringList{"x"});
    qint16 width = 4;
    f.ImprimeZeradoNosBuracos(12345, 20, 50, 4.5, 4, QStringLiteral("R"), true, true, true, width);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(onLine(texts(doc, 1), 20), (QStringList{"1", "2", "3", "4", "5"}));
    width = 4;
    f.ImprimeZeradoNosBuracos(0, 30, 50, 4.5, 4, QStringLiteral("R"), true, true, true, width);
    EXPECT_TRUE(onLine(texts(doc, 1), 30).isEmpty());
}

// The report of the demo forms, its columns added as the page windows add them.
class OverlayPrintTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::usePortugueseRegionalValues();
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        OverlayFrame::setImageLoader([this](const QString& name) {
            loaded << name;
            return png;
        });
        QSet<QString> columns;
        for (int page : {1, 2}) {
            QString error;
            const std::optional<OverlayPageDef> d = PrintDefs::overlay(QStringLiteral("private"), page, &error);
            ASSERT_TRUE(d.has_value()) << error.toStdString();
            for (const OverlayItem& i : d->items)
                if (!i.source.isEmpty() && !i.source.contains(QLatin1Char(':')))
                    columns.insert(i.source);
            for (const TotalRule& t : d->totals)
                for (const QString& a : t.add)
                    if (!a.contains(QLatin1Char(':')))
                        columns.insert(a);
            defs[page] = *d;
        }
        for (const QString& c : columns) {
            if (c == QLatin1String("Q01Nome"))
                continue;
            const bool text = c.startsWith(QLatin1String("Q0")) && !c.startsWith(QLatin1String("Q05"))
                              && !c.startsWith(QLatin1String("Q06")) && !c.startsWith(QLatin1String("Q08"));
            exec(company, company.dialect().expandDdl(QStringLiteral("ALTER TABLE BalancoSocial ADD COLUMN ") + c
                                                      + (text ? QStringLiteral(" {TEXT}") : QStringLiteral(" {FLOAT}"))));
        }
        numRegisto = qint32(company.insertReturningId(
            QStringLiteral("INSERT INTO BalancoSocial (NumeroMov, Ano) VALUES (1, '2009')")));
    }
    void TearDown() override
    {
        OverlayFrame::setImageLoader({});
        SessionDbTest::TearDown();
    }

    void set(const QString& column, const QVariant& v)
    {
        exec(company, QStringLiteral("UPDATE BalancoSocial SET ") + column + QStringLiteral(" = ? WHERE NumRegisto = ?"),
             {v, numRegisto});
    }

    // Prints one page of the report on a fresh document.
    QList<Placed> print(int page, qint16 dx = 0, qint16 dy = 0, bool image = true)
    {
        doc = std::make_unique<printing::PageDocument>();
        printer = std::make_unique<printing::cPrinter>();
        EXPECT_EQ(printer->Init(doc.get()), 0);
        PrintRenderer r(QStringLiteral("private"), *printer);
        db::DbError error;
        PrintRenderer::Options o;
        o.numRegisto = numRegisto;
        o.dx = dx;
        o.dy = dy;
        o.image = image;
        o.year = QStringLiteral("2009");
        EXPECT_TRUE(r.printOverlay(defs[page], config, company, o, &error)) << error.text().toStdString();
        return texts(*doc, 1);
    }
    QList<QRectF> pictures() const
    {
        QList<QRectF> out;
        for (const PageItem& i : doc->page(1).items)
            if (i.kind == PageItem::Kind::Picture)
                out << QRectF(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.width()), mm(i.rect.height()));
        return out;
    }

    QByteArray png;
    QStringList loaded;
    QHash<int, OverlayPageDef> defs;
    qint32 numRegisto = 0;
    std::unique_ptr<printing::PageDocument> doc;
    std::unique_ptr<printing::cPrinter> printer;
};

TEST_P(OverlayPrintTest, PageOnePlacesTheCompanyIdentification)
{
    set(QStringLiteral("Q01Nome"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGhz"));
    set(QStringLiteral("Q023Telefone"), QStringLiteral("21.345.67"));
    set(QStringLiteral("Q024Fax"), QStringLiteral("21.345.67"));
    set(QStringLiteral("Q03Npc"), QStringLiteral("ab1"));
    set(QStringLiteral("Q05EstabCont"), 12345);
    set(QStringLiteral("Q06NumPessMedAno"), 12.5);
    set(QStringLiteral("Q08Vab"), 1234.5);
    set(QStringLiteral("Q081CustPessoal"), -1234.5);
    set(QStringLiteral("Q082Amortiza"), 0);
    set(QStringLiteral("Q022CodPost"), QStringLiteral("1000-001"));
    exec(config, QStringLiteral("INSERT INTO CodPostal (Codigo, Descricao) VALUES ('1000-001', 'Lisboa')"));

    const QList<Placed> t = print(1);
    EXPECT_EQ(loaded, QStringList{"BalancoSocial1"});
    expectRect(pictures(), QRectF(-4, -2, 209, 301));
    const Placed* year = find(t, QStringLiteral("09"), 62);
    ASSERT_NE(year, nullptr);
    EXPECT_NEAR(year->left, 174, 0.05);
    for (const PageItem& i : doc->page(1).items)
        if (i.kind == PageItem::Kind::Text && i.text == QLatin1String("09")) {
            EXPECT_EQ(i.font.size, 14);
            EXPECT_TRUE(i.font.bold && i.font.italic);
        }
    // Line 2 of the name starts at its 34th letter.
    EXPECT_EQ(onLine(t, 89), (QStringList{"H", "Z"}));
    const Placed* h = find(t, QStringLiteral("H"), 89);
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->left, 39, 0.05);
    EXPECT_NEAR(h->right, 43, 0.05);
    // Telephone without its points, fax as typed, NPC in its own case.
    EXPECT_EQ(onLine(t, 124).mid(0), (QStringList{"2", "1", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(onLine(t, 131).join(QString()), QStringLiteral("21.345.67"));
    EXPECT_EQ(onLine(t, 145).join(QString()), QStringLiteral("ab1"));
    EXPECT_EQ(onLine(t, 117).join(QString()), QStringLiteral("1000LISBOA"));
    EXPECT_NEAR(boxEnds(t, 173).first(), 52, 0.05);
    EXPECT_EQ(onLine(t, 194), (QStringList{"1", "2", "5"}));
    expectNear(boxEnds(t, 194), {88.5, 93, 97.5});
    EXPECT_EQ(onLine(t, 209), (QStringList{"1", "2", "3", "4", "5", "0"}));
    const QList<double> vab = boxEnds(t, 209);
    const QList<double> expected{142.5, 147, 151.5, 156, 163.5, 168};
    ASSERT_EQ(vab.size(), expected.size());
    for (qsizetype i = 0; i < vab.size(); ++i)
        EXPECT_NEAR(vab[i], expected[i], 0.05);
    EXPECT_EQ(onLine(t, 216).first(), QStringLiteral("-"));
    EXPECT_NEAR(boxEnds(t, 216).first(), 138, 0.05);
    EXPECT_TRUE(onLine(t, 223).isEmpty());

    // Offsets move the values, not the image.
    const QList<Placed> moved = print(1, 5, 5);
    expectRect(pictures(), QRectF(-4, -2, 209, 301));
    const Placed* y5 = find(moved, QStringLiteral("09"), 67);
    ASSERT_NE(y5, nullptr);
    EXPECT_NEAR(y5->left, 179, 0.05);

    // Without the image flag only the values print.
    print(1, 0, 0, false);
    EXPECT_TRUE(pictures().isEmpty());
}

TEST_P(OverlayPrintTest, PageTwoGridsTotalsAndAgeBands)
{
    set(QStringLiteral("Q11Homdir"), 1.5);
    set(QStringLiteral("Q11HomQuaSup"), 1);
    set(QStringLiteral("Q112HomQuaSup"), nullValue());
    set(QStringLiteral("Q112HomQuaMed"), 2);
    set(QStringLiteral("Q112MulQuaSup"), 3);
    set(QStringLiteral("Q112MulQuaMed"), 4);
    for (const char* c : {"Q112Homdir", "Q112HomQuaInt", "Q112HomProQua", "Q112HomProSem", "Q112HomProNao",
                          "Q112HomPratic", "Q112Muldir", "Q112MulQuaInt", "Q112MulProQua", "Q112MulProSem",
                          "Q112MulProNao", "Q112MulPratic", "Q11Muldir", "Q11MulQuaSup", "Q11MulQuaMed",
                          "Q11MulQuaInt", "Q11MulProQua", "Q11MulProSem", "Q11MulProNao", "Q11MulPratic",
                          "Q11HomQuaMed", "Q11HomQuaInt", "Q11HomProQua", "Q11HomProSem", "Q11HomProNao",
                          "Q11HomPratic", "Q13Ate15Mul", "Q13Mais64Mul"})
        set(QLatin1String(c), 0);
    set(QStringLiteral("Q12HomPratic"), 7);
    for (const char* c : {"Q12Muldir", "Q12MulQuaSup", "Q12MulQuaMed", "Q12MulQuaInt", "Q12MulProQua", "Q12MulProSem",
                          "Q12MulProNao", "Q12MulPratic", "Q12Homdir", "Q12HomQuaSup", "Q12HomQuaMed",
                          "Q12HomQuaInt", "Q12HomProQua", "Q12HomProSem", "Q12HomProNao"})
        set(QLatin1String(c), 0);
    set(QStringLiteral("Q13Ate15Hom"), 3);
    set(QStringLiteral("Q13Mais64Hom"), 8);
    set(QStringLiteral("Q14NivEtaMed"), 38.46);

    const QList<Placed> t = print(2);
    EXPECT_EQ(loaded, QStringList{"BalancoSocial2"});
    expectRect(pictures(), QRectF(-2, -2, 209, 301));
    // Quadro 1.1: 1,5 and 1, men's total 2 (halves to even).
    const Placed* first = find(t, QStringLiteral("1,5"), 51.5);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->left, 49, 0.05);
    EXPECT_NEAR(first->right, 63, 0.05);
    EXPECT_EQ(onLine(t, 51.5), (QStringList{"1,5", "1", "2"}));
    // Quadro 1.1.2: the Null men's cell blanks its box, the men's total and
    // its level total; the quadro total shows the women's.
    EXPECT_EQ(onLine(t, 90), (QStringList{"2"}));
    EXPECT_EQ(onLine(t, 96), (QStringList{"3", "4", "7"}));
    EXPECT_EQ(onLine(t, 102), (QStringList{"6", "7"}));
    // Quadro 1.2's total box.
    EXPECT_EQ(onLine(t, 164.5), (QStringList{"7", "7"}));
    expectNear(boxEnds(t, 164.5), {175, 191});
    // Age bands.
    EXPECT_EQ(onLine(t, 187), (QStringList{"3", "3"}));
    expectNear(boxEnds(t, 187), {151, 190});
    EXPECT_EQ(onLine(t, 259), (QStringList{"8", "8"}));
    // Quadro 1.4 digit by digit.
    EXPECT_EQ(onLine(t, 276), (QStringList{"3", "8", "4", "6"}));
    const QList<double> ends = boxEnds(t, 276);
    const QList<double> want{172.7, 177.7, 184.7, 189.7};
    ASSERT_EQ(ends.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(ends[i], want[i], 0.05);

    set(QStringLiteral("Q14NivEtaMed"), 9.5);
    EXPECT_EQ(onLine(print(2), 276), (QStringList{"9", "5", "0"}));
    for (const QVariant& v : {QVariant(0), nullValue()}) {
        set(QStringLiteral("Q14NivEtaMed"), v);
        EXPECT_TRUE(onLine(print(2), 276).isEmpty());
    }
}

TEST_P(OverlayPrintTest, AMissingReportDrawsNothingAndABrokenConnectionFails)
{
    numRegisto = 999;
    print(1);
    EXPECT_EQ(doc->page(1).items.size(), 0);
    EXPECT_TRUE(loaded.isEmpty());

    company.close();
    printing::PageDocument d;
    printing::cPrinter p;
    ASSERT_EQ(p.Init(&d), 0);
    PrintRenderer r(QStringLiteral("private"), p);
    db::DbError error;
    EXPECT_FALSE(r.printOverlay(defs[1], config, company, {}, &error));
    EXPECT_TRUE(error.isError());
}

QUORVATH_INSTANTIATE_ENGINES(OverlayPrintTest);

// Listings of employees behind the cells.
class ListingPrintTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Sexo, Departamento) VALUES "
                                     "('0001', 'Ana', 'F', 'A'), ('0002', 'Rui', 'M', 'B'), ('0003', 'Eva', 'F', 'A')"));
        scopeAll();
        numRegisto = qint32(company.insertReturningId(
            QStringLiteral("INSERT INTO BalancoSocial (NumeroMov, Ano) VALUES (7, '2009')")));
        QString error;
        listings = PrintDefs::listings(QStringLiteral("private"), &error);
        ASSERT_EQ(listings.size(), 10) << error.toStdString();
    }
    void TearDown() override
    {
        SetUserAcessos(nullptr);
        SessionDbTest::TearDown();
    }
    void scopeAll(const QString& departamentos = QString())
    {
        scope = pagetest::scopeOfAna(company, departamentos);
    }
    void cell(int pag, const QString& chave, const QString& lista)
    {
        exec(company, QStringLiteral("INSERT INTO BalancoSocialEnquadra (NumeroMov, Pag, Chave, ListaEmpregados) VALUES (7, ?, ?, ?)"),
             {pag, chave, lista});
    }
    // The listing of a questionnaire page on a fresh document.
    void print(int page)
    {
        doc = std::make_unique<printing::PageDocument>();
        printer = std::make_unique<printing::cPrinter>();
        ASSERT_EQ(printer->Init(doc.get()), 0);
        ListingFrame f(QStringLiteral("private"), *printer, company);
        f.setCompanyName(QStringLiteral("Empresa Demo"));
        f.setYear(QStringLiteral("2009"));
        db::DbError error;
        EXPECT_TRUE(f.print(listings.at(page - 2), numRegisto, &error)) << error.text().toStdString();
    }
    // The body of a page: lines from 40 on, each as its texts.
    QStringList body(int page = 1) const
    {
        QStringList out;
        QList<Placed> all = texts(*doc, page);
        QList<double> lines;
        for (const Placed& p : all)
            if (p.bottom >= 39.9 && p.bottom < 282 && !lines.contains(p.bottom))
                lines << p.bottom;
        std::sort(lines.begin(), lines.end());
        for (double l : lines)
            out << onLine(all, l).join(QLatin1Char('|'));
        return out;
    }

    std::unique_ptr<cUserAcessos> scope;
    qint32 numRegisto = 0;
    QList<ListingDef> listings;
    std::unique_ptr<printing::PageDocument> doc;
    std::unique_ptr<printing::cPrinter> printer;
};

TEST_P(ListingPrintTest, PageTwoHeadingItemsAndPageBreak)
{
    QStringList codes;
    for (int i = 0; i < 60; ++i)
        codes << QStringLiteral("0001");
    cell(1, QStringLiteral("evalQ11Homdir"), codes.join(QLatin1Char(';')));
    print(2);
    const QList<Placed> t = texts(*doc, 1);
    ASSERT_NE(find(t, QStringLiteral("Empresa Demo"), 10), nullptr);
    ASSERT_NE(find(t, QStringLiteral("Balanço Social 2009"), 18), nullptr);
    ASSERT_NE(find(t, QStringLiteral("Página 2"), 24), nullptr);
    QList<double> rules;
    for (const PageItem& i : doc->page(1).items)
        if (i.kind == PageItem::Kind::Line)
            rules << mm(i.line.y1());
    EXPECT_TRUE(rules.contains(30) && rules.contains(35));
    const QStringList b = body();
    ASSERT_GE(b.size(), 4);
    EXPECT_EQ(b.mid(0, 4), (QStringList{"Núm. Pessoas Janeiro", "1.1", "Dirigentes", "F|0001|Ana"}));
    const Placed* first = find(t, QStringLiteral("Ana"), 54);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->left, 75, 0.05);
    EXPECT_NE(find(t, QStringLiteral("Ana"), 278), nullptr);
    EXPECT_EQ(b.count(QStringLiteral("F|0001|Ana")), 57);
    bool footer = false;
    for (const Placed& p : t)
        footer = footer || p.text.startsWith(QStringLiteral("Data Emissão : "));
    EXPECT_TRUE(footer);
    ASSERT_GE(doc->pageCount(), 2);
    const QList<Placed> second = texts(*doc, 2);
    EXPECT_NE(find(second, QStringLiteral("Página 2"), 24), nullptr);
    EXPECT_NE(find(second, QStringLiteral("Ana"), 40), nullptr);
    EXPECT_EQ(body(2).count(QStringLiteral("F|0001|Ana")), 3);
}

TEST_P(ListingPrintTest, PairsLabelsAndLists)
{
    const struct {
        const char* men;
        const char* women;
        QStringList body;
    } cases[] = {
        {"0002", "0001;0003", {"Dirigentes", "M|0002|Rui", "F|0001|Ana", "F|0003|Eva"}},
        {nullptr, "0001", {"Dirigentes", "F|0001|Ana"}},
        {"9999;8888", "0001", {"Dirigentes", "Dirigentes", "F|0001|Ana"}},
        {";", nullptr, {"Dirigentes"}},
        {"0002;0002;", nullptr, {"Dirigentes", "M|0002|Rui", "M|0002|Rui"}},
    };
    for (const auto& c : cases) {
        exec(company, QStringLiteral("DELETE FROM BalancoSocialEnquadra"));
        if (c.men)
            cell(1, QStringLiteral("evalQ11Homdir"), QLatin1String(c.men));
        if (c.women)
            cell(1, QStringLiteral("evalQ11Muldir"), QLatin1String(c.women));
        print(2);
        QStringList b = body();
        b.removeAll(QStringLiteral("Núm. Pessoas Janeiro"));
        for (const char* item : {"1.1", "1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.3"})
            b.removeAll(QLatin1String(item));
        EXPECT_EQ(b, c.body) << (c.men ? c.men : "-") << " / " << (c.women ? c.women : "-");
    }
}

TEST_P(ListingPrintTest, LastPageReadsItsOwnPagAndScopeHidesEmployees)
{
    cell(10, QStringLiteral("evalQ511EncNum"), QStringLiteral("0001;0002"));
    cell(1, QStringLiteral("evalQ511EncNum"), QStringLiteral("0003"));
    print(11);
    EXPECT_EQ(body().mid(0, 3), (QStringList{"5.1.1", "F|0001|Ana", "M|0002|Rui"}));
    EXPECT_NE(find(texts(*doc, 1), QStringLiteral("Página 11"), 24), nullptr);

    scopeAll(QStringLiteral("A"));
    print(11);
    EXPECT_EQ(body().mid(0, 2), (QStringList{"5.1.1", "F|0001|Ana"}));
    EXPECT_FALSE(body().contains(QStringLiteral("M|0002|Rui")));

    SetUserAcessos(nullptr);
    print(11);
    EXPECT_FALSE(body().contains(QStringLiteral("F|0001|Ana")));
}

TEST_P(ListingPrintTest, AMissingReportPrintsNothing)
{
    numRegisto = 999;
    print(2);
    EXPECT_TRUE(doc->pageCount() == 0 || doc->page(1).items.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(ListingPrintTest);

}  // namespace
