#include "mainwindow/main_window_session.h"
#include "mainwindow/sessionsettings.h"
#include "mainwindow/wmenu_window.h"
#include "session/company/audit.h"
#include "common/db/connections.h"
#include "session/session_fixture.h"
#include "session/shared/company_settings.h"
#include "common/session/settings_store.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

const QString kIntToBoolMessage = QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0");

// Both Configura tables filled with readable values in every column the
// session reads; each case spoils what it is about.
class SessionSettingsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        WMenu::hooks() = WMenu::Hooks();
        gSession().NomeEmpresa = QStringLiteral("Demo");
        exec(config, QStringLiteral(
                         "INSERT INTO Configura (CambNac, CambEuro, NumDecTaxas, NumDecQuant, NumDecLimites, "
                         "NumDecDescontos, NumDecFaltas, NumDecRemune, TipoArredQuant, IncapacidadeDependentes, "
                         "IncapacidadeDependentesConj, TipoTempR0, TipoTempRA, TipoTempR1, TipoTempR2, TipoTempR9, "
                         "TipoTempR11, TipoTempR14, TipoTempR19, TipoTempR20, TipoTempR21, TipoTempR22) VALUES "
                         "('EUR', 'EUR', 3, 2, 2, 2, 4, 2, 5, 2, 1, 'D', 'A', 'H', 'M', 'D', 'H', 'D', 'D', 'H', "
                         "'M', 'X')"));
        exec(company, QStringLiteral("INSERT INTO Configura (Ano, Mes, MultiMes) VALUES ('2024', '7', 0)"));
        for (const auto* list : {&CompanySettingsBeforeOrigins(), &CompanySettingsAfterOrigins(),
                                 &SurchargeSettings()})
            for (const SettingColumn& c : *list)
                exec(company, QStringLiteral("UPDATE Configura SET ") + c.column + QStringLiteral(" = ?"),
                     {readableValue(c)});
        exec(company, QStringLiteral("UPDATE Configura SET RegistaProcessamentosMensais = 1, ConfirmaAlteraCadastro = 0, "
                                     "RecibosProvHorasExtra = 1"));
        exec(company, QStringLiteral("INSERT INTO Empresa (Ano, TipoEmpresa, Designacao) VALUES ('2024', 'PR', "
                                     "'Demo Comercial, S.A.')"));
    }
    void TearDown() override
    {
        WMenu::hooks() = WMenu::Hooks();
        SessionDbTest::TearDown();
    }

    // Text columns hold their name, numbers 1, amounts 12.5.
    static QVariant readableValue(const SettingColumn& c)
    {
        return std::visit(
            [&](auto member) -> QVariant {
                using T = std::remove_reference_t<decltype(SessionValues().*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    return c.column;
                else if constexpr (std::is_same_v<T, Currency>)
                    return 12.5;
                else
                    return 1;
            },
            c.target);
    }

    void setCompany(const QString& column, const QVariant& value)
    {
        exec(company, QStringLiteral("UPDATE Configura SET ") + column + QStringLiteral(" = ?"), {value});
    }

    int intToBoolMessages() const { return int(prompt.messages().count(kIntToBoolMessage)); }

    // The whole load as the window runs it; the window is kept for its panels.
    WMenu* loadWindow()
    {
        auto* w = new WMenu;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->showAndLoad();
        m_windows << w;
        return w;
    }

    ~SessionSettingsTest() override { qDeleteAll(m_windows); }

private:
    QList<WMenu*> m_windows;
};

