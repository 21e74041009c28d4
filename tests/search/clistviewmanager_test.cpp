#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "search/clistviewmanager.h"
#include "support/prompt_recorder.h"
#include "support/regional_values.h"
#include "support/scratch_server.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kSituacoes = QStringLiteral("0:Pendente;1:Em Curso;2:Concluído;");

QStringList column(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        testsupport::usePortugueseRegionalValues();
        gSession().SepHora = QStringLiteral(":");
        m.setListView(&list);
    }
    void TearDown() override { gSession() = SessionValues(); }

    // Código (text), Valor (amount, 2 decimals), Estado (coded); no rows.
    void threeColumns()
    {
        m.AppendColumns(QStringLiteral("Código"), 1000, 0, 0, 0, QString(), QStringLiteral("Codigo"));
        m.AppendColumns(QStringLiteral("Valor"), 1200, 1, CListViewManager::kAmountColumn, 2, QString(),
                        QStringLiteral("Valor"));
        m.AppendColumns(QStringLiteral("Estado"), 1200, 0, CListViewManager::kCodedColumn, 0, kSituacoes,
                        QStringLiteral("Estado"));
    }
    // Rows added by hand, tagged 1..n.
    void addRows(const QList<std::tuple<QString, Currency, QString>>& rows)
    {
        int id = 0;
        for (const auto& [codigo, valor, estado] : rows) {
            m.AddNewItem(0);
            m.SetColumnValue(QStringLiteral("Codigo"), codigo);
            m.SetColumnValue(QStringLiteral("Valor"), toVariant(valor));
            m.SetColumnValue(QStringLiteral("Estado"), estado);
            list.currentItem()->setData(0, CListViewManager::kItemTagRole, ++id);
        }
    }

    testsupport::PromptRecorder prompt;
    QTreeWidget list;
    CListViewManager m;
};

TEST_F(ManagerTest, BadColumnDefinitionsChangeNothing)
{
    m.AssignColumns({QStringLiteral("A"), 1000, 0, QStringLiteral("B"), 1000, 0});
    m.AssignFields({QStringLiteral("A"), QStringLiteral("B")});
    m.AddNewItem(0);
    m.AssignColumns({QStringLiteral("A"), 1000, 0, QStringLiteral("B"), 1000, 0, QStringLiteral("C"), 1000});
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.at(0).text, QStringLiteral("Erro Na Definição das Colunas"));
    m.AssignColumns({QStringLiteral("A"), 1000, 1});
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown.at(1).text, QStringLiteral("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"));
    EXPECT_EQ(prompt.shown.at(1).title, QStringLiteral("Atenção:"));
    EXPECT_EQ(m.HeaderCount(), 2);
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

TEST_F(ManagerTest, FormatsAddSortColumnsAfterTheShownOnes)
{
    m.AssignColumns({QStringLiteral("Data"), 1000, 0, QStringLiteral("Nome"), 2000, 0, QStringLiteral("Estado"), 1000,
                     0, QStringLiteral("Valor"), 1000, 1});
    m.AssignFormats({3, 0, QString(), 0, 0, QString(), 4, 0, kSituacoes, 1, 2, QString()});
    const QList<ColumnDef>& defs = m.ColumnDefs();
    ASSERT_EQ(defs.size(), 7);
    EXPECT_EQ(defs.at(4).ColCaption, QStringLiteral("Mirov_ORD_1_Data"));
    EXPECT_EQ(defs.at(5).ColCaption, QStringLiteral("Mirov_ORD_3_Estado"));
    EXPECT_EQ(defs.at(6).ColCaption, QStringLiteral("Mirov_ORD_4_Valor"));
    EXPECT_EQ(defs.at(6).ColSource, 3);
    EXPECT_TRUE(defs.at(6).ColIsSort);
    EXPECT_EQ(m.HeaderCount(), 4);
    EXPECT_EQ(m.HeaderTag(0).toInt(), 4);
    EXPECT_EQ(m.HeaderTag(1).toInt(), 1);
    EXPECT_EQ(m.HeaderTag(2).toInt(), 5);
    EXPECT_EQ(m.HeaderTag(3).toInt(), 6);
    for (int c = 4; c < 7; ++c)
        EXPECT_TRUE(list.isColumnHidden(c));
    // A second call fails the count check.
    m.AssignFormats({3, 0, QString(), 0, 0, QString(), 4, 0, kSituacoes, 1, 2, QString()});
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Erro Na Definição das Formatações!")});
    EXPECT_EQ(m.ColumnDefs().size(), 7);
}

