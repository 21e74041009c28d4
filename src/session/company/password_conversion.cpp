#include "session/company/password_conversion.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "platform/db/connection.h"
#include "common/db/connections.h"
#include "common/ciphers/stored_passwords.h"

#include <QStringList>
#include <optional>

namespace {

enum class OldForm { Plain, Scrambled, OldBlowfish, GostHex, GostText };

struct PasswordColumn {
    const char* name;
    OldForm form;
};

struct PasswordTable {
    const char* name;
    std::initializer_list<PasswordColumn> columns;
};

// Why a conversion stopped: the number and description the user sees.
struct Failure {
    qint64 number = 0;
    QString description;
};

Failure failureOf(const db::DbError& e) { return Failure{e.number, e.description}; }

std::optional<QString> decode(const QVariant& stored, OldForm form, Failure& failure)
{
    if (stored.isNull() || !stored.isValid())
        return QString();
    const QString text = stored.toString();
    std::optional<QString> clear;
    switch (form) {
    case OldForm::Plain:
        return text;
    case OldForm::Scrambled:
        return gEDiv().OLD_Decrypt(text);
    case OldForm::OldBlowfish: {
        if (text.isEmpty())
            return QString();
        bool ok = false;
        const QString value = gEDiv().OLD_BlowFishDecrypt(text, &ok);
        if (ok)
            clear = value;
        break;
    }
    case OldForm::GostText:
        clear = GostDecryptPwd(text);
        break;
    case OldForm::GostHex:
        clear = GostDecryptHexPwd(text);
        break;
    }
    // A value that cannot be read stops the conversion: storing it blank
    // would lose the credential for good.
    if (!clear)
        failure = Failure{-1, QStringLiteral("Não foi possível decifrar uma password guardada na forma antiga.")};
    return clear;
}

// Seals again, under the installation's key, the values that open only
// with the earlier pass phrase; values that open with neither are left as
// they are.
bool resealTable(db::Connection& c, const QString& table, const std::initializer_list<PasswordColumn>& columns,
                 Failure& failure)
{
    for (const PasswordColumn& col : columns) {
        const QString column = QLatin1String(col.name);
        QList<QPair<QVariant, QString>> resealed;
        {
            db::Recordset rs = c.query(QStringLiteral("SELECT NumRegisto, %1 FROM %2 WHERE %1 LIKE 'qv1:%' ORDER BY NumRegisto")
                                           .arg(column, table));
            for (; rs.ok() && !rs.eof(); rs.moveNext()) {
                bool old = false;
                const std::optional<QString> clear = DecryptPwd(rs.value(column), &old);
                if (!clear || !old)
                    continue;
                const std::optional<QString> sealed = EncryptPwd(*clear);
                if (!sealed) {
                    failure = Failure{-1, QStringLiteral("Não foi possível cifrar uma password guardada.")};
                    return false;
                }
                resealed.append({rs.value(QStringLiteral("NumRegisto")), *sealed});
            }
            if (!rs.ok()) {
                failure = failureOf(rs.error());
                return false;
            }
        }
        for (const auto& [key, sealed] : resealed)
            if (!c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE NumRegisto = ?").arg(table, column), {sealed, key})) {
                failure = failureOf(c.lastError());
                return false;
            }
    }
    return true;
}

bool convertTable(db::Connection& c, const QString& table, const std::initializer_list<PasswordColumn>& columns,
                  Failure& failure)
{
    QStringList names;
    for (const PasswordColumn& col : columns)
        names << QLatin1String(col.name);
    struct Row {
        QVariant key;
        QVariantList values;
    };
    QList<Row> rows;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT NumRegisto, ") + names.join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY NumRegisto"));
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            Row r;
            r.key = rs.value(QStringLiteral("NumRegisto"));
            for (const QString& n : names) {
                const db::Field f = rs.field(n);
                r.values << (f.isNull() ? QVariant() : f.value());
            }
            rows << r;
        }
        if (!rs.ok()) {
            failure = failureOf(rs.error());
            return false;
        }
    }
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE NumRegisto = ?");
    for (const Row& r : rows) {
        QVariantList params;
        int i = 0;
        for (const PasswordColumn& col : columns) {
            const std::optional<QString> clear = decode(r.values.at(i++), col.form, failure);
            if (!clear)
                return false;
            const std::optional<QString> sealed = EncryptPwd(*clear);
            if (!sealed) {
                failure = Failure{-1, QStringLiteral("Não foi possível cifrar uma password guardada.")};
                return false;
            }
            params << *sealed;
        }
        params << r.key;
        if (!c.execute(update, params)) {
            failure = failureOf(c.lastError());
            return false;
        }
    }
    return true;
}

