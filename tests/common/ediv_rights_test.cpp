#include "common/ediv.h"
#include "common/rights/installation_identities.h"
#include "common/processing_progress.h"
#include "common/session/session_values.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingProgress final : public ProcessingProgress {
public:
    RecordingProgress() { install(this); }
    ~RecordingProgress() override { install(nullptr); }
    void SetValor(qint32 Valor, const QString& strInfo) override { calls << qMakePair(Valor, strInfo); }
    QList<QPair<qint32, QString>> calls;
};

WindowDescriptor printWindow()
{
    WindowDescriptor w;
    w.name = QStringLiteral("frmImpPrevisaoIntegracao");
    w.caption = QStringLiteral("Previsão da Integração");
    w.buttons = {
        {QStringLiteral("cmdImprimir"), QStringLiteral(" &Imprimir ")},
        {QStringLiteral("cmdFechar"), QStringLiteral("&Fechar")},
        {QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")},
        {QStringLiteral("cmdVoltar"), QStringLiteral("&Voltar")},
        {QStringLiteral("cmdPasta"), QStringLiteral("...")},
        {QStringLiteral("cmdSair"), QStringLiteral("S&air")},
        {QStringLiteral("cmdSim"), QStringLiteral("&Sim")},
        {QStringLiteral("cmdNao"), QStringLiteral("&Não")},
        {QStringLiteral("CmdGravar"), QStringLiteral("&Gravar")},
        {QStringLiteral("CMDSIM"), QStringLiteral("Confirmar")},
        {QStringLiteral("txtNome"), QStringLiteral("Nome")},
        {QStringLiteral("cmdOuro"), QStringLiteral("D'&Ouro")},
    };
    return w;
}

class AccessRights : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        gSession() = SessionValues();
        gSession().UserLogin = QStringLiteral("ana");
        gSession().CodEmpresa = QStringLiteral("0001");
        InstallationIdentities::set(InstallationIdentities());
        EDiv::SetRegionalSettingsCheck([this] { ++regionalChecks; });
        addCompany(QStringLiteral("0001"), 0, 0);
    }
    void TearDown() override
    {
        EDiv::SetRegionalSettingsCheck({});
        gSession() = SessionValues();
        EngineTest::TearDown();
    }

    void addCompany(const QString& codigo, const QVariant& principal, const QVariant& independente)
    {
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Empresas (Codigo, AcessoPrincipal, AcessoIndependente) "
                                                  "VALUES (?, ?, ?)"),
                                   {codigo, principal, independente}))
            << config.lastError().text().toStdString();
    }
    void addRight(const QString& user, const QString& empresa, const QString& chave, const QVariant& value,
                  const QVariant& form = QStringLiteral("frm"))
    {
        ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Chave1, Value, Form) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                                   {user, empresa, chave, chave, value, form}))
            << config.lastError().text().toStdString();
    }
    int rows(const QString& user, const QString& empresa)
    {
        return config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = ? AND Empresa = ?"),
                             {user, empresa})
            .toInt();
    }
    QVariant column(const QString& user, const QString& empresa, const QString& chave, const char* name)
    {
        return config.scalar(QStringLiteral("SELECT %1 FROM acessos WHERE Utilizador = ? AND Empresa = ? AND Chave = ?")
                                 .arg(QLatin1String(name)),
                             {user, empresa, chave});
    }
    bool check(const QString& user, const QString& empresa, const QString& form, const QString& ctrl = QString())
    {
        return gEDiv().AccCheckAcesso(config, user, empresa, QString(), form, ctrl);
    }

    testsupport::PromptRecorder prompts;
    int regionalChecks = 0;
};

TEST_P(AccessRights, AccCheckAcessoRefusesOnlyAZeroValue)
{
    const QString app = QStringLiteral("Quorvath");
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), app + QStringLiteral("frmA"), 0);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), app + QStringLiteral("frmB"), 2);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), app + QStringLiteral("frmC"), QVariant());
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), app + QStringLiteral("frmBcmdOk"), 0);

    EXPECT_FALSE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmA")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmB")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmC")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmSemLinha")));
    EXPECT_FALSE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmB"), QStringLiteral("cmdOk")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmB"), QStringLiteral("cmdOutro")));
    // Other users and companies are not touched by these rows.
    EXPECT_TRUE(check(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("frmA")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0009"), QStringLiteral("frmA")));
    // With no window and no button the application row decides; missing allows.
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QString()));

    QString appName = QStringLiteral("quorvath.exe");
    gEDiv().AccCheckAcesso(config, QStringLiteral("ana"), QStringLiteral("0001"), appName, QStringLiteral("frmA"));
    EXPECT_EQ(appName, app);
    EXPECT_EQ(regionalChecks, 10);
}