TEST_F(ManagerTest, AmountsShowRegionallyAndSortByTheirPaddedText)
{
    threeColumns();
    addRows({{QStringLiteral("a"), money("1234.5"), QStringLiteral("0")},
             {QStringLiteral("b"), money("2"), QStringLiteral("2")},
             {QStringLiteral("c"), money("100"), QStringLiteral("1")},
             {QStringLiteral("d"), money("10"), QStringLiteral("0")}});
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("1.234,50"));
    EXPECT_EQ(list.topLevelItem(0)->text(m.HeaderTag(1).toInt()), QStringLiteral("000000000001234.5000"));
    EXPECT_EQ(m.HeaderCount(), 3);

    // The first toggling click sorts descending, the next on any header ascending.
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(column(&list, 0), QStringList({"a", "c", "d", "b"}));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Valor (Des.)"));
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(column(&list, 1), QStringList({"2,00", "10,00", "100,00", "1.234,50"}));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Valor (Asc.)"));
    // A coded column sorts by the texts shown.
    m.OrderByField(QStringLiteral(" ESTADO "), 0);
    EXPECT_EQ(column(&list, 2), QStringList({"Concluído", "Em Curso", "Pendente", "Pendente"}));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Valor"));
    EXPECT_EQ(m.HeaderCount(), 3);

    m.setAllowSorting(false);
    emit list.header()->sectionClicked(0);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Código"));
}

