#include "session/session_fixture.h"
#include "session/shared/listview_helpers.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using sessiontest::exec;

namespace {

using Op = db::Filter::Op;

QList<db::Filter::Term> terms(const db::Filter& f) { return f.terms(); }

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        gSession().DescTabQuadros = QStringLiteral("Sectores");
        gSession().DescTabQuadrosSing = QStringLiteral("Sector");
    }
    void TearDown() override { gSession() = SessionValues(); }
};

TEST_F(LabelsTest, ReplacesTheFirstStaffGroupWordOnly)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"Quadro de Pessoal", "Sector de Pessoal"}, Case{"Quadros:", "Sectores:"},
                          Case{"Quadro:", "Sector:"}, Case{"Quadros e Quadro", "Sectores e Quadro"},
                          Case{"Quadro e Quadros", "Quadro e Sectores"}, Case{"quadro de pessoal", "quadro de pessoal"},
                          Case{"Quadro Quadro", "Sector Quadro"}, Case{"", ""}})
        EXPECT_EQ(ReplaceDescTabQuadros(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(LabelsTest, FormRenamesCaptionsOfItsControlsExceptExcludedOnes)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel(QStringLiteral("Quadro de Pessoal"));
    auto* excluded = new QLabel(QStringLiteral("Quadros"));
    excluded->setObjectName(QStringLiteral("lblManter"));
    auto* button = new QPushButton(QStringLiteral("Imprimir Quadros"));
    auto* check = new QCheckBox(QStringLiteral("Por Quadro"));
    auto* radio = new QRadioButton(QStringLiteral("Quadros"));
    auto* edit = new QLineEdit(QStringLiteral("Quadro"));
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("Quadros"));
    tabs->addTab(new QWidget, QStringLiteral("Quadro 2"));
    auto* list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Quadro")});
    for (QWidget* w : std::initializer_list<QWidget*>{label, excluded, button, check, radio, edit, tabs, list})
        layout->addWidget(w);

    SetDescTabQuadrosForm(&form, QStringLiteral("txtX;LBLMANTER;"));
    EXPECT_EQ(label->text(), QStringLiteral("Sector de Pessoal"));
    EXPECT_EQ(excluded->text(), QStringLiteral("Quadros"));
    EXPECT_EQ(button->text(), QStringLiteral("Imprimir Sectores"));
    EXPECT_EQ(check->text(), QStringLiteral("Por Sector"));
    EXPECT_EQ(radio->text(), QStringLiteral("Sectores"));
    EXPECT_EQ(edit->text(), QStringLiteral("Quadro"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Sectores"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Sector 2"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Sector"));
}

TEST(FormIcons, ByTheStartOfTheWindowName)
{
    struct Case {
        const char* name;
        FormIconKind kind;
    };
    for (const Case& c : {Case{"frmImpAnexo2", FormIconKind::Report}, Case{"FRMIMPQuadro", FormIconKind::Report},
                          Case{"frmConfiguraDoc", FormIconKind::Configuration}, Case{"frmLogin", FormIconKind::Other},
                          Case{"", FormIconKind::Other}})
        EXPECT_EQ(FormIconKindFor(QLatin1String(c.name)), c.kind) << c.name;

    QWidget report, configuration, other;
    report.setObjectName(QStringLiteral("frmImpAnexo2"));
    configuration.setObjectName(QStringLiteral("frmConfiguraDoc"));
    other.setObjectName(QStringLiteral("frmLogin"));
    for (QWidget* w : {&report, &configuration, &other})
        SetFormIcon(w);
    const qint64 keys[] = {report.windowIcon().cacheKey(), configuration.windowIcon().cacheKey(),
                           other.windowIcon().cacheKey()};
    EXPECT_FALSE(report.windowIcon().isNull());
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_NE(keys[0], keys[2]);
}

TEST(CodeListFilter, TermsFromTheCodesWithTheirCaseKept)
{
    struct Case {
        const char* list;
        QStringList codes;
        bool nothing;
    };
    const Case cases[] = {
        {"Todos", {}, false},
        {"TODOS;", {}, false},
        {"todas", {}, false},
        {";;", {}, true},  // no code chosen: no row, never every row
        {" ; ", {}, true},
        {"", {}, true},
        {"01;", {QStringLiteral("01")}, false},
        {" 01 ; 02 ;", {QStringLiteral("01"), QStringLiteral("02")}, false},
        {"A1;b2;", {QStringLiteral("A1"), QStringLiteral("b2")}, false},
        {"O'Neil;", {QStringLiteral("O'Neil")}, false},
    };
    for (const Case& c : cases) {
        const db::Filter f = BuildWhereLista(QLatin1String(c.list), QStringLiteral("Empregados"), QStringLiteral("Quadro"));
        EXPECT_EQ(f.matchesNothing(), c.nothing) << c.list;
        QStringList got;
        for (const db::Filter::Term& t : f.terms()) {
            EXPECT_EQ(t.column, QStringLiteral("Empregados.Quadro"));
            EXPECT_EQ(t.op, Op::Equal);
            got << t.value.toString();
        }
        EXPECT_EQ(got, c.codes) << c.list;
    }
    EXPECT_TRUE(BuildWhereLista(QStringLiteral("01;"), QStringLiteral("Empregados; DROP"), QStringLiteral("Quadro")).matchesNothing());
    EXPECT_TRUE(BuildWhereLista(QStringLiteral("01;"), QStringLiteral("Empregados"), QStringLiteral("Quadro\n")).matchesNothing());
}

TEST(ValuesFilter, DistinctTakesEachNonEmptyValueOnce)
{
    const QStringList values = {QStringLiteral("01"), QStringLiteral("01"), QString(), QStringLiteral("02")};
    EXPECT_EQ(terms(BuildWhereValues(values, QStringLiteral("EstabDir."), QStringLiteral("Codigo"), QStringLiteral("string"),
                                     QStringLiteral("="), true))
                  .size(),
              2);
    const db::Filter all = BuildWhereValues(values, QStringLiteral("EstabDir."), QStringLiteral("Codigo"),
                                            QStringLiteral("STRING"), QStringLiteral("="), false);
    ASSERT_EQ(all.terms().size(), 4);
    EXPECT_EQ(all.terms()[2].value, QVariant(QString()));

    const db::Filter numbers = BuildWhereValues({QStringLiteral("5"), QStringLiteral("2.5")}, QString(),
                                                QStringLiteral("NumRegisto"), QStringLiteral("NUMBER"), QStringLiteral(">="), true);
    ASSERT_EQ(numbers.terms().size(), 2);
    EXPECT_EQ(numbers.terms()[0].value, QVariant(qlonglong(5)));
    EXPECT_EQ(numbers.terms()[1].value, QVariant(2.5));
    EXPECT_EQ(numbers.terms()[0].op, Op::GreaterOrEqual);

    EXPECT_TRUE(BuildWhereValues(values, QString(), QStringLiteral("Codigo"), QStringLiteral("STRING"),
                                 QStringLiteral("= 1 OR 1"), true)
                    .matchesNothing());
    EXPECT_TRUE(BuildWhereValues(values, QStringLiteral("x y."), QStringLiteral("Codigo"), QStringLiteral("STRING"),
                                 QStringLiteral("="), true)
                    .matchesNothing());
    EXPECT_TRUE(BuildWhereValues({QString(), QString()}, QString(), QStringLiteral("Codigo"), QStringLiteral("STRING"),
                                 QStringLiteral("="), true)
                    .matchesNothing());
}

// A list of the list-view manager's rows, for the checked-list routines.
class Rows final : public CheckableRows {
public:
    explicit Rows(QStringList values) : m_values(std::move(values)), m_checked(m_values.size(), false) {}
    int count() const override { return int(m_values.size()); }
    QVariant storedValue(const QString&, int position) const override { return m_values[position - 1]; }
    bool isChecked(int position) const override { return m_checked[position - 1]; }
    void setChecked(int position, bool checked) override { m_checked[position - 1] = checked; }
    QList<bool> checked() const { return m_checked; }

private:
    QStringList m_values;
    QList<bool> m_checked;
};

TEST(CheckedLists, WholeElementsOnlyAndRoundTrip)
{
    Rows rows({QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("2")});
    SetListaColunaChecked(QStringLiteral("11;"), rows, QStringLiteral("Codigo"));
    EXPECT_EQ(rows.checked(), QList<bool>({false, true, false}));
    EXPECT_EQ(GetListaColunaChecked(rows, QStringLiteral("Codigo")), QStringLiteral("11;"));

    rows.setChecked(1, true);
    rows.setChecked(2, false);
    rows.setChecked(3, true);
    const QString saved = GetListaColunaChecked(rows, QStringLiteral("Codigo"));
    EXPECT_EQ(saved, QStringLiteral("1;2;"));
    Rows again({QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("2")});
    SetListaColunaChecked(saved, again, QStringLiteral("Codigo"));
    EXPECT_EQ(again.checked(), QList<bool>({true, false, true}));

    Rows none({QStringLiteral("1")});
    EXPECT_EQ(GetListaColunaChecked(none, QStringLiteral("Codigo")), QString());
}

QTreeWidgetItem* addItem(QTreeWidget& list, const QString& text, bool checkable, bool checked,
                         const QString& tag = QString(), const QString& sub = QString())
{
    auto* item = new QTreeWidgetItem(&list, QStringList{text, sub});
    if (!tag.isNull())
        item->setData(0, Qt::UserRole, tag);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

QStringList values(const db::Filter& f)
{
    QStringList out;
    for (const db::Filter::Term& t : f.terms())
        out << t.value.toString();
    return out;
}

TEST(ListViewFilter, TakesCheckedItemsByTheirSource)
{
    const QString prefix = QStringLiteral("Empregados.");
    const QString field = QStringLiteral("Quadro");
    QTreeWidget list;
    list.setColumnCount(2);
    EXPECT_TRUE(BuildWhereListView(&list, prefix, field, QString(), QStringLiteral("STRING"), true, QStringLiteral("="), true).matchesNothing());

    addItem(list, QStringLiteral("01"), true, false, QStringLiteral("t1"), QStringLiteral("s1"));
    addItem(list, QStringLiteral("02"), true, false, QStringLiteral("t2"), QStringLiteral("s2"));
    EXPECT_TRUE(BuildWhereListView(&list, prefix, field, QString(), QStringLiteral("STRING"), true, QStringLiteral("="), true).matchesNothing());
    EXPECT_EQ(values(BuildWhereListView(&list, prefix, field, QString(), QStringLiteral("STRING"), false, QStringLiteral("="), true)),
              QStringList({QStringLiteral("01"), QStringLiteral("02")}));

    InvertSelListView(&list);
    EXPECT_EQ(values(BuildWhereListView(&list, prefix, field, QStringLiteral("TAG"), QStringLiteral("STRING"), true,
                                        QStringLiteral("="), true)),
              QStringList({QStringLiteral("t1"), QStringLiteral("t2")}));
    EXPECT_EQ(values(BuildWhereListView(&list, prefix, field, QStringLiteral("1"), QStringLiteral("STRING"), true,
                                        QStringLiteral("="), true)),
              QStringList({QStringLiteral("s1"), QStringLiteral("s2")}));
    InvertSelListView(&list);
    InvertSelListView(&list);
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Checked);

    addItem(list, QStringLiteral("01"), true, true);
    addItem(list, QStringLiteral("O'Neil"), true, true);
    const db::Filter distinct =
        BuildWhereListView(&list, prefix, field, QString(), QStringLiteral("STRING"), true, QStringLiteral("="), true);
    EXPECT_EQ(values(distinct), QStringList({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("O'Neil")}));
    EXPECT_EQ(distinct.terms()[0].column, QStringLiteral("Empregados.Quadro"));
    EXPECT_EQ(BuildWhereListView(&list, prefix, field, QString(), QStringLiteral("STRING"), true, QStringLiteral("="), false)
                  .terms()
                  .size(),
              4);
}

TEST(ListViewFilter, ListWithoutCheckBoxesTakesEveryItem)
{
    QTreeWidget list;
    addItem(list, QStringLiteral("01"), false, false);
    addItem(list, QString(), false, false);
    addItem(list, QStringLiteral("01"), false, false);
    const db::Filter f = BuildWhereListView(&list, QString(), QStringLiteral("Codigo"), QString(), QStringLiteral("STRING"),
                                            true, QStringLiteral("="), false);
    EXPECT_EQ(values(f), QStringList({QStringLiteral("01"), QString(), QStringLiteral("01")}));
}

TEST(ListViewItems, RemovedByTag)
{
    QTreeWidget list;
    addItem(list, QStringLiteral("a"), false, false, QStringLiteral("5"));
    addItem(list, QStringLiteral("b"), false, false, QStringLiteral("6"));
    addItem(list, QStringLiteral("c"), false, false, QStringLiteral("5"));
    addItem(list, QStringLiteral("d"), false, false);
    RemoveListViewItemsByTag(&list, QStringLiteral("5"));
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("b"));
    RemoveListViewItemsByTag(&list, QString());
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("b"));
}

