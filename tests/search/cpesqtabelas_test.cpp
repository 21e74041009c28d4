#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "controls/edatas.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "platform/db/dialect.h"
#include "search/cpesqtabelas.h"
#include "search/frmwpesq_dialog.h"
#include "search/search_driver.h"
#include "support/prompt_recorder.h"
#include "support/scratch_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using searchtest::column;

frmWPesq* browser(QWidget* w) { return qobject_cast<frmWPesq*>(w); }

// Runs act on the browse window once its opening load has ended.
std::shared_ptr<bool> whenBrowserReady(std::function<void(QWidget*)> act)
{
    return searchtest::whenShown<frmWPesq>(
        QStringLiteral("frmWPesq"), [act](frmWPesq* b) { act(b); }, [](frmWPesq* b) { return b->listReady(); });
}

class LookupTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        if (!startWithStandardDatabases())
            return;
        gSession() = SessionValues();
        gSession().UserLogin = QStringLiteral("ana");
        gSession().SQLWildcard = QStringLiteral("%");
        for (const auto& row : {QStringList{"01", "Quadro A"}, QStringList{"02", "Quadro B"},
                                QStringList{"03", "AÇÃO Social"}, QStringList{"04", "Sub-quadro B"}})
            ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Quadros (Codigo, Descricao) VALUES (?, ?)"),
                                        {row.at(0), row.at(1)}));
        code = new QLineEdit(&window);
        label = new QLabel(&window);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { gSession() = SessionValues(); }

    void setPrincipio(int v)
    {
        SaveSettingApp(QStringLiteral("Quorvath"), LoginSettingsSection(gSession().UserLogin),
                       QStringLiteral("SearchPrincipio"), QString::number(v));
    }

    testsupport::PromptRecorder prompt;
    QWidget window;
    QLineEdit* code = nullptr;
    QLabel* label = nullptr;
};

TEST_P(LookupTest, DirectLookupOfACodeField)
{
    struct Case {
        const char* key;
        bool zerar;
        const char* message;  // strMessage
        bool showMsg;
        const char* code;
        const char* label;
        bool validate;
        const char* shown;  // "" when no message
    };
    const Case cases[] = {
        {"", false, "", true, "", "", false, ""},
        {"1", true, "", true, "01", "Quadro A", false, ""},
        {" 02 ", false, "", true, "02", "Quadro B", false, ""},
        {"9", false, "", true, "", "", true, "Use '\\' ou '/' no Campo para Pesquisar!"},
        {"9", false, "Quadro?", true, "", "", true, "Quadro?\rUse '\\' ou '/' no Campo para Pesquisar!"},
        {"9", false, "", false, "", "", true, ""},
        {"O'Neil", false, "", true, "", "", true, "Use '\\' ou '/' no Campo para Pesquisar!"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        code->setText(QString::fromUtf8(c.key));
        label->setText(QStringLiteral("antes"));
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        pesq.setShowMsg(c.showMsg);
        pesq.Pesq(code->text(), QStringLiteral("Quadros"), company, c.zerar, 2, false, {}, {}, true,
                  QString::fromUtf8(c.message));
        EXPECT_EQ(code->text(), QString::fromUtf8(c.code)) << c.key;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label)) << c.key;
        EXPECT_EQ(pesq.ValidateState(), c.validate) << c.key;
        if (*c.shown) {
            ASSERT_EQ(prompt.shown.size(), 1) << c.key;
            EXPECT_EQ(prompt.shown.first().text, QString::fromUtf8(c.shown));
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Registo Inexistente:"));
            EXPECT_EQ(window.focusWidget(), code);
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty()) << c.key;
        }
    }
}