TEST_P(AccessRights, RowsAnswerEverySpellingOfTheLoginAndTheCompanyAlike)
{
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmA"), 0);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 0);
    for (const QString& user : {QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("ana "), QStringLiteral(" Ana")})
        for (const QString& company : {QStringLiteral("0001"), QStringLiteral("0001 ")}) {
            const std::string why = (user + QLatin1Char('/') + company).toStdString();
            EXPECT_FALSE(check(user, company, QStringLiteral("frmA"))) << why;
            EXPECT_FALSE(gEDiv().AccCheckUtilizApp(config, user, company)) << why;
        }
}

TEST_P(AccessRights, AFailedIndependenceLookUpRefuses)
{
    // 0001 is the principal company and allows; the independent company's
    // code is longer than the look-up takes, so its own rows cannot be told.
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 1")));
    addCompany(QStringLiteral("12345"), 0, 1);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmSalarios"), 1);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 1);
    addRight(QStringLiteral("ana"), QStringLiteral("12345"), QStringLiteral("QuorvathfrmSalarios"), 0);
    bool ok = true;
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config, QStringLiteral("12345"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(check(QStringLiteral("ana"), QStringLiteral("12345"), QStringLiteral("frmSalarios")));
    EXPECT_FALSE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("12345")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("frmSalarios")));
}

TEST_P(AccessRights, AdministratorsPassEveryCheckInAnyCase)
{
    addRight(QStringLiteral("Sa"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmA"), 0);
    addRight(QStringLiteral(" sa"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmA"), 0);
    EXPECT_TRUE(check(QStringLiteral("Sa"), QStringLiteral("0001"), QStringLiteral("frmA")));
    EXPECT_TRUE(check(QStringLiteral("admin"), QStringLiteral("0001"), QStringLiteral("frmA")));
    EXPECT_TRUE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("SA"), QStringLiteral("0001")));
    // Blanks around a login do not make another login (the one rule of
    // SameLogin), so " sa" is the administrator too.
    EXPECT_TRUE(check(QStringLiteral(" sa"), QStringLiteral("0001"), QStringLiteral("frmA")));
    EXPECT_TRUE(gEDiv().AccCheckUtilizApp(config, QStringLiteral(" sa"), QStringLiteral("0001")));
    // The regional check runs for administrators too.
    EXPECT_EQ(regionalChecks, 3);

    InstallationIdentities ids;
    ids.builtInAdministrator = QStringLiteral("Gestor");
    InstallationIdentities::set(ids);
    EXPECT_TRUE(check(QStringLiteral("GESTOR"), QStringLiteral("0001"), QStringLiteral("frmA")));
    InstallationIdentities::set(InstallationIdentities());
}

TEST_P(AccessRights, AccCheckUtilizAppNeedsAnAllowingApplicationRow)
{
    EXPECT_FALSE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("0001")));
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 0);
    EXPECT_FALSE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("0001")));
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE acessos SET Value = 1")));
    EXPECT_TRUE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("0001")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(AccessRights, CompaniesWithoutRightsOfTheirOwnUseThePrincipals)
{
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 1")));
    addCompany(QStringLiteral("0002"), 0, 0);
    addCompany(QStringLiteral("0003"), 0, 1);
    addCompany(QStringLiteral("0004"), QVariant(), QVariant());
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("QuorvathfrmA"), 0);
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 1);
    addRight(QStringLiteral("ana"), QStringLiteral("0003"), QStringLiteral("QuorvathfrmA"), 1);

    EXPECT_EQ(gEDiv().GetAcessoPrincipal(config), QStringLiteral("0001"));
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config, QStringLiteral("0003")), 1);
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config, QStringLiteral("0004")), 0);
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config, QStringLiteral("9999")), 0);

    EXPECT_FALSE(check(QStringLiteral("ana"), QStringLiteral("0002"), QStringLiteral("frmA")));
    EXPECT_FALSE(check(QStringLiteral("ana"), QStringLiteral("0004"), QStringLiteral("frmA")));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0003"), QStringLiteral("frmA")));
    EXPECT_TRUE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("0002")));
    EXPECT_FALSE(gEDiv().AccCheckUtilizApp(config, QStringLiteral("ana"), QStringLiteral("0003")));

    // A blank principal code leaves each company its own rights.
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE Empresas SET Codigo = '  ' WHERE AcessoPrincipal = 1")));
    EXPECT_EQ(gEDiv().GetAcessoPrincipal(config), QStringLiteral("  "));
    EXPECT_TRUE(check(QStringLiteral("ana"), QStringLiteral("0002"), QStringLiteral("frmA")));
}

