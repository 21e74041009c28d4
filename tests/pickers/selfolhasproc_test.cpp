#include "pickers/selfolhasproc.h"

#include "common/lists/coded_lists.h"
#include "common/obs_recibo.h"
#include "common/rights/cuseracessos.h"
#include "common/session/settings_store.h"
#include "search/clistviewmanager.h"
#include "session/session_fixture.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class PickerTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InitListasOpcoes();
        RegisterUserScopeProcedures();
        RegisterObsReciboProcedure();
        for (const auto& e : {QStringList{"00001", "Ana", "01"}, QStringList{"00002", "Bruno", "02"},
                              QStringList{"00003", "Carla", "01"}})
            exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Estabelec) VALUES (?, ?, ?)"),
                 {e.at(0), e.at(1), e.at(2)});
        setScope(QStringLiteral("ana"), 1, QString());
        setScope(QStringLiteral("rui"), 0, QStringLiteral("01;"));
        exec(company, QStringLiteral("INSERT INTO Empresa (Nif, Nipc) VALUES ('', '500100200')"));
        host.setObjectName(QStringLiteral("frmImpTeste"));
        host.resize(700, 400);
        scope.setLogin(QStringLiteral("ana"));
        SetUserAcessos(&scope);
    }

    void TearDown() override
    {
        SetUserAcessos(nullptr);
        SessionDbTest::TearDown();
    }

    void setScope(const QString& login, int todosEstab, const QString& lista)
    {
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, ListaQuadros, TodosEstabelecimentos, "
                                     "ListaEstabelecimentos, TodosDepartamentos, ListaDepartamentos, TodasSeccoes, "
                                     "ListaSeccoes, TodosEmpregados, ListaEmpregados) "
                                     "VALUES (?, 1, '', ?, ?, 1, '', 1, '', 1, '')"),
             {login, todosEstab, lista});
    }

    // One movement of an employee in a run of a month.
    void movement(const QString& empregado, const QString& ano, int mes, int run, int origin = 10,
                  const QString& processamento = QStringLiteral("01"), const QString& dataMov = QString(),
                  const QString& obs = QString())
    {
        const QString estab = empregado == QLatin1String("00002") ? QStringLiteral("02") : QStringLiteral("01");
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, Processamento_Numero, "
                                     "Processamento_Descricao, Processamento_Data, Proveniencia, Processamento, "
                                     "DataMov, Estabelec, Processamento_Observacoes) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {empregado, ano, mes, run, QStringLiteral("Proc %1").arg(run), QStringLiteral("2008-03-31"), origin,
              processamento, dataMov.isEmpty() ? QVariant() : QVariant(dataMov), estab, obs});
    }

    void runs()
    {
        movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 12);
        movement(QStringLiteral("00002"), QStringLiteral("2008"), 3, 13, 7);
        movement(QStringLiteral("00003"), QStringLiteral("2008"), 4, 14);
        movement(QStringLiteral("00003"), QStringLiteral("2008"), 12, 15);
        movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 16, 3);
    }

    void load(const QString& anoIni, int mesIni, const QString& anoFim, int mesFim, bool force = false)
    {
        picker->CarregaProcessamentos_(anoIni, QString::number(mesIni), anoFim, QString::number(mesFim), {}, {}, {},
                                       {}, {}, {}, {}, force);
    }

    QStringList column(CListViewManager* m, const QString& field)
    {
        QStringList out;
        for (int i = 1; m && i <= m->ItemCount(); ++i)
            out << m->GetColumnValue(field, i, true).toString();
        return out;
    }

    void tick(CListViewManager* m, int row, bool on)
    {
        m->ListView()->topLevelItem(row - 1)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    cUserAcessos scope;
    QWidget host;
    SelFolhasProc* picker = new SelFolhasProc(&host);
};

