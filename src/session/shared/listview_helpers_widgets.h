#pragma once

#include "common/widgets/form_helpers.h"
#include "platform/db/filter.h"
#include "session/shared/listview_helpers.h"

#include <QString>

class QTreeWidget;
class QWidget;

// The list views of the windows are QTreeWidgets: an item's text is column
// 0, its sub-item n is column n, its tag is the data of role Qt::UserRole in
// column 0 and its checked state the check state of column 0. A list "shows
// check boxes" when its first item has a check state.

// The window's icon by its object name (FormIconKindFor).
void SetFormIcon(QWidget* window);

// The condition of a list's items: with check boxes, the items whose checked
// state is `wantedChecked`, otherwise every item; the value of an item is
// its text (valueSource empty), its tag ("TAG") or sub-item n (a number).
// The terms are alternatives (joined by OR); no item taken matches nothing.
// See BuildWhereValues.
db::Filter BuildWhereListView(QTreeWidget* list, const QString& tablePrefix, const QString& field,
                              const QString& valueSource, const QString& valueType, bool wantedChecked,
                              const QString& op, bool distinct);

// Removes every item whose tag equals `tag` (an item without a tag has the
// empty tag).
void RemoveListViewItemsByTag(QTreeWidget* list, const QString& tag);

// Passes the captions of the window's labels, buttons, check boxes, option
// buttons, tab pages and list column headers through ReplaceDescTabQuadros,
// skipping the controls named in `exclusions` ("name;" each, any case).
void SetDescTabQuadrosForm(QWidget* window, const QString& exclusions);
