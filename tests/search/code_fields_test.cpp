#include "common/lists/code_fields.h"
#include "search/code_fields_widgets.h"
#include "search/wpesquisa_dialog.h"
#include "platform/db/dialect.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

TEST(CodeFields, TwoPartCodes)
{
    struct Case { const char* typed; const char* shaped; };
    const Case cases[] = {
        {"1234-567", "1234-567"}, {" 1234-567 ", "1234-567"}, {"1234567", "1234-567"}, {"1234", "1234-000"},
        {"12", "1200-000"},       {"12-3", "1200-000"},       {"12345", ""},           {"123-567", ""},
        {"1234-56-7", "1234-567"}, {"   ", ""},               {"123456-", ""},         {"1234-5678", ""},
        {"ab-1", ""},             {"abcd567", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCodigoComSeparador(QString::fromUtf8(c.typed), QStringLiteral("-"), 4, 3),
                  QString::fromUtf8(c.shaped))
            << c.typed;
    EXPECT_EQ(RemovePontos(QStringLiteral("2.1.1.1")), QStringLiteral("2111"));
    EXPECT_EQ(RemovePontos(QStringLiteral("...")), QString());
    EXPECT_EQ(PadRightTexto(QStringLiteral("12"), 4, QStringLiteral("0x")), QStringLiteral("1200"));
}

// Runs action on the search window once it is shown modally.
void whenSearchShown(std::function<void(WPesquisaDialog*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<WPesquisaDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

class CodeFieldTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        ASSERT_TRUE(company.execute(company.dialect().expandDdl(
            QStringLiteral("CREATE TABLE diarios (NumRegisto {IDENTITY}, Codigo {TEXT}, Descricao {TEXT})"))));
        ASSERT_TRUE(company.execute(company.dialect().expandDdl(QStringLiteral(
            "CREATE TABLE contas (NumRegisto {IDENTITY}, Contacp {TEXT}, contasp {TEXT}, Contribuinte {TEXT}, "
            "Titulo {TEXT}, clifor {TEXT}, tipo {TEXT})"))));
        for (const auto& row : {QStringList{QStringLiteral("00007"), QStringLiteral("Diário de Vendas")},
                                QStringList{QStringLiteral("00012"), QStringLiteral("Lisboa Compras")},
                                QStringList{QStringLiteral("00020"), QStringLiteral("Porto")}})
            ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO diarios (Codigo, Descricao) VALUES (?, ?)"),
                                        {row.at(0), row.at(1)}));
        ASSERT_TRUE(company.execute(QStringLiteral(
            "INSERT INTO contas (Contacp, contasp, Contribuinte, Titulo, clifor, tipo) VALUES "
            "('2.1.1.1', '2111', '501234567', 'Cliente A', 'C', 'M'), "
            "('2.1.1.2', '2112', '509999999', 'Cliente R', 'R', 'M')")));
        diarios.Tabela = QStringLiteral("diarios");
        diarios.CampoCodigo = QStringLiteral("Codigo");
        diarios.CampoDescricao = QStringLiteral("Descricao");
        diarios.Coluna1 = QStringLiteral("Código");
        diarios.Coluna2 = QStringLiteral("Descrição");
        diarios.Zeros = true;
        diarios.Comprimento = 5;
        diarios.GuardaNumRegisto = true;
        field = new QLineEdit(&window);
        label = new QLabel(&window);
    }
    testsupport::PromptRecorder prompt;
    CodigoTabela diarios;
    QWidget window;
    QLineEdit* field = nullptr;
    QLabel* label = nullptr;
};

TEST_P(CodeFieldTest, PaddedCodeIsFoundWithItsDescription)
{
    field->setText(QStringLiteral("7"));
    ValidateCodigoTabela(diarios, company, field, label);
    EXPECT_EQ(field->text(), QStringLiteral("00007"));
    EXPECT_EQ(label->text(), QStringLiteral("Diário de Vendas"));
    EXPECT_EQ(field->property("Tag").toString(), QStringLiteral("1"));
    EXPECT_TRUE(prompt.shown.isEmpty());

    field->setText(QStringLiteral("   "));
    ValidateCodigoTabela(diarios, company, field, label);
    EXPECT_EQ(field->text(), QStringLiteral("   "));
    EXPECT_EQ(label->text(), QString());
}