TEST_F(ManagerTest, ValuesReadAndWrittenByFieldNameWithoutMessages)
{
    threeColumns();
    m.setIdField(QStringLiteral("NumRegisto"));
    addRows({{QStringLiteral("a"), money("1234.56"), QStringLiteral("1")},
             {QStringLiteral("b"), money("7"), QStringLiteral("9")}});
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Valor"), 1).value<Currency>(), money("1234.56"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("valor"), 1, true).toString(), QStringLiteral("1.234,56"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Estado"), 1).toString(), QStringLiteral("1"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Estado"), 1, true).toString(), QStringLiteral("Em Curso"));
    // A code absent from the list: no text, the code kept.
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Estado"), 2, true).toString(), QString());
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Estado"), 2).toString(), QStringLiteral("9"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral(" numregisto "), 2).toInt(), 2);
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Valor"), 2).value<Currency>(), money("7"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Valor"), -1).value<Currency>(), money("7"));
    EXPECT_FALSE(m.GetColumnValue(QStringLiteral("Valor"), 3).isValid());
    EXPECT_FALSE(m.GetColumnValue(QStringLiteral("Nada"), 1).isValid());

    m.SetColumnValue(QStringLiteral("Valor"), QVariant(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("0,00"));
    EXPECT_EQ(list.topLevelItem(0)->text(m.HeaderTag(1).toInt()), QStringLiteral("000000000000000.0000"));
    m.SetColumnValue(QStringLiteral("Estado"), QString(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(2), QString());
    EXPECT_EQ(list.topLevelItem(0)->text(m.HeaderTag(2).toInt()), QString());
    m.SetColumnValue(QStringLiteral("Nada"), 1, 1);
    m.SetColumnValue(QStringLiteral("Valor"), 1, 7);
    m.RemoveItemIndex(9);
    m.CopyItem(9, &list, 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(m.FindItem(QStringLiteral("Codigo"), QStringLiteral("b"), 1), 2);
    EXPECT_EQ(m.FindItem(QStringLiteral("Valor"), toVariant(money("7")), 1), 2);
    EXPECT_EQ(m.FindItem(QStringLiteral("Codigo"), QStringLiteral("B"), 1), -1);
}

TEST_F(ManagerTest, AddingMarkingAndRemovingItems)
{
    m.AssignColumns({QStringLiteral("A"), 1000, 0, QStringLiteral("B"), 1000, 0, QStringLiteral("C"), 1000, 0});
    m.AssignFormats({0, 0, QString(), 3, 0, QString(), 1, 2, QString()});
    m.AssignFields({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    m.setCheckBoxes(true);
    EXPECT_EQ(m.AddNewItem(0), 1);
    QTreeWidgetItem* item = list.topLevelItem(0);
    EXPECT_EQ(item->columnCount() - 1, 4);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    EXPECT_EQ(list.currentItem(), item);
    EXPECT_EQ(m.LastItemClicked(), item);

    for (int i = 2; i <= 5; ++i)
        m.AddNewItem(0);
    for (int i = 1; i <= 5; ++i)
        m.SetColumnValue(QStringLiteral("A"), QString::number(i), i);
    m.SetSelectedItem(5);
    list.topLevelItem(1)->setData(0, CListViewManager::kItemTagRole, QStringLiteral("X"));
    list.topLevelItem(3)->setData(0, CListViewManager::kItemTagRole, QStringLiteral("X"));
    m.RemoveMarkedItems(QStringLiteral("X"));
    EXPECT_EQ(column(&list, 0), QStringList({"1", "3", "5"}));
    EXPECT_EQ(m.SelectedIndex(), 3);
    EXPECT_TRUE(list.topLevelItem(2)->font(0).bold());
    EXPECT_EQ(m.GetCheckedCount(), 3);
    m.setCheckBoxes(false);
    EXPECT_EQ(m.GetCheckedCount(), 0);

    list.topLevelItem(0)->setData(0, CListViewManager::kItemTagRole, 41);
    m.RemoveItemID(99);
    EXPECT_EQ(list.topLevelItemCount(), 3);
    m.RemoveItemID(41);
    EXPECT_EQ(column(&list, 0), QStringList({"3", "5"}));

    QTreeWidget other;
    other.setColumnCount(1);
    for (const char* t : {"x", "y", "z"})
        other.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(t)}));
    m.CopyItem(1, &other, 2);
    EXPECT_EQ(column(&other, 0), QStringList({"x", "3", "y", "z"}));
}

TEST_F(ManagerTest, SelectionEventsAndKeys)
{
    threeColumns();
    addRows({{QStringLiteral("a"), money("1"), QStringLiteral("0")},
             {QStringLiteral("b"), money("2"), QStringLiteral("1")},
             {QStringLiteral("c"), money("3"), QStringLiteral("2")}});
    QList<std::pair<QTreeWidgetItem*, QTreeWidgetItem*>> clicks;
    QObject::connect(&m, &CListViewManager::ListItemClick, [&](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
        clicks << std::make_pair(item, previous);
    });
    int deletes = 0;
    QObject::connect(&m, &CListViewManager::KeyDelete, [&] { ++deletes; });

    m.SetSelectedItem(9);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).first, list.topLevelItem(2));
    EXPECT_EQ(clicks.at(0).second, nullptr);
    // A click on the current item raises nothing; another raises both items.
    emit list.itemClicked(list.topLevelItem(2), 0);
    EXPECT_EQ(clicks.size(), 1);
    emit list.itemClicked(list.topLevelItem(0), 0);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).first, list.topLevelItem(0));
    EXPECT_EQ(clicks.at(1).second, list.topLevelItem(2));
    EXPECT_TRUE(list.topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(list.topLevelItem(2)->font(0).bold());

    // Moving a column first bolds its cell in the current item.
    m.SetColumnOrder(QStringLiteral("valor"), 1);
    EXPECT_EQ(list.header()->logicalIndex(0), 1);
    EXPECT_TRUE(list.topLevelItem(0)->font(1).bold());
    EXPECT_FALSE(list.topLevelItem(0)->font(0).bold());
    m.SetColumnOrder(QStringLiteral("VALOR"), -1);
    EXPECT_EQ(list.header()->logicalIndex(0), 0);

    m.SetColumnVisible(QStringLiteral("Valor"), false);
    EXPECT_EQ(list.columnWidth(1), 0);
    m.SetColumnVisible(QStringLiteral("Valor"), true);
    EXPECT_GT(list.columnWidth(1), 0);

    QKeyEvent ctrlT(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QString(QChar(20)));
    m.setMultiSelect(false);
    QApplication::sendEvent(&list, &ctrlT);
    EXPECT_EQ(m.GetSelectedCount(), 1);
    m.setMultiSelect(true);
    QApplication::sendEvent(&list, &ctrlT);
    EXPECT_EQ(m.GetSelectedCount(), 3);
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&list, &del);
    EXPECT_EQ(deletes, 1);
}

