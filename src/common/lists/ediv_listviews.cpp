#include "common/widgets/ediv_widgets.h"

#include "common/userprompt.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTreeWidget>

namespace EDivWidgets {

namespace {

// Cells without an alignment of their own take their column's.
class ColumnAlignmentDelegate final : public QStyledItemDelegate {
public:
    explicit ColumnAlignmentDelegate(QTreeWidget* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::TextAlignmentRole).isValid() && m_list->headerItem())
            option->displayAlignment = Qt::Alignment(m_list->headerItem()->textAlignment(index.column()))
                                       | Qt::AlignVCenter;
    }

private:
    QTreeWidget* m_list;
};

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool showsCheckBoxes(const QTreeWidget* list) { return list->property("CheckBoxes").toBool(); }
bool hasSmallIcons(const QTreeWidget* list) { return list->property("SmallIcons").toBool(); }

// The text of a text box with its selection, in the box's own positions
// (one character per line break).
struct TextState {
    QString text;
    int selStart = 0;
    int selEnd = 0;
    QList<int> starts;

    explicit TextState(QWidget* box)
    {
        if (auto* edit = qobject_cast<QTextEdit*>(box)) {
            text = edit->toPlainText();
            selStart = edit->textCursor().selectionStart();
            selEnd = edit->textCursor().selectionEnd();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            text = plain->toPlainText();
            selStart = plain->textCursor().selectionStart();
            selEnd = plain->textCursor().selectionEnd();
        } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
            text = line->text();
            selStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            selEnd = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
        }
        starts << 0;
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i) == u'\n')
                starts << i + 1;
    }
    int lineCount() const { return int(starts.size()); }
    int lineOf(int pos) const
    {
        int line = 0;
        while (line + 1 < starts.size() && starts.at(line + 1) <= pos)
            ++line;
        return line;
    }
    int lengthOf(int line) const
    {
        const int end = line + 1 < starts.size() ? starts.at(line + 1) - 1 : int(text.size());
        return end - starts.at(line);
    }
};

void selectRange(QWidget* box, int from, int to)
{
    if (auto* edit = qobject_cast<QTextEdit*>(box)) {
        QTextCursor c = edit->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        plain->setTextCursor(c);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(from, to - from);
    }
}

}  // namespace

void RowListview(QTreeWidget* list)
{
    if (!list)
        return;
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
}

void CreateListViewCol(QTreeWidget* lstView, const QVariantList& aData)
{
    if (!lstView)
        return;
    lstView->setColumnCount(0);
    lstView->setSortingEnabled(false);
    RowListview(lstView);
    lstView->setRootIsDecorated(false);
    lstView->setItemsExpandable(false);
    lstView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!dynamic_cast<ColumnAlignmentDelegate*>(lstView->itemDelegate()))
        lstView->setItemDelegate(new ColumnAlignmentDelegate(lstView));

    QStringList captions;
    QList<int> widths;
    QList<int> alignments;
    for (qsizetype i = 0; i + 2 < aData.size(); i += 3) {
        captions << aData.at(i).toString();
        widths << aData.at(i + 1).toInt();
        alignments << aData.at(i + 2).toInt();
    }
    lstView->setColumnCount(int(captions.size()));
    lstView->setHeaderLabels(captions);
    for (int c = 0; c < captions.size(); ++c) {
        lstView->headerItem()->setTextAlignment(c, alignmentOf(alignments.at(c)));
        if (widths.at(c) <= 0) {
            lstView->setColumnHidden(c, true);
        } else {
            lstView->setColumnHidden(c, false);
            lstView->setColumnWidth(c, TwipsToPixels(widths.at(c)));
        }
    }
}