TEST_P(AccessRights, GetAcessoIndependenteOfNoCompanyAsksForTheSessions)
{
    addCompany(QStringLiteral("0005"), 0, 1);
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config), 0);
    gSession().CodEmpresa = QStringLiteral("0005");
    EXPECT_EQ(gEDiv().GetAcessoIndependente(config), 1);
    EXPECT_EQ(gEDiv().GetAcessoPrincipal(config), QString());
}

TEST_P(AccessRights, AccGetBotoesRegistersTheWindowAndItsCommandButtons)
{
    RecordingProgress progress;
    gSession().ContaAcessosBase = 7;
    const WindowDescriptor w = printWindow();
    QString caption;
    gEDiv().AccGetBotoes(config, QStringLiteral("XXXX"), QStringLiteral("XX"), w, caption, QStringLiteral("1"));
    EXPECT_EQ(caption, w.caption);
    EXPECT_EQ(gSession().ContaAcessosBase, 8);
    ASSERT_EQ(progress.calls.size(), 1);
    EXPECT_EQ(progress.calls.at(0), qMakePair(qint32(7), QString()));

    const QString windowKey = QStringLiteral("QuorvathfrmImpPrevisaoIntegracao");
    db::Recordset rs = config.query(QStringLiteral("SELECT Chave, Chave1, Form, Ctrl, CtrlCap, Caption, Value FROM acessos "
                                                   "WHERE Utilizador = 'XX' AND Empresa = 'XXXX' ORDER BY NumRegisto"));
    QStringList keys;
    for (; !rs.eof(); rs.moveNext()) {
        keys << rs.field(QStringLiteral("Chave")).toString();
        EXPECT_EQ(rs.field(QStringLiteral("Chave1")).toString(), windowKey);
        EXPECT_EQ(rs.field(QStringLiteral("Form")).toString(), w.name);
        EXPECT_EQ(rs.field(QStringLiteral("Caption")).toString(), w.caption);
        EXPECT_EQ(rs.field(QStringLiteral("Value")).toInt(), 1);
    }
    rs.close();
    EXPECT_EQ(keys, (QStringList{windowKey, windowKey + "cmdImprimir", windowKey + "CmdGravar", windowKey + "CMDSIM",
                                 windowKey + "cmdOuro"}));
    EXPECT_EQ(column("XX", "XXXX", windowKey + "cmdImprimir", "CtrlCap").toString(), QStringLiteral("Imprimir"));
    EXPECT_EQ(column("XX", "XXXX", windowKey + "cmdOuro", "CtrlCap").toString(), QStringLiteral("D'Ouro"));
    EXPECT_EQ(column("XX", "XXXX", windowKey + "cmdImprimir", "Ctrl").toString(), QStringLiteral("cmdImprimir"));
    EXPECT_EQ(column("XX", "XXXX", windowKey, "Ctrl").toString(), QString());

    // A second run refreshes captions and keeps the values.
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE acessos SET Value = 0")));
    WindowDescriptor renamed = w;
    renamed.buttons[0].caption = QStringLiteral("&Listar");
    gEDiv().AccGetBotoes(config, QStringLiteral("XXXX"), QStringLiteral("XX"), renamed, QStringLiteral("Outro Título"),
                         QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("XX"), QStringLiteral("XXXX")), 5);
    EXPECT_EQ(column("XX", "XXXX", windowKey + "cmdImprimir", "CtrlCap").toString(), QStringLiteral("Listar"));
    EXPECT_EQ(column("XX", "XXXX", windowKey + "cmdImprimir", "Caption").toString(), QStringLiteral("Outro Título"));
    EXPECT_EQ(column("XX", "XXXX", windowKey, "Caption").toString(), QStringLiteral("Outro Título"));
    EXPECT_EQ(column("XX", "XXXX", windowKey, "Value").toInt(), 0);
    EXPECT_EQ(gSession().ContaAcessosBase, 9);

    // A new window row takes the value handed in.
    WindowDescriptor other;
    other.name = QStringLiteral("frmOutra");
    gEDiv().AccGetBotoes(config, QStringLiteral("XXXX"), QStringLiteral("XX"), other, QString(), QStringLiteral("3"));
    EXPECT_EQ(column("XX", "XXXX", "QuorvathfrmOutra", "Value").toInt(), 3);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(AccessRights, AccCreateAPPWritesTheApplicationRowOnce)
{
    EXPECT_TRUE(gEDiv().AccCreateAPP(config, QStringLiteral("XX"), QStringLiteral("XXXX")));
    EXPECT_TRUE(gEDiv().AccCreateAPP(config, QStringLiteral("XX"), QStringLiteral("XXXX")));
    EXPECT_EQ(rows(QStringLiteral("XX"), QStringLiteral("XXXX")), 1);
    EXPECT_EQ(column("XX", "XXXX", "Quorvath", "Value").toInt(), 0);
    EXPECT_EQ(column("XX", "XXXX", "Quorvath", "Chave1").toString(), QStringLiteral("Quorvath"));
    EXPECT_EQ(column("XX", "XXXX", "Quorvath", "Form").toString(), QString());
}

