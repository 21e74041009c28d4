#include "common/rights/cuseracessos.h"
#include "common/session/settings_store.h"
#include "search/cpesqtabelas.h"
#include "search/frmpesqcontas_dialog.h"
#include "search/frmwpesq_dialog.h"
#include "search/modpesquisas.h"
#include "session/session_fixture.h"
#include "session/window_driver.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using sessiontest::exec;
using sessiontest::whenModalShows;

QStringList column(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

QStringList treeTexts(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        out << root->text(0);
        for (int j = 0; j < root->childCount(); ++j)
            out << QStringLiteral("  ") + root->child(j)->text(0);
    }
    return out;
}

class LookupsTest : public sessiontest::SessionDbTest {
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterUserScopeProcedures();
        QString error;
        ASSERT_TRUE(server().createDatabase(QStringLiteral("Dravelo01"), db::DatabaseKind::Accounting, &error));
        ASSERT_TRUE(server().createDatabase(QStringLiteral("DraveloConfig"), db::DatabaseKind::AccountingConfig, &error));
        db::DbError e;
        ASSERT_TRUE(server().open(contab, QStringLiteral("Dravelo01"), &e));
        ASSERT_TRUE(server().open(contabConfig, QStringLiteral("DraveloConfig"), &e));

        for (const char* table : {"Quadros", "Departamento", "EstabDir", "Seccao"})
            for (const char* code : {"01", "02", "03", "07", "0001", "0004"})
                exec(company, QStringLiteral("INSERT INTO %1 (Codigo, Descricao) VALUES (?, ?)").arg(QLatin1String(table)),
                     {QString::fromLatin1(code), QStringLiteral("%1 %2").arg(QLatin1String(table), QLatin1String(code))});
        for (const auto& [code, quadro, dep] : {std::tuple{"00001", "01", "01"}, std::tuple{"00002", "02", "02"}})
            exec(company, QStringLiteral("INSERT INTO Empregados (Codigo, Nome, Quadro, Departamento) VALUES (?, ?, ?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("Nome %1").arg(QLatin1String(code)), QString::fromLatin1(quadro),
                  QString::fromLatin1(dep)});
        exec(config, QStringLiteral("INSERT INTO AcumRemune (Codigo, Descricao) VALUES ('03', 'Acumulado 03')"));
        exec(contabConfig, QStringLiteral("INSERT INTO Diarios (Codigo, Descricao) VALUES ('00007', 'Salários')"));
        exec(contab, QStringLiteral("INSERT INTO CodigosIva (Codigo, Descricao) VALUES ('07', 'Zero sete'), ('7', 'Sete')"));
        struct Conta {
            const char* cp;
            const char* sp;
            const char* titulo;
            const char* tipo;
        };
        for (const Conta& c : {Conta{"6", "6", "Custos", "I"}, Conta{"62", "62", "Fornecimentos", "C"},
                               Conta{"62.1", "621", "Subcontratos bancários", "R"},
                               Conta{"62.1.1", "6211", "Serviços bancários", "M"},
                               Conta{"63", "63", "Gastos com pessoal", "C"},
                               Conta{"12", "12", "Depósitos bancários", "M"},
                               Conta{"7", "7", "Banco de horas", "M"}})
            exec(contab, QStringLiteral("INSERT INTO Contas (ContaCP, ContaSP, Titulo, Tipo) VALUES (?, ?, ?, ?)"),
                 {QString::fromUtf8(c.cp), QString::fromUtf8(c.sp), QString::fromUtf8(c.titulo), QString::fromUtf8(c.tipo)});

