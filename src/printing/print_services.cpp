#include "printing/print_services.h"

#include "common/ediv.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace printing {

namespace {

PrintProgressView* g_progress = nullptr;
PdfMailSender* g_mail = nullptr;

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

}  // namespace

void PrintProgressView::install(PrintProgressView* view) { g_progress = view; }

PrintProgressView* installedProgressView() { return g_progress; }

PdfMailSender* installedMailSender() { return g_mail; }
void PdfMailSender::install(PdfMailSender* sender) { g_mail = sender; }

QDateTime printingNow() { return clock() ? clock()() : QDateTime::currentDateTime(); }
void setPrintingClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QString& baseNameOverride()
{
    static QString name;
    return name;
}

void setProgramBaseName(const QString& name) { baseNameOverride() = name; }

QString PrinterErrorText()
{
    return QStringLiteral("Erro de Impressora!");
}

QString AskPrintDestination(const QString& question)
{
    switch (gEDiv().Alert(question, {QStringLiteral("Ecrã"), QStringLiteral("Impressora")})) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("P");
    default:
        return QString();
    }
}

QString programBaseName()
{
    if (!baseNameOverride().isEmpty())
        return baseNameOverride();
    const QString path = QCoreApplication::applicationFilePath();
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
    return name.isEmpty() ? QStringLiteral("quorvath") : name;
}

}  // namespace printing
