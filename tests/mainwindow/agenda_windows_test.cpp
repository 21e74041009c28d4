#include "common/lists/coded_lists.h"
#include "common/ediv.h"
#include "search/clistviewmanager.h"
#include "controls/selopta.h"
#include "mainwindow/agenda/frmagendaavisos.h"
#include "mainwindow/agenda/frmagendaavisos_window.h"
#include "mainwindow/agenda/frmlembreteavisos_window.h"

#include <QComboBox>
#include "session/company/audit.h"
#include "session/session_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class AvisosTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterSessionProcedures();
        InitListasOpcoes();
        exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, TipoRendimento) VALUES "
                                     "('001', 'Maria Sousa', '1'), ('002', 'João Reis', '2')"));
    }
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(FrmAgendaAvisos::instance()),
                           static_cast<QWidget*>(FrmLembreteAvisos::instance())})
            delete w;
        SessionDbTest::TearDown();
    }

    QDate day(int fromToday) const { return QDate::currentDate().addDays(fromToday); }

    qint64 addAgenda(int fromToday, const QVariant& addressee, int situation, int type, const QString& employee,
                     const QString& subject)
    {
        return company.insertReturningId(
            QStringLiteral("INSERT INTO Agenda (DataAviso, Empregado, Assunto, TipoAgenda, UtilAviso, Situacao) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {day(fromToday), employee, subject, type, addressee, situation});
    }
    qint64 addReminder(int fromToday, const QVariant& addressee, int situation, const QString& subject)
    {
        return config.insertReturningId(QStringLiteral("INSERT INTO Lembrete (DataAviso, Assunto, UtilAviso, Situacao) "
                                                       "VALUES (?, ?, ?, ?)"),
                                        {day(fromToday), subject, addressee, situation});
    }
    int storedSituation(db::Connection& c, const QString& table, qint64 id)
    {
        return c.scalar(QStringLiteral("SELECT Situacao FROM ") + table + QStringLiteral(" WHERE NumRegisto = ?"), {id})
            .toInt();
    }
    static QStringList column(QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // The user picks a situation in the selector.
    static void choose(SelOpta* selector, int position)
    {
        selector->Combo1()->setCurrentIndex(position);
    }
    static void select(QTreeWidget* list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
        emit list->itemClicked(list->topLevelItem(row), 0);
    }
    static void press(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Return ? QStringLiteral("\r") : key == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QApplication::sendEvent(w, &e);
    }
    static void focusOn(QWidget* window, QWidget* control)
    {
        window->activateWindow();
        control->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_P(AvisosTest, AgendaListsTheDueItemsNewestFirstAndWritesTheChosenSituation)
{
    const qint64 older = addAgenda(-2, QStringLiteral(" ANA "), 0, 6, QStringLiteral("002"), QStringLiteral("Contrato"));
    const qint64 today = addAgenda(0, QStringLiteral("ana"), 0, 1, QStringLiteral("001"), QStringLiteral("Curso"));
    addAgenda(-1, QStringLiteral(""), 0, 0, QStringLiteral("001"), QStringLiteral("Geral"));
    // Not due for ana: nobody's, tomorrow, in progress, another user, an
    // unknown employee, a record number of 0.
    addAgenda(-1, QVariant(), 0, 1, QStringLiteral("001"), QStringLiteral("nulo"));
    addAgenda(1, QStringLiteral("ana"), 0, 1, QStringLiteral("001"), QStringLiteral("amanhã"));
    addAgenda(0, QStringLiteral("ana"), 1, 1, QStringLiteral("001"), QStringLiteral("em curso"));
    addAgenda(0, QStringLiteral("rui"), 0, 1, QStringLiteral("001"), QStringLiteral("rui"));
    addAgenda(0, QStringLiteral("ana"), 0, 1, QStringLiteral("999"), QStringLiteral("sem empregado"));
    exec(company, QStringLiteral("INSERT INTO Agenda (NumRegisto, DataAviso, Empregado, Assunto, TipoAgenda, UtilAviso, "
                                 "Situacao) VALUES (0, ?, '001', 'zero', 1, 'ana', 0)"),
         {day(0)});
    EXPECT_EQ(CheckMsgAgenda(QString(), QString()), 3);

    QMdiArea workspace;
    FrmAgendaAvisos* w = FrmAgendaAvisos::ShowForm(&workspace);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Eventos Agendados :"));
    EXPECT_EQ(w->frameWindow()->pos(), QPoint(0, 0));
    QTreeWidget* list = w->list();
    EXPECT_EQ(column(list, 4), QStringList({QStringLiteral("Curso"), QStringLiteral("Geral"), QStringLiteral("Contrato")}));
    EXPECT_EQ(column(list, 0).first(), gEDiv().GData(day(0).toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(column(list, 1), QStringList(3, QStringLiteral("Agendado")));
    EXPECT_EQ(column(list, 3).first(), QStringLiteral("Maria Sousa"));
    EXPECT_EQ(column(list, 5), QStringList({QStringLiteral("Habilitações Literárias"), QStringLiteral("Outros"),
                                            QStringLiteral("Fim de Contrato")}));
    EXPECT_EQ(column(list, 6).last(), QStringLiteral(" ANA "));

    // The load selects the first row without writing anything.
    EXPECT_EQ(w->selector()->Chave(), QStringLiteral("0"));
    EXPECT_EQ(w->historyButton()->text(), QStringLiteral("&Histórico de Hablitações Literárias"));
    EXPECT_TRUE(w->historyButton()->isEnabled());
    EXPECT_EQ(storedSituation(company, QStringLiteral("Agenda"), today), 0);

    choose(w->selector(), 2);
    EXPECT_EQ(storedSituation(company, QStringLiteral("Agenda"), today), 2);
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Concluído"));
    EXPECT_EQ(storedSituation(company, QStringLiteral("Agenda"), older), 0);

    select(list, 1);
    EXPECT_EQ(w->selector()->Chave(), QStringLiteral("0"));
    EXPECT_EQ(w->historyButton()->text(), QStringLiteral("Chamar Histórico"));
    EXPECT_FALSE(w->historyButton()->isEnabled());
    select(list, 0);
    EXPECT_EQ(w->selector()->Texto().toString(), QStringLiteral("Concluído"));
    EXPECT_TRUE(prompt.shown.isEmpty());

    // Closed and opened again: a new window with a fresh list.
    w->closeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmAgendaAvisos::instance(), nullptr);
    w = FrmAgendaAvisos::ShowForm(&workspace);
    EXPECT_EQ(column(w->list(), 4), QStringList({QStringLiteral("Geral"), QStringLiteral("Contrato")}));
}

TEST_P(AvisosTest, AgendaHistoryButtonChecksTheRightAndTheIncomeType)
{
    addAgenda(0, QStringLiteral("ana"), 0, 6, QStringLiteral("002"), QStringLiteral("Fim"));
    addAgenda(-1, QStringLiteral("ana"), 0, 6, QStringLiteral("001"), QStringLiteral("Fim dependente"));
    addAgenda(-2, QStringLiteral("ana"), 0, 5, QStringLiteral("001"), QStringLiteral("Créditos"));
    FrmAgendaAvisos* w = FrmAgendaAvisos::ShowForm(nullptr);
    EXPECT_EQ(w->historyButton()->text(), QStringLiteral("&Id. Empregado na Instituição"));

    w->historyButton()->click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("A Opção de Actualização de Fim de Contrato Só Está Disponível para "
                                                   "Empregados com Tipo de Rendimento 'Trabalho Dependente'."));
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Informação:"));

    select(w->list(), 1);
    w->historyButton()->click();
    EXPECT_EQ(prompt.shown.size(), 1);

    select(w->list(), 2);
    EXPECT_EQ(w->historyButton()->text(), QStringLiteral("Chamar Histórico"));
    EXPECT_FALSE(w->historyButton()->isEnabled());

    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Empresa, Chave, Chave1, Form, Ctrl, Value) VALUES "
                                "('ana', '0001', 'QuorvathfrmAgendaAvisoscmdCallHistorico', 'QuorvathfrmAgendaAvisos', "
                                "'frmAgendaAvisos', 'cmdCallHistorico', 0)"));
    select(w->list(), 0);
    w->historyButton()->click();
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text, QStringLiteral("Acesso Negado"));
}

