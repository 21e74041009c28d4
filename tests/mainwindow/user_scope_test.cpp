#include "common/rights/cuseracessos.h"
#include "session/company/user_tables.h"
#include "common/db/connections.h"
#include "session/session_fixture.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class UserScopeTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        struct Employee {
            const char* codigo;
            const char* quadro;
            const char* departamento;
        };
        for (const Employee& e : {Employee{"00001", "01", "A"}, Employee{"00002", "02", "A"},
                                  Employee{"00003", "03", "B"}, Employee{"00004", "01 ", "B"},
                                  Employee{"00005", "ab", "C"}, Employee{"00006", "", "C"}})
            exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Quadro, Departamento) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(e.codigo), QString::fromLatin1(e.quadro), QString::fromLatin1(e.departamento)});
    }

    void setScope(const QString& login, const QVariant& todosQuadros, const QVariant& listaQuadros,
                  const QVariant& todosDepartamentos = 1, const QVariant& listaDepartamentos = QString())
    {
        exec(company, QStringLiteral("DELETE FROM UserAcessos WHERE Login = ?"), {login});
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, ListaQuadros, TodosEstabelecimentos, "
                                     "ListaEstabelecimentos, TodosDepartamentos, ListaDepartamentos, TodasSeccoes, "
                                     "ListaSeccoes, TodosEmpregados, ListaEmpregados, EstabelecimentoDef, SitEmpresaDef) "
                                     "VALUES (?, ?, ?, 1, '9999', ?, ?, 1, '', 1, '', '0002', '01')"),
             {login, todosQuadros, listaQuadros, todosDepartamentos, listaDepartamentos});
    }

    // The codes of the employees a condition lets through.
    QStringList employees(const ScopeCondition& c)
    {
        QVariantList values;
        const QString where = c.sql(company.dialect(), &values);
        db::Recordset rs =
            company.query(QStringLiteral("SELECT Codigo FROM Empregados WHERE NumRegisto > 0") + where
                              + QStringLiteral(" ORDER BY Codigo"),
                          values);
        EXPECT_TRUE(rs.ok()) << rs.error().text().toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    const QStringList everyone = {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                                  QStringLiteral("00004"), QStringLiteral("00005"), QStringLiteral("00006")};
};

TEST_P(UserScopeTest, FramesOfTheListSelectExactlyTheirEmployees)
{
    struct Case {
        QVariant todos;
        QVariant lista;
        QStringList selected;
    };
    const QList<Case> cases = {
        {0, QStringLiteral("01;;03;"), {QStringLiteral("00001"), QStringLiteral("00003"), QStringLiteral("00004")}},
        {0, QStringLiteral(";;02;;"), {QStringLiteral("00002")}},
        {0, QStringLiteral("AB"), {QStringLiteral("00005")}},
        {0, QString(), {}},
        {0, QStringLiteral("   "), {}},
        {1, QStringLiteral("01"), everyone},
        {-1, QString(), everyone},
        // A frame row the start-up upkeep wrote has no frame columns.
        {QVariant(), QVariant(), everyone},
    };
    for (const Case& c : cases) {
        setScope(QStringLiteral("ana"), c.todos, c.lista);
        cUserAcessos scope;
        scope.setLogin(QStringLiteral("ana"));
        const std::string label = c.lista.toString().toStdString() + "/" + c.todos.toString().toStdString();
        EXPECT_EQ(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))), c.selected)
            << label;
        EXPECT_EQ(employees(scope.BuildWhereQuadros(QString(), QStringLiteral("Quadro"))), c.selected) << label;
        EXPECT_TRUE(prompt.shown.isEmpty()) << label;
    }
}

