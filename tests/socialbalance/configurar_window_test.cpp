#include "common/session/session_values.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"
#include "socialbalance/private/configurabalancosocial.h"
#include "socialbalance/private/frmbalancosocialconfigurar_window.h"
#include "search/cpesqtabelas.h"
#include "search/frmwpesq_dialog.h"
#include "search/search_driver.h"
#include "support/key_typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using sessiontest::exec;

class ConfigurarWindowTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(config, QStringLiteral("INSERT INTO NiveisQualif (Codigo, Descricao) VALUES ('007', 'Quadros Médios')"));
        exec(config, QStringLiteral("INSERT INTO TipoContratos (Codigo, Descricao) VALUES ('05', 'Sem Termo')"));
        exec(config, QStringLiteral("INSERT INTO TipoContratos (Codigo, Descricao) VALUES ('123', 'Longo')"));
        exec(config, QStringLiteral("INSERT INTO HorarioTrabalho (Codigo, Descricao, Isencao) VALUES ('01', 'Fixo', 0)"));
        exec(config, QStringLiteral("INSERT INTO AcumRemune (Codigo, Descricao) VALUES ('07', 'Salário directo')"));
        exec(config, QStringLiteral("INSERT INTO AcumRemune (Codigo, Descricao) VALUES ('11', 'Salário base')"));
    }
    void TearDown() override
    {
        delete window;
        SessionDbTest::TearDown();
    }

    frmBalancoSocialConfigurar* open()
    {
        delete window;
        window = new frmBalancoSocialConfigurar;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::setActiveWindow(window);
        sessiontest::settle();
        return window;
    }

    int rows()
    {
        return company.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguraBalancoSocial")).toInt();
    }

    // Leaves the box by moving the focus to another one.
    void leave(QLineEdit* box, const QString& text, QLineEdit* next)
    {
        box->setFocus();
        sessiontest::settle();
        box->setText(text);
        next->setFocus();
        sessiontest::settle();
    }

    QPointer<frmBalancoSocialConfigurar> window;
};

TEST_P(ConfigurarWindowTest, EmptyTableSavesOneRowAndASecondSaveUpdatesIt)
{
    frmBalancoSocialConfigurar* w = open();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(w->txt(QStringLiteral("NivelQualif1"))->text().isEmpty());
    EXPECT_FALSE(w->chkConverteFaltas()->isChecked());
    w->txt(QStringLiteral("ContratoPermanente"))->setText(QStringLiteral("05"));
    w->chkConverteFaltas()->setChecked(true);
    w->cmdGravar_Click();
    EXPECT_EQ(rows(), 1);
    open()->cmdGravar_Click();
    EXPECT_EQ(rows(), 1);
    ConfiguraBalancoSocial cfg;
    bool found = false;
    ASSERT_TRUE(cfg.Ler(company, &found, nullptr));
    EXPECT_EQ(cfg.ContratoPermanente, QStringLiteral("05"));
    EXPECT_EQ(cfg.ConverteFaltas, 1);
    EXPECT_EQ(cfg.Categoria1, QStringLiteral(""));
}

TEST_P(ConfigurarWindowTest, AStoredRowReopensAndAMissingCodeIsReportedOnce)
{
    ConfiguraBalancoSocial cfg;
    cfg.ConverteFaltas = 1;
    cfg.Categoria3 = QStringLiteral("007");
    cfg.Acum21 = QStringLiteral("07");
    cfg.Acum511 = QStringLiteral("11");
    cfg.HorarioNormalFixo = QStringLiteral("99");
    ASSERT_TRUE(cfg.Grava(company, nullptr));
    frmBalancoSocialConfigurar* w = open();
    EXPECT_EQ(w->txt(QStringLiteral("NivelQualif3"))->text(), QStringLiteral("007"));
    EXPECT_EQ(w->lbl(QStringLiteral("NivelQualif3"))->text(), QStringLiteral("Quadros Médios"));
    EXPECT_EQ(w->lbl(QStringLiteral("Acum511"))->text(), QStringLiteral("Salário base"));
    EXPECT_TRUE(w->chkConverteFaltas()->isChecked());
    EXPECT_TRUE(w->txt(QStringLiteral("HorarioNormalFixo"))->text().isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Use '\\' ou '/' no Campo para Pesquisar!"));
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Registo Inexistente:"));
    for (int i = 0; i < 2; ++i)
        open()->cmdGravar_Click();
    ConfiguraBalancoSocial back;
    ASSERT_TRUE(back.Ler(company, nullptr, nullptr));
    EXPECT_EQ(back.Acum21, QStringLiteral("07"));
    EXPECT_EQ(back.HorarioNormalFixo, QStringLiteral(""));
    EXPECT_EQ(rows(), 1);
}

TEST_P(ConfigurarWindowTest, CodesAreZeroFilledByTheirTablesSwitch)
{
    struct Case {
        const char* key;
        qint16 SessionValues::*zero;
        qint16 on;
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"NivelQualif1", &SessionValues::ZNiveisQual, 1, "7", "007", false},
        {"NivelQualif1", &SessionValues::ZNiveisQual, 0, "7", "", true},
        {"ContratoOutros", &SessionValues::ZTipoContratos, 1, "5", "05", false},
        {"ContratoOutros", &SessionValues::ZTipoContratos, 1, "123", "123", false},
        {"Acum22", &SessionValues::ZAcumGlobRem, 1, " 7 ", "07", false},
        {"Acum22", &SessionValues::ZAcumGlobRem, 0, "", "", false},
    };
    frmBalancoSocialConfigurar* w = open();
    for (const Case& c : cases) {
        prompt.shown.clear();
        gSession().*c.zero = c.on;
        const QString key = QLatin1String(c.key);
        const bool accepted = [&] {
            w->txt(key)->setText(QString::fromLatin1(c.typed));
            return w->ValidateKey(key);
        }();
        EXPECT_EQ(w->txt(key)->text(), QString::fromLatin1(c.shown)) << c.key << c.typed;
        EXPECT_EQ(accepted, !c.message) << c.key << c.typed;
        EXPECT_EQ(prompt.shown.size(), c.message ? 1 : 0) << c.key << c.typed;
        if (c.message) {
            EXPECT_TRUE(w->lbl(key)->text().isEmpty());
            EXPECT_TRUE(w->ValidateKey(key));  // leaving again, now empty, is accepted
        }
    }
}