TEST_P(SessionSettingsTest, BothSettingsRowsReachTheSession)
{
    const MainWindowLoadResult r = LoadDatabaseSettings();
    ASSERT_TRUE(r.completed);
    const SessionValues& s = gSession();
    EXPECT_EQ(s.NumDecTaxas, 3);
    EXPECT_EQ(s.NumDecQuant, 2);
    EXPECT_EQ(s.NumDecFaltas, 4);
    EXPECT_EQ(s.TipoArredQuant, 5);
    EXPECT_EQ(s.IncapacidadeDependentes, 2);
    EXPECT_EQ(s.TipoTempR22, QStringLiteral("X"));
    EXPECT_EQ(s.TipoTempRA, QStringLiteral("A"));
    EXPECT_FALSE(s.gblnNaoRegistaProcMensais);
    EXPECT_EQ(s.IndiceAbonoFalhas, 1);
    EXPECT_EQ(s.ValAbonoFalhas, Currency(12.5));
    EXPECT_EQ(s.ProcRemDescFixos, QStringLiteral("ProcRemDescFixos"));
    EXPECT_EQ(s.ProcFaltas, QStringLiteral("ProcFaltas"));
    EXPECT_TRUE(s.AltProcFaltas);
    EXPECT_TRUE(s.AltprocVencParc);
    EXPECT_EQ(s.ProcOutrosPremios, QStringLiteral("ProcOutrosPremios"));
    EXPECT_TRUE(s.AltProcOutrosPremios);
    EXPECT_TRUE(s.RecolheNAPB);
    EXPECT_EQ(s.ValRemuneComplementar, Currency(12.5));
    EXPECT_TRUE(s.FuncPubVerUnidadeOrg);
    EXPECT_EQ(s.DescTabQuadros, QStringLiteral("DescTabQuadros"));
    EXPECT_EQ(s.STIRSMes_Per, Currency(12.5));
    EXPECT_EQ(s.STIRSMes_Desconto, QStringLiteral("STIRSMes_Desconto"));
    EXPECT_EQ(s.STIRSMes_ParteAbateContaSind, 1);
    EXPECT_FALSE(s.gblnFuncPublica);
    EXPECT_EQ(r.designacao, QStringLiteral("Demo Comercial, S.A."));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(SessionSettingsTest, AColumnThatCannotBeReadKeepsItsValueAndTheOthersAreRead)
{
    exec(config, QStringLiteral("UPDATE Configura SET NumDecRemune = NULL"));
    setCompany(QStringLiteral("AltProcFaltas"), QVariant());
    SessionValues& s = gSession();
    s.NumDecQuant = 3;
    s.NumDecRemune = 4;
    s.AltProcFaltas = true;
    ASSERT_TRUE(LoadDatabaseSettings().completed);
    EXPECT_EQ(s.NumDecQuant, 2);
    EXPECT_EQ(s.NumDecRemune, 4);
    EXPECT_EQ(s.NumDecFaltas, 4);
    EXPECT_EQ(s.IncapacidadeDependentesConj, 1);
    EXPECT_TRUE(s.AltProcFaltas);
    EXPECT_EQ(s.ProcVencParc, QStringLiteral("ProcVencParc"));
    EXPECT_EQ(intToBoolMessages(), 0);
}

TEST_P(SessionSettingsTest, ANumberOutsideSixteenBitsIsNotRead)
{
    // The columns are 16-bit here; the value comes from a wider source.
    const db::Recordset row = config.query(QStringLiteral("SELECT 70000 AS NumDecQuant, -32768 AS NumDecFaltas, "
                                                          "2.5 AS NumDecRemune, 3.5 AS TipoArredQuant"));
    SessionValues& s = gSession();
    s.NumDecQuant = 3;
    EXPECT_FALSE(ReadSettingStep(row, {QStringLiteral("NumDecQuant"), &SessionValues::NumDecQuant}));
    EXPECT_EQ(s.NumDecQuant, 3);
    EXPECT_TRUE(ReadSettingStep(row, {QStringLiteral("NumDecFaltas"), &SessionValues::NumDecFaltas}));
    EXPECT_EQ(s.NumDecFaltas, -32768);
    // Halves go to the even neighbour.
    EXPECT_TRUE(ReadSettingStep(row, {QStringLiteral("NumDecRemune"), &SessionValues::NumDecRemune}));
    EXPECT_EQ(s.NumDecRemune, 2);
    EXPECT_TRUE(ReadSettingStep(row, {QStringLiteral("TipoArredQuant"), &SessionValues::TipoArredQuant}));
    EXPECT_EQ(s.TipoArredQuant, 4);
    EXPECT_FALSE(ReadSettingStep(row, {QStringLiteral("NumDecTaxas"), &SessionValues::NumDecTaxas}));
}

TEST_P(SessionSettingsTest, ATruthColumnOutsideZeroAndOneIsFalseWithTheMessageInBothReads)
{
    setCompany(QStringLiteral("AltProcFaltas"), 2);
    gSession().AltProcFaltas = true;
    ASSERT_TRUE(LoadDatabaseSettings().completed);
    EXPECT_FALSE(gSession().AltProcFaltas);
    EXPECT_EQ(intToBoolMessages(), 2);
}

TEST_P(SessionSettingsTest, MonthlyRecordsSwitch)
{
    struct Case {
        QVariant value;
        bool notRecorded;
    };
    for (const Case& c : {Case{QVariant(), true}, Case{0, true}, Case{1, false}, Case{7, false}}) {
        setCompany(QStringLiteral("RegistaProcessamentosMensais"), c.value);
        ASSERT_TRUE(LoadDatabaseSettings().completed);
        EXPECT_EQ(gSession().gblnNaoRegistaProcMensais, c.notRecorded) << c.value.toString().toStdString();
    }
    exec(company, QStringLiteral("DELETE FROM Configura"));
    ASSERT_TRUE(LoadDatabaseSettings().completed);
    EXPECT_TRUE(gSession().gblnNaoRegistaProcMensais);
}

TEST_P(SessionSettingsTest, ReceiptOriginsFollowTheSwitchesThatAreExactlyOne)
{
    struct Case {
        QStringList on;
        QList<int> origins;
    };
    const QStringList all = {QStringLiteral("RecibosProvAjCusto"), QStringLiteral("RecibosProvHorasExtra"),
                             QStringLiteral("RecibosProvSubsRefeicao"), QStringLiteral("RecibosProvProcAcertosSelo"),
                             QStringLiteral("RecibosProvProcAcertosIRS"),
                             QStringLiteral("RecibosProvProcRectroactivos")};
    const QList<Case> cases = {
        {{}, {-1}},
        {{QStringLiteral("RecibosProvAjCusto"), QStringLiteral("RecibosProvSubsRefeicao")}, {0, 3, 4}},
        {{QStringLiteral("RecibosProvProcAcertosSelo")}, {18}},
        {{QStringLiteral("RecibosProvProcAcertosIRS"), QStringLiteral("RecibosProvProcRectroactivos")}, {17, 19}},
    };
    for (const Case& c : cases) {
        for (const QString& column : all)
            setCompany(column, c.on.contains(column) ? 1 : 2);
        ASSERT_TRUE(LoadDatabaseSettings().completed);
        QList<int> origins;
        for (const db::Filter::Term& t : gSession().gstrWhereProvenienciaRecibos.terms()) {
            EXPECT_EQ(t.column, QStringLiteral("MovRec.Proveniencia"));
            origins << t.value.toInt();
        }
        EXPECT_EQ(origins, c.origins) << c.on.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(gSession().gstrWhereProvenienciaRecibos.join(), db::Filter::Join::Any);
    }
    exec(company, QStringLiteral("DELETE FROM Configura"));
    std::optional<db::Filter> none = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec"));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST_P(SessionSettingsTest, ReceiptOriginsSelectTheirMovements)
{
    for (int origin : {0, 1, 3, 4, 5})
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Proveniencia) VALUES ('1', '2024', 7, ?)"),
             {origin});
    setCompany(QStringLiteral("RecibosProvHorasExtra"), 0);
    setCompany(QStringLiteral("RecibosProvAjCusto"), 1);
    setCompany(QStringLiteral("RecibosProvSubsRefeicao"), 1);
    const std::optional<db::Filter> f = BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec"));
    ASSERT_TRUE(f.has_value());
    QVariantList values;
    const QString where = f->sql(company.dialect(), &values);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM MovRec WHERE NumRegisto > 0") + where, values).toInt(),
              3);
    EXPECT_FALSE(BuildWhereProvenienciaRecibos(company, QStringLiteral("MovRec; DROP TABLE MovRec")).has_value());
}

