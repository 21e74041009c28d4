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

// Prints, per company, the time of the benchmark named `name` against the
// MovRec scan ("MovRecScan/<engine>") of the same run and the engine scan
// floor: "<engine>: <what> N ms, ... ratio to scan R, to floor F (target)".
void printScanRatios(const RatioReporter& reporter, const std::vector<Target>& targets, const std::string& name,
                     const char* what, const char* target);

// Registers "<name>/<engine>" for t, timed in milliseconds of real time.
benchmark::internal::Benchmark* registerTimed(const std::string& name, const Target& t,
                                              const std::function<void(benchmark::State&, const Target&)>& fn);

// The main program of a benchmark timed against the MovRec scan of the same
// run, once the application object exists: initialises Google Benchmark,
// generates the companies, registers each one's MovRec scan and what
// registerFor adds, runs them keeping each run's time and hands the times to
// report (either may be empty).
int runAgainstScan(int argc, char** argv, const std::function<void(const Target&)>& registerFor,
                   const std::function<void(const RatioReporter&, const std::vector<Target>&)>& report);

}  // namespace bench
