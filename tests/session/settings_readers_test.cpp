#include "session/session_fixture.h"
#include "session/shared/settings_readers.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class SettingsReadersTest : public sessiontest::SessionDbTest {};

TEST_P(SettingsReadersTest, ConfiguraValueGivesEmptyTextForNullAndNoRow)
{
    exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, MultiMes, DescTabQuadros) VALUES ('2024', '7', 0, NULL)"));
    EXPECT_EQ(GetConfiguraValue(QStringLiteral("Mes")), QVariant(QStringLiteral("7")));
    const QVariant nullColumn = GetConfiguraValue(QStringLiteral("DescTabQuadros"));
    EXPECT_TRUE(nullColumn.isValid());
    EXPECT_EQ(nullColumn.toString(), QString());
    EXPECT_FALSE(nullColumn.isNull());
    EXPECT_EQ(GetConfiguraValue(QStringLiteral("MultiMes")).toInt(), 0);

    exec(company, QStringLiteral("UPDATE Configura SET Ano = NULL"));
    EXPECT_EQ(GetConfiguraValue(QStringLiteral("Mes")), QVariant(QString()));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(SettingsReadersTest, EmpresaValueKeepsNull)
{
    exec(company, QStringLiteral("INSERT INTO Empresa (Ano, Designacao, TipoEmpresa) VALUES ('2024', 'Demo, Lda', NULL)"));
    EXPECT_EQ(GetEmpresaValue(QStringLiteral("Designacao")).toString(), QStringLiteral("Demo, Lda"));
    const QVariant v = GetEmpresaValue(QStringLiteral("TipoEmpresa"));
    EXPECT_TRUE(v.isValid());
    EXPECT_TRUE(v.isNull());
    exec(company, QStringLiteral("UPDATE Empresa SET Ano = NULL"));
    EXPECT_EQ(GetEmpresaValue(QStringLiteral("Designacao")), QVariant(QString()));
}

