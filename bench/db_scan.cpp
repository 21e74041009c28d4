// Reading every payroll movement of a company grouped by employee: the access
// pattern of the reports that walk a year of MovRec. The company (2,000
// employees, one year) is generated once, outside the timed loop, on SQLite and,
// when QUORVATH_TEST_PG_HOST/PORT/USER are set, on PostgreSQL.

#include "bench_company.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runAgainstScan(argc, argv, {}, {});
}
