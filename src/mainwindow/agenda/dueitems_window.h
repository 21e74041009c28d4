#pragma once

#include <QWidget>

class CListViewManager;
class QPushButton;
class QTreeWidget;
class SelOpta;
struct DueItemsQuery;
namespace db {
class Dialect;
}

// What the agenda and reminder windows share: a list of due items whose
// situation the user changes with a selector, written at once.
class DueItemsWindow : public QWidget {
    Q_OBJECT
public:
    QTreeWidget* list() const { return m_list; }
    SelOpta* selector() const { return m_selector; }
    QPushButton* closeButton() const { return m_close; }
    CListViewManager* manager() const { return m_manager; }

    // The list's item click: the selector follows the selected item.
    virtual void itemClicked();
    // A situation chosen in the selector.
    void situationChosen();

protected:
    DueItemsWindow() = default;
    // The frame, list, selector and close button at their twips positions.
    void buildControls(const QRect& frame, const QRect& list, const QRect& label, const QString& selectorName,
                       const QRect& selector, const QRect& close);
    // Reads the session user's items due today through the database the
    // window keeps them in.
    using DueQuery = DueItemsQuery (*)(const db::Dialect&, const QString& login, const QDate& day);
    void loadItems(DueQuery query, bool configDatabase);
    virtual bool writeSituation(qint64 numRegisto, int situacao) = 0;

    QTreeWidget* m_list = nullptr;
    SelOpta* m_selector = nullptr;
    QPushButton* m_close = nullptr;
    CListViewManager* m_manager = nullptr;
    bool m_syncingSelector = false;
};

// A rectangle given in twips.
QRect Twips(int left, int top, int width, int height);
