#pragma once

#include "reportpages/pagedef.h"

#include <QList>
#include <QString>

// The DDL of a family's tables as schema/company.sql holds it: the row table
// with the family's fixed columns and then every column its pages store
// ({FLOAT} amounts, {TEXT} texts), page by page, and the list table, each
// with its unique index. The text sits between the two marker lines.
namespace PageDdl {

QString beginMarker(const QString& family);
QString endMarker(const QString& family);
QString familyDdl(const FamilyProfile& profile, const QList<PageDef>& pages);
// The block between the markers of a schema text (markers included); empty
// when it has none.
QString blockIn(const QString& schema, const QString& family);

}  // namespace PageDdl
