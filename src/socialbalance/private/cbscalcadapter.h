#pragma once

#include "reportpages/pagemodel.h"

#include <QString>

#include <functional>

class CBS;
namespace db {
class Connection;
}

// Fills a private social balance page from a computation run: each cell that
// names an item key, a column and a side takes that value and the codes of
// the employees behind it. A run that recorded a failure fills no cell.
class CBSCalcAdapter final : public CalcAdapter {
public:
    // Runs the computation of a page (the company's and configuration's
    // connections given); replaceable for tests.
    using Run = std::function<void(CBS& cbs, db::Connection& empresa, db::Connection& config, const QString& ano,
                                   qint16 pagina)>;

    explicit CBSCalcAdapter(Run run = {});

    bool fill(PageModel& m, const QString& ano, QString* error) override;
    // The cells of m from a finished run; false, with m as it was, when the
    // run failed or a cell names a column its item does not have.
    static bool fillFrom(const CBS& cbs, PageModel& m, QString* error);

private:
    Run m_run;
};

// Makes the private pages' "&Calcular" run the computation.
void RegisterCBSCalcAdapter();
