#pragma once

#include "reportpages/pagemodel.h"

#include <optional>

// A family whose pages share one row per report (keyed by its identity) and
// keep the employees behind their cells in one list table, by report number,
// page and cell key. Each page reads and writes only its own columns.
class SharedRowStorage final : public StorageAdapter {
public:
    bool load(db::Connection& c, PageModel& m, qint32 numRegisto, qint32* numeroMov, bool* found,
              db::DbError* error) override;
    bool save(db::Connection& c, const PageModel& m, const QString& mode, qint32* numRegisto, qint32* numeroMov,
              bool* found, db::DbError* error) override;

    // The number of a new report: the highest stored plus one, 0 for the
    // first. Run it inside the transaction that takes the number's lock.
    static std::optional<qint32> NextNumber(db::Connection& c, const QString& table, const QString& column,
                                            db::DbError* error);
    // The lock a save that numbers a report takes, so racing saves queue.
    static QString NumberLockKey(const FamilyProfile& p) { return p.rowTable + QStringLiteral(".") + p.numberColumn; }

    // The lists of a report, all pages, gone with it (inside the caller's
    // transaction).
    static bool DeleteLists(db::Connection& c, const FamilyProfile& p, qint32 numeroMov, db::DbError* error);

private:
    bool saveOnce(db::Connection& c, const PageModel& m, const QString& mode, qint32* numRegisto, qint32* numeroMov,
                  bool* found, db::DbError* error);
    bool writeLists(db::Connection& c, const PageModel& m, qint32 numeroMov, db::DbError* error);
};