TEST_P(UserScopeTest, ConditionsAppendToAWhereClauseAndKeepTheirDimension)
{
    setScope(QStringLiteral("ana"), 0, QStringLiteral("01;03"), 0, QStringLiteral("B"));
    cUserAcessos scope;
    scope.setLogin(QStringLiteral("ana"));
    const ScopeCondition frames = scope.BuildWhereQuadros(QStringLiteral("empregados"), QStringLiteral("QUADRO"));
    EXPECT_EQ(frames.column(), QStringLiteral("Empregados.Quadro"));
    EXPECT_EQ(frames.codes(), QStringList({QStringLiteral("01"), QStringLiteral("03")}));
    QVariantList values;
    const QString sql = frames.sql(company.dialect(), &values);
    EXPECT_TRUE(sql.startsWith(QStringLiteral(" and (")));
    EXPECT_TRUE(sql.endsWith(QLatin1Char(')')));
    EXPECT_EQ(sql.count(QStringLiteral(" or ")), 1);
    EXPECT_EQ(values, QVariantList({QStringLiteral("01"), QStringLiteral("03")}));

    const ScopeCondition departments = scope.BuildWhereDepartamentos(QStringLiteral("Empregados"),
                                                                     QStringLiteral("Departamento"));
    EXPECT_EQ(employees(departments), QStringList({QStringLiteral("00003"), QStringLiteral("00004")}));
    QVariantList both;
    QString where = frames.sql(company.dialect(), &both);
    where += departments.sql(company.dialect(), &both);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Empregados WHERE NumRegisto > 0") + where, both)
                  .toInt(),
              2);

    EXPECT_FALSE(scope.BuildWhereEstabelecimentos(QStringLiteral("EstabDir"), QStringLiteral("Codigo")).restricts());
    EXPECT_FALSE(scope.BuildWhereEmpregados(QStringLiteral("MovRec"), QStringLiteral("Empregado")).restricts());
    EXPECT_EQ(scope.EstabelecimentoDef(), QStringLiteral("0002"));
    EXPECT_EQ(scope.SitEmpresaDef(), QStringLiteral("01"));

    // A pair no query of the program uses restricts everything.
    for (const ScopeCondition& c : {scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Nome")),
                                    scope.BuildWhereSeccoes(QStringLiteral("Empregados"), QStringLiteral("Quadro")),
                                    scope.BuildWhereEmpregados(QStringLiteral("x; DELETE FROM Empregados"),
                                                               QStringLiteral("Codigo"))}) {
        EXPECT_TRUE(c.restricts());
        EXPECT_TRUE(employees(c).isEmpty());
    }
    EXPECT_EQ(employees(scope.BuildWhereTestes(QStringLiteral("Empregados"), QStringLiteral("Codigo"),
                                               QStringLiteral("00002;00005"), 0)),
              QStringList({QStringLiteral("00002"), QStringLiteral("00005")}));
    EXPECT_FALSE(scope.BuildWhereTestes(QStringLiteral("Empregados"), QStringLiteral("Codigo"), QString(), 1).restricts());
}

TEST_P(UserScopeTest, AFailedReadKeepsTheLastScopeOrRestrictsEveryDimension)
{
    cUserAcessos scope;
    scope.setLogin(QStringLiteral("rui"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains(QStringLiteral("rui")));
    EXPECT_TRUE(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))).isEmpty());
    EXPECT_TRUE(employees(scope.BuildWhereEmpregados(QStringLiteral("Empregados"), QStringLiteral("Codigo"))).isEmpty());

    setScope(QStringLiteral("ana"), 0, QStringLiteral("02"));
    prompt.shown.clear();
    scope.setLogin(QStringLiteral("ana"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))),
              QStringList{QStringLiteral("00002")});

    exec(company, QStringLiteral("DELETE FROM UserAcessos"));
    scope.setLogin(QStringLiteral("ana"));
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))),
              QStringList{QStringLiteral("00002")});
    EXPECT_EQ(employees(scope.BuildWhereEmpregados(QStringLiteral("Empregados"), QStringLiteral("Codigo"))), everyone);

    // An empty login loads nothing and keeps the scope.
    prompt.shown.clear();
    scope.setLogin(QString());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))),
              QStringList{QStringLiteral("00002")});
}

