#pragma once

#include "search/condition_search_dialog.h"

// "Pesquisa" of the lists of codes and descriptions: keys "CD", "CDO",
// "CN", "CDD", "OD", "EMP" and "FAL".
namespace WProcuraCodDesc {
QList<SearchFrame> frames();
// The condition for the caller's list; blnCanCancel true when the user
// cancelled (the list stays as it is).
db::Filter ShowWprocura(bool& blnCanCancel, const QString& strTipoPesq, QWidget* parent = nullptr);
}  // namespace WProcuraCodDesc