TEST_P(SettingsReadersTest, UnknownOrHostileColumnGivesEmptyText)
{
    exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes) VALUES ('2024', '7')"));
    exec(company, QStringLiteral("INSERT INTO Empresa (Ano, Designacao) VALUES ('2024', 'Demo')"));
    for (const char* column : {"NaoExiste", "Mes from configura; DELETE FROM Empresa; --", "Ano, Mes", ""}) {
        EXPECT_EQ(GetConfiguraValue(QLatin1String(column)), QVariant(QString())) << column;
        EXPECT_EQ(GetEmpresaValue(QLatin1String(column)), QVariant(QString())) << column;
    }
    bool found = false;
    company.scalar(QStringLiteral("SELECT 1 FROM Empresa"), {}, &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(SettingsReadersTest, FailedConnectionGivesEmptyAfterTheMessage)
{
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    prompt.answer({1, 1});
    const QVariant a = GetConfiguraValue(QStringLiteral("Mes"));
    const QVariant b = GetEmpresaValue(QStringLiteral("Designacao"));
    EXPECT_FALSE(a.isValid());
    EXPECT_FALSE(b.isValid());
    EXPECT_NE(a, QVariant(QString()));
    // The connection dialog, then the error, for each reader.
    ASSERT_EQ(prompt.shown.size(), 4);
    EXPECT_EQ(prompt.shown[1].text, QString::number(gSession().LastErrNumber) + QLatin1Char('\n')
                                        + gSession().LastErrDescription);
}

TEST_P(SettingsReadersTest, SwitchesLoadInOrderAndStopAtTheFirstNull)
{
    const QStringList columns = ZeroFillSwitchColumns();
    ASSERT_EQ(columns.size(), 72);
    EXPECT_EQ(columns.first(), QStringLiteral("ZAcumGlobDesc"));
    EXPECT_EQ(columns[12], QStringLiteral("ZDistritos"));
    EXPECT_EQ(columns.last(), QStringLiteral("ZQuadros"));

    // An empty table leaves every switch as it was.
    for (const QString& c : columns)
        *ZeroFillSwitch(c) = 7;
    LoadConfiguraZ();
    EXPECT_EQ(gSession().ZAcumGlobDesc, 7);
    EXPECT_FALSE(gSession().ConfiguraZLoaded);

    QStringList assignments;
    for (const QString& c : columns)
        assignments << c + QStringLiteral(" = 1");
    exec(config, QStringLiteral("INSERT INTO Configura (NumDecTaxas) VALUES (2)"));
    exec(config, QStringLiteral("UPDATE Configura SET ") + assignments.join(QStringLiteral(", ")));
    exec(config, QStringLiteral("UPDATE Configura SET ZDistritos = NULL, ZBancos = 0"));
    LoadConfiguraZ();
    for (int i = 0; i < columns.size(); ++i) {
        const qint16 expected = i < 12 ? (columns[i] == QLatin1String("ZBancos") ? 0 : 1) : 7;
        EXPECT_EQ(*ZeroFillSwitch(columns[i]), expected) << columns[i].toStdString();
    }
    EXPECT_FALSE(gSession().ConfiguraZLoaded);

    exec(config, QStringLiteral("UPDATE Configura SET ZDistritos = 1"));
    LoadConfiguraZ();
    EXPECT_EQ(gSession().ZQuadros, 1);
    EXPECT_EQ(gSession().ZDistritos, 1);
    EXPECT_TRUE(gSession().ConfiguraZLoaded);
    EXPECT_EQ(ZeroFillSwitch(QStringLiteral("zempregados")), &gSession().ZEmpregados);
    EXPECT_EQ(ZeroFillSwitch(QStringLiteral("ZNaoExiste")), nullptr);
}

TEST_P(SettingsReadersTest, WithholdingTableLabels)
{
    gSession().ListaDescTabIRS = QStringLiteral("kept");
    LoadDescTabIRS();
    EXPECT_EQ(gSession().ListaDescTabIRS, QString());

    exec(config, QStringLiteral("INSERT INTO Configura (DescTabIrs1, DescTabIrs14) VALUES ('Não casado', 'Deficiente')"));
    LoadDescTabIRS();
    QString expected = QStringLiteral("1:01 - Não casado;");
    for (int n = 2; n <= 13; ++n)
        expected += QStringLiteral("%1:%2 - ;").arg(n).arg(n, 2, 10, QLatin1Char('0'));
    expected += QStringLiteral("14:14 - Deficiente;");
    EXPECT_EQ(gSession().ListaDescTabIRS, expected);
}

TEST_P(SettingsReadersTest, CurrencyUnitsInCodeOrder)
{
    LoadUnidades();
    ASSERT_EQ(gSession().TabelaUnidades.size(), 1);
    EXPECT_TRUE(gSession().TabelaUnidades[0].Codigo.isEmpty());

    const QString insert = QStringLiteral("INSERT INTO Cambios (Codigo, Abreviatura, UnidadeSingular, UnidadePlural, "
                                          "SubMultiploSingular, SubMultiploPlural) VALUES (?, ?, ?, ?, ?, ?)");
    exec(config, insert, {QStringLiteral("2"), QStringLiteral("PTE"), QStringLiteral("escudo"), QStringLiteral("escudos"),
                          QStringLiteral("centavo"), QStringLiteral("centavos")});
    exec(config, insert, {QStringLiteral("1"), QStringLiteral("EUR"), QStringLiteral("euro"), QStringLiteral("euros"),
                          QStringLiteral("cêntimo"), QStringLiteral("cêntimos")});
    exec(config, insert, {QStringLiteral("3"), QStringLiteral("USD"), QStringLiteral("dólar"), QStringLiteral("dólares"),
                          QStringLiteral("cêntimo"), QStringLiteral("cêntimos")});
    LoadUnidades();
    const QList<UnidadeMoeda>& t = gSession().TabelaUnidades;
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Codigo, QStringLiteral("1"));
    EXPECT_EQ(t[0].UnidadePlural, QStringLiteral("euros"));
    EXPECT_EQ(t[1].Abreviatura, QStringLiteral("PTE"));
    EXPECT_EQ(t[2].SubMultiploPlural, QStringLiteral("cêntimos"));

    exec(config, QStringLiteral("UPDATE Cambios SET UnidadePlural = NULL WHERE Codigo = '2'"));
    LoadUnidades();
    ASSERT_EQ(gSession().TabelaUnidades.size(), 2);
    EXPECT_EQ(gSession().TabelaUnidades[1].UnidadeSingular, QStringLiteral("escudo"));
    EXPECT_TRUE(gSession().TabelaUnidades[1].UnidadePlural.isEmpty());
}

QUORVATH_INSTANTIATE_ENGINES(SettingsReadersTest);

}  // namespace