TEST_P(UserScopeTest, StartUpUpkeepGivesAScopeThatAllowsEverything)
{
    exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName) VALUES ('ana'), ('BUILTIN\\Administradores')"));
    CheckUserAcessos();
    cUserAcessos scope;
    scope.setLogin(QStringLiteral("ANA"));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro"))), everyone);
    EXPECT_EQ(employees(scope.BuildWhereEmpregados(QStringLiteral("Empregados"), QStringLiteral("Codigo"))), everyone);
    EXPECT_EQ(scope.EstabelecimentoDef(), QString());
}

TEST_P(UserScopeTest, EveryFifthTimerEventReloads)
{
    setScope(QStringLiteral("ana"), 0, QStringLiteral("01"));
    QTimer timer;
    timer.setInterval(50000);
    cUserAcessos scope(&timer);
    EXPECT_EQ(timer.interval(), 65535);
    EXPECT_FALSE(timer.isActive());
    scope.setLogin(QStringLiteral("ana"));
    setScope(QStringLiteral("ana"), 0, QStringLiteral("02"));
    const auto frames = [&] {
        return employees(scope.BuildWhereQuadros(QStringLiteral("Empregados"), QStringLiteral("Quadro")));
    };
    for (int i = 0; i < 4; ++i)
        scope.tmrTimer_Timer();
    EXPECT_EQ(frames(), QStringList({QStringLiteral("00001"), QStringLiteral("00004")}));
    scope.tmrTimer_Timer();
    EXPECT_EQ(frames(), QStringList{QStringLiteral("00002")});
    setScope(QStringLiteral("ana"), 0, QStringLiteral("03"));
    for (int i = 0; i < 4; ++i)
        scope.tmrTimer_Timer();
    EXPECT_EQ(frames(), QStringList{QStringLiteral("00002")});
    scope.tmrTimer_Timer();
    EXPECT_EQ(frames(), QStringList{QStringLiteral("00003")});
}

