#include "common/session/session_values.h"
#include "platform/db/dialect.h"
#include "search/procurar_dialog.h"
#include "search/wpesquisa_dialog.h"
#include "search/wprocura_dialog.h"
#include "search/search_driver.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using searchtest::column;
using searchtest::whenShown;

class RecordSearchTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        gSession() = SessionValues();
        ASSERT_TRUE(config.execute(QStringLiteral(
            "INSERT INTO Cambios (Codigo, Abreviatura, Valor, Valor1) VALUES ('USD', 'Dólar', 180, 1.1)")));
        ASSERT_TRUE(company.execute(company.dialect().expandDdl(QStringLiteral(
            "CREATE TABLE DescMovimentos (NumRegisto {IDENTITY}, Codigo {TEXT}, Descricao {TEXT}, "
            "Recapitulativo {SMALLINT})"))));
        ASSERT_TRUE(company.execute(QStringLiteral(
            "INSERT INTO DescMovimentos (Codigo, Descricao, Recapitulativo) VALUES ('1', 'Soma', 1), "
            "('2', 'Nada', 0), ('3', 'Subtrai', -1), ('4', 'Outro', 2), ('5', 'O''Neil 100%', 1)")));
    }
    void TearDown() override { gSession() = SessionValues(); }
    testsupport::PromptRecorder prompt;
};

TEST_P(RecordSearchTest, ExchangeRatesReadTheColumnOfTheWorkingYear)
{
    struct Case {
        const char* year;
        const char* column;
        const char* shown;
    };
    for (const Case& c : {Case{"2001", "valor", "180"}, Case{"2002", "valor1", "1.1"}, Case{"", "valor", "180"}}) {
        gSession().AnoTrabalho = QString::fromUtf8(c.year);
        QString campo3, shown;
        whenShown<WPesquisaDialog>(QStringLiteral("WPesquisa"), [&](WPesquisaDialog* d) {
            campo3 = d->campo3();
            shown = d->list()->topLevelItem(0)->text(2);
            d->Selecionar();
        });
        WPesquisa::instance().ShowWpesquisa(QStringLiteral("cambios"), config, QString(), {}, QStringLiteral("Codigo"),
                                            QStringLiteral("Abreviatura"), QString(), QStringLiteral("Código"),
                                            QStringLiteral("Moeda"), QStringLiteral("Câmbio"), {});
        EXPECT_EQ(campo3, QString::fromUtf8(c.column)) << c.year;
        EXPECT_EQ(shown.toDouble(), QString::fromUtf8(c.shown).toDouble()) << c.year;
        EXPECT_EQ(WPesquisa::instance().Resultado1(), QStringLiteral("USD"));
        EXPECT_EQ(WPesquisa::instance().Resultado2(), QStringLiteral("Dólar"));
    }
}

TEST_P(RecordSearchTest, MovementSignsKeysSortingAndCancel)
{
    QStringList signs, afterKey, sorted;
    QString total, keyed, quoted;
    whenShown<WPesquisaDialog>(QStringLiteral("WPesquisa"), [&](WPesquisaDialog* d) {
        signs = column(d->list(), 2);
        total = d->TotReg()->text();
        for (int i = 0; i < 3; ++i) {
            d->list()->header()->sectionClicked(1);
            sorted << column(d->list(), 0).join(u',');
        }
        d->txtChave()->setText(QStringLiteral("o'n"));
        d->LoadSearchList();
        quoted = column(d->list(), 0).join(u',');
        d->txtChave()->setText(QStringLiteral("0_%"));
        d->LoadSearchList();
        keyed = column(d->list(), 0).join(u',');
        d->txtChave()->setText(QStringLiteral("   "));
        d->LoadSearchList();
        afterKey = column(d->list(), 0);
        d->findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
    });
    WPesquisa::instance().ShowWpesquisa(QStringLiteral("DescMovimentos"), company, QString(), {},
                                        QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                                        QStringLiteral("recapitulativo"), QStringLiteral("Código"),
                                        QStringLiteral("Descrição"), QStringLiteral("Recap."), {});
    EXPECT_EQ(signs, (QStringList{"+", "N/A", "-", "2", "+"}));
    EXPECT_EQ(total, QStringLiteral("5"));
    EXPECT_EQ(sorted, (QStringList{"3,1,4,5,2", "2,5,4,1,3", "3,1,4,5,2"}));
    EXPECT_EQ(quoted, QStringLiteral("5"));
    EXPECT_EQ(keyed, QStringLiteral("5"));
    EXPECT_EQ(afterKey.size(), 5);
    EXPECT_EQ(WPesquisa::instance().Resultado1(), QString());
    EXPECT_EQ(WPesquisa::instance().Resultado3(), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordSearchTest, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         ::testsupport::engineName);

// A list of companies as the company selection shows it.
class FindInListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = new QTreeWidget(&window);
        list->setColumnCount(3);
        list->setHeaderLabels({QStringLiteral(" Código "), QStringLiteral("Nome"), QStringLiteral("Outra")});
        for (const auto& row : {QStringList{"0001", "Demo", "x"}, QStringList{"0002", " xAbY ", "x"},
                                QStringList{"0003", "Outra ab", "x"}})
            list->addTopLevelItem(new QTreeWidgetItem(row));
        window.show();
    }
    int current() const { return list->indexOfTopLevelItem(list->currentItem()); }
    testsupport::PromptRecorder prompt;
    QWidget window;
    QTreeWidget* list = nullptr;
};

