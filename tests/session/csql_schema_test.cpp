#include "platform/db/dialect.h"
#include "platform/db/named_lock.h"
#include "session/database/csql.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class CSqlSchemaTest : public sessiontest::SessionDbTest {};

TEST_P(CSqlSchemaTest, TablesColumnsAndIndexesAreMadeAndFound)
{
    CSql& sql = gCSql();
    ASSERT_TRUE(sql.SQLCreateTable(company, QStringLiteral("Marcas")));
    EXPECT_TRUE(sql.SQLCheckTable(company, QStringLiteral("marcas")));
    EXPECT_FALSE(sql.SQLCreateTable(company, QStringLiteral("Marcas")));
    EXPECT_TRUE(sql.SQLCheckField(company, QStringLiteral("Marcas"), QStringLiteral("NumRegisto")));

    ASSERT_TRUE(sql.SQLAddField(company, QStringLiteral("Marcas"), QStringLiteral("XXX"), QStringLiteral("nvarchar (10) NULL ")));
    ASSERT_TRUE(sql.SQLAddField(company, QStringLiteral("Marcas"), QStringLiteral("Valor"), QStringLiteral("decimal(18,2)")));
    ASSERT_TRUE(sql.SQLAddField(company, QStringLiteral("Marcas"), QStringLiteral("Notas"), QStringLiteral("ntext")));
    EXPECT_TRUE(sql.SQLCheckField(company, QStringLiteral("Marcas"), QStringLiteral("xxx")));
    EXPECT_TRUE(sql.SQLCheckField(company, QStringLiteral("Marcas"), QStringLiteral("Valor")));
    exec(company, QStringLiteral("INSERT INTO Marcas (xxx, Valor) VALUES ('xxx', 12.5)"));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT NumRegisto FROM Marcas")).toInt(), 1);

    ASSERT_TRUE(sql.SQLCreateIndex(company, QStringLiteral("Ix_Marcas_X"), QStringLiteral("Marcas"),
                                   QStringLiteral("XXX, Valor DESC"), true));
    EXPECT_TRUE(sql.SQLCheckIndex(company, QStringLiteral("Marcas"), QStringLiteral("Ix_Marcas_X")));
    EXPECT_FALSE(company.execute(QStringLiteral("INSERT INTO Marcas (xxx, Valor) VALUES ('xxx', 12.5)")));
    EXPECT_FALSE(sql.SQLCheckIndex(company, QStringLiteral("Marcas"), QStringLiteral("Ix_Nada")));

    qint32 code = 5;
    QString description = QStringLiteral("kept");
    ASSERT_TRUE(sql.SQLDropField(company, QStringLiteral("Marcas"), QStringLiteral("Notas"), code, description))
        << company.lastError().text().toStdString();
    EXPECT_EQ(code, 5);
    EXPECT_EQ(description, QStringLiteral("kept"));
    EXPECT_FALSE(sql.SQLCheckField(company, QStringLiteral("Marcas"), QStringLiteral("Notas")));
    EXPECT_FALSE(sql.SQLDropField(company, QStringLiteral("Marcas"), QStringLiteral("Notas"), code, description));
    EXPECT_NE(code, 5);
    EXPECT_NE(description, QStringLiteral("kept"));
}

TEST_P(CSqlSchemaTest, NamesAndTypesThatAreNotNamesOrTypesAreRefused)
{
    CSql& sql = gCSql();
    EXPECT_FALSE(sql.SQLCreateTable(company, QStringLiteral("x (a int); DROP TABLE Empregados; --")));
    EXPECT_FALSE(sql.SQLAddField(company, QStringLiteral("Empregados"), QStringLiteral("Nova"), QStringLiteral("int; DROP TABLE x")));
    EXPECT_FALSE(sql.SQLAddField(company, QStringLiteral("Empregados"), QStringLiteral("a b"), QStringLiteral("int")));
    EXPECT_FALSE(sql.SQLCreateIndex(company, QStringLiteral("Ix"), QStringLiteral("Empregados"), QStringLiteral("Codigo) WHERE (1=1"), false));
    EXPECT_FALSE(sql.SQLCheckTable(company, QStringLiteral("Empregados; x")));
    EXPECT_TRUE(sql.SQLCheckTable(company, QStringLiteral("Empregados")));
}

TEST_P(CSqlSchemaTest, AColumnChangesTypeWhereTheEngineCan)
{
    CSql& sql = gCSql();
    ASSERT_TRUE(sql.SQLCreateTable(company, QStringLiteral("Marcas")));
    ASSERT_TRUE(sql.SQLAddField(company, QStringLiteral("Marcas"), QStringLiteral("Dias"), QStringLiteral("nvarchar(5)")));
    exec(company, QStringLiteral("INSERT INTO Marcas (Dias) VALUES ('12')"));
    const bool changed = sql.SQLChangeField(company, QStringLiteral("Marcas"), QStringLiteral("Dias"), QStringLiteral("int NOT NULL"));
    if (GetParam() == db::Engine::SQLite) {
        EXPECT_FALSE(changed);
        return;
    }
    ASSERT_TRUE(changed) << company.lastError().text().toStdString();
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT Dias + 1 FROM Marcas")).toInt(), 13);
    EXPECT_FALSE(company.execute(QStringLiteral("INSERT INTO Marcas (Dias) VALUES (NULL)")));
    EXPECT_FALSE(sql.SQLChangeField(company, QStringLiteral("Marcas"), QStringLiteral("Nada"), QStringLiteral("int")));
}

TEST_P(CSqlSchemaTest, ALockHeldAnywhereIsSeenEverywhere)
{
    CSql& sql = gCSql();
    EXPECT_TRUE(sql.SQLCheckLock(QStringLiteral("Empregados")));

    // Another workstation's lock.
    db::NamedLock other;
    ASSERT_TRUE(other.acquire(server().spec(), QStringLiteral("Tovrana0001"), QStringLiteral("empregados"),
                              server().login(), server().password()));
    EXPECT_FALSE(sql.SQLCheckLock(QStringLiteral("EMPREGADOS ")));
    EXPECT_FALSE(sql.ActivaLock(QStringLiteral("Empregados")));
    other.release();
    EXPECT_TRUE(sql.SQLCheckLock(QStringLiteral("Empregados")));

    // This program's own.
    QString table = QStringLiteral("Empregados");
    ASSERT_TRUE(sql.ActivaLock(table));
    EXPECT_EQ(table, QStringLiteral("Empregados"));
    EXPECT_FALSE(sql.SQLCheckLock(table));
    db::NamedLock third;
    EXPECT_FALSE(third.acquire(server().spec(), QStringLiteral("Tovrana0001"), QStringLiteral("Empregados"),
                               server().login(), server().password()));
    EXPECT_TRUE(sql.SQLCheckLock(QStringLiteral("Quadros")));
    sql.DesActivaLock(table);
    EXPECT_TRUE(sql.SQLCheckLock(table));

    // Only tables of the company can be locked.
    EXPECT_FALSE(sql.ActivaLock(QStringLiteral("Nada")));
    EXPECT_FALSE(sql.SQLCheckLock(QStringLiteral("Nada")));
}

QUORVATH_INSTANTIATE_ENGINES(CSqlSchemaTest);

}  // namespace
