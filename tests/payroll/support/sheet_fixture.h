#pragma once

#include "common/numbers/currency_db.h"
#include "session/session_fixture.h"

#include <QVariantMap>

namespace payrolltest {

inline Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }

// A company database with the session pointed at it, and a quick way to
// write MovRec lines: every line names its employee, year and month; other
// columns as given.
class SheetDbTest : public sessiontest::SessionDbTest {
protected:
    qint64 addLine(const QVariantMap& columns)
    {
        QVariantMap row{{QStringLiteral("Empregado"), QStringLiteral("00001")},
                        {QStringLiteral("Ano"), QStringLiteral("2009")},
                        {QStringLiteral("Mes"), 3}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        const QVariantList values = row.values();
        const QString marks = QStringList(row.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        const qint64 id = company.insertReturningId(
            QStringLiteral("INSERT INTO MovRec (%1) VALUES (%2)").arg(row.keys().join(QStringLiteral(", ")), marks), values);
        EXPECT_GT(id, 0) << company.lastError().text().toStdString();
        return id;
    }

    QVariant valueOf(const QString& sql, const QVariantList& params = {})
    {
        const QVariant v = company.scalar(sql, params);
        EXPECT_FALSE(company.lastError()) << company.lastError().text().toStdString();
        return v;
    }

    Currency moneyOf(const QString& sql, const QVariantList& params = {}) { return currencyOrZero(valueOf(sql, params)); }

    // Quantity and unit value of a MovRec line.
    std::pair<Currency, Currency> line(qint64 numRegisto)
    {
        return {moneyOf(QStringLiteral("SELECT Quantidade FROM MovRec WHERE NumRegisto = ?"), {numRegisto}),
                moneyOf(QStringLiteral("SELECT ValRemunDesconto FROM MovRec WHERE NumRegisto = ?"), {numRegisto})};
    }
};

}  // namespace payrolltest
