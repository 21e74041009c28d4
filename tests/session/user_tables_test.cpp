#include "session/company/user_tables.h"
#include "session/session_fixture.h"

#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class UserTablesTest : public sessiontest::SessionDbTest {
protected:
    void addUsers(std::initializer_list<const char*> logins)
    {
        for (const char* l : logins)
            exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName) VALUES (?)"), {QString::fromUtf8(l)});
    }

    QStringList rows(const QString& sql)
    {
        QStringList out;
        db::Recordset rs = company.query(sql);
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(UserTablesTest, UsersFollowTheSuitesUsers)
{
    addUsers({"ana", "Rui", "eva"});
    exec(company, QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao, Ano, Mes) VALUES ('RUI', 5, 0, '2023', '4'), "
                                 "('ze', 0, 1, NULL, NULL)"));
    exec(company, QStringLiteral("INSERT INTO Agenda (Assunto, UtilAviso, Situacao) VALUES ('a', ' ZE ', 0), "
                                 "('b', 'ana', 0)"));
    CheckUsers();
    EXPECT_EQ(rows(QStringLiteral("SELECT Login, Msg, Recepcao, COALESCE(Ano, '-'), COALESCE(Mes, '-') FROM Users "
                                  "ORDER BY Login")),
              QStringList({QStringLiteral("RUI|5|0|2023|4"), QStringLiteral("ana|0|1|-|-"),
                           QStringLiteral("eva|0|1|-|-")}));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE DataSys IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Assunto, UtilAviso FROM Agenda ORDER BY Assunto")),
              QStringList({QStringLiteral("a|"), QStringLiteral("b|ana")}));

    CheckUsers();
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 3);

    exec(config, QStringLiteral("DELETE FROM UserManagement"));
    CheckUsers();
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(UserTablesTest, BlanksAroundALoginDoNotMakeAnotherUser)
{
    addUsers({"ana", "zé"});
    exec(company, QStringLiteral("INSERT INTO Users (Login, Msg, Recepcao) VALUES (' ANA ', 5, 0), ('antigo', 0, 1), "
                                 "('ANTIGO ', 0, 1), ('ZÉ', 2, 0)"));
    exec(company, QStringLiteral("INSERT INTO Agenda (Assunto, UtilAviso) VALUES ('a', ' Antigo '), ('b', NULL), ('c', 'Ana ')"));
    CheckUsers();
    const QStringList after = rows(QStringLiteral("SELECT Login, Msg FROM Users ORDER BY NumRegisto"));
    EXPECT_EQ(after, QStringList({QStringLiteral(" ANA |5"), QString::fromUtf8("ZÉ|2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Assunto, COALESCE(UtilAviso, '-') FROM Agenda ORDER BY Assunto")),
              QStringList({QStringLiteral("a|"), QStringLiteral("b|-"), QStringLiteral("c|Ana ")}));
    CheckUsers();
    EXPECT_EQ(rows(QStringLiteral("SELECT Login, Msg FROM Users ORDER BY NumRegisto")), after);
}

TEST_P(UserTablesTest, EveryLoginGetsAScopeRowOnce)
{
    addUsers({"ana", "builtin\\ADMINISTRATORS", " BUILTIN\\administradores "});
    exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosEmpregados, ListaEmpregados) VALUES "
                                 "('old', 0, '00001;')"));
    CheckUserAcessos();
    CheckUserAcessos();
    EXPECT_EQ(rows(QStringLiteral("SELECT Login, TodosEstabelecimentos, ListaEstabelecimentos, TodosDepartamentos, "
                                  "ListaDepartamentos, TodasSeccoes, ListaSeccoes, TodosEmpregados, ListaEmpregados, "
                                  "COALESCE(Utilizador, '-'), COALESCE(TodosQuadros, -1) FROM UserAcessos "
                                  "ORDER BY NumRegisto")),
              QStringList({QStringLiteral("old|||||||0|00001;|-|-1"),
                           QStringLiteral("ana|1||1||1||1||ana|-1")}));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM UserAcessos WHERE Login = 'ana' AND DataSys IS NOT NULL"))
                  .toInt(),
              1);
}

TEST_P(UserTablesTest, ACompanyThatCannotBeOpenedIsReportedAndNothingChanges)
{
    addUsers({"ana"});
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    CheckUsers();
    CheckUserAcessos();
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("CheckUsers"));
    EXPECT_EQ(prompt.shown[3].title, QStringLiteral("CheckUserAcessos"));
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(UserTablesTest);

}  // namespace
