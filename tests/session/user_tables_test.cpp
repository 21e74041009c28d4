#include "session/company/user_tables.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class UserTablesTest : public sessiontest::SessionDbTest {
protected:
    QStringList column(db::Connection& c, const QString& sql)
    {
        QStringList out;
        for (db::Recordset rs = c.query(sql); rs.ok() && !rs.eof(); rs.moveNext())
            out << (rs.field(0).isNull() ? QStringLiteral("<null>") : rs.field(0).toString());
        return out;
    }
    QStringList users() { return column(company, QStringLiteral("SELECT Login FROM Users ORDER BY Login")); }
};

TEST_P(UserTablesTest, CompanyUsersFollowTheSuitesUsers)
{
    for (const char* login : {"ana", "Rui", "zé"})
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName) VALUES (?)"), {QString::fromUtf8(login)});
    exec(company, QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao) VALUES (' ANA ', 5, 0)"));
    exec(company, QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao) VALUES ('antigo', 0, 1)"));
    exec(company, QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao) VALUES ('ANTIGO ', 0, 1)"));
    exec(company, QStringLiteral("INSERT INTO Agenda (Assunto, UtilAviso) VALUES ('a', ' Antigo ')"));
    exec(company, QStringLiteral("INSERT INTO Agenda (Assunto, UtilAviso) VALUES ('b', 'ana')"));
    exec(company, QStringLiteral("INSERT INTO Agenda (Assunto, UtilAviso) VALUES ('c', NULL)"));

    CheckUsers();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(users(), (QStringList{QStringLiteral(" ANA "), QStringLiteral("Rui"), QString::fromUtf8("zé")}));
    db::Recordset rs = company.query(QStringLiteral("SELECT Msg, Recepcao, DataSys FROM Users WHERE Login = 'Rui'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Msg")).toInt(), 0);
    EXPECT_EQ(rs.field(QStringLiteral("Recepcao")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("DataSys")).toDate(), QDate::currentDate());
    rs.close();
    EXPECT_EQ(column(company, QStringLiteral("SELECT UtilAviso FROM Agenda ORDER BY Assunto")),
              (QStringList{QString(), QStringLiteral("ana"), QStringLiteral("<null>")}));

    // A second run changes nothing.
    const QStringList before = column(company, QStringLiteral("SELECT Login || '/' || Msg FROM Users ORDER BY NumRegisto"));
    CheckUsers();
    EXPECT_EQ(column(company, QStringLiteral("SELECT Login || '/' || Msg FROM Users ORDER BY NumRegisto")), before);

    // No suite users: no company users.
    exec(config, QStringLiteral("DELETE FROM UserManagement"));
    CheckUsers();
    EXPECT_TRUE(users().isEmpty());
}

TEST_P(UserTablesTest, EveryServerLoginGetsAnAllowingDataScopeOnce)
{
    exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosEmpregados) VALUES ('gone', 0)"));
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    if (pg)
        exec(company, QStringLiteral("DO $$ BEGIN CREATE ROLE \"BUILTIN\\Administradores\" LOGIN; "
                                     "EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
    const bool ran = CheckUserAcessos();
    if (pg)
        exec(company, QStringLiteral("DROP ROLE \"BUILTIN\\Administradores\""));
    ASSERT_TRUE(ran);
    const QStringList first = column(company, QStringLiteral("SELECT Login FROM UserAcessos ORDER BY NumRegisto"));
    if (GetParam() == db::Engine::SQLite) {
        // A data folder has no server logins.
        EXPECT_EQ(first, QStringList{QStringLiteral("gone")});
    } else {
        EXPECT_TRUE(first.contains(server().login()));
        EXPECT_FALSE(first.contains(QStringLiteral("BUILTIN\\Administradores")));
        db::Recordset rs = company.query(QStringLiteral("SELECT * FROM UserAcessos WHERE Login = ?"), {server().login()});
        ASSERT_FALSE(rs.eof());
        for (const char* all : {"TodosEstabelecimentos", "TodosDepartamentos", "TodasSeccoes", "TodosEmpregados"})
            EXPECT_EQ(rs.field(QLatin1String(all)).toInt(), 1) << all;
        for (const char* list : {"ListaEstabelecimentos", "ListaDepartamentos", "ListaSeccoes", "ListaEmpregados"})
            EXPECT_EQ(rs.field(QLatin1String(list)).toString(), QString()) << list;
        EXPECT_EQ(rs.field(QStringLiteral("Utilizador")).toString(), QStringLiteral("ana"));
    }
    EXPECT_EQ(first.first(), QStringLiteral("gone"));
    ASSERT_TRUE(CheckUserAcessos());
    EXPECT_EQ(column(company, QStringLiteral("SELECT Login FROM UserAcessos ORDER BY NumRegisto")), first);
}

QUORVATH_INSTANTIATE_ENGINES(UserTablesTest);

}  // namespace
