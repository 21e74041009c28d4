#include "reportpages/page_fixture.h"
#include "reportpages/pageddl.h"
#include "reportpages/pagedef.h"
#include "reportpages/pagemodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString schemaFile()
{
    QFile f(QStringLiteral(QUORVATH_TEST_FIXTURES "/../../../schema/company.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(PageDefinitions, EveryDefinitionOfTheProgramReadsAndChecksAgainstItsFamily)
{
    const QStringList files = PageDefs::resourceFiles();
    ASSERT_FALSE(files.isEmpty());
    QSet<QString> families;
    for (const QString& file : files) {
        const QString family = file.section(QLatin1Char('/'), 0, 0);
        families.insert(family);
        QString error;
        ASSERT_TRUE(PageDefs::profile(family, &error).has_value()) << error.toStdString();
        if (file.endsWith(QLatin1String("/profile.json")))
            continue;
        const QString id = file.section(QLatin1Char('/'), 1).chopped(5);
        EXPECT_TRUE(PageDefs::load(id, &error).has_value()) << file.toStdString() << ": " << error.toStdString();
    }
    for (const QString& family : families) {
        QString error;
        const QList<PageDef> pages = PageDefs::pagesOf(family, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        QSet<int> pags;
        for (const PageDef& p : pages) {
            EXPECT_FALSE(pags.contains(p.pag)) << p.id.toStdString();
            pags.insert(p.pag);
        }
    }
}

TEST(PageDefinitions, PrivatePagesAreTheTenWindowsOfTheQuestionnaire)
{
    QString error;
    const QList<PageDef> pages = PageDefs::pagesOf(QStringLiteral("private"), &error);
    ASSERT_EQ(pages.size(), 10) << error.toStdString();
    const QStringList labels{"1/2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    const QList<int> tabs{4, 4, 3, 3, 3, 2, 2, 2, 2, 2};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pages[i].id, QStringLiteral("frmBalancoSocial%1").arg(i + 1));
        EXPECT_EQ(pages[i].pag, i + 1);
        EXPECT_EQ(pages[i].label, labels[i]);
        EXPECT_EQ(pages[i].tabs.size(), tabs[i]) << pages[i].id.toStdString();
    }
    EXPECT_EQ(pages[0].yearField, QStringLiteral("txtAno"));
    const std::optional<FamilyProfile> p = PageDefs::profile(QStringLiteral("private"), &error);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->modeCaptions.value(QStringLiteral("N")), QStringLiteral("Introdução de Registo(s)"));
    EXPECT_EQ(p->modeCaptions.value(QStringLiteral("A")), QStringLiteral("Alteração de Registo"));
    EXPECT_EQ(p->modeCaptions.value(QStringLiteral("V")), QStringLiteral("Consulta de Registo"));
}

TEST(PageDefinitions, TheCompanySchemaHoldsTheDdlTheDefinitionsGenerate)
{
    QString error;
    const std::optional<FamilyProfile> p = PageDefs::profile(QStringLiteral("private"), &error);
    ASSERT_TRUE(p.has_value()) << error.toStdString();
    const QString generated = PageDdl::familyDdl(*p, PageDefs::pagesOf(QStringLiteral("private"), &error));
    EXPECT_EQ(PageDdl::blockIn(schemaFile(), QStringLiteral("private")), generated)
        << "run quorvath-pageddl private --write schema/company.sql";
}

TEST(PageDefinitions, GeneratedDdlStoresAmountsAsFloatAndTextsAsText)
{
    const pagetest::TestFamily f = pagetest::testFamily();
    const QString ddl = PageDdl::familyDdl(f.profile, {f.page});
    for (const char* line : {"    Ano {TEXT}", "    Nome {TEXT}", "    Q11HomQuaSup {FLOAT}", "    Q2Geral {FLOAT}",
                             "CREATE UNIQUE INDEX Ix_PaginaTeste_NumeroMov ON PaginaTeste (NumeroMov);",
                             "CREATE UNIQUE INDEX Ix_PaginaTesteEnquadra_Chave ON PaginaTesteEnquadra (NumeroMov, Pag, Chave);"})
        EXPECT_TRUE(ddl.contains(QLatin1String(line))) << line;
    // Cells that are not stored have no column; the fixed year is not repeated.
    EXPECT_FALSE(ddl.contains(QLatin1String("Liquido")));
    EXPECT_EQ(ddl.count(QLatin1String(" Ano ")), 1);
}

// A definition that breaks the schema is refused with the reason.
TEST(PageDefinitions, DefinitionsOutsideTheSchemaAreRefused)
{
    const QJsonObject good = QJsonDocument::fromJson(pagetest::fixture(QStringLiteral("testpage/frmPaginaTeste.json"))).object();
    const pagetest::TestFamily f = pagetest::testFamily();
    struct Case {
        const char* what;
        std::function<void(QJsonObject&)> change;
        const char* reason;
    };
    auto cell = [](QJsonObject& o, int i, const char* member, const QJsonValue& v) {
        QJsonArray cells = o[QStringLiteral("cells")].toArray();
        QJsonObject c = cells[i].toObject();
        c[QLatin1String(member)] = v;
        cells[i] = c;
        o[QStringLiteral("cells")] = cells;
    };
    const QList<Case> cases = {
        {"unknown member", [](QJsonObject& o) { o[QStringLiteral("cor")] = 1; }, "membro desconhecido \"cor\""},
        {"missing member", [](QJsonObject& o) { o.remove(QStringLiteral("pag")); }, "page.pag: em falta"},
        {"wrong type", [](QJsonObject& o) { o[QStringLiteral("pag")] = QStringLiteral("3"); }, "page.pag: tipo errado"},
        {"fractional number", [](QJsonObject& o) { o[QStringLiteral("pag")] = 1.5; }, "page.pag: tipo errado"},
        {"unknown cell member", [&](QJsonObject& o) { cell(o, 2, "formula", 1); }, "membro desconhecido \"formula\""},
        {"column that is no identifier",
         [&](QJsonObject& o) { cell(o, 2, "column", QStringLiteral("Q1; DROP TABLE Empregados")); }, "coluna inválida"},
        {"repeated key", [&](QJsonObject& o) { cell(o, 3, "key", QStringLiteral("evalQ11HomQuaSup")); }, "chave repetida"},
        {"repeated column", [&](QJsonObject& o) { cell(o, 3, "column", QStringLiteral("q11homquasup")); }, "coluna repetida"},
        {"tab that does not exist", [&](QJsonObject& o) { cell(o, 2, "tab", 2); }, "separador inexistente"},
        {"value under a text name", [&](QJsonObject& o) { cell(o, 1, "kind", QStringLiteral("value")); }, "não diz o seu tipo"},
        {"amount in the family's number",
         [&](QJsonObject& o) { cell(o, 2, "column", QStringLiteral("NumeroMov")); }, "é da família"},
        {"side that does not exist",
         [&](QJsonObject& o) { cell(o, 2, "calc", QJsonObject{{"key", "Q11"}, {"column", 1}, {"side", "X"}}); }, "lado inválido"},
        {"total of a cell that is no total",
         [](QJsonObject& o) {
             o[QStringLiteral("totals")] = QJsonArray{QJsonObject{{"target", "evalQ2Custo"}, {"add", QJsonArray{"evalQ2Desconto"}}}};
         },
         "total sem célula de total"},
        {"total of a missing cell",
         [](QJsonObject& o) {
             o[QStringLiteral("totals")] = QJsonArray{QJsonObject{{"target", "evalQ2Liquido"}, {"add", QJsonArray{"evalNada"}}}};
         },
         "parcela inexistente"},
        {"other family", [](QJsonObject& o) { o[QStringLiteral("family")] = QStringLiteral("private"); }, "família"},
    };
    for (const Case& c : cases) {
        QJsonObject o = good;
        c.change(o);
        QString error;
        const std::optional<PageDef> page = PageDefs::parsePage(QJsonDocument(o).toJson(), &error);
        const bool accepted = page && PageDefs::checkPage(*page, f.profile, &error);
        EXPECT_FALSE(accepted) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(PageDefs::parsePage("{\"kind\": \"page\",", &error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("JSON inválido")));
    EXPECT_FALSE(PageDefs::load(QStringLiteral("frmNaoExiste"), &error).has_value());
    EXPECT_EQ(error, QStringLiteral("Página \"frmNaoExiste\" inexistente"));
}

Currency C(const char* text)
{
    return Currency::parse(QString::fromLatin1(text));
}

TEST(PageModelTotals, RulesRunInOrderSoALaterTotalUsesAnEarlierOne)
{
    const pagetest::TestFamily f = pagetest::testFamily();
    PageModel m(f.page, f.profile);
    m.setValor(QStringLiteral("evalQ11HomQuaSup"), C("3"));
    m.setValor(QStringLiteral("EVALQ11MULQUASUP"), C("4"));
    m.setValor(QStringLiteral("evalQ2Custo"), C("10.25"));
    m.setValor(QStringLiteral("evalQ2Desconto"), C("0.50"));
    m.setValor(QStringLiteral("evalQ2Geral"), C("999"));
    ASSERT_TRUE(m.runTotals());
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11TotQuaSup")), C("7"));
    EXPECT_EQ(m.valor(QStringLiteral("evalQ2Liquido")), C("9.75"));
    EXPECT_EQ(m.valor(QStringLiteral("evalQ2Geral")), C("16.75"));
    // A total that does not fit leaves the totals as they were.
    m.setValor(QStringLiteral("evalQ11HomQuaSup"), Currency::max());
    EXPECT_FALSE(m.runTotals());
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11TotQuaSup")), C("7"));
    m.setLista(QStringLiteral("evalQ2Custo"), QStringLiteral("0001;"));
    m.setTexto(QStringLiteral("txtNome"), QStringLiteral("Alfa"));
    m.clear();
    EXPECT_EQ(m.valor(QStringLiteral("evalQ11HomQuaSup")), Currency());
    EXPECT_TRUE(m.lista(QStringLiteral("evalQ2Custo")).isEmpty());
    EXPECT_TRUE(m.texto(QStringLiteral("txtNome")).isEmpty());
    EXPECT_FALSE(m.has(QStringLiteral("evalNada")));
}

}  // namespace
