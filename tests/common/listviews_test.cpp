#include "common/widgets/ediv_widgets.h"
#include "support/prompt_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QTreeWidget* filledList(QWidget* parent, int rows, int columns)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(columns);
    for (int r = 1; r <= rows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << QStringLiteral("r%1c%2").arg(r).arg(c);
        auto* item = new QTreeWidgetItem(list, texts);
        item->setData(0, Qt::UserRole, r * 10);
    }
    return list;
}

TEST(ListViews, ColumnsAreRebuiltAndRowsKept)
{
    QWidget window;
    QTreeWidget* list = filledList(&window, 10, 3);
    EDivWidgets::CreateListViewCol(list, {QStringLiteral("A"), 1000, 0, QStringLiteral("B"), 2000, 1});
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->topLevelItemCount(), 10);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("B"));
    EXPECT_TRUE(Qt::Alignment(list->headerItem()->textAlignment(1)) & Qt::AlignRight);
    EXPECT_EQ(list->columnWidth(1), EDivWidgets::TwipsToPixels(2000));
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(list->isSortingEnabled());

    EDivWidgets::CreateListViewCol(list, {QStringLiteral("A"), 1000, 0, QStringLiteral("R"), 0, 0, QStringLiteral("X")});
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_TRUE(list->isColumnHidden(1));
}

TEST(ListViews, MovingRowsSwapsTheirContents)
{
    QWidget window;
    QTreeWidget* list = filledList(&window, 3, 2);
    list->setProperty("CheckBoxes", true);
    for (int i = 0; i < 3; ++i)
        list->topLevelItem(i)->setCheckState(0, i == 0 ? Qt::Checked : Qt::Unchecked);
    QTreeWidgetItem* first = list->topLevelItem(0);
    QTreeWidgetItem* second = list->topLevelItem(1);
    list->setCurrentItem(first);

    EDivWidgets::MoveListViewItem(list, first, 2);  // up from the top: nothing
    EXPECT_EQ(first->text(0), QStringLiteral("r1c0"));
    EXPECT_EQ(list->currentItem(), first);

    EDivWidgets::MoveListViewItem(list, first, 1);
    EXPECT_EQ(first->text(0), QStringLiteral("r2c0"));
    EXPECT_EQ(first->text(1), QStringLiteral("r2c1"));
    EXPECT_EQ(second->text(1), QStringLiteral("r1c1"));
    EXPECT_EQ(second->data(0, Qt::UserRole), QVariant(QStringLiteral("10")));  // a numeric tag comes back as text
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(list->currentItem(), second);

    QTreeWidgetItem* last = list->topLevelItem(2);
    list->setCurrentItem(last);
    EDivWidgets::MoveListViewItem(list, last, 1);  // down from the bottom: nothing
    EXPECT_EQ(last->text(0), QStringLiteral("r3c0"));

    // Without check boxes the marks stay where they are.
    list->setProperty("CheckBoxes", false);
    list->setCurrentItem(first);
    EDivWidgets::MoveListViewItem(list, first, 1);
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(second->text(0), QStringLiteral("r2c0"));
}

TEST(ListViews, CheckingEveryRow)
{
    testsupport::PromptRecorder prompt;
    QWidget window;
    QTreeWidget* list = filledList(&window, 0, 1);
    EXPECT_FALSE(EDivWidgets::IsTodosChecked(list));
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("O Listview não tem CheckBoxes!")});
    list->setProperty("CheckBoxes", true);
    EXPECT_TRUE(EDivWidgets::IsTodosChecked(list));
    delete list;
    list = filledList(&window, 3, 1);
    list->setProperty("CheckBoxes", true);
    EDivWidgets::CheckListView(list, true);
    EXPECT_TRUE(EDivWidgets::IsTodosChecked(list));
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(EDivWidgets::IsTodosChecked(list));
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST(ListViews, LineInformationOfATextBox)
{
    QTextEdit box;
    EXPECT_EQ(EDivWidgets::txtgetLineInfo(&box, 0), 1);
    EXPECT_EQ(EDivWidgets::txtgetLineInfo(&box, 1), 1);
    EXPECT_EQ(EDivWidgets::txtgetLineInfo(&box, 10), 0);
    EXPECT_EQ(EDivWidgets::txtgetLineInfo(&box, -1), 0);

    box.setPlainText(QStringLiteral("um\ndois\ntres linhas"));
    QTextCursor c = box.textCursor();
    c.setPosition(5);  // "do|is"
    box.setTextCursor(c);
    struct Case { int info; int line; int expected; };
    const Case cases[] = {
        {0, 0, 3}, {1, 0, 6}, {2, 0, 2}, {3, 0, 4}, {4, 0, 8}, {5, 0, 4}, {6, 0, 3},
        {7, 3, 9}, {8, 3, 20}, {9, 2, 4}, {7, 4, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(EDivWidgets::txtgetLineInfo(&box, k.info, k.line), k.expected) << k.info << "/" << k.line;

    c.setPosition(10);
    box.setTextCursor(c);
    int line = 0;
    EXPECT_EQ(EDivWidgets::txtGetLineText(&box, line), QStringLiteral("tres linhas"));
    EXPECT_EQ(line, 3);
    line = 1;
    EXPECT_EQ(EDivWidgets::txtGetLineText(&box, line), QStringLiteral("um\n"));
    EXPECT_EQ(box.textCursor().selectedText(), QStringLiteral("um") + QChar(0x2029));
}

TEST(ListViews, InsertTextoPastesAtTheCaret)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->setText(QStringLiteral("ab"));
    field->setCursorPosition(1);
    window.show();
    QApplication::setActiveWindow(&window);
    EDivWidgets::InsertTexto(QStringLiteral("XY"), field);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("XY"));
    EXPECT_EQ(field->text(), QStringLiteral("aXYb"));

    EDivWidgets::InsertTexto(QStringLiteral("   "), field);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("   "));
    EXPECT_EQ(field->text(), QStringLiteral("aXYb"));
}

}  // namespace
