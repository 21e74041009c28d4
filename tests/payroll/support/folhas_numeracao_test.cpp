#include "payroll/support/folhas_numeracao.h"
#include "payroll/support/sheet_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class FolhasNumeracaoTest : public payrolltest::SheetDbTest {
protected:
    void settings(const QVariant& tipoNumeracao, const QVariant& podeRepetir)
    {
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, FuncPubTipoNumeroFolhas, PodeRepetirNumFolhas) VALUES ('2009', ?, ?)"),
             {tipoNumeracao, podeRepetir});
    }
};

TEST_P(FolhasNumeracaoTest, UndefinedNumberingIsShownAndRefused)
{
    settings(QVariant(), 0);
    EXPECT_FALSE(CheckNumeroFolhaLivre(3, 1, QStringLiteral("2009"), QStringLiteral("A"), company));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Ainda Não Definiu o Tipo de Numeração das Folhas!"));
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Atenção:"));
}

TEST_P(FolhasNumeracaoTest, NumberIsTakenByTheSettingsRule)
{
    // Number 12 of 2009 used by an overtime sheet of model A.
    addLine({{"Folha_Numero", 12}, {"Folha_Tipo", 2}, {"Folha_ModeloCOD", "A"}});
    struct Case {
        const char* what;
        QVariant tipoNumeracao;  // invalid: no settings row
        QVariant podeRepetir;
        qint32 tipo;
        qint32 numero;
        const char* ano;
        const char* modelo;
        bool livre;
    };
    const Case cases[] = {
        {"one numbering: salary sheet same year", 0, 0, 3, 12, "2009", "A", false},
        {"one numbering: next year", 0, 0, 3, 12, "2010", "A", true},
        {"one numbering: other number", 0, 0, 3, 13, "2009", "A", true},
        {"per type: travel allowance", 1, 0, 1, 12, "2009", "A", true},
        {"per type: overtime", 1, QVariant(), 2, 12, "2009", "A", false},
        {"repeats: other model", 0, 1, 3, 12, "2009", "B", true},
        {"repeats: same model", 0, 1, 3, 12, "2009", "A", false},
        {"repeats per type: other model", 1, 1, 2, 12, "2009", "B", true},
        {"other kind takes every number", 7, 0, 3, 99, "2009", "A", false},
        {"no settings row counts as one numbering", QVariant(), QVariant(), 3, 12, "2009", "A", false},
    };
    for (const Case& c : cases) {
        exec(company, QStringLiteral("DELETE FROM Configura"));
        if (c.tipoNumeracao.isValid())
            settings(c.tipoNumeracao, c.podeRepetir);
        db::DbError e;
        EXPECT_EQ(CheckNumeroFolhaLivre(c.tipo, c.numero, QLatin1String(c.ano), QLatin1String(c.modelo), company, &e), c.livre)
            << c.what;
        EXPECT_FALSE(e.isError()) << c.what;
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(FolhasNumeracaoTest, LastNumberFollowsTheNumberingEvenDownwards)
{
    const QString read = QStringLiteral("SELECT FuncPubUltNumeroUnico, FuncPubUltNumeroAjCusto, FuncPubUltNumeroHorasExtra, "
                                        "FuncPubUltNumeroOrdenados FROM Configura");
    auto last = [&] {
        QList<int> out;
        db::Recordset rs = company.query(read);
        for (int i = 0; i < 4; ++i)
            out << (rs.field(i).isNull() ? -1 : rs.field(i).toInt());
        return out;
    };
    settings(0, 0);
    ASSERT_TRUE(SaveUltNumeroFolha(company, 2, 9));
    ASSERT_TRUE(SaveUltNumeroFolha(company, 3, 5));
    EXPECT_EQ(last(), (QList<int>{5, -1, -1, -1}));

    exec(company, QStringLiteral("UPDATE Configura SET FuncPubTipoNumeroFolhas = 1"));
    for (qint32 tipo = 1; tipo <= 6; ++tipo)
        ASSERT_TRUE(SaveUltNumeroFolha(company, tipo, 20 + tipo));
    // Holiday, Christmas and retroactive sheets keep no last number.
    EXPECT_EQ(last(), (QList<int>{5, 21, 22, 23}));
}

QUORVATH_INSTANTIATE_ENGINES(FolhasNumeracaoTest);

}  // namespace
