#include "printing/impmod.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "printing/cprinter.h"
#include "printing/print_services.h"
#include "version.h"

#include <QByteArray>

namespace printing {

namespace {

struct LogoSize {
    qint16 height = 0;
    qint16 width = 0;
};

void showOpenError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

qint16 smallOf(const db::Field& f) { return f.toSmallInt().value_or(0); }

// The drawing size of one logo; false when the company cannot be opened.
bool readLogoSize(bool header, LogoSize& size)
{
    db::Connection conn;
    if (!OpenEmpresaConnection(conn)) {
        showOpenError();
        return false;
    }
    const QString sql = header
                            ? QStringLiteral("SELECT COALESCE(AlturaLogoCab,0) AS AlturaLogoCab, "
                                             "COALESCE(LarguraLogoCab,0) AS LarguraLogoCab FROM Configura "
                                             "ORDER BY NumRegisto")
                            : QStringLiteral("SELECT COALESCE(AlturaLogoRod,0) AS AlturaLogoRod, "
                                             "COALESCE(LarguraLogoRod,0) AS LarguraLogoRod FROM Configura "
                                             "ORDER BY NumRegisto");
    db::Recordset rs = conn.query(sql);
    if (rs.ok() && !rs.eof()) {
        size.height = smallOf(rs.field(0));
        size.width = smallOf(rs.field(1));
    }
    return true;
}

QString timeText(const QTime& t)
{
    const QString sep = gSession().SepHora.isEmpty() ? QStringLiteral(":") : gSession().SepHora;
    return t.toString(QStringLiteral("HH") + sep + QStringLiteral("mm") + sep + QStringLiteral("ss"));
}

}  // namespace

namespace ImpMod {

std::optional<QImage> LoadLogotipo(const QString& Tipo)
{
    db::Connection conn;
    if (!OpenEmpresaConnection(conn)) {
        showOpenError();
        return std::nullopt;
    }
    const QString column = Tipo == QLatin1String("C") ? QStringLiteral("Logotipo") : QStringLiteral("LogotipoRod");
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT %1 FROM Configura WHERE NumRegisto > 0 ORDER BY NumRegisto").arg(column));
    QImage picture;
    if (rs.ok() && !rs.eof()) {
        const QByteArray bytes = rs.field(0).value().toByteArray();
        // Metafiles load as nothing: they count as no logo.
        if (!bytes.isEmpty())
            picture.loadFromData(bytes);
    }
    return picture;
}

qint16 PrintLogoCabecalho(cPrinter& Printer, qint16 Linha)
{
    LogoSize size;
    if (!readLogoSize(true, size))
        return Linha;
    const std::optional<QImage> picture = LoadLogotipo(QStringLiteral("C"));
    if (!picture || picture->isNull())
        return Linha;
    const qint16 n = Printer.PNewImg(*picture);
    const float x = float(Printer.MX() - size.width) / 2.0f;
    Printer.PDrawImg(n, Linha, x, size.width, size.height, 11);
    return qint16(Linha + size.height + 1);
}

qint16 PrintLogoRodape(cPrinter& Printer, qint16 Linha)
{
    LogoSize size;
    if (!readLogoSize(false, size))
        return 0;
    const std::optional<QImage> picture = LoadLogotipo(QStringLiteral("R"));
    if (!picture || picture->isNull())
        return 0;
    const qint16 n = Printer.PNewImg(*picture);
    Printer.PDrawImg(n, Linha, 0, size.width, size.height, 11);
    return qint16(size.width + 2);
}

void PrintRodape(cPrinter& Printer, bool blnLinha, const QString& strDataEmissao, bool blnLogotipo)
{
    PageDocument& d = Printer.VSPrinter();
    Printer.PFont(d.font.name, 9, false, false, false);
    const qint32 mx = Printer.MX();
    const qint32 my = Printer.MY();
    if (blnLinha)
        Printer.PLine(my - 14, 0, my - 14, mx, 1);
    qint16 c0 = 0;
    if (blnLogotipo)
        c0 = PrintLogoRodape(Printer, qint16(my - 13));
    const QDateTime now = printingNow();
    const QString date = strDataEmissao.isEmpty() ? gEDiv().GData(now.date().toString(Qt::ISODate)) : strDataEmissao;
    Printer.L(QStringLiteral("Data Emissão : ") + date, my - 10, c0);
    Printer.L(QStringLiteral("Hora : ") + timeText(now.time()), my - 10, c0 + 40);
    if (!d.preview)
        Printer.r(QStringLiteral("Página: ") + QString::number(d.currentPage()) + QStringLiteral(" / ..."), my - 10,
                  mx);
    Printer.L(QStringLiteral("Processado por Computador") + QStringLiteral("  -  ") + gSession().NomeInstalacao
                  + QStringLiteral("  / ") + programBaseName() + QStringLiteral(" - Mirov, Ldª (")
                  + QStringLiteral(QUORVATH_VERSION_TEXT) + QLatin1Char(')'),
              my - 6, c0);
}

}  // namespace ImpMod

}  // namespace printing
