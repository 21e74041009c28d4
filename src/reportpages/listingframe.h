#pragma once

#include "reportpages/printrenderer.h"

#include "platform/db/dberror.h"

#include "reportpages/scopedemployees.h"

#include <QHash>
#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace printing {
class cPrinter;
}

// The listings of the employees behind the cells of a report's pages: a
// heading on every page, the items, their row labels and one line per
// employee (sex, code, name), breaking pages above the footer.
class ListingFrame {
public:
    ListingFrame(const QString& family, printing::cPrinter& printer, db::Connection& company);

    void setCompanyName(const QString& name) { m_company = name; }
    void setYear(const QString& year) { m_year = year; }
    int page() const { return m_page; }

    void ImprimeCabecalhoEmpregados();
    // Advances the line by step; at the footer's edge the page ends, a new
    // one starts with the heading and the line is the first of the page.
    qint16 ProximaLinhaEmpregados(float& line, qint16 step);
    // The employees of one cell; true when at least one was printed. A
    // database error is kept in failed().
    bool ImprimeEmpregadosCelula(qint32 numeroMov, qint16 pag, float& line, const QString& chave,
                                 const QString& label, bool printLabel);

    // The listing of one page of the report with that key. A report that is
    // not there prints nothing; false, with the error, when a read fails.
    bool print(const ListingDef& def, qint32 numRegisto, db::DbError* error);

    const db::DbError* failed() const { return m_error ? &*m_error : nullptr; }

private:
    QString m_family;
    printing::cPrinter& m_printer;
    db::Connection& m_c;
    QString m_company;
    QString m_year;
    int m_page = 0;
    QString m_listTable;
    QString m_rowTable;
    QString m_keyColumn;
    QString m_numberColumn;
    std::optional<db::DbError> m_error;
    // The cell lists of the page being listed, read at once.
    qint32 m_listsOf = -1;
    qint16 m_listsPag = -1;
    QHash<QString, QString> m_lists;
    // The employees the user may see, by code key, read once per listing.
    QHash<QString, ScopedEmployee> m_employees;
    bool m_employeesRead = false;

    bool loadLists(qint32 numeroMov, qint16 pag);
    bool loadEmployees();
};
