#include "common/numbers/currency_db.h"
#include "platform/db/dialect.h"
#include "support/scratch_server.h"

#include <gtest/gtest.h>

using db::DatabaseKind;
using testsupport::EngineTest;

namespace {

QString databaseOf(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Config:
        return QLatin1String(db::kConfigDatabase);
    case DatabaseKind::Company:
        return QStringLiteral("Tovrana0001");
    case DatabaseKind::Accounting:
        return QStringLiteral("Dravelo0001");
    case DatabaseKind::AccountingConfig:
        return QStringLiteral("DraveloConfig");
    }
    return QString();
}

class SchemaTest : public EngineTest {
protected:
    // Creates the three databases and opens a connection to each.
    void createAll()
    {
        for (DatabaseKind kind : {DatabaseKind::Config, DatabaseKind::Company, DatabaseKind::Accounting,
                                  DatabaseKind::AccountingConfig}) {
            QString error;
            ASSERT_TRUE(server().createDatabase(databaseOf(kind), kind, &error)) << error.toStdString();
        }
        db::DbError e;
        ASSERT_TRUE(server().open(config, databaseOf(DatabaseKind::Config), &e)) << e.text().toStdString();
        ASSERT_TRUE(server().open(company, databaseOf(DatabaseKind::Company), &e)) << e.text().toStdString();
        ASSERT_TRUE(server().open(accounting, databaseOf(DatabaseKind::Accounting), &e)) << e.text().toStdString();
        ASSERT_TRUE(server().open(accountingConfig, databaseOf(DatabaseKind::AccountingConfig), &e))
            << e.text().toStdString();
    }

    db::Connection& connectionOf(DatabaseKind kind)
    {
        return kind == DatabaseKind::Config             ? config
               : kind == DatabaseKind::Company          ? company
               : kind == DatabaseKind::AccountingConfig ? accountingConfig
                                                        : accounting;
    }

    db::Connection accounting;
    db::Connection accountingConfig;
};

TEST_P(SchemaTest, EveryKindCreatesWithTheTablesReportsRead)
{
    createAll();
    struct Case {
        DatabaseKind kind;
        QStringList tables;
    };
    const Case cases[] = {
        {DatabaseKind::Config,
         {"RegistoAuditoria", "Configura", "Empresas", "UserManagement", "UserDatabases", "acessos", "ConfProcessa",
          "Categorias", "CodPostal", "Paises", "Actualiza", "Lembrete", "Cambios", "SitNaEmpresa", "SitEmpregados",
          "Remuneracoes", "Descontos", "Distrito", "Concelhos", "AcumRemune"}},
        {DatabaseKind::Company,
         {"Empregados", "MovRec", "MovRec_Descontos", "MovRec_Folhas", "Configura", "Empresa", "EstabDir",
          "Departamento", "Seccao", "Quadros", "Actualiza", "Users", "Agenda"}},
        {DatabaseKind::Accounting,
         {"Contas", "CodigosIva", "taxasiva", "TemplatesReflexao", "templatesreflexaoramos", "SNC_Equivalencias",
          "MovDiario", "Configura"}},
        {DatabaseKind::AccountingConfig, {"Diarios"}},
    };
    for (const Case& c : cases) {
        db::Connection& conn = connectionOf(c.kind);
        for (const QString& table : c.tables)
            EXPECT_TRUE(conn.dialect().tableExists(conn, table)) << table.toStdString() << " in " << databaseOf(c.kind).toStdString();
    }
    // The company's own settings table hides the configuration one of the same name.
    EXPECT_TRUE(company.dialect().columnExists(company, QStringLiteral("Configura"), QStringLiteral("MultiMes")));
    EXPECT_TRUE(config.dialect().columnExists(config, QStringLiteral("Configura"), QStringLiteral("ZEmpregados")));
}

