#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// Pieces of the utility object's printer and system members that callers
// and tests reach directly.
namespace cheques {

// The amount in words on two lines, the first at most 48 characters long and
// ending at a blank (with the blank).
struct Lines {
    QString first;
    QString second;
};
Lines splitWords(const QString& words);

}  // namespace cheques

// The icons of the windows (the hidden icon form of the suite): the icon of
// every window, and the pictures of report and configuration windows.
namespace A_NaoApagar {
QIcon Icon();
// 1: report windows ("frmimp..."), 2: configuration windows ("frmconf...").
QIcon ImageList1(int picture);
}  // namespace A_NaoApagar