void MoveListViewItem(QTreeWidget* lvwListView, QTreeWidgetItem* Item, int UpDown)
{
    if (!lvwListView || !Item || lvwListView->topLevelItemCount() == 0)
        return;
    const int position = lvwListView->indexOfTopLevelItem(Item);
    if (position < 0)
        return;
    int other;
    if (UpDown == 2)
        other = position - 1;
    else if (UpDown == 1)
        other = position + 1;
    else
        return;
    if (other < 0 || other >= lvwListView->topLevelItemCount())
        return;
    QTreeWidgetItem* neighbour = lvwListView->topLevelItem(other);
    const QTreeWidgetItem* selected = lvwListView->currentItem() ? lvwListView->currentItem() : Item;
    const int columns = qMax(1, selected->columnCount());

    for (int c = 0; c < columns; ++c) {
        const QString mine = Item->text(c);
        Item->setText(c, neighbour->text(c));
        neighbour->setText(c, mine);
    }
    const QString myTag = Item->data(0, Qt::UserRole).toString();
    Item->setData(0, Qt::UserRole, neighbour->data(0, Qt::UserRole).toString());
    neighbour->setData(0, Qt::UserRole, myTag);
    if (hasSmallIcons(lvwListView)) {
        const QIcon myIcon = Item->icon(0);
        Item->setIcon(0, neighbour->icon(0));
        neighbour->setIcon(0, myIcon);
    }
    if (showsCheckBoxes(lvwListView)) {
        const Qt::CheckState myState = Item->checkState(0);
        Item->setCheckState(0, neighbour->checkState(0));
        neighbour->setCheckState(0, myState);
    }
    lvwListView->setCurrentItem(neighbour);
}

bool IsTodosChecked(QTreeWidget* lvwListView)
{
    if (!lvwListView || !showsCheckBoxes(lvwListView)) {
        UserPrompt::current().message(QStringLiteral("O Listview não tem CheckBoxes!"), QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    for (int i = 0; i < lvwListView->topLevelItemCount(); ++i)
        if (lvwListView->topLevelItem(i)->checkState(0) != Qt::Checked)
            return false;
    return true;
}

void CheckListView(QTreeWidget* lvwList, bool blnValue)
{
    if (!lvwList)
        return;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i)
        lvwList->topLevelItem(i)->setCheckState(0, blnValue ? Qt::Checked : Qt::Unchecked);
}

void InsertTexto(const QString& StrToInsert, QWidget* ctrl)
{
    QGuiApplication::clipboard()->setText(StrToInsert);
    if (StrToInsert.trimmed().isEmpty() || !ctrl)
        return;
    ctrl->setFocus(Qt::OtherFocusReason);
    QCoreApplication::postEvent(ctrl, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier,
                                                    QString(QChar(0x16))));
    QCoreApplication::postEvent(ctrl, new QKeyEvent(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier,
                                                    QString(QChar(0x16))));
}

int txtgetLineInfo(QWidget* txtObj, int Info, int lineNumber)
{
    if (!txtObj)
        return 0;
    const TextState s(txtObj);
    const int caretLine = s.lineOf(s.selStart);
    const bool validLine = lineNumber >= 1 && lineNumber <= s.lineCount();
    switch (Info) {
    case 0: return s.lineCount();
    case 1: return s.selEnd + 1;
    case 2: return caretLine + 1;
    case 3: return s.starts.at(caretLine) + 1;
    case 4: return s.starts.at(caretLine) + s.lengthOf(caretLine) + 1;
    case 5: {
        if (s.selStart == s.selEnd)
            return s.lengthOf(caretLine);
        const int lastLine = s.lineOf(s.selEnd);
        int total = 0;
        for (int l = caretLine; l <= lastLine; ++l)
            total += s.lengthOf(l);
        const int selected = (s.selEnd - s.selStart) - int(s.text.mid(s.selStart, s.selEnd - s.selStart).count(u'\n'));
        return total - selected;
    }
    case 6: return s.selEnd + 1 - s.starts.at(caretLine);
    case 7: return validLine ? s.starts.at(lineNumber - 1) + 1 : 0;
    case 8: return validLine ? s.starts.at(lineNumber - 1) + s.lengthOf(lineNumber - 1) + 1 : 0;
    case 9: return validLine ? s.lengthOf(lineNumber - 1) : 0;
    default: return 0;
    }
}

QString txtGetLineText(QWidget* txtObj, int& lineNumber)
{
    if (!txtObj)
        return QString();
    if (lineNumber == 0)
        lineNumber = txtgetLineInfo(txtObj, 2);
    const int a = txtgetLineInfo(txtObj, 7, lineNumber);
    if (a == 0)
        return QString();
    const int b = txtgetLineInfo(txtObj, 7, lineNumber + 1);
    const TextState s(txtObj);
    const int end = b == 0 ? int(s.text.size()) : b - 1;
    selectRange(txtObj, a - 1, end);
    return s.text.mid(a - 1, end - (a - 1));
}

}  // namespace EDivWidgets
