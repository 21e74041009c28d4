#pragma once

#include <QString>
#include <QStringList>

// How logic talks to the user without including a window: messages, questions
// with the caller's own buttons, the busy pointer and progress. The program
// installs a widgets implementation; tests install a recorder.
class UserPrompt {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~UserPrompt() = default;

    // A title left empty shows the program's title.
    virtual void message(const QString& text, const QString& title = QString(), Icon icon = Icon::Information) = 0;
    // Returns the chosen button's position, 1-based; 0 when the user cancels.
    // An empty text with a title asks the choice dialog's way: the title is
    // the question and the buttons are the lines of its list.
    virtual int question(const QString& text, const QStringList& buttons, const QString& title = QString(),
                         int defaultButton = 1, Icon icon = Icon::Question) = 0;
    virtual void setBusy(bool busy) = 0;
    // maximum 0 hides the progress.
    virtual void progress(const QString& text, int value, int maximum) = 0;

    static UserPrompt& current();
    // Does not take ownership; nullptr restores the silent default.
    static void install(UserPrompt* prompt);

    static QString programTitle();
};

// Busy pointer for a scope, put back on every way out.
class BusyCursor {
public:
    BusyCursor() { UserPrompt::current().setBusy(true); }
    ~BusyCursor() { UserPrompt::current().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