        setScope(1, QString());
        gSession().gblnVeTreeContas = true;
        txt = new QLineEdit(&window);
        lbl = new QLabel(&window);
        window.show();
    }
    void TearDown() override
    {
        SetUserAcessos(nullptr);
        SessionDbTest::TearDown();
    }

    void setScope(int todosDepartamentos, const QString& departamentos)
    {
        exec(company, QStringLiteral("DELETE FROM UserAcessos"));
        exec(company, QStringLiteral("INSERT INTO UserAcessos (Login, TodosQuadros, ListaQuadros, TodosEstabelecimentos, "
                                     "ListaEstabelecimentos, TodosDepartamentos, ListaDepartamentos, TodasSeccoes, "
                                     "ListaSeccoes, TodosEmpregados, ListaEmpregados, EstabelecimentoDef, SitEmpresaDef) "
                                     "VALUES ('ana', 1, '', 1, '', ?, ?, 1, '', 1, '', '', '')"),
             {todosDepartamentos, departamentos});
        scope.setLogin(QStringLiteral("ana"));
        SetUserAcessos(&scope);
    }

    // The codes the browse list offers, read once the list has loaded.
    QStringList browse(const std::function<bool()>& lookup)
    {
        QStringList codes;
        auto shown = whenModalShows(QStringLiteral("frmWPesq"), [&](QWidget* w) {
            QPointer<frmWPesq> f = qobject_cast<frmWPesq*>(w);
            auto* poll = new QTimer(f);
            poll->setInterval(5);
            QObject::connect(poll, &QTimer::timeout, f, [&codes, f, poll] {
                if (f->rowCountPanel()->text().isEmpty() || f->cmdCancelPesq()->isEnabled())
                    return;
                poll->stop();
                codes = column(f->lvwTabela(), 0);
                f->cmdCancelar()->click();
            });
            poll->start();
        });
        EXPECT_TRUE(lookup());
        EXPECT_TRUE(*shown);
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(u'|').toStdString();
        return codes;
    }

    db::Connection contab;
    db::Connection contabConfig;
    cUserAcessos scope;
    QWidget window;
    QLineEdit* txt = nullptr;
    QLabel* lbl = nullptr;
};

TEST_P(LookupsTest, CodesAreFilledToTheirWidthAndFound)
{
    SessionValues& s = gSession();
    s.ZQuadros = s.ZEstabDir = s.ZDepartamentos = s.ZSeccoes = s.ZEmpregados = s.ZAcumGlobRem = 1;
    using Fn = std::function<bool()>;
    struct Case {
        const char* name;
        const char* typed;
        Fn lookup;
        const char* code;
        const char* label;
    };
    const Case cases[] = {
        {"staff group", "7", [&] { return PesqQuadros(txt, lbl); }, "07", "Quadros 07"},
        {"establishment", "4", [&] { return PesqEstabelecimentos(txt, lbl); }, "0004", "EstabDir 0004"},
        {"department", "7", [&] { return PesqDepartamentos(txt, lbl); }, "07", "Departamento 07"},
        {"section", "1", [&] { return PesqSeccoes(txt, lbl); }, "0001", "Seccao 0001"},
        {"employee", "2", [&] { return PesqEmpregados(txt, lbl); }, "00002", "Nome 00002"},
        {"accumulator", "3", [&] { return PesqAcumRemune(txt, lbl); }, "03", "Acumulado 03"},
        {"journal", "7", [&] { return PesqDiarios(txt, lbl, false, false, &contabConfig); }, "00007", "Salários"},
        {"VAT code", "7", [&] { return PesqCodigosIva(txt, lbl, false, false, &contab); }, "7", "Sete"},
    };
    for (const Case& c : cases) {
        txt->setText(QString::fromLatin1(c.typed));
        lbl->clear();
        EXPECT_FALSE(c.lookup()) << c.name;
        EXPECT_EQ(txt->text(), QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(c.label)) << c.name;
    }
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.messages().join(u'|').toStdString();

    txt->clear();
    lbl->setText(QStringLiteral("antes"));
    EXPECT_FALSE(PesqQuadros(txt, lbl, {}, false, true));
    EXPECT_EQ(lbl->text(), QStringLiteral("Todos"));
}

