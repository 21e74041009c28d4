#pragma once

#include "common/numbers/currency.h"
#include "platform/db/dberror.h"
#include "reportpages/pagedef.h"

#include <QHash>
#include <QString>

namespace db {
class Connection;
}

// What one page window holds: each cell's value (amount or text) and the
// codes of the employees counted in it, keyed by the cell's control name.
class PageModel {
public:
    struct Cell {
        Currency valor;
        QString texto;
        QString lista;  // ";"-separated codes, as the computation wrote them
    };

    PageModel(PageDef page, FamilyProfile profile);

    const PageDef& page() const { return m_page; }
    const FamilyProfile& profile() const { return m_profile; }

    bool has(const QString& key) const { return m_cells.contains(key.toLower()); }
    Currency valor(const QString& key) const { return m_cells.value(key.toLower()).valor; }
    QString texto(const QString& key) const { return m_cells.value(key.toLower()).texto; }
    QString lista(const QString& key) const { return m_cells.value(key.toLower()).lista; }
    // Unknown keys are ignored.
    void setValor(const QString& key, Currency v);
    void setTexto(const QString& key, const QString& t);
    void setLista(const QString& key, const QString& l);

    // Every cell back to 0, empty text and no employees.
    void clear();
    // Recomputes the total cells by the page's rules, in their order, so a
    // rule may use a total made before it. False, leaving the rest as it
    // was, when a total does not fit an amount.
    bool runTotals();

    // The report's year, as its row holds it.
    QString ano() const { return m_ano; }
    void setAno(const QString& ano) { m_ano = ano; }

    // The decimals a cell shows.
    int decimals(const CellDef& c) const { return c.decimals >= 0 ? c.decimals : m_profile.defaultDecimals; }

private:
    PageDef m_page;
    FamilyProfile m_profile;
    QHash<QString, Cell> m_cells;
    QString m_ano;
};

// Where a page's values live. The numbers identify the report: its row key
// and its report number, which keys its lists.
class StorageAdapter {
public:
    virtual ~StorageAdapter() = default;
    // found false (and true returned) for a row that is not there.
    virtual bool load(db::Connection& c, PageModel& m, qint32 numRegisto, qint32* numeroMov, bool* found,
                      db::DbError* error) = 0;
    // Mode "N" adds the report and hands back its numbers; mode "A" rewrites
    // the page's own columns (found false: the row is gone).
    virtual bool save(db::Connection& c, const PageModel& m, const QString& mode, qint32* numRegisto, qint32* numeroMov,
                      bool* found, db::DbError* error) = 0;
};

// Fills a page's cells from a computation; a failed one fills nothing.
class CalcAdapter {
public:
    virtual ~CalcAdapter() = default;
    virtual bool fill(PageModel& m, const QString& ano, QString* error) = 0;
};