TEST_F(ManagerTest, XmlCopiesRebuildColumnsAndTexts)
{
    gSession().SepDecimal = QStringLiteral(",");
    m.setIdField(QStringLiteral("NumRegisto"));
    m.AppendColumns(QStringLiteral("Código"), 1000, 0, 0, 0, QString(), QStringLiteral("Codigo"));
    m.AppendColumns(QStringLiteral("Valor"), 1200, 1, CListViewManager::kAmountColumn, 2, QString(),
                    QStringLiteral("Valor"));
    m.AppendColumns(QStringLiteral("Estado"), 1300, 2, CListViewManager::kCodedColumn, 0, kSituacoes,
                    QStringLiteral("Estado"));
    m.AddNewItem(0);
    m.SetColumnValue(QStringLiteral("Codigo"), QStringLiteral("a<&>"));
    m.SetColumnValue(QStringLiteral("Valor"), toVariant(money("1234.5")));
    m.SetColumnValue(QStringLiteral("Estado"), QStringLiteral("1"));
    m.AddNewItem(0);
    m.SetColumnValue(QStringLiteral("Codigo"), QStringLiteral("b"));
    m.SetColumnValue(QStringLiteral("Valor"), toVariant(money("-2")));

    const QString xml = m.ListViewToXML(true);
    EXPECT_TRUE(xml.contains(QStringLiteral("<clistviewmanager><coldefs><col colcaption=\"Código\" coltype=\"0\" "
                                            "collistvaluescambios=\"\" colnumdec=\"0\" colwidth=\"1000\" "
                                            "colalignment=\"0\" fieldname=\"Codigo\"/>")))
        << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<col ")), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("Valor=\"1234.5\""))) << xml.toStdString();

    QTreeWidget otherList;
    CListViewManager other;
    other.setListView(&otherList);
    other.setIdField(QStringLiteral("NumRegisto"));
    ASSERT_TRUE(other.XMLToListview(xml, true));
    ASSERT_EQ(other.ColumnDefs().size(), m.ColumnDefs().size());
    for (int i = 0; i < m.ColumnDefs().size(); ++i) {
        EXPECT_EQ(other.ColumnDefs().at(i).ColCaption, m.ColumnDefs().at(i).ColCaption);
        EXPECT_EQ(other.ColumnDefs().at(i).ColType, m.ColumnDefs().at(i).ColType);
        EXPECT_EQ(other.ColumnDefs().at(i).ColWidth, m.ColumnDefs().at(i).ColWidth);
        EXPECT_EQ(other.ColumnDefs().at(i).ColAlign, m.ColumnDefs().at(i).ColAlign);
        EXPECT_EQ(other.ColumnDefs().at(i).ColValueList, m.ColumnDefs().at(i).ColValueList);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(column(&otherList, c), column(&list, c)) << c;
    EXPECT_EQ(other.GetColumnValue(QStringLiteral("Valor"), 1).value<Currency>(), money("1234.5"));
    EXPECT_EQ(other.SelectedIndex(), 2);

    // Attribute names match exactly; an item matching none adds nothing.
    ASSERT_TRUE(other.XMLToListview(QStringLiteral("<clistviewmanager><items><item codigo=\"x\"/>"
                                                   "<item Codigo=\"y\"/></items></clistviewmanager>"),
                                    false));
    EXPECT_EQ(column(&otherList, 0), QStringList{QStringLiteral("y")});
    // A bad column stops the reading; the columns before it stay.
    EXPECT_FALSE(other.XMLToListview(QStringLiteral("<clistviewmanager><coldefs>"
                                                    "<col colcaption=\"A\" coltype=\"0\" collistvaluescambios=\"\" "
                                                    "colnumdec=\"0\" colwidth=\"900\" colalignment=\"0\" fieldname=\"A\"/>"
                                                    "<col colcaption=\"B\" coltype=\"x\" collistvaluescambios=\"\" "
                                                    "colnumdec=\"0\" colwidth=\"900\" colalignment=\"0\" fieldname=\"B\"/>"
                                                    "</coldefs><items/></clistviewmanager>"),
                                     true));
    EXPECT_EQ(other.HeaderCount(), 1);
}

