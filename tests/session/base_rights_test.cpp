#include "common/rights/installation_identities.h"
#include "common/processing_progress.h"
#include "session/session_fixture.h"
#include "session/shared/base_rights.h"
#include "session/shared/base_rights_windows.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

// The buttons that get a row of their own.
bool registered(const CommandButtonDescriptor& b)
{
    const QString caption = b.caption.trimmed().remove(QLatin1Char('&'));
    const QString upper = caption.trimmed().toUpper();
    if (!b.name.startsWith(QLatin1String("cmd"), Qt::CaseInsensitive) || caption.startsWith(QLatin1Char('.'))
        || b.name == QLatin1String("cmdSim") || b.name == QLatin1String("cmdNao"))
        return false;
    for (const char* start : {"FECHA", "CANCEL", "VOLTA", "SAI"})
        if (upper.startsWith(QLatin1String(start)))
            return false;
    return true;
}

TEST(BaseRightsWindows, FiftySixNamedWindowsWithTheirCaptions)
{
    const QList<WindowDescriptor>& windows = BaseRightsWindows();
    ASSERT_EQ(windows.size(), 56);
    EXPECT_EQ(windows.first().name, QStringLiteral("frmImpGuiaInscriFuncionarios"));
    EXPECT_EQ(windows.at(7).name, QStringLiteral("frmImpAnexo2"));
    EXPECT_EQ(windows.last().name, QStringLiteral("frmConvertePOC_SNC"));
    QSet<QString> names;
    for (const WindowDescriptor& w : windows) {
        names.insert(w.name);
        EXPECT_FALSE(w.caption.trimmed().isEmpty()) << w.name.toStdString();
        QSet<QString> buttons;
        for (const CommandButtonDescriptor& b : w.buttons) {
            EXPECT_TRUE(b.name.startsWith(QLatin1String("cmd"))) << w.name.toStdString() << " " << b.name.toStdString();
            buttons.insert(b.name);
        }
        EXPECT_EQ(buttons.size(), w.buttons.size()) << w.name.toStdString();
    }
    EXPECT_EQ(names.size(), 56);
}

class RecordingProgress final : public ProcessingProgress {
public:
    RecordingProgress() { install(this); }
    ~RecordingProgress() override { install(nullptr); }
    void SetValor(qint32 v, const QString&) override { values << v; }
    void ShowForm(qint32 minimum, qint32 maximum) override { range = {minimum, maximum}; shown = true; }
    void UnloadForm() override { shown = false; }
    QList<qint32> values;
    std::pair<qint32, qint32> range{0, 0};
    bool shown = false;
};

class BaseRightsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallationIdentities::set(InstallationIdentities{});
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks) VALUES ('ana', 1), ('rui', 0)"));
    }
    void TearDown() override
    {
        InstallationIdentities::set(InstallationIdentities{});
        SessionDbTest::TearDown();
    }

    int rows(const QString& where = QString(), const QVariantList& params = {})
    {
        return config.scalar(QStringLiteral("SELECT count(*) FROM acessos") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                             params)
            .toInt();
    }

    QList<bool> states;
    RecordingProgress progress;
};

