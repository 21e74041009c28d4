#pragma once

#include "common/numbers/currency.h"
#include "platform/db/connection.h"
#include "platform/db/serverspec.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct Target {
    QString label;
    db::ServerSpec spec;
    QString login;
};

// Generates demo company `code` of that size on t's server; false, with the
// reason printed, on failure.
bool generateCompany(const Target& t, const QString& code, int employees, int years);

// The demo company of 2,000 employees and one year, generated once per
// engine (PostgreSQL when the test server is configured), outside the
// timed loops. Empty when generation failed (the reason is printed).
class DemoCompanies {
public:
    DemoCompanies();
    ~DemoCompanies();
    const std::vector<Target>& targets() const { return m_targets; }
    bool ok() const { return m_ok; }

private:
    struct Servers;
    std::unique_ptr<Servers> m_servers;
    std::vector<Target> m_targets;
    bool m_ok = false;
};

// The main program of a benchmark over the demo companies: initialises the
// application and Google Benchmark, generates the companies, has
// registerFor register the benchmarks of each one, and runs them.
int runOnDemoCompanies(int argc, char** argv, const std::function<void(const Target&)>& registerFor);

// Every payroll movement of the company read in employee order with typed
// reads and the year's totals added up: the access pattern of the listings
// that walk a year of MovRec. One pass: the company's net total, the rows
// read added to *rows.
Currency scanMovRecOnce(db::Connection& c, qint64* rows, db::DbError* error);
void scanMovRec(benchmark::State& state, const Target& t);

// Keeps each run's real time, to print the ratios at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace bench