// The conditions run as bound statements on both engines.
class FilterSqlTest : public sessiontest::SessionDbTest {};

TEST_P(FilterSqlTest, ConditionSelectsTheCodesOnBothEngines)
{
    exec(company, company.dialect().expandDdl(QStringLiteral("CREATE TABLE tmp_Quadros (NumRegisto {IDENTITY}, Codigo {TEXT})")));
    for (const char* code : {"A1", "B2", "O'Neil", "01", "02 "})
        exec(company, QStringLiteral("INSERT INTO tmp_Quadros (Codigo) VALUES (?)"), {QLatin1String(code)});

    struct Case {
        const char* list;
        QStringList expected;
    };
    const Case cases[] = {
        {"A1;", {QStringLiteral("A1")}},
        {"O'Neil;01;", {QStringLiteral("O'Neil"), QStringLiteral("01")}},
        {"02;", {QStringLiteral("02 ")}},
        {"Todos", {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("O'Neil"), QStringLiteral("01"), QStringLiteral("02 ")}},
    };
    for (const Case& c : cases) {
        QVariantList params;
        const db::Filter f = BuildWhereLista(QLatin1String(c.list), QStringLiteral("tmp_Quadros"), QStringLiteral("Codigo"));
        EXPECT_TRUE(f.columnsExist(company));
        const QString sql = QStringLiteral("SELECT Codigo FROM tmp_Quadros WHERE 1 = 1") + f.sql(company.dialect(), &params)
                            + QStringLiteral(" ORDER BY NumRegisto");
        db::Recordset rs = company.query(sql, params);
        ASSERT_TRUE(rs.ok()) << rs.error().text().toStdString();
        QStringList got;
        for (; !rs.eof(); rs.moveNext())
            got << rs.field(0).toString();
        EXPECT_EQ(got, c.expected) << c.list;
    }
    db::Filter missing;
    missing.add(QStringLiteral("tmp_Quadros.NaoExiste"), Op::Equal, 1);
    EXPECT_FALSE(missing.columnsExist(company));
}

QUORVATH_INSTANTIATE_ENGINES(FilterSqlTest);

}  // namespace
