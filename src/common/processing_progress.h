#pragma once

#include <QString>

// The shared progress window as logic sees it: a bar and a line of text.
// The widgets part installs the real window; until then nothing is shown.
class ProcessingProgress {
public:
    virtual ~ProcessingProgress() = default;

    // Moves the bar; an empty strInfo keeps the current text.
    virtual void SetValor(qint32 Valor, const QString& strInfo) = 0;
    // Shows the window with the bar's range, and takes it away again.
    virtual void ShowForm(qint32 minimum, qint32 maximum) { Q_UNUSED(minimum); Q_UNUSED(maximum); }
    virtual void UnloadForm() {}

    static ProcessingProgress& current();
    // Does not take ownership; nullptr restores the silent default.
    static void install(ProcessingProgress* progress);
};
