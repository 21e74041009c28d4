#include "printing/cimprimetabelas.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "printing/cprinter.h"
#include "printing/impmod.h"
#include "printing/print_services.h"

#include <cmath>

namespace printing {

namespace {

qint16 wholeHalfEven(double v) { return qint16(std::nearbyint(v)); }

void tnr(cPrinter& p, double size, bool bold = false, bool italic = false)
{
    p.PFont(QStringLiteral("Times New Roman"), size, bold, italic, false);
}

}  // namespace

void cImprimeTabelas::AssignColumnXPos(const QList<double>& ACol) { m_positions = ACol; }

void cImprimeTabelas::AssignColumnsFormats(const QVariantList& ACol) { m_formats = ACol; }

void cImprimeTabelas::AssignColumnsFields(const QStringList& ACol) { m_fields = ACol; }

void cImprimeTabelas::AssignColumnDef(const QVariantList& ACol)
{
    m_captions.clear();
    m_widths.clear();
    m_alignments.clear();
    for (qsizetype i = 0; i + 2 < ACol.size(); i += 3) {
        m_captions << ACol.at(i).toString();
        m_widths << ACol.at(i + 1).toDouble();
        m_alignments << qint16(ACol.at(i + 2).toInt());
    }
    if (ACol.size() % 3 != 0)
        UserPrompt::current().message(QStringLiteral("Erro na definição das colunas!"), QString(),
                                      UserPrompt::Icon::Critical);
}

void cImprimeTabelas::SetFiltrosCab(const QStringList& aFiltros) { m_filters = aFiltros; }

void cImprimeTabelas::setSQLStatement(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_params = params;
}

void cImprimeTabelas::setLinhaInicialCab(double v) { m_linhaInicialCab = wholeHalfEven(v); }
void cImprimeTabelas::setLinhaInicialImpressao(double v) { m_linhaInicialImpressao = wholeHalfEven(v); }
void cImprimeTabelas::setEncrementoLinha(double v) { m_encrementoLinha = wholeHalfEven(v); }

QString cImprimeTabelas::formatted(const db::Recordset& rs, int column) const
{
    if (column >= m_running.size() || m_running.at(column).fieldIndex < 0)
        return QString();
    const ColumnFormat& c = m_running.at(column);
    const db::Field f = rs.field(c.fieldIndex);
    EDiv& e = gEDiv();
    switch (c.code) {
    case 1: {
        bool ok = false;
        const Currency amount = currencyOrZero(f, &ok);
        return f.isNull() || !ok ? QString() : e.FDNum(amount, qint16(c.param.toInt()));
    }
    case 2:
        return f.isNull() ? QString() : e.GData(f.toString());
    case 3:
        return f.isNull() ? QString() : e.pData(f.toString());
    case 4:
        return e.eselChave(f.toString(), c.param.toString());
    default:
        return f.toString();
    }
}

void cImprimeTabelas::printCell(int k, const QString& text, double line)
{
    const qint16 align = k < m_alignments.size() ? m_alignments.at(k) : qint16(-1);
    const double x = k < m_positions.size() ? m_positions.at(k) : 0;
    const OptMm width = k < m_widths.size() ? OptMm(m_widths.at(k)) : std::nullopt;
    if (align == 0 || align == 2)
        m_print->L(text, line, x, width, {}, false, true);
    else if (align == 1)
        m_print->r(text, line, x, width, {}, false);
}

double cImprimeTabelas::printHeader(qint32 page)
{
    cPrinter& p = *m_print;
    tnr(p, 14, true);
    p.L(m_empresa, 10, 0);
    tnr(p, 10);
    p.L(m_titulo, 14, 0);
    double line = 18;
    const qsizetype upper = m_filters.size() - 1;
    if (upper > 0 && (!gSession().gblnFiltrosPrimeiraPag || page == 1)) {
        tnr(p, 8);
        for (qsizetype i = 0; i <= upper; i += 3) {
            const QString caption = m_filters.at(i);
            // A closing caption without its value prints alone.
            const std::optional<QString> value =
                i + 1 <= upper ? std::optional<QString>(m_filters.at(i + 1)) : std::nullopt;
            if (i == 0 || i % 2 == 1) {
                p.L(caption, line, 0);
                if (value)
                    p.L(*value, line, m_colFilterLeft);
            } else {
                p.L(caption, line, m_colFilterRight);
                if (value)
                    p.r(*value, line, p.MX());
            }
            line += 4;
        }
    }
    p.PLine(line, 0, line, p.MX(), 1);
    tnr(p, 10, true);
    for (int k = 0; k <= m_lastRowColumn && k < m_captions.size(); ++k)
        printCell(k, m_captions.at(k), line + 5);
    p.PLine(line + 5, 0, line + 5, p.MX(), 1);
    return line + 10;
}

void cImprimeTabelas::pageBreakCheck()
{
    if (m_line >= m_print->MY() - 15)
        m_print->PNP();
}

void cImprimeTabelas::ImprimeTabela(db::Connection& connActiva, bool Discriminada)
{
    UserPrompt& prompt = UserPrompt::current();
    db::Recordset rs = connActiva.query(m_sql, m_params);
    if (!rs.ok()) {
        prompt.message(QString::number(rs.error().number) + QStringLiteral(" - ") + rs.error().description,
                       QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (gEDiv().IsVazio(rs)) {
        prompt.message(QStringLiteral("Não Existem Registos para Imprimir !"), QString(), UserPrompt::Icon::Warning);
        return;
    }
    const QString destination = AskPrintDestination(QStringLiteral("Para Onde Pretende Tirar a Listagem ?"));
    if (destination.isEmpty())
        return;

    // Column positions in the result and formats, found once.
    m_running.clear();
    for (int k = 0; k < m_fields.size(); ++k) {
        ColumnFormat c;
        const QString name = m_fields.at(k).trimmed();
        for (int i = 0; i < rs.fieldCount() && c.fieldIndex < 0; ++i)
            if (rs.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                c.fieldIndex = i;
        c.code = 2 * k < m_formats.size() ? m_formats.at(2 * k).toInt() : 0;
        c.param = 2 * k + 1 < m_formats.size() ? m_formats.at(2 * k + 1) : QVariant();
        m_running << c;
    }

    cPrinter printer;
    m_print = &printer;
    printer.PageBegin = [this](qint32& page) {
        m_line = printHeader(page);
        m_print->setInicialLine(m_line);
    };
    printer.PageEnd = [this](qint32&) { ImpMod::PrintRodape(*m_print, true, QString(), false); };
    if (printer.Init(nullptr, m_titulo, 1, destination, {}, {}, false) < 0) {
        printer.Abort();
        prompt.message(PrinterErrorText(), QString(), UserPrompt::Icon::Critical);
        m_print = nullptr;
        return;
    }
    printer.setJumpLine(printer.MY() - 15);
    const int lastField = int(m_fields.size()) - 1;
    while (!rs.eof()) {
        tnr(printer, 10);
        if (!printer.Wait()) {
            printer.Abort();
            break;
        }
        for (int k = 0; k <= m_lastRowColumn && k <= lastField; ++k)
            printCell(k, formatted(rs, k), m_line);
        if (Discriminada) {
            for (int k = m_lastRowColumn + 1; k <= lastField; ++k) {
                const QString text = formatted(rs, k);
                if (text.trimmed().isEmpty())
                    continue;
                m_line += m_encrementoLinha;
                pageBreakCheck();
                tnr(printer, 8, false, true);
                printer.L(k < m_captions.size() ? m_captions.at(k) : QString(), m_line, m_posXObsCap);
                tnr(printer, 8);
                m_line = printer.M(text, m_line, m_posXObsField, {}, {}, 9, false, {}, true);
                pageBreakCheck();
            }
        }
        rs.moveNext();
        if (rs.eof())
            break;
        m_line += Discriminada ? 2 * m_encrementoLinha : m_encrementoLinha;
        pageBreakCheck();
    }
    printer.Show(true, 4, true);
    m_print = nullptr;
}

}  // namespace printing