TEST_P(LookupsTest, TheUsersScopeLimitsLookupAndBrowse)
{
    setScope(0, QStringLiteral("01;03"));
    EXPECT_EQ(browse([&] { return PesqDepartamentos(txt, lbl, {}, true); }), QStringList({"01", "03"}));
    txt->setText(QStringLiteral("02"));
    EXPECT_TRUE(PesqDepartamentos(txt, lbl));
    EXPECT_EQ(txt->text(), QString());
    txt->setText(QStringLiteral("03"));
    EXPECT_FALSE(PesqDepartamentos(txt, lbl));
    EXPECT_EQ(lbl->text(), QStringLiteral("Departamento 03"));

    // An employee outside the scope reads as one that does not exist.
    prompt.shown.clear();
    txt->setText(QStringLiteral("00002"));
    EXPECT_TRUE(PesqEmpregados(txt, lbl));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Registo não Encontrado :"));
    EXPECT_EQ(prompt.shown.first().text,
              QStringLiteral("Registo Inexistente ou não Autorizado!\rUse '\\' ou '/' no Campo para Pesquisar!"));
    txt->setText(QStringLiteral("00001"));
    EXPECT_FALSE(PesqEmpregados(txt, lbl));

    prompt.shown.clear();
    setScope(0, QString());
    EXPECT_TRUE(browse([&] { return PesqDepartamentos(txt, lbl, {}, true); }).isEmpty());
    // Without the scope object nothing shows.
    SetUserAcessos(nullptr);
    EXPECT_TRUE(browse([&] { return PesqQuadros(txt, lbl, {}, true); }).isEmpty());
}

TEST_P(LookupsTest, AccountsByCodeAreShownWithTheirDots)
{
    struct Case {
        const char* typed;
        const char* tipo;
        const char* code;
        const char* label;
        bool message;
    };
    const Case cases[] = {
        {"62.1", "R", "62.1", "Subcontratos bancários", false},
        {"621", "T", "62.1", "Subcontratos bancários", false},
        {"62.1", "M", "", "", true},
        {"99", "T", "", "", true},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        txt->setText(QString::fromLatin1(c.typed));
        lbl->setText(QStringLiteral("antes"));
        ValidateConta(contab, txt, lbl, QString::fromLatin1(c.tipo));
        EXPECT_EQ(txt->text(), QString::fromUtf8(c.code)) << c.typed;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(c.label)) << c.typed;
        ASSERT_EQ(prompt.shown.size(), c.message ? 1 : 0) << c.typed;
        if (c.message) {
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Tente de Novo"));
            EXPECT_EQ(prompt.shown.first().text,
                      QStringLiteral("Registo Inexistente! Se necessitar, use '\\'  (Pesquisa Ordenada por Título) ou\r"
                                     "'/' (Pesquisa Ordenada por Conta) no Campo para Pesquisar."));
        }
    }
    // Without a label only the box is filled.
    txt->setText(QStringLiteral("6.2"));
    ValidateConta(contab, txt, nullptr, QStringLiteral("T"));
    EXPECT_EQ(txt->text(), QStringLiteral("62"));
}

