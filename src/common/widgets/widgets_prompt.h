#pragma once

#include "common/userprompt.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The program's UserPrompt: message boxes, the choice dialog's buttons, the
// wait cursor and a progress dialog.
class WidgetsPrompt final : public UserPrompt {
public:
    explicit WidgetsPrompt(QWidget* parent = nullptr);
    ~WidgetsPrompt() override;

    void message(const QString& text, const QString& title, Icon icon) override;
    int question(const QString& text, const QStringList& buttons, const QString& title, int defaultButton,
                 Icon icon) override;
    void setBusy(bool busy) override;
    void progress(const QString& text, int value, int maximum) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_progress;
    int m_busyDepth = 0;
};