TEST_P(BaseRightsTest, AnEmptyTableGetsTheApplicationEveryWindowAndTheirButtons)
{
    const QList<WindowDescriptor>& windows = BaseRightsWindows();
    int buttons = 0;
    for (const WindowDescriptor& w : windows)
        for (const CommandButtonDescriptor& b : w.buttons)
            buttons += registered(b) ? 1 : 0;

    CreateAcessosBase([&](bool running) {
        states << running;
        EXPECT_EQ(gSession().ModoAcessosBase, running);
    });
    EXPECT_EQ(states, (QList<bool>{true, false}));
    EXPECT_FALSE(gSession().ModoAcessosBase);
    EXPECT_EQ(gSession().ContaAcessosBase, 57);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(progress.range, (std::pair<qint32, qint32>{1, 56}));
    ASSERT_EQ(progress.values.size(), 56);
    EXPECT_EQ(progress.values.first(), 1);
    EXPECT_EQ(progress.values.last(), 56);

    EXPECT_EQ(rows(), 1 + 56 + buttons);
    EXPECT_EQ(rows(QStringLiteral("Utilizador <> 'XX' OR Empresa <> 'XXXX'")), 0);
    EXPECT_EQ(rows(QStringLiteral("Chave = 'Quorvath' AND Value = 0")), 1);
    EXPECT_EQ(rows(QStringLiteral("Value = 1")), 56 + buttons);
    // A print button with its window's caption and its own, without "&".
    db::Recordset rs = config.query(QStringLiteral("SELECT Chave1, Form, Ctrl, Caption, CtrlCap FROM acessos WHERE Chave = ?"),
                                    {QStringLiteral("QuorvathfrmImpAnexo2cmdImprimir")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("QuorvathfrmImpAnexo2"));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("frmImpAnexo2"));
    EXPECT_EQ(rs.field(2).toString(), QStringLiteral("cmdImprimir"));
    EXPECT_EQ(rs.field(3).toString(), QStringLiteral("Impressão do Anexo II - Formadores"));
    EXPECT_EQ(rs.field(4).toString(), QStringLiteral("Imprimir"));
    rs.close();
    // Close and cancel buttons get none.
    EXPECT_EQ(rows(QStringLiteral("Ctrl = 'cmdFechar' OR Ctrl = 'cmdCancelar'")), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Every row a new installation gets, column by column, as committed.
TEST_P(BaseRightsTest, TheRowsWrittenAreTheCommittedOnes)
{
    CreateAcessosBase();
    QStringList written;
    db::Recordset rs = config.query(QStringLiteral("SELECT Utilizador, Empresa, Chave, Chave1, Form, Ctrl, Caption, CtrlCap, Value "
                                                   "FROM acessos ORDER BY NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        QStringList columns;
        for (int i = 0; i < 9; ++i)
            columns << rs.field(i).toString();
        written << columns.join(QLatin1Char('\t'));
    }
    ASSERT_TRUE(rs.ok());
    QFile file(QStringLiteral(QUORVATH_TEST_FIXTURES "/base_rights_rows.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList committed = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i < std::min(written.size(), committed.size()); ++i)
        ASSERT_EQ(written.at(i).toStdString(), committed.at(i).toStdString()) << "row " << i + 1;
    EXPECT_EQ(written.size(), committed.size());
}

TEST_P(BaseRightsTest, ASecondRunAddsNothingAndKeepsSwitchesMade)
{
    CreateAcessosBase();
    const int first = rows();
    exec(config, QStringLiteral("UPDATE acessos SET Value = 0 WHERE Chave = 'QuorvathfrmPainel'"));
    exec(config, QStringLiteral("UPDATE acessos SET Caption = 'velho', CtrlCap = 'velho' WHERE Form = 'frmPainel'"));
    CreateAcessosBase();
    EXPECT_EQ(rows(), first);
    EXPECT_EQ(rows(QStringLiteral("Chave = 'QuorvathfrmPainel' AND Value = 0")), 1);
    EXPECT_EQ(rows(QStringLiteral("Form = 'frmPainel' AND Caption = 'Painel Financeiro'")),
              rows(QStringLiteral("Form = 'frmPainel'")));
    EXPECT_EQ(rows(QStringLiteral("Chave = 'QuorvathfrmPainelcmdGraf' AND CtrlCap = 'Resultados'")), 1);
}

TEST_P(BaseRightsTest, ButtonRulesOfAListOfTheCallers)
{
    const WindowDescriptor w{QStringLiteral("frmTeste"), QStringLiteral("Teste"),
                             {{QStringLiteral("cmdFechar"), QStringLiteral("&Fechar")},
                              {QStringLiteral("cmdC"), QStringLiteral("&Cancelar")},
                              {QStringLiteral("cmdV"), QStringLiteral("&Voltar")},
                              {QStringLiteral("cmdS"), QStringLiteral(" sair")},
                              {QStringLiteral("cmdSim"), QStringLiteral("&Sim")},
                              {QStringLiteral("cmdNao"), QStringLiteral("&Não")},
                              {QStringLiteral("cmdPesq"), QStringLiteral("...")},
                              {QStringLiteral("cmdsim"), QStringLiteral("&Sim")},
                              {QStringLiteral("CMDImprimir"), QStringLiteral("&Imprimir")},
                              {QStringLiteral("btnOutro"), QStringLiteral("&Outro")}}};
    CreateAcessosBase({w});
    QStringList controls;
    db::Recordset rs = config.query(QStringLiteral("SELECT Ctrl FROM acessos WHERE Form = 'frmTeste' AND Ctrl <> '' ORDER BY NumRegisto"));
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        controls << rs.field(0).toString();
    EXPECT_EQ(controls, (QStringList{QStringLiteral("cmdsim"), QStringLiteral("CMDImprimir")}));
}

TEST_P(BaseRightsTest, OnlyAnAdministratorMayWriteThem)
{
    gSession().UserLogin = QStringLiteral("rui");
    CreateAcessosBase([&](bool running) { states << running; });
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Acesso Negado!")});

    gSession().UserLogin = QStringLiteral("ADMIN");  // the installation's built-in administrator
    CreateAcessosBase({WindowDescriptor{QStringLiteral("frmX"), QStringLiteral("X"), {}}});
    EXPECT_EQ(rows(), 2);
}

TEST_P(BaseRightsTest, AFailedConnectionChangesNothing)
{
    gSession().ServerName = GetParam() == db::Engine::PostgreSQL ? QStringLiteral("postgresql://127.0.0.1:1/nada")
                                                                 : QStringLiteral("/nao/existe");
    prompt.answer({1});
    CreateAcessosBase([&](bool running) { states << running; });
    EXPECT_TRUE(states.isEmpty());
    EXPECT_FALSE(gSession().ModoAcessosBase);
    ASSERT_FALSE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.messages().last().startsWith(QString::number(gSession().LastErrNumber) + QLatin1Char('\n')));
}

QUORVATH_INSTANTIATE_ENGINES(BaseRightsTest);

}  // namespace