TEST_P(SessionSettingsTest, EmptyStaffGroupLabelsBecomeQuadrosAfterTheLoad)
{
    setCompany(QStringLiteral("DescTabQuadros"), QString());
    setCompany(QStringLiteral("DescTabQuadrosSing"), QString());
    loadWindow();
    EXPECT_EQ(gSession().DescTabQuadros, QStringLiteral("Quadros"));
    EXPECT_EQ(gSession().DescTabQuadrosSing, QStringLiteral("Quadro"));
}

TEST_P(SessionSettingsTest, OneOpenMonthFillsOnlyTheUsersRowsWithoutAPeriod)
{
    for (const char* login : {"ana", "rui", "eva", "ze"})
        exec(config, QStringLiteral("INSERT INTO UserManagement (LoginName) VALUES (?)"), {QString::fromLatin1(login)});
    exec(company, QStringLiteral("INSERT INTO Users (Login, Ano, Mes) VALUES ('ana', NULL, NULL), ('rui', '2023', NULL), "
                                 "('eva', NULL, '3'), ('ze', '2022', '11')"));
    WMenu* w = loadWindow();
    EXPECT_EQ(w->panelText(5), QStringLiteral("Ano: 2024"));
    EXPECT_EQ(w->panelText(6), QStringLiteral("Mês: Julho"));
    db::Recordset rs = company.query(QStringLiteral("SELECT Login, Ano, Mes FROM Users ORDER BY NumRegisto"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char(' ')
                    + rs.field(2).toString();
    EXPECT_EQ(rows, QStringList({QStringLiteral("ana 2024 7"), QStringLiteral("rui 2023 7"),
                                 QStringLiteral("eva 2024 3"), QStringLiteral("ze 2022 11")}));
}

TEST_P(SessionSettingsTest, SeveralOpenMonthsWithoutAUsersRowLeaveThePeriodUndefined)
{
    setCompany(QStringLiteral("MultiMes"), 1);
    // What an earlier company left behind does not survive the load.
    gSession().AnoTrabalho = QStringLiteral("2020");
    gSession().MesTrabalho = QStringLiteral("5");
    WMenu* w = loadWindow();
    EXPECT_EQ(w->panelText(5), QStringLiteral("Ano: Não Definido"));
    EXPECT_EQ(w->panelText(6), QStringLiteral("Mês: 0 - Não Definido"));
}

TEST_P(SessionSettingsTest, APreviousCompanysValueDoesNotSurviveAFailedRead)
{
    setCompany(QStringLiteral("ValAbonoFalhas"), QVariant());
    exec(config, QStringLiteral("UPDATE Configura SET NumDecRemune = NULL"));
    SessionValues& s = gSession();
    s.ValAbonoFalhas = Currency(99);
    s.NumDecRemune = 4;
    s.ProcFaltas = QStringLiteral("99");
    s.gblnFuncPublica = true;
    s.NumDecTaxas = 7;
    loadWindow();
    EXPECT_EQ(s.ValAbonoFalhas, Currency());
    EXPECT_EQ(s.NumDecRemune, 0);
    EXPECT_EQ(s.NumDecTaxas, 3);
    EXPECT_EQ(s.ProcFaltas, QStringLiteral("ProcFaltas"));
    EXPECT_FALSE(s.gblnFuncPublica);
    EXPECT_TRUE(s.gblnMantemRemOrigem);
}

TEST_P(SessionSettingsTest, ProcessingConfigurationStopsAtItsFirstFailingColumn)
{
    setCompany(QStringLiteral("ValAbonoFalhas"), QVariant());
    setCompany(QStringLiteral("IndiceAbonoFalhas"), 6);
    SessionValues& s = gSession();
    s.NumDecTotRecibo = 9;
    s.STIRSMes_IncIRS = 9;
    EXPECT_FALSE(LoadConfigProcessamento());
    EXPECT_EQ(s.IndiceAbonoFalhas, 6);
    EXPECT_EQ(s.AnoTrabalho, QStringLiteral("2024"));
    EXPECT_EQ(s.NumDecTotRecibo, 9);
    EXPECT_EQ(s.STIRSMes_IncIRS, 9);

    setCompany(QStringLiteral("ValAbonoFalhas"), 3);
    exec(company, QStringLiteral("UPDATE Empresa SET TipoEmpresa = 'PU'"));
    EXPECT_TRUE(LoadConfigProcessamento());
    EXPECT_EQ(s.NumDecTotRecibo, 1);
    EXPECT_EQ(s.STIRSMes_IncIRS, 1);
    EXPECT_EQ(s.SalMinimoSTIRS, Currency(12.5));
    EXPECT_TRUE(s.gblnFuncPublica);
    EXPECT_EQ(s.NomeEmpresa, QStringLiteral("Demo Comercial, S.A."));
}

TEST_P(SessionSettingsTest, ProcessingConfigurationKnowsWhetherTheWorkingMonthIsClosed)
{
    EXPECT_TRUE(LoadConfigProcessamento());
    EXPECT_TRUE(gSession().gPodeMexer);
    exec(company, QStringLiteral("INSERT INTO IRShist (AnoEmpresa, Mes, Tabela) VALUES ('2024', '07', '01')"));
    EXPECT_TRUE(LoadConfigProcessamento());
    EXPECT_FALSE(gSession().gPodeMexer);
}

TEST_P(SessionSettingsTest, ProcessingConfigurationFillsTheWorkingPeriodOfOneOpenMonth)
{
    setCompany(QStringLiteral("MultiMes"), QVariant());
    setCompany(QStringLiteral("Ano"), QStringLiteral("2024"));
    setCompany(QStringLiteral("Mes"), QStringLiteral("5"));
    exec(company, QStringLiteral("INSERT INTO Users (Login, Ano, Mes) VALUES ('ana', '2023', NULL), ('rui', NULL, NULL)"));
    ASSERT_TRUE(LoadConfigProcessamento());
    EXPECT_EQ(gSession().AnoTrabalho, QStringLiteral("2024"));
    EXPECT_EQ(gSession().MesTrabalho, QStringLiteral("5"));
    db::Recordset rs = company.query(QStringLiteral("SELECT Login, Ano, Mes FROM Users ORDER BY NumRegisto"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char(' ')
                    + rs.field(2).toString();
    EXPECT_EQ(rows, QStringList({QStringLiteral("ana 2023 5"), QStringLiteral("rui 2024 5")}));

    // Several open months and no row of the login: the period stays.
    setCompany(QStringLiteral("MultiMes"), 1);
    exec(company, QStringLiteral("DELETE FROM Users"));
    gSession().AnoTrabalho = QStringLiteral("2021");
    gSession().MesTrabalho = QStringLiteral("9");
    ASSERT_TRUE(LoadConfigProcessamento());
    EXPECT_EQ(gSession().AnoTrabalho, QStringLiteral("2021"));
    EXPECT_EQ(gSession().MesTrabalho, QStringLiteral("9"));
}

TEST_P(SessionSettingsTest, ProcessingConfigurationSwitchesCaptionsAndSector)
{
    struct Case {
        QVariant regista;
        QVariant actHistorico;
        QString tipoEmpresa;
        QString quadros;
        bool naoRegista;
        bool actHist;
        bool funcPub;
        QString quadrosLido;
    };
    const QList<Case> cases = {
        {QVariant(), QVariant(), QStringLiteral("PU"), QStringLiteral(""), true, false, true, QStringLiteral("Quadros")},
        {1, 1, QStringLiteral("pu"), QStringLiteral(" "), false, true, false, QStringLiteral(" ")},
        {0, 0, QStringLiteral(" PU"), QStringLiteral("Grupos"), true, false, false, QStringLiteral("Grupos")},
    };
    for (const Case& c : cases) {
        setCompany(QStringLiteral("RegistaProcessamentosMensais"), c.regista);
        setCompany(QStringLiteral("ActHistorico"), c.actHistorico);
        setCompany(QStringLiteral("DescTabQuadros"), c.quadros);
        exec(company, QStringLiteral("UPDATE Empresa SET TipoEmpresa = ?"), {c.tipoEmpresa});
        ASSERT_TRUE(LoadConfigProcessamento());
        const SessionValues& s = gSession();
        const std::string label = c.tipoEmpresa.toStdString() + "/" + c.quadros.toStdString();
        EXPECT_EQ(s.gblnNaoRegistaProcMensais, c.naoRegista) << label;
        EXPECT_EQ(s.gActHistorico, c.actHist) << label;
        EXPECT_EQ(s.gblnFuncPublica, c.funcPub) << label;
        EXPECT_EQ(s.DescTabQuadros, c.quadrosLido) << label;
    }
    // No Empresa row: not public, the name stays.
    exec(company, QStringLiteral("UPDATE Empresa SET TipoEmpresa = 'PU'"));
    ASSERT_TRUE(LoadConfigProcessamento());
    EXPECT_TRUE(gSession().gblnFuncPublica);
    exec(company, QStringLiteral("DELETE FROM Empresa"));
    gSession().NomeEmpresa = QStringLiteral("Anterior");
    ASSERT_TRUE(LoadConfigProcessamento());
    EXPECT_FALSE(gSession().gblnFuncPublica);
    EXPECT_EQ(gSession().NomeEmpresa, QStringLiteral("Anterior"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(SessionSettingsTest, ProcessingConfigurationReadsTheSurchargeAndEveryRunCodePair)
{
    QStringList pairs;
    for (const SettingColumn& c : CompanySettingsBeforeOrigins())
        if (c.column.startsWith(QLatin1String("Proc")) && c.column != QLatin1String("ProcRemDescFixos"))
            pairs << c.column.mid(4);
    EXPECT_EQ(pairs, QStringList({"Faltas", "VencParc", "DescParc", "SubsRefeicao", "Transportes", "Descontos",
                                  "outrosAbonos", "SubsFerias", "SubsNatal", "AjCusto", "HorasExtra", "Rectroactivos",
                                  "SubFeriasParcial", "SubNatalParcial", "FaltasSubsFerias", "FaltasSubsNatal",
                                  "AbonoFamilia", "AbonosFalhas", "Anulacoes", "DespesasRepresent", "Diuturnidades",
                                  "Gratificacoes", "PrestacoesComplement", "RemunComplement", "Reposicoes",
                                  "SubFixacao", "VencExerc", "RemCompensatoria", "OutrasGratificacoes",
                                  "ComplementoVencimento", "IsencaoHorario", "PremioProdutividade", "OutrosPremios"}));
    ASSERT_TRUE(LoadConfigProcessamento());
    const SessionValues& s = gSession();
    EXPECT_TRUE(s.AltprocVencParc);
    EXPECT_EQ(s.ProcFaltasSubsNatal, QStringLiteral("ProcFaltasSubsNatal"));
    EXPECT_EQ(s.STIRSMes_Desconto, QStringLiteral("STIRSMes_Desconto"));
    EXPECT_EQ(s.STIRSMes_Per, Currency(12.5));
    EXPECT_EQ(s.STIRSMes_ParteAbateContaSind, 1);
}

TEST_P(SessionSettingsTest, ProcessingConfigurationStopsWithOneMessageAtANullIndex)
{
    setCompany(QStringLiteral("IndiceAbonoFalhas"), QVariant());
    setCompany(QStringLiteral("ActHistorico"), 1);
    EXPECT_FALSE(LoadConfigProcessamento());
    const SessionValues& s = gSession();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().contains(QStringLiteral("IndiceAbonoFalhas")));
    EXPECT_TRUE(s.gActHistorico);
    EXPECT_EQ(s.AnoTrabalho, QStringLiteral("2024"));
    EXPECT_FALSE(s.gblnNaoRegistaProcMensais);
    EXPECT_EQ(s.ValAbonoFalhas, Currency());
    EXPECT_TRUE(s.ProcFaltas.isEmpty());
    EXPECT_TRUE(s.STIRSMes_Desconto.isEmpty());
    EXPECT_FALSE(s.gPodeMexer);
}

TEST_P(SessionSettingsTest, ProcessingConfigurationWithoutASettingsRowSaysSo)
{
    exec(company, QStringLiteral("DELETE FROM Configura"));
    gSession().ProcFaltas = QStringLiteral("01");
    EXPECT_FALSE(LoadConfigProcessamento());
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(gSession().ProcFaltas, QStringLiteral("01"));
}

TEST_P(SessionSettingsTest, ClearingTheProcessingSwitchesStopsAtAltProcVencExerc)
{
    ASSERT_TRUE(LoadDatabaseSettings().completed);
    ResetProcessingSwitches();
    const SessionValues& s = gSession();
    EXPECT_TRUE(s.ProcRemDescFixos.isEmpty());
    EXPECT_TRUE(s.ProcFaltas.isEmpty());
    EXPECT_FALSE(s.AltProcVencExerc);
    EXPECT_EQ(s.ProcRemCompensatoria, QStringLiteral("ProcRemCompensatoria"));
    EXPECT_TRUE(s.AltProcOutrosPremios);
    EXPECT_TRUE(s.RecolheNAPB);
}

TEST_P(SessionSettingsTest, SectorDecidesWhichCheckingEntriesShow)
{
    struct Case {
        const char* type;
        bool publicSector;
    };
    for (const Case& c : {Case{"PU", true}, Case{"PR", false}, Case{"", false}, Case{"pu", false}}) {
        exec(company, QStringLiteral("UPDATE Empresa SET TipoEmpresa = ?"), {QString::fromLatin1(c.type)});
        WMenu* w = loadWindow();
        EXPECT_EQ(w->menuAction(QStringLiteral("mnuVerHist"))->isVisible(), !c.publicSector) << c.type;
        EXPECT_EQ(w->menuAction(QStringLiteral("mnuCheckProc"))->isVisible(), true) << c.type;
        EXPECT_EQ(w->menuAction(QStringLiteral("mnuCheckProc"))->isEnabled(), !c.publicSector) << c.type;
        EXPECT_EQ(w->menuAction(QStringLiteral("mnuVerificaInconsistIncidenciasFP"))->isVisible(), c.publicSector)
            << c.type;
    }
    exec(company, QStringLiteral("DELETE FROM Empresa"));
    gSession().NomeEmpresa = QStringLiteral("Demo");
    WMenu* w = loadWindow();
    EXPECT_FALSE(w->menuAction(QStringLiteral("mnuVerificaInconsistIncidenciasFP"))->isVisible());
    EXPECT_EQ(gSession().NomeEmpresa, QStringLiteral("Demo"));
}

TEST_P(SessionSettingsTest, WorkstationFlagsOfTheLogin)
{
    struct Case {
        const char* stored;  // nullptr: not stored
        const char* defaultValue;
        bool flag;
        bool message;
    };
    const QList<Case> cases = {{nullptr, "1", true, false}, {nullptr, "0", false, false}, {"0", "1", false, false},
                               {"1", "0", true, false},     {"1.4", "0", true, false},  {"2", "1", false, true},
                               {"abc", "1", false, false}};
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("DOMINIO\\ana/x")}) {
        gSession().UserLogin = login;
        for (const Case& c : cases) {
            prompt.shown.clear();
            if (c.stored)
                SaveSettingApp(QString(), LoginSettingsSection(login), QStringLiteral("Grelhas"),
                               QString::fromLatin1(c.stored));
            else
                QSettings().remove(LoginSettingsSection(login));
            bool flag = !c.flag;
            ReadWorkstationFlag(QStringLiteral("Grelhas"), QString::fromLatin1(c.defaultValue), flag);
            EXPECT_EQ(flag, c.flag) << (c.stored ? c.stored : "missing");
            EXPECT_EQ(intToBoolMessages(), c.message ? 1 : 0) << (c.stored ? c.stored : "missing");
        }
    }
    SaveSettingApp(QString(), QStringLiteral("DOMINIO%5Cana%2Fx"), QStringLiteral("VeTreeContas"), QStringLiteral("0"));
    ReadWorkstationFlags();
    EXPECT_FALSE(gSession().gblnVeTreeContas);
    EXPECT_TRUE(gSession().gblnContinuaAdicionar);
}

TEST_P(SessionSettingsTest, AFailedCompanyConnectionStopsTheLoadButLeavesLogOffUsable)
{
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana9999");
    gSession().CambNac = QStringLiteral("XXX");
    WMenu* w = loadWindow();
    EXPECT_FALSE(w->isLoading());
    EXPECT_TRUE(w->logOffEntry()->isEnabled());
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuMapasAnteriores"))->isEnabled());
    EXPECT_FALSE(w->menuAction(QStringLiteral("mnuAnalise"))->isEnabled());
    EXPECT_FALSE(w->menuAction(QStringLiteral("mnuRelatorioUnico"))->isEnabled());
    // The configuration settings were read before the company could not be opened.
    EXPECT_EQ(gSession().CambNac, QStringLiteral("EUR"));
    EXPECT_EQ(w->userAcessos(), nullptr);
    EXPECT_TRUE(prompt.messages().contains(ConnectionErrorText()));
    EXPECT_TRUE(w->close());
}

QUORVATH_INSTANTIATE_ENGINES(SessionSettingsTest);

}  // namespace
