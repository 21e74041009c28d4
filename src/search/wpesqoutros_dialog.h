#pragma once

#include "search/condition_search_dialog.h"

// " Pesquisa" of fifteen further list kinds ("CAM", "CAL", "IRT", ...).
class WPesqOutros : public ConditionSearchDialog {
    Q_OBJECT
public:
    explicit WPesqOutros(const QString& tipoPesq, QWidget* parent = nullptr);
    static QList<SearchFrame> frames();
    // While the window is open, a call only hands back its current values.
    static db::Filter ShowWprocura(bool& blnCanCancel, const QString& strTipoPesq, QWidget* parent = nullptr);

protected:
    bool checkRange(const SearchOption& option, const QString& text) override;
};