TEST_P(LookupsTest, SearchWindowByTitleOrAccount)
{
    struct Case {
        const char* typed;
        const char* tipo;
        bool principio;
        QStringList listed;
        const char* mode;
    };
    const Case cases[] = {
        {"\\ban", "T", false, {"7", "12", "62.1.1", "62.1"}, "T"},
        {"\\ban", "T", true, {"7"}, "T"},
        {"\\ban", "M", false, {"7", "12", "62.1.1"}, "T"},
        {"/62", "T", false, {"62", "62.1", "62.1.1"}, "C"},
        {"/6.2.1", "T", false, {"62.1", "62.1.1"}, "C"},
    };
    for (const Case& c : cases) {
        SaveSettingApp(QStringLiteral("Quorvath"), LoginSettingsSection(QStringLiteral("ana")),
                       QStringLiteral("ContasSearchPrincipio"), c.principio ? 1 : 0);
        QStringList listed;
        QString key;
        QString mode;
        QStringList tree;
        auto shown = whenModalShows(QStringLiteral("frmPesqContas"), [&](QWidget* w) {
            sessiontest::settle();
            auto* f = qobject_cast<frmPesqContas*>(w);
            listed = column(f->lvwTabela(), 0);
            key = f->txtChave()->text();
            mode = f->TipoPesq();
            tree = treeTexts(f->tvwRoot());
            EXPECT_EQ(f->TotReg()->text(), QString::number(listed.size()));
            EXPECT_EQ(f->optConta()->isChecked(), mode == u"C");
            EXPECT_EQ(f->chkSoPrincipio()->isEnabled(), mode == u"T");
            f->cmdSelecionar()->click();
        });
        txt->setText(QString::fromLatin1(c.typed));
        ValidateConta(contab, txt, lbl, QString::fromLatin1(c.tipo));
        ASSERT_TRUE(*shown) << c.typed;
        EXPECT_EQ(listed, c.listed) << c.typed;
        EXPECT_EQ(key, QString::fromLatin1(c.typed).mid(1)) << c.typed;
        EXPECT_EQ(mode, QString::fromLatin1(c.mode)) << c.typed;
        EXPECT_EQ(txt->text(), c.listed.first()) << c.typed;
        for (const QString& node : tree)
            EXPECT_FALSE(node.trimmed().startsWith(c.listed.first() + u'-')) << c.typed;
    }

    // Cancelled: box and label empty.
    auto shown = whenModalShows(QStringLiteral("frmPesqContas"), [&](QWidget* w) {
        sessiontest::settle();
        qobject_cast<frmPesqContas*>(w)->cmdCancelar()->click();
    });
    txt->setText(QStringLiteral("/6"));
    lbl->setText(QStringLiteral("antes"));
    ValidateConta(contab, txt, lbl, QStringLiteral("T"));
    EXPECT_TRUE(*shown);
    EXPECT_EQ(txt->text(), QString());
    EXPECT_EQ(lbl->text(), QString());
}

TEST_P(LookupsTest, TheTreeHoldsTheHeaderAccountsBeforeTheAccount)
{
    frmPesqContas f;
    QStringList tree;
    QStringList afterClicks;
    QString emptyPick;
    auto shown = whenModalShows(QStringLiteral("frmPesqContas"), [&](QWidget* w) {
        sessiontest::settle();
        auto* d = qobject_cast<frmPesqContas*>(w);
        d->lvwTabela()->setCurrentItem(d->lvwTabela()->topLevelItem(2));
        tree = treeTexts(d->tvwRoot());
        // One toggle for every column: descending first, then ascending.
        emit d->lvwTabela()->header()->sectionClicked(0);
        emit d->lvwTabela()->header()->sectionClicked(1);
        afterClicks = column(d->lvwTabela(), 1);
        d->txtChave()->setText(QStringLiteral("999"));
        d->cmdPesq()->click();
        d->cmdSelecionar()->click();
        emptyPick = d->TotReg()->text();
        d->cmdCancelar()->click();
    });
    f.ShowWpesquisa(contab, QStringLiteral("c"), QStringLiteral("T"), QStringLiteral("6"));
    ASSERT_TRUE(*shown);
    EXPECT_EQ(tree, QStringList({"6-Custos", "  62-Fornecimentos"}));
    EXPECT_EQ(afterClicks, QStringList({"Custos", "Fornecimentos", "Gastos com pessoal", "Serviços bancários",
                                        "Subcontratos bancários"}));
    EXPECT_EQ(emptyPick, QStringLiteral("0"));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Existe Registo Selecionado !")});
    EXPECT_EQ(f.Conta(), QString());
    EXPECT_EQ(f.Titulo(), QString());
    EXPECT_EQ(f.Tipo(), QString());
    EXPECT_TRUE(f.tvwRoot()->isVisibleTo(&f));

    gSession().gblnVeTreeContas = false;
    frmPesqContas compact;
    EXPECT_FALSE(compact.tvwRoot()->isVisibleTo(&compact));
    EXPECT_LT(compact.width(), f.width());
}

QUORVATH_INSTANTIATE_ENGINES(LookupsTest);

}  // namespace
