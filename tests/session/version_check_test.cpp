#include "session/session_fixture.h"
#include "session/startup/program_identity.h"
#include "session/startup/version_check.h"
#include "session/fake_updater.h"

#include <gtest/gtest.h>

using sessiontest::exec;
using sessiontest::ProgramEnded;

namespace {

class VersionCheckTest : public sessiontest::SessionDbTest {
protected:
    void setStored(db::Connection& c, const QString& table, const QVariant& version)
    {
        exec(c, QStringLiteral("DELETE FROM ") + table);
        if (!version.isNull())
            exec(c, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Versao) VALUES (?)"), {version});
    }
    void addUser(const QString& login, int adminTasks)
    {
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, ValidaInterno, AdminTasks, AllDatabases) "
                                    "VALUES (?, 1, ?, 1)"),
             {login, adminTasks});
    }
};

TEST(ProgramVersion, EachNumberPaddedToFourDigits)
{
    EXPECT_EQ(ProgramVersionText(4, 0, 214), QStringLiteral("000400000214"));
    EXPECT_EQ(ProgramVersionText(4, 1, 0), QStringLiteral("000400010000"));
    EXPECT_EQ(ProgramVersionText(4, 0, 12345), QStringLiteral("0004000012345"));
    EXPECT_EQ(ProgramVersionText(), QStringLiteral("000400010000"));
    EXPECT_EQ(GetAppName(), QStringLiteral("Quorvath"));
}

TEST_P(VersionCheckTest, CodesForEqualEmptyOlderAndNewerVersions)
{
    struct Case {
        QVariant stored;
        qint16 code;
    };
    const Case cases[] = {{ProgramVersionText(), kVersionEqual},
                          {QVariant(), kVersionMissing},
                          {QStringLiteral(""), kVersionMissing},
                          {QStringLiteral("000400000214"), kVersionDatabaseOlder},
                          {QStringLiteral("000400020000"), kVersionProgramOlder},
                          {QStringLiteral("4.1.0"), kVersionProgramOlder},
                          {QStringLiteral("0004000100"), kVersionDatabaseOlder}};
    for (const Case& c : cases) {
        setStored(company, QStringLiteral("Actualiza"), c.stored);
        qint16 code = 99;
        const bool equal = CheckVersaoBD(QStringLiteral("0001"), false, true, code);
        EXPECT_EQ(code, c.code) << c.stored.toString().toStdString();
        EXPECT_EQ(equal, c.code == kVersionEqual);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(VersionCheckTest, MessagesWhenNotSilent)
{
    const QString needsUpdate = QStringLiteral("A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!");
    qint16 code = 0;

    setStored(company, QStringLiteral("Actualiza"), QVariant());
    CheckVersaoBD(QStringLiteral("0001"), false, false, code);
    EXPECT_EQ(prompt.messages(), QStringList({needsUpdate}));
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Atenção:"));

    prompt.shown.clear();
    setStored(company, QStringLiteral("Actualiza"), QStringLiteral("000500000000"));
    CheckVersaoBD(QStringLiteral("0001"), false, false, code);
    EXPECT_EQ(prompt.messages(), QStringList({QStringLiteral("A Versão do Aplicativo Encontra-se Desactualizada!"),
                                              QStringLiteral("Contacte o Administrador do Sistema!")}));
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Informação:"));

    prompt.shown.clear();
    setStored(company, QStringLiteral("Actualiza"), QStringLiteral("000400000214"));
    CheckVersaoBD(QStringLiteral("0001"), false, false, code);
    EXPECT_EQ(prompt.messages(),
              QStringList({needsUpdate, QStringLiteral("Contacte o Administrador do Sistema antes de Operar.")}));
}

TEST_P(VersionCheckTest, AdviceForAnAdministratorNamesTheUpdateOfAllCompanies)
{
    addUser(QStringLiteral("ANA"), 1);
    qint16 code = 0;
    setStored(company, QStringLiteral("Actualiza"), QStringLiteral("000400000214"));
    CheckVersaoBD(QStringLiteral("0001"), false, false, code);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("Recomendamos que Actualize Todas as Bases de Dados:\nNa Selecção de "
                                                   "Empresas, Execute Utilitários -> Actualizar Todas as Empresas."));
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Informação:"));

    prompt.shown.clear();
    setStored(config, QStringLiteral("Actualiza"), QStringLiteral("000400000214"));
    CheckVersaoBD(QString(), true, false, code);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("Na Selecção de Empresas do Módulo Principal, Execute Utilitários -> "
                                                   "Actualizar Todas as Empresas."));
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Atenção:"));
}

TEST_P(VersionCheckTest, ConfigurationDatabaseFallsBackToConfProcessa)
{
    setStored(config, QStringLiteral("Actualiza"), QVariant());
    setStored(config, QStringLiteral("ConfProcessa"), ProgramVersionText());
    qint16 code = 0;
    EXPECT_TRUE(CheckVersaoBD(QString(), false, true, code));
    EXPECT_EQ(code, kVersionEqual);
    setStored(config, QStringLiteral("Actualiza"), QStringLiteral("000400000001"));
    EXPECT_FALSE(CheckVersaoBD(QString(), false, true, code));
    EXPECT_EQ(code, kVersionDatabaseOlder);
}

TEST_P(VersionCheckTest, UnreachableDatabaseIsShownEvenWhenSilentAndLeavesTheCode)
{
    qint16 code = 42;
    EXPECT_FALSE(CheckVersaoBD(QStringLiteral("9999"), false, true, code));
    EXPECT_EQ(code, 42);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0], QString::number(gSession().LastErrNumber) + QLatin1Char('\n')
                                        + gSession().LastErrDescription);
}

TEST(CheckActualizacoes, AsksTheUpdaterInTheOrderOfTheFlags)
{
    sessiontest::ScratchSettings settings;
    setProgramExitHandler([](int code) { throw ProgramEnded{code}; });
    const QString program = ProgramIdentity::current().filePath();
    {
        sessiontest::FakeUpdaterScript script;
        sessiontest::FakeUpdaterInstall install(script);
        CheckActualizacoes(true, false);
        CheckActualizacoes(false, true);
        CheckActualizacoes(false, false);
        EXPECT_EQ(script.calls, QStringList({QStringLiteral("check ") + program,
                                             QStringLiteral("check mirovwactualizacoes.exe"),
                                             QStringLiteral("check brelnast.exe")}));
    }
    {
        sessiontest::FakeUpdaterScript script;
        script.waiting = {program, QStringLiteral("mirovwactualizacoes.exe"), QStringLiteral("brelnast.exe")};
        sessiontest::FakeUpdaterInstall install(script);
        CheckActualizacoes(false, true);
        EXPECT_EQ(script.calls.last(), QStringLiteral("start-client"));
        EXPECT_THROW(CheckActualizacoes(true, false), ProgramEnded);
        EXPECT_EQ(script.calls.last(), QStringLiteral("start ") + program);
        EXPECT_THROW(CheckActualizacoes(false, false), ProgramEnded);
        EXPECT_EQ(script.calls.last(), QStringLiteral("start-support ") + program);
        script.startEndsProgram = false;
        EXPECT_NO_THROW(CheckActualizacoes(true, false));
    }
    EXPECT_NO_THROW(CheckActualizacoes(true, true));  // no updater configured
    setProgramExitHandler({});
}

QUORVATH_INSTANTIATE_ENGINES(VersionCheckTest);

}  // namespace