TEST_P(AccessRights, AccCopiaAcessosBaseCopiesTheBaseRights)
{
    gEDiv().AccCopiaAcessosBase(config, QStringLiteral("ana"), QStringLiteral("0001"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0),
              QStringLiteral("Não Há Acessos Base Definidos !\nOs Acessos base tem que ser criados pelo Administrador do "
                             "sistema, no Menu de utilitários"));
    EXPECT_EQ(rows(QStringLiteral("ana"), QStringLiteral("0001")), 0);

    gEDiv().AccCreateAPP(config, QStringLiteral("XX"), QStringLiteral("XXXX"));
    gEDiv().AccGetBotoes(config, QStringLiteral("XXXX"), QStringLiteral("XX"), printWindow());

    gEDiv().AccCopiaAcessosBase(config, QStringLiteral("ana"), QStringLiteral("0001"));
    EXPECT_EQ(rows(QStringLiteral("ana"), QStringLiteral("0001")), 6);
    // Every copy allows, the application row included.
    EXPECT_EQ(config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE Utilizador = 'ana' AND Value = 1")).toInt(),
              6);
    EXPECT_EQ(column("ana", "0001", "QuorvathfrmImpPrevisaoIntegracaocmdImprimir", "CtrlCap").toString(),
              QStringLiteral("Imprimir"));
    EXPECT_EQ(prompts.busyDepth, 0);

    // A user who holds the first base right is left alone.
    addRight(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 0, QStringLiteral(""));
    gEDiv().AccCopiaAcessosBase(config, QStringLiteral("rui"), QStringLiteral("0001"), true);
    EXPECT_EQ(rows(QStringLiteral("rui"), QStringLiteral("0001")), 1);

    // A row whose window name is Null counts as missing; the refused copy
    // leaves it as it is and the rest is copied.
    addRight(QStringLiteral("eva"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 0, QVariant());
    gEDiv().AccCopiaAcessosBase(config, QStringLiteral("eva"), QStringLiteral("0001"), true);
    EXPECT_EQ(rows(QStringLiteral("eva"), QStringLiteral("0001")), 6);
    EXPECT_EQ(column("eva", "0001", "Quorvath", "Value").toInt(), 0);

    // Without SoSenaoExiste the missing rights are added and captions refreshed.
    ASSERT_TRUE(config.execute(QStringLiteral("UPDATE acessos SET CtrlCap = 'Velho', Value = 0 WHERE Utilizador = 'ana'")));
    ASSERT_TRUE(config.execute(QStringLiteral("DELETE FROM acessos WHERE Utilizador = 'ana' AND Ctrl = 'CMDSIM'")));
    gEDiv().AccCopiaAcessosBase(config, QStringLiteral("ana"), QStringLiteral("0001"), false);
    EXPECT_EQ(rows(QStringLiteral("ana"), QStringLiteral("0001")), 6);
    EXPECT_EQ(column("ana", "0001", "QuorvathfrmImpPrevisaoIntegracaocmdImprimir", "CtrlCap").toString(),
              QStringLiteral("Imprimir"));
    EXPECT_EQ(column("ana", "0001", "QuorvathfrmImpPrevisaoIntegracaocmdImprimir", "Value").toInt(), 0);
    EXPECT_EQ(column("ana", "0001", "QuorvathfrmImpPrevisaoIntegracaoCMDSIM", "Value").toInt(), 1);
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_P(AccessRights, AccApagaTodososAcessosIsForAdministratorsOnly)
{
    addRight(QStringLiteral("ana"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 1);
    addRight(QStringLiteral("ana"), QStringLiteral("0002"), QStringLiteral("Quorvath"), 1);
    addRight(QStringLiteral("rui"), QStringLiteral("0001"), QStringLiteral("Quorvath"), 1);
    addRight(QStringLiteral("rui"), QStringLiteral("0003"), QStringLiteral("Quorvath"), 1);
    auto total = [this] { return config.scalar(QStringLiteral("SELECT COUNT(*) FROM acessos")).toInt(); };

    EXPECT_FALSE(gEDiv().AccApagaTodososAcessos(config, QStringLiteral("TODOS"), QStringLiteral("TODOS")));
    EXPECT_EQ(total(), 4);

    gSession().UserLogin = QStringLiteral("Admin");
    EXPECT_TRUE(gEDiv().AccApagaTodososAcessos(config, QStringLiteral("ana"), QStringLiteral("0001")));
    EXPECT_EQ(total(), 3);
    EXPECT_TRUE(gEDiv().AccApagaTodososAcessos(config, QStringLiteral("TODOS"), QStringLiteral("0003")));
    EXPECT_EQ(total(), 2);
    EXPECT_TRUE(gEDiv().AccApagaTodososAcessos(config, QStringLiteral("TODOS"), QStringLiteral("TODOS")));
    EXPECT_EQ(total(), 0);
}

QUORVATH_INSTANTIATE_ENGINES(AccessRights);

TEST(MaintenancePasswords, AreArgon2idStringsAndOlderDigestsAreReplacedOnFirstMatch)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString digest = InstallationIdentities::passwordDigest(QStringLiteral("velha"));
    {
        QSettings s;
        s.setValue(QStringLiteral("Instalacao/UtilizadorManutencao"), QStringLiteral("MANUT"));
        s.setValue(QStringLiteral("Instalacao/SenhasManutencao"),
                   QStringList{InstallationIdentities::passwordHash(QStringLiteral("nova"))});
        s.setValue(QStringLiteral("Instalacao/SenhasManutencaoSHA256"), QStringList{digest});
    }
    InstallationIdentities::set(InstallationIdentities::fromSettings());
    const InstallationIdentities& ids = InstallationIdentities::current();
    EXPECT_TRUE(ids.maintenancePasswordHashes.first().startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(ids.isMaintenance(QStringLiteral("manut"), QStringLiteral("NOVA")));
    EXPECT_FALSE(ids.isMaintenance(QStringLiteral("manut"), QStringLiteral("outra")));
    EXPECT_FALSE(ids.isMaintenance(QStringLiteral("ana"), QStringLiteral("nova")));

    // The older digest still opens once; from then on the settings hold an
    // Argon2id string in its place.
    EXPECT_TRUE(ids.isMaintenance(QStringLiteral("MANUT"), QStringLiteral("Velha")));
    const InstallationIdentities reread = InstallationIdentities::fromSettings();
    EXPECT_TRUE(reread.maintenancePasswordDigests.isEmpty());
    ASSERT_EQ(reread.maintenancePasswordHashes.size(), 2);
    EXPECT_TRUE(reread.maintenancePasswordHashes.last().startsWith(QLatin1String("$argon2id$")));
    EXPECT_TRUE(reread.isMaintenance(QStringLiteral("manut"), QStringLiteral("velha")));
    InstallationIdentities::set(InstallationIdentities());
}

}  // namespace
