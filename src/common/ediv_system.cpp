#include "common/ediv_system.h"

#include "common/ediv.h"
#include "common/text/text_pieces.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

namespace cheques {

Lines splitWords(const QString& words)
{
    if (words.size() <= 48)
        return {words, QString()};
    if (words.at(47) == u' ')
        return {words.left(48), words.mid(48)};
    const qsizetype blank = words.left(48).lastIndexOf(u' ');
    if (blank < 0)
        return {QString(), words};
    return {words.left(blank + 1), words.mid(blank + 1)};
}

}  // namespace cheques

// The icons live in this static library's resources, which the linker would
// otherwise leave out.
static void initCommonIcons()
{
    Q_INIT_RESOURCE(common_icons);
}

namespace A_NaoApagar {

namespace {
void loadResources()
{
    static const bool loaded = [] {
        initCommonIcons();
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon iconOf(const QString& name)
{
    loadResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1-16.png").arg(name), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/%1-32.png").arg(name), QSize(32, 32));
    return icon;
}
}  // namespace

QIcon Icon()
{
    return iconOf(QStringLiteral("janela"));
}

QIcon ImageList1(int picture)
{
    if (picture == 1)
        return iconOf(QStringLiteral("listagem"));
    if (picture == 2)
        return iconOf(QStringLiteral("configuracao"));
    return QIcon();
}

}  // namespace A_NaoApagar

bool EDiv::GetPrinterSettings(const QString& szPrinterName, qint32 hdc, qint16& PaperSize, qint16& PaperOrientation)
{
    Q_UNUSED(hdc);
    const QPrinterInfo info = QPrinterInfo::printerInfo(szPrinterName);
    if (info.isNull() || szPrinterName.isEmpty()) {
        PaperSize = 0;
        PaperOrientation = 0;
        return false;
    }
    QPrinter printer(info);
    PaperSize = qint16(printer.pageLayout().pageSize().windowsId());
    PaperOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

namespace {

std::function<void(qint16)>& esperaHandler()
{
    static std::function<void(qint16)> handler;
    return handler;
}

}  // namespace

void EDiv::SetEsperaHandler(std::function<void(qint16 NSec)> handler) { esperaHandler() = std::move(handler); }

void EDiv::Espera(qint16 NSec)
{
    if (esperaHandler()) {
        esperaHandler()(NSec);
        return;
    }
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() - start < NSec)
        QThread::msleep(20);
}

void EDiv::MudaResolucao(qint32 Comprimento, qint32 Altura)
{
    Q_UNUSED(Comprimento);
    Q_UNUSED(Altura);
}

void EDiv::GetArg(const QString& MCommand, QStringList& Argv, qint16& Argc)
{
    Argv = MCommand.split(u' ');
    for (qsizetype i = 0; i + 1 < Argv.size(); ++i)
        Argv[i] = Argv[i].trimmed();
    Argc = qint16(qMin<qsizetype>(Argv.size(), 32767));
}

bool EDiv::ImpCheques(QPagedPaintDevice& device, double Alt_cm, double Comp_cm, Currency SValor, double xValor,
                      double yValor, const QString& sLocEmi, double xLocEmi, double yLocEmi, const QString& sData,
                      const QString& xData, const QString& yData, double xExtenso, double yExtenso,
                      const QString& sOrdem, double xOrdem, double yOrdem, qint16 nVias)
{
    bool xOk = false, yOk = false;
    const double xDate = xData.trimmed().toDouble(&xOk);
    const double yDate = yData.trimmed().toDouble(&yOk);
    const QDate date = textpieces::readDateTime(sData).date();
    if (!xOk || !yOk || !date.isValid())
        return false;

    device.setPageSize(QPageSize(QSizeF(Comp_cm * 10.0, Alt_cm * 10.0), QPageSize::Millimeter));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    const cheques::Lines lines = cheques::splitWords(Extenso(QVariant::fromValue(SValor), QString(),
                                                             QStringLiteral("M")).trimmed());
    const QString amount = textpieces::formatAmount(SValor, 2, QStringLiteral(","), QStringLiteral(" "));
    const QString dateText = QStringLiteral("%1   %2  %3").arg(date.day()).arg(date.month()).arg(date.year());

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double perMm = device.logicalDpiX() / 25.4;
    painter.scale(perMm, device.logicalDpiY() / 25.4);
    auto put = [&painter](double x, double y, const QString& text) {
        painter.drawText(QRectF(x, y, 1000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    for (int copy = 1; copy <= nVias; ++copy) {
        put(xValor, yValor, amount);
        put(xLocEmi, yLocEmi, sLocEmi);
        put(xDate, yDate, dateText);
        put(xOrdem, yOrdem, sOrdem);
        put(xExtenso, yExtenso, lines.first);
        put(xExtenso, yExtenso + 5, lines.second);
        if (nVias > 1 && copy < nVias)
            device.newPage();
    }
    return painter.end();
}

QString EDiv::FillListaPrinterPaperSize()
{
    return QStringLiteral("9:A4 210x297mm;40:Letter 8.5x12;1:Letter 8.5x11;3:Tabloid 11x17;11:A5 148x210;256:Definido;");
}

bool EDiv::SetImpressoraDefault(const QString& PrinterName)
{
    Q_UNUSED(PrinterName);
    return false;
}

double EDiv::FreeSpace(const QString& strDisco, qint32 enumUnidades)
{
    const QStorageInfo storage(strDisco);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    const double bytes = double(storage.bytesFree());
    switch (enumUnidades) {
    case 0: return bytes;
    case 1: return bytes / 1024.0;
    case 2: return bytes / 1024000.0;
    default: return 0;
    }
}

bool EDiv::GetMachineName(QString& rpsComputerName)
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return false;
    rpsComputerName = name;
    return true;
}

QString EDiv::GetGUID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