TEST_P(CodeFieldTest, MissingCodeIsReportedAndCleared)
{
    field->setText(QStringLiteral("99"));
    label->setText(QStringLiteral("antes"));
    ValidateCodigoTabela(diarios, company, field, label);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text,
              QStringLiteral("Registo Inexistente! Se necessitar, use '\\' no Campo para Pesquisar."));
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Tente de Novo"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(label->text(), QString());

    diarios.Mensagem = false;
    field->setText(QStringLiteral("98"));
    ValidateCodigoTabela(diarios, company, field, nullptr);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(prompt.shown.size(), 1);
}

TEST_P(CodeFieldTest, AccountsAreComparedWithoutDots)
{
    CodigoTabela contas;
    contas.Tabela = QStringLiteral("contas");
    contas.CampoCodigo = QStringLiteral("Contribuinte");
    contas.CampoDescricao = QStringLiteral("Titulo");
    contas.Campo3 = QStringLiteral("Contacp");
    contas.Condicoes = {{QStringLiteral("clifor"), QStringLiteral("<>"), QStringLiteral("N")},
                        {QStringLiteral("clifor"), QStringLiteral("<>"), QStringLiteral("R")},
                        {QStringLiteral("tipo"), QStringLiteral("="), QStringLiteral("M")}};
    field->setText(QStringLiteral("2111"));
    ValidateCodigoTabela(contas, company, field, label);
    EXPECT_EQ(field->text(), QStringLiteral("501234567"));
    EXPECT_EQ(label->text(), QStringLiteral("Cliente A"));

    field->setText(QStringLiteral("2112"));  // excluded by the conditions
    ValidateCodigoTabela(contas, company, field, label);
    EXPECT_EQ(field->text(), QString());

    // A condition on a column the table does not have is refused: nothing runs.
    contas.Condicoes = {{QStringLiteral("clifor; DROP TABLE contas"), QStringLiteral("="), QStringLiteral("x")}};
    field->setText(QStringLiteral("2111"));
    ValidateCodigoTabela(contas, company, field, label);
    EXPECT_EQ(field->text(), QStringLiteral("2111"));
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("contas")));
}

TEST_P(CodeFieldTest, BackslashOpensTheSearchWithTheTextAfterIt)
{
    QString searched;
    int rows = -1;
    whenSearchShown([&](WPesquisaDialog* d) {
        searched = d->searchText();
        rows = d->list()->topLevelItemCount();
        d->list()->setCurrentItem(d->list()->topLevelItem(0));
        d->findChild<QPushButton*>(QStringLiteral("cmdSelecionar"))->click();
    });
    field->setText(QStringLiteral("12\\Lis"));
    ValidateCodigoTabela(diarios, company, field, label);
    EXPECT_EQ(searched, QStringLiteral("Lis"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(field->text(), QStringLiteral("00012"));
    EXPECT_EQ(label->text(), QStringLiteral("Lisboa Compras"));

    whenSearchShown([&](WPesquisaDialog* d) {
        rows = d->list()->topLevelItemCount();
        d->reject();
    });
    field->setText(QStringLiteral("\\"));
    ValidateCodigoTabela(diarios, company, field, label);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(label->text(), QString());
}

TEST_P(CodeFieldTest, ChoosingFromAnEmptySearchKeepsItOpen)
{
    bool stillOpen = false;
    whenSearchShown([&](WPesquisaDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("cmdSelecionar"))->click();
        stillOpen = d->isVisible();
        d->reject();
    });
    WPesquisa::instance().ShowWpesquisa(QStringLiteral("diarios"), company, QStringLiteral("nada assim"), {},
                                        QStringLiteral("Codigo"), QStringLiteral("Descricao"), QString(),
                                        QStringLiteral("Código"), QStringLiteral("Descrição"), QString(), {});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Existe Registo Selecionado !")});
    EXPECT_EQ(WPesquisa::instance().Resultado1(), QString());
}

QUORVATH_INSTANTIATE_ENGINES(CodeFieldTest);

}  // namespace