TEST_P(LookupTest, FoundRowGivesItsIdentityAndKeepsTheFocusWhereItWas)
{
    auto* other = new QLineEdit(&window);
    other->show();
    other->setFocus();
    code->setText(QStringLiteral("02"));
    cPesqTabelas pesq;
    pesq.AssignObjects({code, label});
    pesq.Pesq(code->text(), QStringLiteral("Quadros"), company);
    EXPECT_EQ(pesq.IdFieldValue(), 2);
    EXPECT_EQ(window.focusWidget(), other);
    EXPECT_EQ(pesq.SQLStatement(), QStringLiteral("SELECT Quadros.Codigo, Quadros.Descricao, Quadros.NumRegisto FROM Quadros"));
}

TEST_P(LookupTest, NumberKeysAndEmployeesMessage)
{
    cPesqTabelas byNumber;
    byNumber.AssignObjects({code, label});
    byNumber.setKeyFieldName(QStringLiteral("NumRegisto"));
    byNumber.setKeyFieldType(1);
    byNumber.Pesq(QStringLiteral("3"), QStringLiteral("Quadros"), company);
    EXPECT_EQ(code->text(), QStringLiteral("03"));
    EXPECT_FALSE(byNumber.ValidateState());

    cPesqTabelas notNumber;
    notNumber.AssignObjects({code, label});
    notNumber.setKeyFieldName(QStringLiteral("NumRegisto"));
    notNumber.setKeyFieldType(1);
    notNumber.Pesq(QStringLiteral("abc"), QStringLiteral("Quadros"), company);
    EXPECT_TRUE(notNumber.ValidateState());
    EXPECT_EQ(code->text(), QString());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Registo Inexistente:"));

    prompt.shown.clear();
    cPesqTabelas employees;
    employees.AssignObjects({code, label});
    employees.AssignFields({QStringLiteral("Codigo"), QStringLiteral("Nome")});
    employees.Pesq(QStringLiteral("77"), QStringLiteral("EMPREGADOS"), company, false, 0, false, {}, {}, true,
                   QStringLiteral("ignorada"));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Registo não Encontrado :"));
    EXPECT_EQ(prompt.shown.first().text,
              QStringLiteral("Registo Inexistente ou não Autorizado!\rUse '\\' ou '/' no Campo para Pesquisar!"));
}

TEST_P(LookupTest, NamesThatAreNotInTheCatalogueAreRefused)
{
    struct Case {
        QStringList fields;
        db::Filter where;
        QStringList order;
    };
    const Case cases[] = {
        {{QStringLiteral("Codigo"), QStringLiteral("Descricao; DROP TABLE Quadros")}, {}, {}},
        {{QStringLiteral("Codigo"), QStringLiteral("Nada")}, {}, {}},
        {{}, db::Filter(QStringLiteral("Inexistente"), 1), {}},
        {{}, {}, {QStringLiteral("Descricao; DELETE")}},
        {{}, {}, {QStringLiteral("Descricao DESC, 1")}},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        if (!c.fields.isEmpty())
            pesq.AssignFields(c.fields);
        pesq.Pesq(QStringLiteral("01"), QStringLiteral("Quadros"), company, false, 0, false, c.where, c.order);
        EXPECT_FALSE(pesq.ValidateState());
        EXPECT_EQ(prompt.shown.size(), 1);
    }
    EXPECT_EQ(company.scalar(QStringLiteral("SELECT COUNT(*) FROM Quadros")).toInt(), 4);
}

TEST_P(LookupTest, CallerConditionLimitsTheRows)
{
    cPesqTabelas pesq;
    pesq.AssignObjects({code, label});
    pesq.Pesq(QStringLiteral("02"), QStringLiteral("Quadros"), company, false, 0, false,
              PesqWhere(ScopeCondition::anyOf(QStringLiteral("Quadros.Codigo"), {QStringLiteral("01")})));
    EXPECT_TRUE(pesq.ValidateState());
    cPesqTabelas allowed;
    allowed.AssignObjects({code, label});
    allowed.Pesq(QStringLiteral("1"), QStringLiteral("Quadros"), company, true, 2, false,
                 PesqWhere(db::Filter(QStringLiteral("Descricao"), QStringLiteral("quadro a"))));
    EXPECT_EQ(label->text(), QStringLiteral("Quadro A"));
}