// The marker counts as 0 only when Actualiza has a row whose ConvPwd is 0.
bool markerIsZero(db::Connection& c, const QString& actualiza)
{
    const QVariant v = gEDiv().GetFieldValue(c, QStringLiteral("SELECT ConvPwd FROM ") + actualiza
                                                    + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                             QStringLiteral("ConvPwd"));
    return v.isValid() && !v.isNull() && !v.toString().isEmpty() && v.toInt() == 0;
}

}  // namespace

void ConvertStoredPasswords()
{
    static const PasswordTable configTable{"TovranaConfig.confProcessa",
                                           {{"FtpPwd", OldForm::Scrambled}, {"SMTPPassword", OldForm::Plain}}};
    static const PasswordTable companyTables[] = {
        {"ConfiguraIntegraGest", {{"Password", OldForm::Scrambled}}},
        {"Users", {{"SMTPPassword", OldForm::Scrambled}}},
        {"Configura",
         {{"GundrevelPwd", OldForm::Scrambled}, {"ContabPwd", OldForm::Scrambled}, {"SNC_ContabPwd", OldForm::Scrambled}}},
        {"InstSegSocial", {{"SegSocPwd", OldForm::OldBlowfish}}},
        {"RP_Configura",
         {{"NacAdminPWD", OldForm::GostHex},
          {"NitSQLPassword", OldForm::GostHex},
          {"EscolasPassword", OldForm::Scrambled},
          {"PassEncerra", OldForm::GostHex}}},
        {"ConfiguraFLOrdenados", {{"HalvquintPassword", OldForm::GostText}}},
        {"ConfiguraFolhaAjCusto", {{"HalvquintPassword", OldForm::GostText}}},
        {"ConfiguraFolhaHorasEx", {{"HalvquintPassword", OldForm::GostText}}},
        {"EK_ServerConfig", {{"SQLPassword", OldForm::GostHex}}},
        {"RP_EmpRelPonto", {{"Pin", OldForm::GostHex}}},
        {"Empregados", {{"WebPassword", OldForm::Scrambled}}},
    };

    UserPrompt& prompt = UserPrompt::current();
    auto showFailure = [&prompt](const Failure& f) {
        prompt.message(QString::number(f.number) + f.description, QString(), UserPrompt::Icon::None);
    };
    // Nothing changes unless the stored form can be written.
    if (!EncryptPwd(QString())) {
        showFailure(Failure{-1, QStringLiteral("Não foi possível cifrar as passwords guardadas.")});
        return;
    }
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    std::optional<db::Transaction> transaction;
    Failure failure;
    // Marks the database converted when no other run did it first.
    auto claim = [&](const QString& actualiza) -> std::optional<bool> {
        if (!transaction) {
            transaction.emplace(c);
            if (!transaction->active()) {
                failure = failureOf(c.lastError());
                return std::nullopt;
            }
        }
        qint64 changed = 0;
        if (!c.execute(QStringLiteral("UPDATE ") + actualiza + QStringLiteral(" SET ConvPwd = 1 WHERE ConvPwd = 0"), {},
                       &changed)) {
            failure = failureOf(c.lastError());
            return std::nullopt;
        }
        return changed > 0;
    };
    auto run = [&]() -> bool {
        const QString configActualiza = QStringLiteral("TovranaConfig.Actualiza");
        if (!c.execute(QStringLiteral("UPDATE ") + configActualiza + QStringLiteral(" SET Versao = Versao"))) {
            failure = failureOf(c.lastError());
            return false;
        }
        if (markerIsZero(c, configActualiza)) {
            const std::optional<bool> mine = claim(configActualiza);
            if (!mine)
                return false;
            if (*mine && !convertTable(c, QLatin1String(configTable.name), configTable.columns, failure))
                return false;
        }
        const QString actualiza = QStringLiteral("Actualiza");
        if (!c.execute(QStringLiteral("UPDATE ") + actualiza + QStringLiteral(" SET Versao = Versao"))) {
            failure = failureOf(c.lastError());
            return false;
        }
        if (markerIsZero(c, actualiza)) {
            const std::optional<bool> mine = claim(actualiza);
            if (!mine)
                return false;
            if (*mine)
                for (const PasswordTable& t : companyTables)
                    if (!convertTable(c, QLatin1String(t.name), t.columns, failure))
                        return false;
        }
        if (!transaction) {
            transaction.emplace(c);
            if (!transaction->active()) {
                failure = failureOf(c.lastError());
                return false;
            }
        }
        if (!resealTable(c, QLatin1String(configTable.name), configTable.columns, failure))
            return false;
        for (const PasswordTable& t : companyTables)
            if (!resealTable(c, QLatin1String(t.name), t.columns, failure))
                return false;
        return true;
    };
    if (!run()) {
        if (transaction)
            transaction->rollback();
        showFailure(failure);
        return;
    }
    if (transaction && !transaction->commit())
        showFailure(failureOf(c.lastError()));
}