TEST_P(PickerTest, RunModeListsTheRunsOfThePeriodAndHandsThemToTheHost)
{
    runs();
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(picker->mode(), SelFolhasProc::Mode::None);
    EXPECT_EQ(picker->queryCount(), 0);
    EXPECT_EQ(picker->cListViewManagerProcessamentosEfectuados(), nullptr);

    host.show();
    ASSERT_EQ(picker->mode(), SelFolhasProc::Mode::Efectuados);
    EXPECT_EQ(picker->cListViewManagerFolhas(), nullptr);
    CListViewManager* m = picker->cListViewManagerProcessamentosEfectuados();
    ASSERT_NE(m, nullptr);
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(column(m, QStringLiteral("Processamento_Numero")), (QStringList{"12", "13"}));
    EXPECT_EQ(column(m, QStringLiteral("Mes")), (QStringList{"Março", "Março"}));
    EXPECT_EQ(m->GetCheckedCount(), 2);
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QStringLiteral("2008"), 3), QStringLiteral("12;13;"));
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QString(), 0), QStringLiteral("12;13;"));
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QStringLiteral("2008"), 4), QStringLiteral("-1;"));
    EXPECT_EQ(picker->NumProcessamentosSeleccionados(), 2);

    // The run condition selects the rows of the ticked runs only.
    QVariantList values;
    const QString where = picker->SQLEmpregadosNosProcessamentosEfectuados().sql(company.dialect(), &values);
    db::Recordset rs = company.query(
        QStringLiteral("SELECT DISTINCT Processamento_Numero FROM MovRec WHERE NumRegisto > 0") + where
            + QStringLiteral(" ORDER BY Processamento_Numero"),
        values);
    QStringList got;
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        got << rs.field(0).toString();
    EXPECT_EQ(got, (QStringList{"12", "13"}));

    // The same arguments run no query; unticked runs give "-1;".
    const int queries = picker->queryCount();
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3, true);
    EXPECT_EQ(picker->queryCount(), queries);
    tick(m, 1, false);
    tick(m, 2, false);
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QStringLiteral("2008"), 3), QStringLiteral("-1;"));
    EXPECT_TRUE(picker->SQLEmpregadosNosProcessamentosEfectuados().isEmpty());

    // Across a year end, the months between the two ends count.
    load(QStringLiteral("2008"), 11, QStringLiteral("2009"), 2);
    EXPECT_EQ(column(m, QStringLiteral("Processamento_Numero")), QStringList{"15"});
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(PickerTest, RunsFollowTheOriginsAndTheUsersScope)
{
    runs();
    gSession().gstrWhereProvenienciaRecibos = db::Filter(db::Filter::Join::Any);
    gSession().gstrWhereProvenienciaRecibos.where(QStringLiteral("MovRec.Proveniencia"), db::Filter::Op::Equal, 3);
    host.show();
    CListViewManager* m = picker->cListViewManagerProcessamentosEfectuados();
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(column(m, QStringLiteral("Processamento_Numero")), (QStringList{"12", "13", "16"}));

    // No origin configured: those of 10 and 7 only.
    gSession().gstrWhereProvenienciaRecibos = db::Filter();
    load(QStringLiteral("2008"), 1, QStringLiteral("2008"), 4);
    EXPECT_EQ(column(m, QStringLiteral("Processamento_Numero")), (QStringList{"12", "13", "14"}));

    // A user limited to establishment 01, with the host's employee list.
    scope.setLogin(QStringLiteral("rui"));
    QTreeWidget employeesList;
    CListViewManager employees;
    employees.setListView(&employeesList);
    employees.setCheckBoxes(true);
    employees.AppendColumns(QStringLiteral("Código"), 800, 0, 0, 0, {}, QStringLiteral("Codigo"));
    employees.AppendColumns(QStringLiteral("Nome"), 2000, 0, 0, 0, {}, QStringLiteral("Nome"));
    employees.AppendColumns(QStringLiteral("Obs"), 2000, 0, 0, 0, {}, QStringLiteral("Observacoes"));
    picker->SetListviewEmpregados(&employees);
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 4);
    EXPECT_EQ(column(m, QStringLiteral("Processamento_Numero")), (QStringList{"12", "14"}));
    EXPECT_EQ(column(&employees, QStringLiteral("Codigo")), (QStringList{"00001", "00003"}));
    tick(m, 2, false);
    EXPECT_EQ(column(&employees, QStringLiteral("Codigo")), QStringList{"00001"});

    // Without a known scope nothing is listed.
    SetUserAcessos(nullptr);
    load(QStringLiteral("2008"), 1, QStringLiteral("2008"), 12);
    EXPECT_EQ(m->ItemCount(), 0);
}

