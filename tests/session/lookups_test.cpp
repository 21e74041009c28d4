#include "session/session_fixture.h"
#include "session/shared/lookups.h"
#include "session/shared/lookups_widgets.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class LookupsTest : public sessiontest::SessionDbTest {};

TEST_P(LookupsTest, EmployeeNames)
{
    exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome) VALUES ('7', 'Rui Sá'), ('8', NULL)"));
    EXPECT_EQ(GetNomeEmpregado(company, QStringLiteral("7")), QStringLiteral("Rui Sá"));
    EXPECT_EQ(GetNomeEmpregado(company, QStringLiteral("8")), QString());
    EXPECT_EQ(GetNomeEmpregado(company, QStringLiteral("9")), QString());
    EXPECT_EQ(GetNomeEmpregado(company, QStringLiteral("7' OR '1'='1")), QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(LookupsTest, OfficialCodesOfEitherDatabase)
{
    exec(config, QStringLiteral("INSERT INTO Paises (Codigo, Descricao, CodigoOficialQP) VALUES ('PT', 'Portugal', '620'), ('XX', 'Nenhum', NULL)"));
    exec(company, QStringLiteral("INSERT INTO EstabDir (Codigo, CodigoOficialQP) VALUES ('01', '123456')"));
    struct Case {
        const char* table;
        const char* code;
        const char* column;
        bool company;
        const char* expected;
    };
    const Case cases[] = {
        {"Paises", "PT", "CodigoOficialQP", false, "620"},
        {"Paises", "XX", "CodigoOficialQP", false, ""},
        {"Paises", "ZZ", "CodigoOficialQP", false, ""},
        {"EstabDir", "01", "CodigoOficialQP", true, "123456"},
        {"EstabDir", "01", "CodigoOficialQP", false, ""},
        {"Paises", "PT", "Nada", false, ""},
        {"Paises; DROP TABLE Paises", "PT", "CodigoOficialQP", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCodigoOficial(QString::fromLatin1(c.table), QString::fromLatin1(c.code), QString::fromLatin1(c.column), c.company),
                  QString::fromLatin1(c.expected))
            << c.table << " " << c.code;
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT count(*) FROM Paises")).toInt(), 2);
}

TEST_P(LookupsTest, OfficialFormPictures)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    exec(config, QStringLiteral("INSERT INTO ImagensOficiais (Modelo10) VALUES (?)"), {png});

    EXPECT_EQ(ImagemOficial(QStringLiteral("Modelo10")), png);
    EXPECT_TRUE(ImagemOficial(QStringLiteral("NaoExiste")).isEmpty());
    QLabel picture;
    LoadImagemOficial(&picture, QStringLiteral("Modelo10"));
    EXPECT_EQ(picture.pixmap().size(), QSize(4, 3));
    LoadImagemOficial(&picture, QStringLiteral("NaoExiste"));
    EXPECT_TRUE(picture.pixmap().isNull());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(LookupsTest);

}  // namespace