TEST_F(ManagerTest, CloneCopiesColumnsAndItems)
{
    threeColumns();
    addRows({{QStringLiteral("a"), money("1"), QStringLiteral("0")},
             {QStringLiteral("b"), money("2"), QStringLiteral("1")}});
    m.SetSelectedItem(2);
    QTreeWidget dest;
    std::unique_ptr<CListViewManager> clone(m.CloneMe(&dest, true));
    EXPECT_EQ(clone->HeaderCount(), 3);
    EXPECT_EQ(clone->ColumnDefs().size(), m.ColumnDefs().size());
    EXPECT_EQ(column(&dest, 3), column(&list, 3));
    EXPECT_EQ(clone->SelectedIndex(), 2);
    EXPECT_EQ(clone->GetColumnValue(QStringLiteral("Estado")).toString(), QStringLiteral("1"));
}

// --- loading, on both engines ---

class ManagerLoadTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        gSession() = SessionValues();
        if (!startWithStandardDatabases())
            return;
        testsupport::usePortugueseRegionalValues();
        gSession().SepHora = QStringLiteral(":");
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(company.execute(
                QStringLiteral("INSERT INTO Agenda (DataAviso, Empregado, Assunto, TipoAgenda, UtilAviso, Situacao) "
                               "VALUES (?, ?, ?, 0, 'ana', ?)"),
                {QStringLiteral("2024-03-0%1").arg(i), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("Assunto %1").arg(i), i % 3}));
        m.setListView(&list);
        m.AppendColumns(QStringLiteral("Empregado"), 1000, 0, 0, 0, QString(), QStringLiteral("Empregado"));
        m.AppendColumns(QStringLiteral("Data"), 1200, 0, CListViewManager::kDateColumn, 0, QString(),
                        QStringLiteral("DataAviso"));
        m.AppendColumns(QStringLiteral("Situação"), 1200, 0, CListViewManager::kCodedColumn, 0, kSituacoes,
                        QStringLiteral("Situacao"));
    }
    void TearDown() override { gSession() = SessionValues(); }

    QString sql(int rows) const
    {
        return QStringLiteral("SELECT NumRegisto, Empregado, DataAviso, Situacao FROM Agenda ORDER BY NumRegisto LIMIT ")
               + QString::number(rows);
    }

    testsupport::PromptRecorder prompt;
    QTreeWidget list;
    CListViewManager m;
};