TEST_P(LookupTest, PostalCodes)
{
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO CodPostal (Codigo, Descricao) VALUES ('1000-001', 'LISBOA')")));
    struct Case {
        const char* key;
        const char* label;
        const char* message;
    };
    const Case cases[] = {
        {"1000001", "LISBOA", ""},
        {"1000-001", "LISBOA", ""},
        {"12AB", "", "Código Postal Inválido!"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        pesq.setCodPostFlag(true);
        pesq.Pesq(QString::fromUtf8(c.key), QStringLiteral("CodPostal"), config);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label)) << c.key;
        EXPECT_FALSE(pesq.ValidateState());
        if (*c.message) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown.first().text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompt.shown.first().title, QStringLiteral("Atenção:"));
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
        }
    }
}

TEST_P(LookupTest, BrowseFromATypedKey)
{
    struct Case {
        const char* key;
        int principio;
        const char* chooser;
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        {"\\quadro b", 1, "Descricao", "quadro b", {"02"}},
        {"\\quadro b", 0, "Descricao", "quadro b", {"02", "04"}},
        {"\\ção", 0, "Descricao", "ção", {"03"}},
        {"/0", 1, "Codigo", "0", {"01", "02", "03", "04"}},
        {"\\", 1, "Descricao", "", {"03", "01", "02", "04"}},
    };
    for (const Case& c : cases) {
        setPrincipio(c.principio);
        QStringList codes;
        QString chooser, text;
        bool principio = false;
        auto shown = whenBrowserReady([&](QWidget* w) {
            codes = column(browser(w)->lvwTabela(), 0);
            chooser = browser(w)->eselColuna()->Chave();
            text = browser(w)->txtKey()->text();
            principio = browser(w)->chkSoPrincipio()->isChecked();
            browser(w)->lvwTabela()->setCurrentItem(browser(w)->lvwTabela()->topLevelItem(0));
            browser(w)->cmdSelecionar()->click();
        });
        code->setText(QString::fromUtf8(c.key));
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        pesq.Pesq(code->text(), QStringLiteral("Quadros"), company);
        ASSERT_TRUE(*shown) << c.key;
        EXPECT_EQ(codes, c.codes) << c.key;
        EXPECT_EQ(chooser, QString::fromUtf8(c.chooser)) << c.key;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(principio, c.principio == 1);
        EXPECT_EQ(code->text(), c.codes.first()) << c.key;
        EXPECT_FALSE(pesq.ValidateState());
        EXPECT_EQ(pesq.IdFieldValue(), c.codes.first().toInt()) << c.key;
    }
}

TEST_P(LookupTest, CancelledBrowse)
{
    struct Case {
        const char* key;
        bool forBrowse;
        const char* code;
        const char* label;
    };
    const Case cases[] = {
        {"\\quadro", false, "", ""},
        {"01", true, "01", "Quadro A"},
    };
    for (const Case& c : cases) {
        code->setText(QString::fromUtf8(c.key));
        label->setText(QStringLiteral("Quadro A"));
        auto shown = whenBrowserReady([](QWidget* w) {
            browser(w)->cmdCancelar()->click();
        });
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        pesq.Pesq(code->text(), QStringLiteral("Quadros"), company, false, 0, c.forBrowse);
        ASSERT_TRUE(*shown);
        EXPECT_EQ(code->text(), QString::fromUtf8(c.code));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
        EXPECT_TRUE(pesq.ValidateState());
        EXPECT_EQ(pesq.IdFieldValue(), 0);
    }
    // The window's frame closes it as a cancel too.
    code->setText(QStringLiteral("\\"));
    auto shown = whenBrowserReady([](QWidget* w) { w->close(); });
    cPesqTabelas pesq;
    pesq.AssignObjects({code, label});
    pesq.Pesq(code->text(), QStringLiteral("Quadros"), company);
    EXPECT_TRUE(*shown);
    EXPECT_TRUE(pesq.ValidateState());
    EXPECT_EQ(code->text(), QString());
}