TEST_P(ConfigurarWindowTest, TabAndShiftTabCrossTheTabsAndKeysFollowTheFilter)
{
    frmBalancoSocialConfigurar* w = open();
    const auto at = [w](const char* key) { return w->txt(QLatin1String(key)); };
    const auto press = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { testsupport::key(k, QString(), m); };
    at("ContratoOutros")->setFocus();
    sessiontest::settle();
    ASSERT_EQ(QApplication::focusWidget(), at("ContratoOutros"));
    press(Qt::Key_Tab);
    EXPECT_EQ(w->ssTabMain()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), at("SituaEmpresa"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->ssTabMain()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), at("ContratoOutros"));

    w->ssTabMain()->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), w->chkConverteFaltas());
    w->ssTabAcum()->setCurrentIndex(3);
    EXPECT_EQ(QApplication::focusWidget(), at("Acum531"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->ssTabAcum()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), at("Acum521"));
    w->ssTabAcum()->setCurrentIndex(4);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->ssTabAcum()->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), at("Acum534"));

    // Esc stays in the first field, and moves back from the second.
    w->ssTabMain()->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), at("NivelQualif1"));
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), at("NivelQualif1"));
    EXPECT_TRUE(w->isVisible());
    at("NivelQualif2")->setFocus();
    sessiontest::settle();
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), at("NivelQualif1"));
    testsupport::key(Qt::Key_Apostrophe, QStringLiteral("'"));
    testsupport::key(Qt::Key_AsciiCircum, QStringLiteral("^"));
    EXPECT_EQ(at("NivelQualif1")->text(), QStringLiteral("`"));
}

TEST_P(ConfigurarWindowTest, CancelAndAFailedLoadWriteNothing)
{
    frmBalancoSocialConfigurar* w = open();
    w->txt(QStringLiteral("ContratoPermanente"))->setText(QStringLiteral("05"));
    w->cmdCancelar()->click();
    EXPECT_EQ(rows(), 0);

    exec(company, QStringLiteral("ALTER TABLE ConfiguraBalancoSocial RENAME TO ConfiguraBalancoSocialX"));
    w = open();
    exec(company, QStringLiteral("ALTER TABLE ConfiguraBalancoSocialX RENAME TO ConfiguraBalancoSocial"));
    prompt.shown.clear();
    w->cmdGravar_Click();
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_P(ConfigurarWindowTest, SearchListsShowTheirColumnsAndFilters)
{
    exec(config, QStringLiteral("INSERT INTO HorarioTrabalho (Codigo, Descricao, Isencao) VALUES ('02', 'Isento', 1)"));
    frmBalancoSocialConfigurar* w = open();
    QStringList isencao;
    auto shown = searchtest::whenShown<frmWPesq>(
        QStringLiteral("frmWPesq"),
        [&isencao](frmWPesq* b) {
            isencao = searchtest::column(b->lvwTabela(), 2);
            b->cmdCancelar()->click();
        },
        [](frmWPesq* b) { return b->listReady(); });
    w->cmd(QStringLiteral("HorarioTurno"))->click();
    EXPECT_TRUE(*shown);
    isencao.sort();
    EXPECT_EQ(isencao, (QStringList{"Não", "Sim"}));

    // A backslash and "sal" search the descriptions; a picked row fills box and label.
    QStringList codes;
    auto picked = searchtest::whenShown<frmWPesq>(
        QStringLiteral("frmWPesq"),
        [&codes](frmWPesq* b) {
            codes = searchtest::column(b->lvwTabela(), 0);
            b->lvwTabela()->setCurrentItem(b->lvwTabela()->topLevelItem(0));
            b->cmdSelecionar()->click();
        },
        [](frmWPesq* b) { return b->listReady(); });
    w->txt(QStringLiteral("Acum22"))->setText(QStringLiteral("\\sal"));
    w->ValidateKey(QStringLiteral("Acum22"));
    EXPECT_TRUE(*picked);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"07", "11"}));
    EXPECT_TRUE(codes.contains(w->txt(QStringLiteral("Acum22"))->text()));
    EXPECT_TRUE(w->lbl(QStringLiteral("Acum22"))->text().startsWith(QStringLiteral("Salário")));
}

QUORVATH_INSTANTIATE_ENGINES(ConfigurarWindowTest);

}  // namespace