TEST_P(AvisosTest, AFailedSituationUpdateShowsTheStoredSituationAgain)
{
    const qint64 id = addAgenda(0, QStringLiteral("ana"), 0, 1, QStringLiteral("001"), QStringLiteral("Curso"));
    FrmAgendaAvisos* w = FrmAgendaAvisos::ShowForm(nullptr);
    ASSERT_EQ(w->list()->topLevelItemCount(), 1);
    exec(company, QStringLiteral("ALTER TABLE Agenda RENAME TO AgendaFora"));
    choose(w->selector(), 1);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(w->selector()->Chave(), QStringLiteral("0"));
    EXPECT_EQ(w->list()->topLevelItem(0)->text(1), QStringLiteral("Agendado"));
    exec(company, QStringLiteral("ALTER TABLE AgendaFora RENAME TO Agenda"));
    EXPECT_EQ(storedSituation(company, QStringLiteral("Agenda"), id), 0);
}

TEST_P(AvisosTest, AnEmptyAgendaWritesNothing)
{
    addAgenda(1, QStringLiteral("ana"), 0, 1, QStringLiteral("001"), QStringLiteral("amanhã"));
    gSession().gblnGrelhas = true;
    FrmAgendaAvisos* w = FrmAgendaAvisos::ShowForm(nullptr);
    EXPECT_TRUE(w->list()->property("GridLines").toBool());
    EXPECT_EQ(w->list()->topLevelItemCount(), 0);
    EXPECT_EQ(w->selector()->Texto().toString(), QStringLiteral("Agendado"));
    EXPECT_EQ(w->historyButton()->text(), QStringLiteral("Chamar Histórico"));
    EXPECT_FALSE(w->historyButton()->isEnabled());
    choose(w->selector(), 2);
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Agenda WHERE Situacao <> 0")).toInt(), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(AvisosTest, AgendaKeys)
{
    addAgenda(0, QStringLiteral("ana"), 0, 1, QStringLiteral("001"), QStringLiteral("Curso"));
    FrmAgendaAvisos* w = FrmAgendaAvisos::ShowForm(nullptr);
    focusOn(w, w->list());
    ASSERT_EQ(QApplication::focusWidget(), w->list());
    press(w->list(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w->list());
    press(w->list(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->selector()->Combo1());
    // The selector's Tag is numeric: Enter moves on from it too.
    press(w->selector()->Combo1(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->selector()->Combo1());
}

TEST_P(AvisosTest, RemindersAreTheUsersInEveryCompany)
{
    const qint64 mine = addReminder(-1, QStringLiteral("Ana"), 0, QStringLiteral("Renovar seguro"));
    const qint64 everyone = addReminder(0, QStringLiteral(""), 0, QStringLiteral("Fecho do mês"));
    addReminder(0, QVariant(), 0, QStringLiteral("ninguém"));
    addReminder(1, QStringLiteral("ana"), 0, QStringLiteral("amanhã"));
    addReminder(0, QStringLiteral("rui"), 0, QStringLiteral("rui"));
    addReminder(0, QStringLiteral("ana"), 2, QStringLiteral("feito"));
    // Another company is open: reminders belong to the user, not to it.
    gSession().CodEmpresa = QStringLiteral("0002");
    gSession().BaseDadosEmpresa = QStringLiteral("Tovrana0002");
    EXPECT_EQ(CheckLembreteUser(QString(), QString()), 2);

    FrmLembreteAvisos* w = FrmLembreteAvisos::ShowForm(nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lembretes:"));
    EXPECT_EQ(column(w->list(), 2), QStringList({QStringLiteral("Fecho do mês"), QStringLiteral("Renovar seguro")}));
    EXPECT_EQ(column(w->list(), 3), QStringList({QString(), QStringLiteral("Ana")}));

    select(w->list(), 1);
    choose(w->selector(), 1);
    EXPECT_EQ(storedSituation(config, QStringLiteral("Lembrete"), mine), 1);
    EXPECT_EQ(storedSituation(config, QStringLiteral("Lembrete"), everyone), 0);
    EXPECT_EQ(w->list()->topLevelItem(1)->text(1), QStringLiteral("Em Curso"));
    EXPECT_EQ(w->list()->topLevelItemCount(), 2);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // The list has no tag: Enter and Esc leave the focus where it is.
    focusOn(w, w->list());
    ASSERT_EQ(QApplication::focusWidget(), w->list());
    press(w->list(), Qt::Key_Return);
    press(w->list(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w->list());
}

TEST_P(AvisosTest, ReminderWindowWithoutItsDatabaseOpensEmpty)
{
    addReminder(0, QStringLiteral("ana"), 0, QStringLiteral("x"));
    gSession().ServerName = GetParam() == db::Engine::SQLite ? QStringLiteral("/nonexistent/folder") : QString();
    prompt.answer({1});
    FrmLembreteAvisos* w = FrmLembreteAvisos::ShowForm(nullptr);
    EXPECT_EQ(w->list()->topLevelItemCount(), 0);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].buttons, QStringList({QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")}));
}

QUORVATH_INSTANTIATE_ENGINES(AvisosTest);

}  // namespace
