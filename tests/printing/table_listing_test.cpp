#include "printing_fixture.h"
#include "session/session_fixture.h"

#include "common/ediv.h"

#include <cmath>
#include "printing/cimprimetabelas.h"

using namespace printing;
using printtest::mm;

namespace {

// Cancels at the given call of the job's progress.
class CancellingProgress final : public PrintProgressView {
public:
    int cancelAt = 0;
    int calls = 0;
    bool ActInfo(const QString&, const QString&) override { return ++calls != cancelAt; }
    void close() override {}
};

class TableListing : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        printtest::installPrintingDefaults(previews, printers);
        PrintProgressView::install(&progress);
    }
    void TearDown() override
    {
        PrintProgressView::install(nullptr);
        printtest::removePrintingDefaults();
        SessionDbTest::TearDown();
    }

    void addEmployees(int n)
    {
        for (int k = 1; k <= n; ++k)
            sessiontest::exec(company,
                              QStringLiteral("INSERT INTO Empregados (Codigo, Nome, DataNasce, Sexo, Morada) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')),
                               QStringLiteral("Empregado número %1").arg(k), QDate(1970, 1, 1).addDays(97 * k),
                               k % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                               k % 3 ? QStringLiteral("Rua %1, Lisboa").arg(k) : QString()});
    }

    // Code, name, birth date and sex on the line; the address as observation.
    void configure(cImprimeTabelas& t)
    {
        t.setEmpresa(QStringLiteral("Empresa de Demonstração, Lda"));
        t.setTitulo(QStringLiteral("Listagem de Empregados"));
        t.AssignColumnDef({QStringLiteral("Código"), 15, 0, QStringLiteral("Nome"), 80, 0,
                           QStringLiteral("Nascimento"), 25, 1, QStringLiteral("Sexo"), 30, 2,
                           QStringLiteral("Morada"), 100, 0});
        t.AssignColumnXPos({0, 18, 125, 130, 0});
        t.AssignColumnsFormats({0, QVariant(), 0, QVariant(), 2, QVariant(), 4,
                                QStringLiteral("M:Masculino;F:Feminino;"), 0, QVariant()});
        t.AssignColumnsFields({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("DataNasce"),
                               QStringLiteral("Sexo"), QStringLiteral("Morada")});
        t.setNumColunasHoriz(4);
        t.setSQLStatement(QStringLiteral("SELECT Codigo, Nome, DataNasce, Sexo, Morada FROM Empregados "
                                         "WHERE Codigo >= ? ORDER BY Codigo, NumRegisto"),
                          {QStringLiteral("00001")});
    }

    PageDocument& shown()
    {
        EXPECT_EQ(previews.size(), 1);
        return previews.last()->doc;
    }
    static double hundredths(double v) { return std::round(v * 100) / 100; }
    // Lower edge (mm) of the first text on a page, or -1.
    static double lineOf(const PageDocument& d, int page, const QString& text)
    {
        for (const PageItem& i : d.page(page).items)
            if (i.kind == PageItem::Kind::Text && i.text == text)
                return hundredths(mm(i.rect.bottom()));
        return -1;
    }
    static QList<double> rules(const PageDocument& d, int page)
    {
        QList<double> out;
        for (const PageItem& i : d.page(page).items)
            if (i.kind == PageItem::Kind::Line && qAbs(i.line.x1() - d.marginLeft) < 0.01)
                out << hundredths(mm(i.line.y1()));
        return out;
    }

    QList<std::shared_ptr<printtest::FakePreview>> previews;
    printtest::Printers printers;
    CancellingProgress progress;
};

TEST_P(TableListing, NothingToListOrNoDestinationPrintsNothing)
{
    cImprimeTabelas t;
    configure(t);
    t.ImprimeTabela(company);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Existem Registos para Imprimir !")});
    addEmployees(2);
    prompt.answer({0});
    t.ImprimeTabela(company);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown.last().title, QStringLiteral("Para Onde Pretende Tirar a Listagem ?"));
    EXPECT_EQ(prompt.shown.last().buttons, (QStringList{QStringLiteral("Ecrã"), QStringLiteral("Impressora")}));
    EXPECT_TRUE(previews.isEmpty());

    t.AssignColumnDef({QStringLiteral("Código"), 15, 0, QStringLiteral("Nome"), 80, 0, QStringLiteral("x")});
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Erro na definição das colunas!"));
}

