#include "socialbalance/private/modbalancosocial.h"

#include "common/db/tabelas.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "reportpages/pagedef.h"
#include "reportpages/sharedrowstorage.h"

namespace {

FamilyProfile privateProfile()
{
    QString error;
    if (std::optional<FamilyProfile> p = PageDefs::profile(QStringLiteral("private"), &error))
        return *p;
    qFatal("private social balance pages unreadable: %s", qPrintable(error));
}

bool shown(const db::DbError& e)
{
    UserPrompt::current().message(e.text(), QString(), UserPrompt::Icon::Critical);
    return false;
}

}  // namespace

std::optional<qint32> GetNextNumeroMovBalancoSocial(db::Connection& c, db::DbError* error)
{
    const FamilyProfile p = privateProfile();
    return SharedRowStorage::NextNumber(c, p.rowTable, p.numberColumn, error);
}

bool EliminaBalancoSocial(db::Connection& c, qint32 numRegisto, const QString& formCaption, const QString& registo)
{
    const FamilyProfile p = privateProfile();
    // The numbering's lock: a new report cannot take this number before its
    // old lists are gone.
    db::Transaction tx(c, SharedRowStorage::NumberLockKey(p));
    if (!tx.active())
        return shown(c.lastError());
    db::Recordset rs = c.query(QStringLiteral("SELECT NumeroMov FROM BalancoSocial WHERE NumRegisto = ?"), {numRegisto});
    if (!rs.ok())
        return shown(rs.error());
    if (!rs.eof() && !rs.field(0).isNull()) {
        const qint32 numero = rs.field(0).toInt();
        rs.close();
        db::DbError e;
        if (!SharedRowStorage::DeleteLists(c, p, numero, &e))
            return shown(e);
    }
    rs.close();
    if (!DeleteRegisto(QStringLiteral("balancosocial"), numRegisto, c, formCaption, QStringLiteral("TB"), registo, Currency(),
                       QString(), true))
        return false;
    if (!tx.commit())
        return shown(c.lastError());
    return true;
}
