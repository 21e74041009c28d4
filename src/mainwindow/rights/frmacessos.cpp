#include "mainwindow/rights/frmacessos.h"

#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"
#include "common/numbers/currency.h"
#include "common/ediv.h"
#include "common/rights/installation_identities.h"
#include "common/session/session_values.h"
#include "session/company/audit.h"

#include <QSet>

namespace {

// 0 refuses; anything else, an empty value too, allows.
bool allows(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return true;
    bool ok = false;
    const int v = db::Field(value, true).toInt(&ok);
    return !ok || v != 0;
}

QString buttonText(const QString& ctrlcap) { return ctrlcap.trimmed().remove(QLatin1Char('&')); }

}  // namespace

bool IsCloseTypeCaption(const QString& ctrlcap)
{
    const QString upper = ctrlcap.trimmed().toUpper();
    for (const char* start : {"FECHA", "CANCEL", "VOLTA", "SAI"})
        if (upper.startsWith(QLatin1String(start)))
            return true;
    return false;
}

QList<AccessNode> BuildAccessTree(const QList<AccessRow>& rows, bool applicationAllowed)
{
    QList<AccessNode> nodes;
    if (rows.isEmpty())
        return nodes;
    QSet<QString> keys;
    auto add = [&](AccessNode::Kind kind, const AccessRow& row, const QString& text, bool checked, int parent) {
        if (keys.contains(row.chave))
            return -1;
        keys.insert(row.chave);
        nodes.append(AccessNode{kind, row.chave, text, checked, parent});
        return int(nodes.size() - 1);
    };

    const AccessRow& first = rows.first();
    int root = add(AccessNode::Kind::Application, first, first.chave, applicationAllowed, -1);
    QString application = first.chave;
    bool haveWindow = false;
    QString windowMark;
    int window = -1;

    for (qsizetype i = 1; i < rows.size(); ++i) {
        const AccessRow& row = rows.at(i);
        if (!row.chave.startsWith(application)) {
            root = add(AccessNode::Kind::OtherApplication, row, row.chave, allows(row.value), -1);
            application = row.chave;
            haveWindow = true;
            windowMark = row.form + row.caption;
            window = root;
        } else if (!haveWindow || row.form + row.caption != windowMark) {
            haveWindow = true;
            windowMark = row.form + row.caption;
            window = root < 0 || IsCloseTypeCaption(row.ctrlcap)
                         ? -1
                         : add(AccessNode::Kind::Window, row, row.caption, allows(row.value), root);
        } else if (window >= 0 && !IsCloseTypeCaption(row.ctrlcap)) {
            add(AccessNode::Kind::Button, row, buttonText(row.ctrlcap), allows(row.value), window);
        }
    }
    return nodes;
}

bool ReadAccessRows(db::Connection& config, const QString& login, const QString& company, QList<AccessRow>& rows)
{
    for (bool copied = false;; copied = true) {
        rows.clear();
        db::Recordset rs = config.query(QStringLiteral("SELECT Chave, Form, Caption, CtrlCap, Value FROM TovranaConfig.acessos "
                                                       "WHERE ")
                                            + SameLoginSql(config.dialect(), QStringLiteral("Utilizador"))
                                            + QStringLiteral(" AND ") + SameCompanySql(config.dialect(), QStringLiteral("Empresa"))
                                            + QStringLiteral(" ORDER BY COALESCE(Form, ''), Chave, NumRegisto"),
                                        {login, company});
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            rows.append(AccessRow{rs.field(QStringLiteral("Chave")).toString(), rs.field(QStringLiteral("Form")).toString(),
                                  rs.field(QStringLiteral("Caption")).toString(),
                                  rs.field(QStringLiteral("CtrlCap")).toString(), rs.field(QStringLiteral("Value")).value()});
        if (!rows.isEmpty() || !rs.ok())
            return !rows.isEmpty();
        if (copied)
            return false;
        gEDiv().AccCopiaAcessosBase(config, login, company, true);
    }
}

bool LoadAccessTree(db::Connection& config, const QString& login, const QString& company, QList<AccessNode>& nodes)
{
    QList<AccessRow> rows;
    if (!ReadAccessRows(config, login, company, rows))
        return false;
    nodes = BuildAccessTree(rows, gEDiv().AccCheckUtilizApp(config, login, company));
    return true;
}

bool SaveAccessValues(db::Connection& config, const QString& login, const QString& company,
                      const QList<QPair<QString, bool>>& states, db::DbError* error)
{
    if (login == QStringLiteral("00"))
        return true;
    db::Transaction t(config);
    if (!t.active()) {
        *error = config.lastError();
        return false;
    }
    db::Statement update = config.prepare(QStringLiteral("UPDATE TovranaConfig.acessos SET Value = ? WHERE Chave = ? AND ")
                                          + SameLoginSql(config.dialect(), QStringLiteral("Utilizador"))
                                          + QStringLiteral(" AND ")
                                          + SameCompanySql(config.dialect(), QStringLiteral("Empresa")));
    if (!update.isValid()) {
        *error = update.error();
        return false;
    }
    for (const QPair<QString, bool>& s : states) {
        if (!update.exec({s.second ? 1 : 0, s.first, login, company})) {
            *error = update.error();
            return false;
        }
    }
    if (!t.commit()) {
        *error = config.lastError();
        return false;
    }
    return true;
}

void RefreshAccessesFromBase(db::Connection& config, const QString& login, const QString& company,
                             const QString& windowCaption)
{
    gEDiv().AccCopiaAcessosBase(config, login, company, false);
    QString sessionCompany;
    InsertLogEntry(QStringLiteral("UT"), QStringLiteral("A"), QStringLiteral("Actualização de Acessos (") + login + QLatin1Char(')'),
                   windowCaption, QString(), Currency(), sessionCompany);
}

bool SessionUserIsAdministrator()
{
    return InstallationIdentities::current().isAdministrator(gSession().UserLogin);
}