TEST_P(LookupTest, PickedAndFoundRowsFillEveryKindOfControl)
{
    ASSERT_TRUE(company.execute(company.dialect().expandDdl(QStringLiteral(
        "CREATE TABLE tmp_Kinds (NumRegisto {IDENTITY}, Codigo {TEXT}, Descricao {TEXT}, Montante {MONEY}, "
        "Data {TEXT}, Opcao {TEXT}, Numero {INT}, Activo {SMALLINT}, Tipo {TEXT})"))));
    ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO tmp_Kinds (Codigo, Descricao, Montante, Data, Opcao, "
                                               "Numero, Activo, Tipo) VALUES ('A1', 'Alfa', 1234.5, '2024-03-15', "
                                               "'B', 42, 1, 'M')")));
    auto* valor = new Valor(&window);
    auto* data = new Edatas(&window);
    auto* opta = new SelOpta(&window);
    opta->setLista(QStringLiteral("A:Primeira;B:Segunda;"));
    auto* inteiro = new Inteiro(&window);
    auto* check = new QCheckBox(&window);
    auto* tipo = new QLabel(&window);
    for (bool browse : {false, true}) {
        valor->setValor(Currency());
        data->setConteudoAMD(QString());
        opta->setChave(QStringLiteral("A"));
        inteiro->setValor(0);
        check->setChecked(false);
        if (browse)
            whenBrowserReady([](QWidget* w) {
                    browser(w)->cmdSelecionar()->click();
            });
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label, valor, data, opta, inteiro, check, tipo});
        pesq.AssignColumns({QStringLiteral("Código"), 800, 0, QStringLiteral("Descrição"), 2000, 0,
                            QStringLiteral("Montante"), 1200, 1, QStringLiteral("Data"), 1200, 0,
                            QStringLiteral("Opção"), 800, 0, QStringLiteral("Número"), 800, 1,
                            QStringLiteral("Activo"), 800, 0, QStringLiteral("Tipo"), 1000, 0});
        pesq.AssignFormats({0, 0, "", 0, 0, "", 1, 2, "", 3, 0, "", 0, 0, "", 0, 0, "", 0, 0, "", 4, 0,
                            "M:Mensal;A:Anual;"});
        pesq.AssignFields({"Codigo", "Descricao", "Montante", "Data", "Opcao", "Numero", "Activo", "Tipo"});
        pesq.setIdField(QStringLiteral("NumRegisto"));
        pesq.Pesq(browse ? QStringLiteral("/a1") : QStringLiteral("a1"), QStringLiteral("tmp_Kinds"), company);
        SCOPED_TRACE(browse ? "browse" : "direct");
        EXPECT_EQ(code->text(), QStringLiteral("A1"));
        EXPECT_EQ(label->text(), QStringLiteral("Alfa"));
        EXPECT_EQ(valor->valor(), Currency::parse(u"1234.5"));
        EXPECT_EQ(data->ConteudoAMD(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(opta->Chave(), QStringLiteral("B"));
        EXPECT_EQ(inteiro->Valor(), 42);
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(tipo->text(), QStringLiteral("Mensal"));
        EXPECT_EQ(pesq.IdFieldValue(), 1);
    }
}

class LookupListTest : public LookupTest {};

TEST_P(LookupListTest, ColumnDefinitionErrorsChangeNothing)
{
    cPesqTabelas pesq;
    pesq.AssignColumns({"Código", 1000, 0, "Valor", 1000, 1});
    QTreeWidget* list = pesq.listView();
    ASSERT_EQ(list->columnCount(), 2);
    struct Case {
        QVariantList columns;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {{"A", 1000, 0, "B", 1000}, "Erro Na Definição das Colunas", ""},
        {{"A", 1000, 1, "B", 1000, 0}, "A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!", "Atenção:"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        pesq.AssignColumns(c.columns);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown.first().text, QString::fromUtf8(c.text));
        EXPECT_EQ(prompt.shown.first().title, QString::fromUtf8(c.title));
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Código"));
        EXPECT_EQ(pesq.columns().size(), 2);
    }
    prompt.shown.clear();
    pesq.AssignFormats({0, 0, ""});
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, QStringLiteral("Erro Na Definição das Formatações!"));
    EXPECT_EQ(pesq.columns().size(), 2);
}