TEST_F(FindInListTest, FindsDownUpAndNext)
{
    QStringList options;
    whenShown<WProcuraDialog>(QStringLiteral("WProcura"), [&](WProcuraDialog* d) {
        for (QRadioButton* o : d->optPesq())
            options << o->text();
        d->optPesq().at(1)->click();
        d->txtPesq()->setText(QStringLiteral("ab"));
        d->cmdProcurar()->click();
    });
    WProcura::ShowWprocura(list, 2, &window);
    EXPECT_EQ(options, (QStringList{"Código", "Nome"}));
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(prompt.messages().isEmpty());

    // The hidden dialog opens again as it was: next from the hit, then past the last row.
    bool proximoShown = false;
    whenShown<WProcuraDialog>(QStringLiteral("WProcura"), [&](WProcuraDialog* d) {
        proximoShown = d->cmdProximo()->isVisible();
        d->cmdProximo()->click();
    });
    WProcura::ShowWprocura(list, 2, &window);
    EXPECT_TRUE(proximoShown);
    EXPECT_EQ(current(), 2);
    whenShown<WProcuraDialog>(QStringLiteral("WProcura"), [&](WProcuraDialog* d) {
        d->cmdProximo()->click();
        EXPECT_TRUE(d->isVisible());
        // Upwards a find starts at the last row.
        d->optCima()->click();
        d->cmdProcurar()->click();
    });
    WProcura::ShowWprocura(list, 2, &window);
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não foi Encontrado mais nenhum item !")});
    EXPECT_EQ(current(), 2);
    whenShown<WProcuraDialog>(QStringLiteral("WProcura"), [&](WProcuraDialog* d) { d->cmdProximo()->click(); });
    WProcura::ShowWprocura(list, 2, &window);
    EXPECT_EQ(current(), 1);

    whenShown<WProcuraDialog>(QStringLiteral("WProcura"), [&](WProcuraDialog* d) {
        d->txtPesq()->setText(QStringLiteral("nada"));
        d->cmdProcurar()->click();
        EXPECT_TRUE(d->isVisible());
        d->cmdCancelar()->click();
    });
    WProcura::ShowWprocura(list, 2, &window);
    EXPECT_EQ(prompt.messages().last(), QStringLiteral("Não foi Encontrado nenhum item !"));
    EXPECT_EQ(current(), 1);
}

TEST(FindInTree, FindsEveryTermKeepsTheTextAndStartsAgainAtTheTop)
{
    testsupport::PromptRecorder prompt;
    QTreeWidget tree;
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("Quorvath")});
    QList<QTreeWidgetItem*> nodes{root};
    for (const char* t : {"Mapa de Férias", "Impressão de Folhas", "Calcular", "Imprimir"})
        nodes << new QTreeWidgetItem(root, {QString::fromUtf8(t)});
    auto all = [&] { return nodes; };
    ProcurarDialog::gstrTexto.clear();
    {
        ProcurarDialog d(&tree, all);
        EXPECT_TRUE(d.fromPosition()->isChecked());
        d.textBox()->setText(QStringLiteral("folha + imp"));
        d.search();
        EXPECT_EQ(tree.currentItem(), nodes.at(2));
        EXPECT_TRUE(d.isHidden());
        d.searchNext();
        EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não há mais Items com esta condição !")});
        EXPECT_EQ(tree.currentItem(), nodes.at(0));
        EXPECT_TRUE(nodes.at(0)->isExpanded());
        EXPECT_EQ(d.lngPos(), 1);
        d.textBox()->setText(QStringLiteral("imp"));
        d.searchNext();  // from node 2 on
        EXPECT_EQ(tree.currentItem(), nodes.at(2));
        d.fromStart()->setChecked(true);
        d.searchNext();
        EXPECT_EQ(tree.currentItem(), nodes.at(2));
        d.reject();  // "&Fechar"
    }
    ProcurarDialog again(&tree, all);
    EXPECT_EQ(again.textBox()->text(), QStringLiteral("imp"));
}

}  // namespace