TEST_P(PickerTest, ProcessingTypesCarryTheIncomeOfEarlierYearsMarks)
{
    gSession().gblnNaoRegistaProcMensais = true;
    exec(config, QStringLiteral("INSERT INTO processamentos (codigo, descricao) VALUES ('A', 'Vencimento')"));
    const char* codes[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 0, 10, QLatin1String(codes[i]),
                 QStringLiteral("2008-03-0%1").arg(i + 1));
    QTreeWidget employeesList;
    CListViewManager employees;
    employees.setListView(&employeesList);
    employees.AppendColumns(QStringLiteral("Código"), 800, 0, 0, 0, {}, QStringLiteral("Codigo"));
    employees.AppendColumns(QStringLiteral("Nome"), 2000, 0, 0, 0, {}, QStringLiteral("Nome"));
    employees.AppendColumns(QStringLiteral("Obs"), 2000, 0, 0, 0, {}, QStringLiteral("Observacoes"));
    picker->SetListviewEmpregados(&employees);
    exec(company, QStringLiteral("INSERT INTO HistObsRecibo (Empregado, Ano, Mes, Processamento, Observacoes, TipoObs) "
                                 "VALUES ('00001', '2008', 3, 'B', 'Nota B', 'N')"));
    host.show();
    ASSERT_EQ(picker->mode(), SelFolhasProc::Mode::Processamentos);
    CListViewManager* m = picker->cListViewManagerProcessamentos();
    ASSERT_NE(m, nullptr);
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(column(m, QStringLiteral("Codigo")), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(column(m, QStringLiteral("Descricao")).first(), QStringLiteral("Vencimento"));
    EXPECT_EQ(column(&employees, QStringLiteral("Observacoes")), QStringList{"Nota B"});

    QString exc, ant, menos;
    picker->CriaFiltrosStringProcessamento(exc, ant, menos);
    EXPECT_TRUE(exc.isEmpty() && ant.isEmpty() && menos.isEmpty());

    for (int row : {2, 4, 5})
        tick(m, row, false);
    EXPECT_EQ(column(m, QStringLiteral("IRS")), (QStringList{"Sim", "Sim", "Sim", "Não", "Não"}));
    picker->CriaFiltrosStringProcessamento(exc, ant, menos);
    EXPECT_EQ(exc, QStringLiteral("A;C"));
    EXPECT_EQ(ant, QStringLiteral("A;B;C"));
    EXPECT_EQ(menos, QStringLiteral("B;"));

    // A reload with equal arguments queries nothing; a forced one reloads.
    const int queries = picker->queryCount();
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(m->GetCheckedCount(), 2);
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3, true);
    EXPECT_GT(picker->queryCount(), queries);
    EXPECT_EQ(m->GetCheckedCount(), 5);

    // A period without movements still empties the employee list.
    load(QStringLiteral("2007"), 3, QStringLiteral("2007"), 3);
    EXPECT_EQ(m->ItemCount(), 0);
    EXPECT_EQ(employees.ItemCount(), 0);
}

TEST_P(PickerTest, RemarksOfTheTickedRuns)
{
    movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 12, 10, QStringLiteral("01"), {}, QStringLiteral("X"));
    movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 13, 10, QStringLiteral("01"), {}, QString());
    movement(QStringLiteral("00001"), QStringLiteral("2008"), 3, 14, 10, QStringLiteral("01"), {}, QStringLiteral("X"));
    host.show();
    load(QStringLiteral("2008"), 3, QStringLiteral("2008"), 3);
    EXPECT_EQ(picker->ObservacoesReciboDosProcessSelecc(QStringLiteral("00001"), 3, QStringLiteral("2008")),
              QStringLiteral("\rX"));
    EXPECT_EQ(picker->ObservacoesReciboDosProcessSelecc(QStringLiteral("00002"), 3, QStringLiteral("2008")), QString());
}

class SheetPickerTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSession().gblnFuncPublica = true;
        sheet(1, 3, QStringLiteral("M1"), QString(), QStringLiteral("00001"));
        sheet(2, 3, QStringLiteral("A'B"), QStringLiteral("600700800"), QStringLiteral("00002"));
        sheet(3, 2, QStringLiteral("H1"), QString(), QStringLiteral("00003"));
    }

    void sheet(int numero, int tipo, const QString& modelo, const QString& contribuinte, const QString& empregado)
    {
        const QString chave = QStringLiteral("200803%1%2%3").arg(numero, 18, 10, QLatin1Char('0')).arg(tipo, 2, 10, QLatin1Char('0')).arg(modelo);
        exec(company, QStringLiteral("INSERT INTO SelFolhas (Ano, Mes, Folha_Tipo, Folha_Numero, Folha_ModeloCOD, "
                                     "Folha_ModeloDesc, Contribuinte, Observacoes, FolhaChave, Folha_DataEmissao, "
                                     "Ano_Mes) VALUES ('2008', 3, ?, ?, ?, 'Modelo', ?, '', ?, '2008-03-25', '200803')"),
             {tipo, numero, modelo, contribuinte, chave});
        exec(company, QStringLiteral("INSERT INTO MovRec (Empregado, Ano, Mes, FolhaChave, Folha_Numero, Folha_Tipo, "
                                     "Folha_ModeloCOD, Estabelec) VALUES (?, '2008', 3, ?, ?, ?, ?, '01')"),
             {empregado, chave, numero, tipo, modelo});
    }

    void loadSheets(const QString& contribuinte = QString())
    {
        picker->CarregaProcessamentos_(QStringLiteral("2008"), QStringLiteral("03"), QStringLiteral("2008"),
                                       QStringLiteral("03"), {}, {}, {}, {}, {}, {}, {}, false, contribuinte);
    }
};

