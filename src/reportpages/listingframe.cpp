#include "reportpages/listingframe.h"

#include "platform/db/connection.h"
#include "printing/cprinter.h"
#include "printing/impmod.h"
#include "reportpages/scopedemployees.h"

#include <QHash>

#include <cmath>

namespace {

constexpr double kFirstLine = 40;

}  // namespace

ListingFrame::ListingFrame(const QString& family, printing::cPrinter& printer, db::Connection& company)
    : m_family(family), m_printer(printer), m_c(company)
{
    if (const std::optional<FamilyProfile> p = PageDefs::profile(family, nullptr)) {
        m_listTable = p->listTable;
        m_rowTable = p->rowTable;
        m_keyColumn = p->keyColumn;
        m_numberColumn = p->numberColumn;
    }
}

void ListingFrame::ImprimeCabecalhoEmpregados()
{
    printing::cPrinter& p = m_printer;
    const QString arial = QStringLiteral("Arial");
    p.PFont(arial, 14, true, false, false);
    p.L(m_company, 10, 0, {}, {}, false, true);
    p.PFont(arial, 12, true, false, false);
    p.L(QStringLiteral("Balanço Social ") + m_year, 18, 0, {}, {}, false, true);
    p.PFont(arial, 12, false, false, false);
    p.L(QStringLiteral("Página ") + QString::number(m_page), 24, 0, {}, {}, false, true);
    p.PFont(arial, 10, true, false, false);
    p.PLine(30, 0, 30, p.MX(), 1);
    p.PFont(arial, 10, true, false, false);
    p.L(QStringLiteral("Quadro"), 35, 10, {}, {}, false, true);
    p.L(QStringLiteral("Item"), 35, 30, {}, {}, false, true);
    p.L(QStringLiteral("Sexo"), 35, 50, {}, {}, false, true);
    p.L(QStringLiteral("Empregado"), 35, 60, {}, {}, false, true);
    p.PFont(arial, 10, true, false, false);
    p.PLine(35, 0, 35, p.MX(), 1);
    p.setInicialLine(kFirstLine);
    p.PFont(arial, 10, false, false, false);
}

qint16 ListingFrame::ProximaLinhaEmpregados(float& line, qint16 step)
{
    line += step;
    if (line >= float(m_printer.MY() - 15)) {
        printing::ImpMod::PrintRodape(m_printer, true, QString(), false);
        m_printer.PNP();
        ImprimeCabecalhoEmpregados();
        line = float(kFirstLine);
    }
    return qint16(std::nearbyint(line));
}

bool ListingFrame::loadLists(qint32 numeroMov, qint16 pag)
{
    if (m_listsOf == numeroMov && m_listsPag == pag)
        return true;
    m_lists.clear();
    db::Recordset rs = m_c.query(QStringLiteral("SELECT Chave, ListaEmpregados FROM ") + m_listTable
                                     + QStringLiteral(" WHERE ") + m_numberColumn + QStringLiteral(" = ? AND Pag = ?"),
                                 {numeroMov, pag});
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const QString chave = rs.field(0).toString();
        if (!m_lists.contains(chave))
            m_lists.insert(chave, rs.field(1).toString());
    }
    if (!rs.ok()) {
        m_error = rs.error();
        return false;
    }
    m_listsOf = numeroMov;
    m_listsPag = pag;
    return true;
}

bool ListingFrame::loadEmployees()
{
    if (m_employeesRead)
        return true;
    // One read of the employees the user may see serves every cell: far
    // cheaper than a statement of bound codes per cell on a server.
    QList<ScopedEmployee> found;
    db::DbError error;
    if (!ReadAllScopedEmployees(m_c, &found, &error)) {
        m_error = error;
        return false;
    }
    // The first of the company's rows for a code, as a lookup by code finds it.
    for (const ScopedEmployee& e : found) {
        const QString k = EmployeeCodeKey(e.codigo);
        const auto kept = m_employees.constFind(k);
        if (kept == m_employees.constEnd() || e.numRegisto < kept->numRegisto)
            m_employees.insert(k, e);
    }
    m_employeesRead = true;
    return true;
}

bool ListingFrame::ImprimeEmpregadosCelula(qint32 numeroMov, qint16 pag, float& line, const QString& chave,
                                           const QString& label, bool printLabel)
{
    if (m_error || !loadLists(numeroMov, pag))
        return false;
    const auto list = m_lists.constFind(chave);
    if (list == m_lists.constEnd())
        return false;
    if (printLabel && !label.trimmed().isEmpty()) {
        m_printer.L(label, line, 30, {}, {}, false, true);
        line = ProximaLinhaEmpregados(line, 4);
    }
    QStringList pieces;
    for (const QString& piece : list->split(QLatin1Char(';'))) {
        const QString code = piece.trimmed();
        if (!code.isEmpty())
            pieces << code;
    }
    if (!loadEmployees())
        return false;
    bool printed = false;
    for (const QString& code : pieces) {
        const auto found = m_employees.constFind(EmployeeCodeKey(code));
        if (found == m_employees.constEnd())
            continue;
        const ScopedEmployee& e = *found;
        printed = true;
        m_printer.L(e.sexo, line, 50, {}, {}, false, true);
        m_printer.L(e.codigo, line, 60, {}, {}, false, true);
        m_printer.L(e.nome, line, 75, {}, {}, false, true);
        line = ProximaLinhaEmpregados(line, 4);
    }
    return printed;
}

bool ListingFrame::print(const ListingDef& def, qint32 numRegisto, db::DbError* error)
{
    m_error.reset();
    // Each listing reads the report as it stands.
    m_listsOf = -1;
    m_employees.clear();
    m_employeesRead = false;
    if (m_rowTable.isEmpty()) {
        if (error)
            *error = db::DbError::other(-1, QStringLiteral("Família de páginas \"") + m_family + QStringLiteral("\" inexistente"));
        return false;
    }
    m_page = def.page;
    db::Recordset rs = m_c.query(QStringLiteral("SELECT ") + m_numberColumn + QStringLiteral(" FROM ") + m_rowTable
                                     + QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral(" = ?"),
                                 {numRegisto});
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    if (rs.eof())
        return true;
    const qint32 numeroMov = rs.field(0).toInt();
    rs.close();
    m_printer.SetMargens(0, 0, 0, 0, 0, 0);
    ImprimeCabecalhoEmpregados();
    float line = kFirstLine;
    const qint16 pag = qint16(def.page - 1);
    for (const ListingItem& item : def.items) {
        m_printer.L(item.text, line, 10, {}, {}, false, true);
        line = ProximaLinhaEmpregados(line, 5);
        for (const ListingRow& row : item.rows) {
            const bool menPrinted = ImprimeEmpregadosCelula(numeroMov, pag, line, row.men, row.label, true);
            if (!row.women.isEmpty())
                ImprimeEmpregadosCelula(numeroMov, pag, line, row.women, row.label, !menPrinted);
            if (m_error) {
                if (error)
                    *error = *m_error;
                return false;
            }
        }
    }
    printing::ImpMod::PrintRodape(m_printer, true, QString(), false);
    return true;
}