TEST_P(UserScopeTest, CompanySituationsTheLoginMayPick)
{
    for (const char* code : {"01", "02", "03", "04"})
        exec(config, QStringLiteral("INSERT INTO SitNaEmpresa (Codigo) VALUES (?)"), {QString::fromLatin1(code)});
    cUserAcessos scope;
    const auto codes = [&] {
        const ScopeCondition c = scope.BuildWhereSitEmpresa();
        EXPECT_TRUE(!c.restricts() || c.column() == QStringLiteral("Codigo"));
        return c.restricts() ? c.codes() : QStringList{QStringLiteral("*")};
    };
    EXPECT_EQ(codes(), QStringList({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                    QStringLiteral("04")}));

    exec(company, QStringLiteral("INSERT INTO UserAcessosSitEmpresa (SitEmpresa, Login, SitEmpresaEnabled) VALUES "
                                 "('02', 'rui', 1), ('03', 'ANA ', 0), ('04', NULL, NULL), ('01', '', 1)"));
    EXPECT_EQ(codes(), QStringList({QStringLiteral("01"), QStringLiteral("04")}));
    exec(company, QStringLiteral("INSERT INTO UserAcessosSitEmpresa (SitEmpresa, Login, SitEmpresaEnabled) VALUES "
                                 "('03', ' ', 1)"));
    EXPECT_EQ(codes(), QStringList({QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")}));

    // None allowed: nothing may be picked.
    exec(company, QStringLiteral("UPDATE UserAcessosSitEmpresa SET Login = 'rui'"));
    const ScopeCondition none = scope.BuildWhereSitEmpresa();
    EXPECT_TRUE(none.restricts());
    QVariantList values;
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM SitNaEmpresa WHERE NumRegisto > 0")
                                + none.sql(config.dialect(), &values),
                            values)
                  .toInt(),
              0);

    exec(config, QStringLiteral("DELETE FROM SitNaEmpresa"));
    EXPECT_FALSE(scope.BuildWhereSitEmpresa().restricts());
    EXPECT_TRUE(prompt.shown.isEmpty());

    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    EXPECT_TRUE(scope.BuildWhereSitEmpresa().restricts());
    EXPECT_EQ(prompt.messages(), QStringList{ConnectionErrorText()});
}

class ControlRightsTest : public UserScopeTest {
protected:
    void SetUp() override
    {
        UserScopeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(company, QStringLiteral("UPDATE Empregados SET SituaEmpresa = '01' WHERE Codigo = '00001'"));
        numRegisto = company.scalar(QStringLiteral("SELECT NumRegisto FROM Empregados WHERE Codigo = '00001'")).toInt();
        setScope(QStringLiteral("ana"), 1, QString());
        exec(company, QStringLiteral("UPDATE UserAcessos SET ControlaAccCadastro = 1"));
        exec(company, QStringLiteral("INSERT INTO UserAcessosSitEmpresa (SitEmpresa, Login, ListaControlos) VALUES "
                                     "('01', 'ana', ?)"),
             {QStringLiteral("FRMCADASTRO:ver:0;frmcadastro:Eliminar:2;frmFicha:TXTNOME:0;frmFicha:cmdOpcao:2:0;"
                             "frmOutra:cmdGravar:0;lixo;frmFicha:cmdNada:0;frmFicha:cmdGravar:x")});
        window.setObjectName(QStringLiteral("frmFicha"));
        for (const char* name : {"txtNome", "cmdPesqNome", "cmdNome", "cmdGravar", "txtMorada"})
            (new QWidget(&window))->setObjectName(QString::fromLatin1(name));
        for (int i = 1; i <= 2; ++i) {
            auto* w = new QWidget(&window);
            w->setObjectName(QStringLiteral("cmdOpcao"));
            w->setProperty("Index", i);
        }
    }

    QStringList disabled() const
    {
        QStringList out;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (!w->isEnabled())
                out << w->objectName() + w->property("Index").toString();
        return out;
    }

    QWidget window;
    int numRegisto = 0;
};

TEST_P(ControlRightsTest, EntriesOfTheEmployeesSituationSetPermissionsAndControls)
{
    bool alterar = false, ver = true, eliminar = true;
    cUserAcessos scope;
    scope.LoadAcessosControlos(&window, numRegisto, QString(), alterar, ver, eliminar);
    EXPECT_TRUE(alterar);
    EXPECT_FALSE(ver);
    EXPECT_FALSE(eliminar);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0")});
    EXPECT_EQ(disabled(), QStringList({QStringLiteral("txtNome"), QStringLiteral("cmdPesqNome"),
                                       QStringLiteral("cmdNome"), QStringLiteral("cmdOpcao2")}));

    for (QWidget* w : window.findChildren<QWidget*>())
        w->setEnabled(true);
    scope.LoadAcessosControlos(&window, 0, QStringLiteral("00001"), alterar, ver, eliminar);
    EXPECT_FALSE(ver);
    EXPECT_EQ(disabled().size(), 4);
}

TEST_P(ControlRightsTest, NothingChangesWithoutControlOrEmployee)
{
    struct Case {
        const char* what;
        int numRegisto;
        const char* codigo;
        int controla;
    };
    for (const Case& c : {Case{"no employee", 0, "", 1}, Case{"not controlled", -1, "", 0},
                          Case{"no situation", 0, "00002", 1}, Case{"unknown employee", 0, "99999", 1}}) {
        exec(company, QStringLiteral("UPDATE UserAcessos SET ControlaAccCadastro = ?"), {c.controla});
        bool alterar = false, ver = false, eliminar = false;
        cUserAcessos scope;
        scope.LoadAcessosControlos(&window, c.numRegisto < 0 ? numRegisto : c.numRegisto, QLatin1String(c.codigo),
                                   alterar, ver, eliminar);
        EXPECT_TRUE(alterar && ver && eliminar) << c.what;
        EXPECT_TRUE(disabled().isEmpty()) << c.what;
        EXPECT_TRUE(prompt.shown.isEmpty()) << c.what;
    }
}

QUORVATH_INSTANTIATE_ENGINES(UserScopeTest);
QUORVATH_INSTANTIATE_ENGINES(ControlRightsTest);

}  // namespace