TEST_P(ManagerLoadTest, LoadFillsTypedCellsAndRaisesItsEvents)
{
    QList<int> counts;
    QObject::connect(&m, &CListViewManager::RecordCount, [&](int& n) { counts << n; });
    ASSERT_TRUE(m.Load(company, sql(6)));
    EXPECT_EQ(counts, QList<int>{6});
    EXPECT_EQ(column(&list, 1).first(), QStringLiteral("01-03-2024"));
    EXPECT_EQ(list.topLevelItem(0)->text(m.HeaderTag(1).toInt()), QStringLiteral("2024-03-01"));
    EXPECT_EQ(column(&list, 2).first(), QStringLiteral("Em Curso"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("Situacao"), 1).toString(), QStringLiteral("1"));
    EXPECT_EQ(m.GetColumnValue(QStringLiteral("NumRegisto"), 2).toInt(), 2);
    EXPECT_EQ(m.IdField(), QStringLiteral("NumRegisto"));
    EXPECT_EQ(m.FirstSQL(), sql(6));

    // Cancel from the count leaves one row; from the third row four.
    {
        CListViewManager cancelling;
        QTreeWidget l2;
        cancelling.setListView(&l2);
        cancelling.AppendColumns(QStringLiteral("Empregado"), 1000, 0, 0, 0, QString(), QStringLiteral("Empregado"));
        auto c = QObject::connect(&cancelling, &CListViewManager::RecordCount, [&](int&) { cancelling.setCancel(true); });
        cancelling.Load(company, sql(6));
        EXPECT_EQ(l2.topLevelItemCount(), 1);
        QObject::disconnect(c);
        cancelling.setCancel(false);
        QObject::connect(&cancelling, &CListViewManager::ActualRecord, [&](int& n) {
            if (n == 3)
                cancelling.setCancel(true);
        });
        cancelling.Load(company, QString());
        EXPECT_EQ(l2.topLevelItemCount(), 4);
    }

    // Kept position: the fifth row selected, three rows reloaded: the third.
    m.SetSelectedItem(5);
    ASSERT_TRUE(m.Load(company, sql(3), {}, true));
    EXPECT_EQ(m.SelectedIndex(), 3);
    EXPECT_EQ(m.LastSQL(), sql(3));
    EXPECT_EQ(m.FirstSQL(), sql(6));

    // A query that fails shows number and description; nothing else happens.
    EXPECT_FALSE(m.Load(company, QStringLiteral("SELECT Nada FROM Nenhuma")));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.first().text.contains(QStringLiteral(" - ")));
}

TEST_P(ManagerLoadTest, ACurrencyColumnShowsTheConvertedAmountAndSortsByTheStoredOne)
{
    gSession().ServerName = server().spec().toString();
    gSession().SQLLogin = server().login();
    gSession().CambNac = QStringLiteral("EUR");
    gSession().CambEuro = QStringLiteral("EUR");
    gSession().AnoTrabalho = QStringLiteral("2024");
    ASSERT_TRUE(config.execute(QStringLiteral("INSERT INTO Cambios (Codigo, Valor, Valor1) VALUES ('USD', 2, 2)")));
    QTreeWidget l2;
    CListViewManager amounts;
    amounts.setListView(&l2);
    amounts.AppendColumns(QStringLiteral("Valor"), 1000, 1, CListViewManager::kAmountColumn, 2, QStringLiteral("USD"),
                          QStringLiteral("Valor"));
    ASSERT_TRUE(amounts.Load(company, QStringLiteral("SELECT 10 AS Valor")));
    EXPECT_EQ(l2.topLevelItem(0)->text(0), QStringLiteral("5,00"));
    EXPECT_EQ(l2.topLevelItem(0)->text(1), QStringLiteral("000000000000010.0000"));

    // A currency without a rate stops the load with one message.
    QTreeWidget l3;
    CListViewManager missing;
    missing.setListView(&l3);
    missing.AppendColumns(QStringLiteral("Valor"), 1000, 1, CListViewManager::kAmountColumn, 2, QStringLiteral("GBP"),
                          QStringLiteral("Valor"));
    EXPECT_FALSE(missing.Load(company, QStringLiteral("SELECT 10 AS Valor UNION ALL SELECT 20")));
    EXPECT_EQ(l3.topLevelItemCount(), 0);
    EXPECT_EQ(prompt.shown.size(), 1);
}

QUORVATH_INSTANTIATE_ENGINES(ManagerLoadTest);

}  // namespace