TEST_P(LookupListTest, SortingLoadingAndReadingBack)
{
    ASSERT_TRUE(company.execute(company.dialect().expandDdl(QStringLiteral(
        "CREATE TABLE tmp_Valores (NumRegisto {IDENTITY}, Codigo {TEXT}, Montante {MONEY}, Tipo {TEXT})"))));
    ASSERT_TRUE(company.execute(QStringLiteral(
        "INSERT INTO tmp_Valores (Codigo, Montante, Tipo) VALUES ('a', 3.25, 'B'), ('b', 12.5, 'C'), ('c', -1, 'A')")));
    QStringList order, captions;
    QStringList tipoShown;
    QString count;
    whenBrowserReady([&](QWidget* w) {
        QTreeWidget* list = browser(w)->lvwTabela();
        count = browser(w)->rowCountPanel()->text();
        tipoShown = column(list, 2);
        list->header()->sectionClicked(1);  // descending by amount
        order << column(list, 0).join(u',');
        captions << list->headerItem()->text(1);
        list->header()->sectionClicked(2);  // ascending by code of Tipo
        order << column(list, 0).join(u',');
        captions << list->headerItem()->text(2) + u'|' + list->headerItem()->text(1);
        list->header()->sectionClicked(1);
        order << column(list, 0).join(u',');
        list->setCurrentItem(list->topLevelItem(0));
        browser(w)->cmdSelecionar()->click();
    });
    cPesqTabelas pesq;
    pesq.AssignObjects({code});
    pesq.AssignColumns({"Código", 800, 0, "Montante", 1200, 1, "Tipo", 1200, 0});
    pesq.AssignFormats({0, 0, "", 1, 2, "", 4, 0, "A:Anual;B:Bienal;"});
    pesq.AssignFields({"Codigo", "Montante", "Tipo"});
    pesq.Pesq(QStringLiteral("01"), QStringLiteral("tmp_Valores"), company, false, 0, true);
    EXPECT_EQ(count, QStringLiteral("Nº. de Registos: 3"));
    EXPECT_EQ(order, (QStringList{"b,a,c", "c,a,b", "b,a,c"}));
    EXPECT_EQ(tipoShown, (QStringList{"Anual", "Bienal", ""}));
    EXPECT_EQ(captions, (QStringList{"Montante (Des.)", "Tipo (Asc.)|Montante"}));
    EXPECT_EQ(code->text(), QStringLiteral("b"));
    EXPECT_EQ(pesq.columns().size(), 5);
    EXPECT_EQ(pesq.columns().at(3).caption, QStringLiteral("ORD_Montante"));
}

TEST_P(LookupListTest, EmptyListAndFormatFourCells)
{
    cPesqTabelas pesq;
    pesq.AssignColumns({"Código", 800, 0, "Tipo", 1200, 0});
    pesq.AssignFormats({0, 0, "", 4, 0, "A:Anual;"});
    pesq.AssignFields({"Codigo", "Descricao"});
    // The statement is the lookup's own: a search is needed to check the fields.
    QString count;
    int max = 0;
    bool headerClickSorted = true;
    whenBrowserReady([&](QWidget* w) {
        count = browser(w)->rowCountPanel()->text();
        max = browser(w)->prgEvo()->maximum();
        browser(w)->lvwTabela()->header()->sectionClicked(0);
        headerClickSorted = browser(w)->lvwTabela()->headerItem()->text(0) != QStringLiteral("Código");
        browser(w)->cmdCancelar()->click();
    });
    pesq.Pesq(QStringLiteral("/zz"), QStringLiteral("Quadros"), company);
    EXPECT_EQ(count, QStringLiteral("Nº. de Registos: 0"));
    EXPECT_EQ(max, 1);
    EXPECT_FALSE(headerClickSorted);
    EXPECT_FALSE(pesq.GetItemFieldValue(QStringLiteral("Codigo")).isValid());
}

