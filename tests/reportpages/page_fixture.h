#pragma once

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "reportpages/pageddl.h"
#include "reportpages/pagedef.h"
#include "session/session_fixture.h"

#include <QFile>

namespace pagetest {

using sessiontest::exec;

inline QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(QUORVATH_TEST_FIXTURES "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The test family: a page of two tabs with stored and total cells, texts,
// two decimals and cells a computation fills, on tables of its own.
struct TestFamily {
    FamilyProfile profile;
    PageDef page;
};

inline TestFamily testFamily()
{
    QString error;
    const std::optional<FamilyProfile> p = PageDefs::parseProfile(fixture(QStringLiteral("testpage/profile.json")), &error);
    EXPECT_TRUE(p.has_value()) << error.toStdString();
    const std::optional<PageDef> d = PageDefs::parsePage(fixture(QStringLiteral("testpage/frmPaginaTeste.json")), &error);
    EXPECT_TRUE(d.has_value()) << error.toStdString();
    if (!p || !d)
        return {};
    EXPECT_TRUE(PageDefs::checkPage(*d, *p, &error)) << error.toStdString();
    return {*p, *d};
}

// Creates a family's tables from the DDL its definitions generate.
inline bool createTables(db::Connection& c, const FamilyProfile& profile, const QList<PageDef>& pages)
{
    for (const QString& statement : db::splitStatements(c.dialect().expandDdl(PageDdl::familyDdl(profile, pages))))
        if (!exec(c, statement))
            return false;
    return true;
}

}  // namespace pagetest
