#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// What the printer object asks of windows it does not include: the progress
// window of a job and the mail window that sends a job's PDF.
namespace printing {

class PrintProgressView {
public:
    virtual ~PrintProgressView() = default;
    // Shows the progress without blocking; false once the user cancelled.
    virtual bool ActInfo(const QString& strInfoPags, const QString& Titulo) = 0;
    virtual void close() = 0;

    // The installed view, or the "Imprimindo..." window.
    static PrintProgressView& current();
    // Does not take ownership; nullptr restores the window.
    static void install(PrintProgressView* view);
};

// The view a caller installed, or nullptr (the window's side falls back to
// the "Imprimindo..." window).
PrintProgressView* installedProgressView();

class PdfMailSender {
public:
    virtual ~PdfMailSender() = default;
    // Sends the files of folder that match pattern; modal.
    virtual void SendMail(const QString& server, const QString& to, const QString& from, const QString& subject,
                          const QString& body, const QString& copies, const QString& folder,
                          const QString& pattern, const QString& login, const QString& password) = 0;

    // The installed sender, or the mail window.
    static PdfMailSender* current();
    // Does not take ownership; nullptr restores the mail window.
    static void install(PdfMailSender* sender);
};

// The sender a caller installed, or nullptr.
PdfMailSender* installedMailSender();

// The clock of print jobs (file names, issue date and time); tests fix it.
QDateTime printingNow();
// An empty function restores the system clock.
void setPrintingClock(std::function<QDateTime()> clock);

// What a job says when its printer cannot be set up (none installed).
QString PrinterErrorText();

// Asks where a job goes through the choice dialog: "S" for "Ecrã", "P" for
// "Impressora", empty when the question is closed without a choice.
QString AskPrintDestination(const QString& question);

// The running program's file name without extension.
QString programBaseName();
// Tests name the program as it ships; an empty name restores the file's.
void setProgramBaseName(const QString& name);

}  // namespace printing