TEST_P(SchemaTest, CodesAndKeysComeBackAsWrittenWithTheirLeadingZeros)
{
    createAll();
    struct Case {
        DatabaseKind kind;
        const char* table;
        const char* column;
        const char* otherColumns;  // further required columns, given fixed values
        QVariantList otherValues;
    };
    const Case cases[] = {
        {DatabaseKind::Config, "Categorias", "Codigo", "", {}},
        {DatabaseKind::Config, "Paises", "Codigo", "", {}},
        {DatabaseKind::Config, "Distrito", "Codigo", "", {}},
        {DatabaseKind::Config, "Concelhos", "Codigo", ", Distrito", {"011"}},
        {DatabaseKind::Config, "Concelhos", "Distrito", ", Codigo", {"06"}},
        {DatabaseKind::Config, "CodPostal", "Codigo", "", {}},
        {DatabaseKind::Config, "SitNaEmpresa", "Codigo", "", {}},
        {DatabaseKind::Config, "SitEmpregados", "Codigo", "", {}},
        {DatabaseKind::Config, "Remuneracoes", "TrataRemune", ", Codigo", {"0001"}},
        {DatabaseKind::Config, "Descontos", "TrataDesconto", ", Codigo", {"0001"}},
        {DatabaseKind::Config, "Empresas", "Codigo", "", {}},
        {DatabaseKind::Config, "acessos", "Empresa", "", {}},
        {DatabaseKind::Config, "Cambios", "Codigo", "", {}},
        {DatabaseKind::Company, "Empregados", "Codigo", "", {}},
        {DatabaseKind::Company, "Empregados", "Estabelec", ", Codigo", {"00001"}},
        {DatabaseKind::Company, "Empregados", "CategProfis", ", Codigo", {"00002"}},
        {DatabaseKind::Company, "Empregados", "Situacao", ", Codigo", {"00003"}},
        {DatabaseKind::Company, "MovRec", "Empregado", ", Ano, Mes", {"2025", 1}},
        {DatabaseKind::Company, "MovRec", "Ano", ", Empregado, Mes", {"00001", 1}},
        {DatabaseKind::Company, "MovRec", "RemunDesconto", ", Empregado, Ano, Mes", {"00001", "2025", 1}},
        {DatabaseKind::Company, "MovRec", "TrataRemunDesconto", ", Empregado, Ano, Mes", {"00001", "2025", 1}},
        {DatabaseKind::Company, "MovRec", "Processamento", ", Empregado, Ano, Mes", {"00001", "2025", 1}},
        {DatabaseKind::Company, "MovRec_Descontos", "TrataDesconto", ", NumeroMov", {1}},
        {DatabaseKind::Company, "MovRec_Folhas", "Folha_Modelo", ", Ano, Mes, Folha_Numero, Folha_Tipo", {"2025", 1, 1, 3}},
        {DatabaseKind::Company, "EstabDir", "Codigo", "", {}},
        {DatabaseKind::Company, "Departamento", "Codigo", "", {}},
        {DatabaseKind::Company, "Seccao", "Codigo", "", {}},
        {DatabaseKind::Company, "Quadros", "Codigo", "", {}},
        {DatabaseKind::Company, "Configura", "Mes", "", {}},
        {DatabaseKind::Company, "Users", "Ano", "", {}},
        {DatabaseKind::Company, "Agenda", "Empregado", "", {}},
        {DatabaseKind::Accounting, "Contas", "ContaSP", "", {}},
        {DatabaseKind::Accounting, "taxasiva", "codigo", "", {}},
        {DatabaseKind::Accounting, "CodigosIva", "Codigo", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        db::Connection& conn = connectionOf(c.kind);
        QVariantList params{QStringLiteral("007")};
        params += c.otherValues;
        const QString marks = QStringList(params.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        ASSERT_TRUE(conn.execute(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
                                     .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.otherColumns), marks),
                                 params))
            << conn.lastError().text().toStdString();
        db::Recordset rs = conn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(QLatin1String(c.column), QLatin1String(c.table)),
                                      {QStringLiteral("007")});
        ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toString(), QStringLiteral("007"));
    }
}

TEST_P(SchemaTest, MonthsSortAsNumbersMoneyKeepsFourDecimalsDatesStayDates)
{
    createAll();
    for (const auto& [month, value] : {std::pair{10, "0.0001"}, std::pair{2, "1234567.8912"}, std::pair{1, "-15.5000"}})
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, ValRemunDesconto, DataMov) "
                                                   "VALUES ('00001', '2025', ?, ?, ?)"),
                                    {month, QLatin1String(value), QDate(2025, month, 28)}))
            << company.lastError().text().toStdString();
    db::Recordset rs = company.query(QStringLiteral("SELECT Mes, ValRemunDesconto, DataMov FROM MovRec ORDER BY Mes, NumRegisto"));
    ASSERT_TRUE(rs.ok());
    QList<int> months;
    QStringList values;
    for (; !rs.eof(); rs.moveNext()) {
        months << rs.field(0).toInt();
        values << currencyFromDb(rs.field(1).value()).value_or(Currency::max()).toString();
        EXPECT_EQ(rs.field(2).toDate(), QDate(2025, months.last(), 28));
    }
    EXPECT_EQ(months, (QList<int>{1, 2, 10}));
    EXPECT_EQ(values, (QStringList{"-15.5000", "1234567.8912", "0.0001"}));
}

TEST_P(SchemaTest, UniqueKeysRefuseASecondRowWithTheSameKey)
{
    createAll();
    struct Case {
        DatabaseKind kind;
        const char* insert;
        QVariantList first;
        QVariantList otherKey;  // differs in one key column: accepted
    };
    const Case cases[] = {
        {DatabaseKind::Config, "INSERT INTO acessos (Empresa, Utilizador, Chave, Value) VALUES (?, ?, ?, 1)",
         {"0001", "ana", "QuorvathfrmPainel"}, {"0002", "ana", "QuorvathfrmPainel"}},
        {DatabaseKind::Config, "INSERT INTO Concelhos (Distrito, Codigo) VALUES (?, ?)", {"11", "06"}, {"13", "06"}},
        {DatabaseKind::Config, "INSERT INTO UserManagement (LoginName) VALUES (?)", {"ana"}, {"rui"}},
        {DatabaseKind::Config, "INSERT INTO Empresas (Codigo) VALUES (?)", {"0001"}, {"0002"}},
        {DatabaseKind::Company, "INSERT INTO Empregados (Codigo) VALUES (?)", {"00001"}, {"00002"}},
        {DatabaseKind::Accounting, "INSERT INTO Contas (ContaSP) VALUES (?)", {"2421"}, {"2422"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        db::Connection& conn = connectionOf(c.kind);
        const QString sql = QLatin1String(c.insert);
        ASSERT_TRUE(conn.execute(sql, c.first)) << conn.lastError().text().toStdString();
        ASSERT_TRUE(conn.execute(sql, c.otherKey)) << conn.lastError().text().toStdString();
        EXPECT_FALSE(conn.execute(sql, c.first));
        EXPECT_EQ(conn.lastError().kind, db::DbError::Kind::Integrity) << conn.lastError().text().toStdString();
    }
}

QUORVATH_INSTANTIATE_ENGINES(SchemaTest);

}  // namespace