TEST_P(TableListing, HeaderRecordsAndPageBreakWithoutFilters)
{
    addEmployees(80);
    cImprimeTabelas t;
    configure(t);
    prompt.answer({1});
    t.ImprimeTabela(company);
    PageDocument& d = shown();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(rules(d, 1).mid(0, 2), (QList<double>{18, 23}));
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("Código")), 23);
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("Empresa de Demonstração, Lda")), 10);
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("Listagem de Empregados")), 14);
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("00001")), 28);
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("Masculino")), 28);
    EXPECT_EQ(lineOf(d, 1, QStringLiteral("Morada")), -1);  // an observation column, not shown here
    const double my = 297;
    // The last line of page 1 is the first to reach MY - 15; the next record
    // opens page 2 below its header.
    int lastOnPage1 = 0;
    for (int k = 1; k <= 80; ++k)
        if (lineOf(d, 1, QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0'))) > 0)
            lastOnPage1 = k;
    EXPECT_GE(28 + 4 * lastOnPage1, my - 15);
    EXPECT_LT(28 + 4 * (lastOnPage1 - 1), my - 15);
    EXPECT_DOUBLE_EQ(lineOf(d, 2, QStringLiteral("%1").arg(lastOnPage1 + 1, 5, 10, QLatin1Char('0'))), 28);
    EXPECT_DOUBLE_EQ(lineOf(d, 2, QStringLiteral("Código")), 23);
    EXPECT_GT(lineOf(d, 2, QStringLiteral("Página: 2 / 2")), 0);
    // The birth date in the regional form, right-aligned 1 mm left of its column.
    const PageItem* date = printtest::textItem(d, 1, gEDiv().GData(QStringLiteral("1970-04-08")));
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(mm(date->rect.right() - d.marginLeft), 124, 0.01);
    printtest::expectPageMatchesReference(d, 1, QStringLiteral("table_listing_page1"));
}

TEST_P(TableListing, FilterGroupsLeftAndRightAndOnFirstPageOnly)
{
    addEmployees(80);
    cImprimeTabelas t;
    configure(t);
    t.setColFilterLeft(30);
    t.setColFilterRight(110);
    QStringList filters;
    for (int g = 1; g <= 4; ++g)
        filters << QStringLiteral("Filtro %1 :").arg(g) << QStringLiteral("Valor %1").arg(g) << QStringLiteral("x");
    t.SetFiltrosCab(filters);
    gSession().gblnFiltrosPrimeiraPag = true;
    prompt.answer({1});
    t.ImprimeTabela(company);
    PageDocument& d = shown();
    ASSERT_EQ(d.pageCount(), 2);
    struct Expected {
        int group;
        double line;
        double captionColumn;
    };
    for (const Expected& e : {Expected{1, 18, 0}, Expected{2, 22, 0}, Expected{3, 26, 110}, Expected{4, 30, 0}}) {
        const PageItem* caption = printtest::textItem(d, 1, QStringLiteral("Filtro %1 :").arg(e.group));
        const PageItem* value = printtest::textItem(d, 1, QStringLiteral("Valor %1").arg(e.group));
        ASSERT_TRUE(caption && value) << e.group;
        EXPECT_NEAR(mm(caption->rect.bottom()), e.line, 0.01) << e.group;
        EXPECT_NEAR(mm(caption->rect.left() - d.marginLeft), e.captionColumn, 0.01) << e.group;
        if (e.captionColumn == 0)
            EXPECT_NEAR(mm(value->rect.left() - d.marginLeft), 30, 0.01) << e.group;
        else
            EXPECT_NEAR(mm(value->rect.right() - d.marginLeft), 197 - 1, 0.01) << e.group;
    }
    EXPECT_EQ(printtest::textItem(d, 1, QStringLiteral("x")), nullptr);
    EXPECT_EQ(rules(d, 1).mid(0, 2), (QList<double>{34, 39}));
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("00001")), 44);
    // Page 2 carries no filters.
    EXPECT_EQ(printtest::textItem(d, 2, QStringLiteral("Filtro 1 :")), nullptr);
    EXPECT_EQ(rules(d, 2).mid(0, 2), (QList<double>{18, 23}));
}

