#include "session/database/csql.h"

#include <QStyle>
#include <QTreeWidget>

bool CSql::LoadUsersToListView(QTreeWidget* lvwList)
{
    if (!lvwList)
        return false;
    lvwList->setHeaderHidden(true);
    lvwList->clear();
    QList<UserRow> users;
    if (!LoadUsers(users))
        return false;
    const bool icons = lvwList->property("SmallIcons").toBool();
    const bool checks = lvwList->property("CheckBoxes").toBool();
    for (const UserRow& u : users) {
        auto* item = new QTreeWidgetItem(lvwList);
        item->setText(0, u.login);
        item->setText(1, QString::number(u.allDatabases));
        // One picture marks a user of every company, another the others.
        if (icons)
            item->setIcon(0, lvwList->style()->standardIcon(u.allDatabases == 1 ? QStyle::SP_DialogYesButton
                                                                                : QStyle::SP_DialogNoButton));
        if (checks)
            item->setCheckState(0, u.allDatabases == 1 ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}
