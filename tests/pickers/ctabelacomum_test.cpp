#include "pickers/ctabelacomum.h"
#include "pickers/ctabelacomum_windows.h"

#include "platform/db/dialect.h"
#include "search/clistviewmanager.h"
#include "session/session_fixture.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

class CodeTableEditorTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const db::Dialect& d = company.dialect();
        exec(company, d.expandDdl(QStringLiteral("CREATE TABLE TabSimples (NumRegisto {IDENTITY}, Codigo VARCHAR(4), "
                                                 "Descricao VARCHAR(60))")));
        exec(company, d.expandDdl(QStringLiteral(
                          "CREATE TABLE TabCompleta (NumRegisto {IDENTITY}, Codigo VARCHAR(3), Descricao {TEXT}, "
                          "Observacoes {TEXT}, CODIGOOFICIALQP VARCHAR(10), CodigoOficialIntegracao VARCHAR(8), "
                          "Ordem {INT})")));
        exec(company, QStringLiteral("INSERT INTO TabSimples (Codigo, Descricao) VALUES ('B', 'Beta'), ('A', 'Alfa')"));
        exec(company, QStringLiteral("INSERT INTO TabCompleta (Codigo, Descricao, Observacoes, CODIGOOFICIALQP, "
                                     "CodigoOficialIntegracao, Ordem) VALUES ('001', 'Um', 'Nota longa', 'Q1', 'I1', 7)"));
    }

    QStringList headers(cTabelaComum& editor)
    {
        QStringList out;
        QTreeWidget* list = editor.listWindow()->lvwTabela;
        for (int c = 0; c < editor.manager()->HeaderCount(); ++c)
            out << list->headerItem()->text(c);
        return out;
    }
};

TEST_P(CodeTableEditorTest, ColumnsFollowTheTableAndViewLeavesOnlyCancel)
{
    cTabelaComum simple;
    ASSERT_TRUE(simple.InitTable(QStringLiteral("E"), QStringLiteral("TabSimples"), QStringLiteral("Simples"),
                                 QStringLiteral("frmTabTeste"), false));
    EXPECT_EQ(headers(simple), (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(simple.manager()->ItemCount(), 2);
    EXPECT_EQ(simple.manager()->GetColumnValue(QStringLiteral("Codigo"), 1).toString(), QStringLiteral("A"));
    EXPECT_EQ(simple.codigoLength(), 4);
    simple.listWindow()->cmdAlterar->click();
    FrmTabComumCDOCIns* record = simple.recordWindow();
    ASSERT_NE(record, nullptr);
    for (QFrame* f : {record->fraObs, record->fraOrdem, record->fraCodOficialIntegracao, record->fraCodOficialQP})
        EXPECT_TRUE(f->isHidden()) << f->objectName().toStdString();
    EXPECT_TRUE(record->cmdUlt->isHidden());
    EXPECT_EQ(record->txtCodigo->text(), QStringLiteral("A"));
    EXPECT_EQ(record->txtCodigo->maxLength(), 4);
    EXPECT_FALSE(record->txtCodigo->isEnabled());
    EXPECT_TRUE(record->txtDescricao->isEnabled());
    EXPECT_FALSE(record->cmdGravar->isEnabled());
    EXPECT_FALSE(simple.listWindow()->cmdVer->isEnabled());
    record->cmdCancelar->click();
    QApplication::processEvents();
    EXPECT_EQ(simple.recordWindow(), nullptr);
    EXPECT_TRUE(simple.listWindow()->cmdVer->isEnabled());

    cTabelaComum full;
    ASSERT_TRUE(full.InitTable(QStringLiteral("E"), QStringLiteral("TabCompleta"), QStringLiteral("Completa"),
                               QStringLiteral("frmTabTeste"), true));
    EXPECT_EQ(headers(full),
              (QStringList{"Código", "Descrição", "Observações", "Cód. Of. Int.", "Cód. Of. Q.P.", "Ordem"}));
    QTreeWidgetItem* row = full.listWindow()->lvwTabela->topLevelItem(0);
    EXPECT_TRUE(row->textAlignment(5) & Qt::AlignRight);
    EXPECT_EQ(row->text(5), QStringLiteral("7"));
    full.listWindow()->cmdVer->click();
    record = full.recordWindow();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->txtCodigoOficialQP->text(), QStringLiteral("Q1"));
    EXPECT_EQ(record->txtCodigoOficialQP->maxLength(), 10);
    EXPECT_EQ(record->txtObservacoes->toPlainText(), QStringLiteral("Nota longa"));
    QStringList active;
    for (QWidget* w : record->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) && w->isEnabled() && w->isVisibleTo(record))
            active << w->objectName();
    EXPECT_EQ(active, QStringList{"cmdCancelar"});
    EXPECT_TRUE(record->txtObservacoes->isReadOnly());
    EXPECT_TRUE(prompt.shown.isEmpty());
    full.listWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(full.listWindow(), nullptr);
    EXPECT_EQ(full.recordWindow(), nullptr);
}

TEST_P(CodeTableEditorTest, RefusedRightsTablesAndDatabases)
{
    exec(config, QStringLiteral("INSERT INTO acessos (Utilizador, Chave, Value, Empresa) VALUES "
                                "('ana', 'QuorvathfrmTabFechada', 0, '0001')"));
    struct Case {
        const char* database;
        const char* table;
        const char* form;
        const char* message;
    };
    const Case cases[] = {
        {"E", "TabSimples", "frmTabFechada", "Acesso Negado!"},
        {"c", "TabSimples", "frmTabTeste", "Acesso Negado!"},
        {"Tovrana0002", "TabSimples", "frmTabTeste", "Acesso Negado!"},
        {"E", "TabSimples; DROP TABLE TabSimples", "frmTabTeste", nullptr},
        {"E", "Inexistente", "frmTabTeste", nullptr},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        cTabelaComum editor;
        EXPECT_FALSE(editor.InitTable(QLatin1String(c.database), QLatin1String(c.table), QString(),
                                      QLatin1String(c.form), false))
            << c.database << c.table;
        EXPECT_EQ(editor.listWindow(), nullptr);
        ASSERT_EQ(prompt.shown.size(), 1) << c.database << c.table;
        if (c.message) {
            EXPECT_EQ(prompt.shown.first().text, QLatin1String(c.message));
        }
    }
    EXPECT_TRUE(company.dialect().tableExists(company, QStringLiteral("TabSimples")));
}

QUORVATH_INSTANTIATE_ENGINES(CodeTableEditorTest);

}  // namespace