TEST_P(TableListing, LoneClosingCaptionPrintsAlone)
{
    addEmployees(1);
    cImprimeTabelas t;
    configure(t);
    t.SetFiltrosCab({QStringLiteral("Ano :"), QStringLiteral("2010"), QString(), QStringLiteral("Só legenda")});
    prompt.answer({1});
    t.ImprimeTabela(company);
    PageDocument& d = shown();
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("Só legenda")), 22);
    EXPECT_EQ(rules(d, 1).first(), 26);
}

TEST_P(TableListing, ObservationLinesUnderTheRecord)
{
    addEmployees(3);
    cImprimeTabelas t;
    configure(t);
    t.setNumColunasHoriz(1);
    t.setPosXObsCap(5);
    t.setPosXObsField(30);
    prompt.answer({1});
    t.ImprimeTabela(company, true);
    PageDocument& d = shown();
    // Only column 0 on the record's line; each other one as caption and text.
    EXPECT_DOUBLE_EQ(lineOf(d, 1, QStringLiteral("00001")), 28);
    EXPECT_EQ(lineOf(d, 1, QStringLiteral("Código")), 23);
    EXPECT_EQ(lineOf(d, 1, QStringLiteral("Sexo")), 40);
    const PageItem* caption = printtest::textItem(d, 1, QStringLiteral("Nome"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->font.italic);
    EXPECT_EQ(caption->font.size, 8);
    EXPECT_NEAR(mm(caption->rect.bottom()), 32, 0.01);
    EXPECT_NEAR(mm(caption->rect.left() - d.marginLeft), 5, 0.01);
    const PageItem* name = printtest::textItem(d, 1, QStringLiteral("Empregado número 1"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->font.italic);
    EXPECT_NEAR(mm(name->rect.left() - d.marginLeft), 30, 0.01);
    EXPECT_NE(printtest::textItem(d, 1, QStringLiteral("Masculino")), nullptr);
    EXPECT_NE(printtest::textItem(d, 1, QStringLiteral("Rua 1, Lisboa")), nullptr);
    // Employee 3 has no address: no Morada line under it.
    int moradas = 0;
    for (const PageItem& i : d.page(1).items)
        moradas += i.text == QStringLiteral("Morada") ? 1 : 0;
    EXPECT_EQ(moradas, 2);
    printtest::expectPageMatchesReference(d, 1, QStringLiteral("table_listing_observations"));
}

TEST_P(TableListing, ColumnAlignedThreePrintsNeitherCaptionNorValues)
{
    addEmployees(2);
    cImprimeTabelas t;
    configure(t);
    t.AssignColumnDef({QStringLiteral("Código"), 15, 0, QStringLiteral("Nome"), 80, 3, QStringLiteral("Nascimento"),
                       25, 1, QStringLiteral("Sexo"), 30, 2, QStringLiteral("Morada"), 100, 0});
    prompt.answer({1});
    t.ImprimeTabela(company);
    PageDocument& d = shown();
    EXPECT_EQ(printtest::textItem(d, 1, QStringLiteral("Nome")), nullptr);
    EXPECT_EQ(printtest::textItem(d, 1, QStringLiteral("Empregado número 1")), nullptr);
    EXPECT_NE(printtest::textItem(d, 1, QStringLiteral("Sexo")), nullptr);
}

TEST_P(TableListing, CancelShowsThePagesMade)
{
    addEmployees(150);
    cImprimeTabelas t;
    configure(t);
    progress.cancelAt = 100;
    prompt.answer({1});
    t.ImprimeTabela(company);
    PageDocument& d = shown();
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_GT(lineOf(d, 2, QStringLiteral("00099")), 0);
    EXPECT_EQ(lineOf(d, 2, QStringLiteral("00100")), -1);
    EXPECT_EQ(previews.last()->shows, 1);
}

QUORVATH_INSTANTIATE_ENGINES(TableListing);

}  // namespace