TEST_P(LookupListTest, CancelStopsTheLoadAndTheNextSearchLoadsWhole)
{
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(company.execute(QStringLiteral("INSERT INTO Quadros (Codigo, Descricao) VALUES (?, ?)"),
                                    {QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Extra")}));
    int stopped = -1, whole = -1;
    whenBrowserReady([&](QWidget* w) {
        frmWPesq* b = browser(w);
        // Stop a load from within it, as the button would.
        QMetaObject::Connection once;
        once = QObject::connect(b->prgEvo(), &QProgressBar::valueChanged, b, [&, b](int v) {
            if (v == 15) {
                b->cmdCancelPesq()->click();
                QObject::disconnect(once);
            }
        });
        b->search();
        stopped = b->lvwTabela()->topLevelItemCount();
        b->search();
        whole = b->lvwTabela()->topLevelItemCount();
        b->cmdCancelar()->click();
    });
    cPesqTabelas pesq;
    pesq.AssignObjects({code, label});
    pesq.Pesq(QStringLiteral("\\"), QStringLiteral("Quadros"), company);
    EXPECT_EQ(stopped, 20);
    EXPECT_EQ(whole, 64);
}

TEST_P(LookupListTest, CheckBoxesAreKeptPerLogin)
{
    auto open = [&](bool setBoth) {
        bool principio = true, change = true;
        whenBrowserReady([&](QWidget* w) {
            principio = browser(w)->chkSoPrincipio()->isChecked();
            change = browser(w)->chkPesqChange()->isChecked();
            if (setBoth) {
                browser(w)->chkSoPrincipio()->setChecked(true);
                browser(w)->chkPesqChange()->setChecked(true);
            }
            browser(w)->cmdCancelar()->click();
        });
        cPesqTabelas pesq;
        pesq.AssignObjects({code, label});
        pesq.Pesq(QStringLiteral("\\"), QStringLiteral("Quadros"), company);
        return std::make_pair(principio, change);
    };
    // Logins of their own, whatever ran before in this process.
    const QString suffix = GetParam() == db::Engine::SQLite ? QStringLiteral("-s") : QStringLiteral("-p");
    gSession().UserLogin = QStringLiteral("nova") + suffix;
    EXPECT_EQ(open(true), std::make_pair(false, false));
    EXPECT_EQ(open(false), std::make_pair(true, true));
    gSession().UserLogin = QStringLiteral("outra") + suffix;
    EXPECT_EQ(open(false), std::make_pair(false, false));
}

TEST_P(LookupListTest, TypingSearchesWhenAskedAndApostropheBecomesBackquote)
{
    setPrincipio(0);
    SaveSettingApp(QStringLiteral("Quorvath"), LoginSettingsSection(gSession().UserLogin),
                   QStringLiteral("SearchChange"), QStringLiteral("1"));
    QStringList counts;
    QString typed;
    whenBrowserReady([&](QWidget* w) {
        frmWPesq* b = browser(w);
        counts << QString::number(b->lvwTabela()->topLevelItemCount());
        b->txtKey()->setFocus();
        b->txtKey()->setText(QStringLiteral("b"));
        counts << QString::number(b->lvwTabela()->topLevelItemCount());
        b->txtKey()->clear();
        QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
        QApplication::sendEvent(b->txtKey(), &quote);
        typed = b->txtKey()->text();
        b->cmdCancelar()->click();
    });
    cPesqTabelas pesq;
    pesq.AssignObjects({code, label});
    pesq.Pesq(QStringLiteral("\\"), QStringLiteral("Quadros"), company);
    EXPECT_EQ(counts, (QStringList{"4", "2"}));
    EXPECT_EQ(typed, QStringLiteral("`"));
}

QUORVATH_INSTANTIATE_ENGINES(LookupTest);
QUORVATH_INSTANTIATE_ENGINES(LookupListTest);

}  // namespace