TEST_P(SheetPickerTest, SheetTypesAndTheirSettingsDecideWhatIsListed)
{
    picker->RestoreSettings(host.objectName());
    for (auto get : {&SelFolhasProc::FolhasOrdenados, &SelFolhasProc::FolhasHorasExtra, &SelFolhasProc::FolhasAjCusto,
                     &SelFolhasProc::FolhasSubsFerias, &SelFolhasProc::FolhasSubsNatal,
                     &SelFolhasProc::FolhasRetroactivos})
        EXPECT_EQ((picker->*get)(), 1);
    host.show();
    ASSERT_EQ(picker->mode(), SelFolhasProc::Mode::Folhas);
    EXPECT_EQ(host.findChild<QCheckBox*>(QStringLiteral("chkFolhasOrdenados"))->isVisible(), true);
    CListViewManager* m = picker->cListViewManagerFolhas();
    loadSheets();
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(m, QStringLiteral("Contribuinte")), (QStringList{"500100200", "600700800", "500100200"}));
    EXPECT_EQ(picker->ListaFolhasSelecionadasListView(), QStringLiteral("1:3:M1:2008:3;2:3:A'B:2008:3;3:2:H1:2008:3;"));
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QStringLiteral("2008"), 3),
              QStringLiteral("1:3:M1;2:3:A'B;3:2:H1;"));
    EXPECT_EQ(picker->ListaProcessamentosEfectuadosSeleccListView(QString(), 0), QString());

    // The employees of the ticked sheets, the model with an apostrophe included.
    tick(m, 1, false);
    const db::Filter who = picker->SQLEmpregadosNasFolhasSeleccionadas(QStringLiteral("MovRec.Empregado"));
    QStringList codes;
    for (const db::Filter::Term& t : who.terms())
        codes << t.value.toString();
    EXPECT_EQ(codes, (QStringList{"00002", "00003"}));
    EXPECT_TRUE(picker->SQLEmpregadosNasFolhasSeleccionadas(QStringLiteral("1=1; DROP")).isEmpty());

    // Unticking a type removes its rows only; ticking it reloads all, ticked.
    picker->setFolhasOrdenados(0);
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), QStringList{"3"});
    picker->setFolhasOrdenados(1);
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(m->GetCheckedCount(), 3);

    // The boxes are kept per host; a stored "0" leaves the type out.
    picker->setFolhasHorasExtra(0);
    picker->SaveSetting_s(host.objectName());
    EXPECT_EQ(GetSettingApp(QString(), host.objectName(), QStringLiteral("chkFolhasHorasExtra")), QStringLiteral("0"));
    picker->setFolhasOrdenados(0);
    EXPECT_EQ(m->ItemCount(), 0);
    loadSheets();
    EXPECT_EQ(m->ItemCount(), 0);
    picker->RestoreSettings(host.objectName());
    EXPECT_EQ(picker->FolhasHorasExtra(), 0);
    EXPECT_EQ(picker->FolhasOrdenados(), 1);
    picker->ActualizaFolhas();
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), (QStringList{"1", "2"}));
}

TEST_P(SheetPickerTest, ContributorFilter)
{
    picker->RestoreSettings(QStringLiteral("frmSemDefinicoes"));
    host.show();
    CListViewManager* m = picker->cListViewManagerFolhas();
    loadSheets(QStringLiteral("E600700800"));
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), (QStringList{"1", "2", "3"}));
    loadSheets(QStringLiteral("I600700800"));
    EXPECT_EQ(column(m, QStringLiteral("Folha_Numero")), QStringList{"2"});
    exec(company, QStringLiteral("UPDATE Empresa SET Nif = '999888777'"));
    loadSheets();
    EXPECT_EQ(column(m, QStringLiteral("Contribuinte")).first(), QStringLiteral("999888777"));
}

QUORVATH_INSTANTIATE_ENGINES(PickerTest);
QUORVATH_INSTANTIATE_ENGINES(SheetPickerTest);

}  // namespace
