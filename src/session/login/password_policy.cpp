#include "session/login/password_policy.h"

#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/rights/same_identity.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/database/csql.h"
#include "session/login/user_check.h"

#include <QDateTime>

namespace {

constexpr qint32 kPolicyTimeout = 10;

const QString& noPasswordText()
{
    static const QString t = QStringLiteral("Acessos sem password são considerados uma falha de segurança.\n"
                                            "Para manter o seu sistema seguro deve indicar uma password considerada forte!");
    return t;
}

QString userFilter(db::Connection& c)
{
    return SameLoginSql(c.dialect(), QStringLiteral("LoginName"));
}

}  // namespace

qint16 ValidaPass(const QString& password, qint16 minLength, qint16 minUpper, qint16 minLower, qint16 minDigits,
                  qint16 minSymbols)
{
    int upper = 0, lower = 0, digits = 0, symbols = 0;
    for (const QChar c : password) {
        if (c.isUpper())
            ++upper;
        else if (c.isLower())
            ++lower;
        else if (c.isDigit())
            ++digits;
        else if (!c.isSpace() && !c.isLetter())
            ++symbols;
    }
    qint16 met = 0;
    met += password.size() >= minLength ? 1 : 0;
    met += upper >= minUpper ? 1 : 0;
    met += lower >= minLower ? 1 : 0;
    met += digits >= minDigits ? 1 : 0;
    met += symbols >= minSymbols ? 1 : 0;
    return met;
}

void CleanLogins() {}
void CancelCleanLogins() {}
void ActDBMudaPass() {}
void MudaEsquemaPass(const QString&, const QString&) {}
void ChangeAllPwds(const QString&, const QString&) {}

std::optional<StrengthDisplay> PasswordStrengthDisplay(qint16 strength)
{
    if (strength <= 2)
        return StrengthDisplay{QStringLiteral("Fraca"), QColor(255, 0, 0), QColor(Qt::white)};
    if (strength <= 4)
        return StrengthDisplay{QStringLiteral("Média"), QColor(255, 255, 0), QColor(Qt::black)};
    if (strength == 5)
        return StrengthDisplay{QStringLiteral("Forte"), QColor(0, 255, 0), QColor(Qt::black)};
    return std::nullopt;
}

void LoadPasswordPolicy()
{
    SessionValues& s = gSession();
    s.PwdCompMin = s.PwdNumMai = s.PwdNumMin = s.PwdNumNum = s.PwdNumEsp = 0;
    db::Connection c;
    if (!gCSql().CreateDBConnection(c, s.ServerName, QLatin1String(db::kConfigDatabase), s.SQLLogin, s.SQLPassword,
                                    kPolicyTimeout, s.LastErrNumber, s.LastErrDescription, 0))
        return;
    db::Recordset rs = c.query(QStringLiteral("SELECT Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp "
                                              "FROM ConfProcessa ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok() || rs.eof())
        return;
    auto read = [&rs](const char* column, qint16& value) {
        bool ok = false;
        const int v = rs.field(QLatin1String(column)).toInt(&ok);
        if (ok && v >= -32768 && v <= 32767)
            value = qint16(v);
    };
    read("Pwd_CompMin", s.PwdCompMin);
    read("Pwd_NumMai", s.PwdNumMai);
    read("Pwd_NumMin", s.PwdNumMin);
    read("Pwd_NumNum", s.PwdNumNum);
    read("Pwd_NumEsp", s.PwdNumEsp);
}

qint16 CheckPasswordPolicy(const QString& login, const QString& password, PasswordRatingBox* ratingBox,
                           PasswordAdviceLabel* adviceLabel, QString& message, bool appendToLabel, bool reloadPolicy)
{
    message.clear();
    qint16 strength = ValidaPass(password, 9, 1, 1, 1, 1);
    if (ratingBox) {
        ratingBox->makeDisplayOnly();
        if (password == login)
            strength = 0;
        if (const std::optional<StrengthDisplay> d = PasswordStrengthDisplay(strength))
            ratingBox->showStrength(*d);
    }
    if (adviceLabel) {
        adviceLabel->setCaption(QString());
        adviceLabel->setFontPointSize(8);
        if (strength < 5)
            adviceLabel->setCaption(
                password.trimmed().isEmpty()
                    ? noPasswordText()
                    : QStringLiteral("A password introduzida não é considerada segura. Deve ter pelo menos 9 caracteres, "
                                     "1 letra maiúscula, 1 letra minúscula, 1 símbolo, 1 algarismo e ser diferente do "
                                     "login.\nExemplos: Bge745&637, €iroV123, GojF$709."));
    }
    if (password.trimmed().isEmpty()) {
        message = noPasswordText();
        return 0;
    }
    if (reloadPolicy)
        LoadPasswordPolicy();
    const SessionValues& s = gSession();
    qint16 result = 5;
    if (s.PwdCompMin + s.PwdNumMai + s.PwdNumMin + s.PwdNumNum + s.PwdNumEsp != 0) {
        result = ValidaPass(password, s.PwdCompMin, s.PwdNumMai, s.PwdNumMin, s.PwdNumNum, s.PwdNumEsp);
        if (password == login)
            --result;
    }
    if (result < 5) {
        QStringList parts;
        if (s.PwdCompMin != 0)
            parts << QStringLiteral("comprimento mínimo de %1 caracter(es)").arg(s.PwdCompMin);
        if (s.PwdNumMai != 0)
            parts << QStringLiteral("%1 maiúscula(s)").arg(s.PwdNumMai);
        if (s.PwdNumMin != 0)
            parts << QStringLiteral("%1 minúscula(s)").arg(s.PwdNumMin);
        if (s.PwdNumNum != 0)
            parts << QStringLiteral("%1 algarismo(s)").arg(s.PwdNumNum);
        if (s.PwdNumEsp != 0)
            parts << QStringLiteral("%1 símbolo(s)").arg(s.PwdNumEsp);
        message = QStringLiteral("A password introduzida não obedece aos critérios definidos nas configurações!\n"
                                 "Introduza uma nova password diferente do nome do utilizador e com ")
                  + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
        if (appendToLabel && adviceLabel) {
            QString caption = adviceLabel->caption();
            if (!caption.isEmpty())
                caption += QStringLiteral("\n\n");
            adviceLabel->setCaption(caption + message);
        }
    }
    return result;
}

bool CheckPasswordExpiry(db::Connection& config, const QString& login, QString& message, bool& mandatory)
{
    mandatory = false;
    message.clear();
    // What cannot be read expires the password: a policy or a date that is
    // not known never lets an old password through.
    const QString unreadablePolicy =
        QStringLiteral("As regras de expiração das passwords não podem ser lidas.\n"
                       "Altere a password para poder entrar na aplicação.");
    qint16 lifetime = 0;
    bool obliged = false;
    {
        db::Recordset rs = config.query(QStringLiteral("SELECT Pwd_Expira, Pwd_ExpiraObriga FROM ConfProcessa "
                                                       "ORDER BY NumRegisto LIMIT 1"));
        if (!rs.ok()) {
            message = unreadablePolicy;
            mandatory = true;
            return false;
        }
        if (!rs.eof()) {
            const db::Field days = rs.field(QStringLiteral("Pwd_Expira"));
            if (!days.isNull()) {
                bool ok = false;
                const int value = days.toInt(&ok);
                if (!ok || value < 0 || value > 32767) {
                    message = unreadablePolicy;
                    mandatory = true;
                    return false;
                }
                lifetime = qint16(value);
            }
            const db::Field flag = rs.field(QStringLiteral("Pwd_ExpiraObriga"));
            if (!flag.isNull())
                obliged = gEDiv().IntToBool(qint16(flag.toInt()));
        }
    }
    if (lifetime == 0)
        return true;
    QDateTime lastChange = QDateTime::currentDateTime();
    bool found = false;
    const QVariant stored =
        config.scalar(QStringLiteral("SELECT LastDtAlteraPass FROM UserManagement WHERE ") + userFilter(config)
                          + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                      {login}, &found);
    bool known = !config.lastError() && found;
    if (known && !stored.isNull()) {
        const QDateTime read = db::Field::parseDateTime(stored);
        known = read.isValid();
        if (known)
            lastChange = read;
    }
    const QString rule = obliged ? QStringLiteral("É obrigatória a alteração de passwords a cada %1 dia(s).\n"
                                                  "Altere-a para poder entrar na aplicação.")
                                       .arg(lifetime)
                                 : QStringLiteral("Recomendamos a alteração de passwords a cada %1 dia(s).").arg(lifetime);
    mandatory = obliged;
    if (!known) {
        message = QStringLiteral("A data da última alteração da sua password não pode ser lida.\n") + rule;
        return false;
    }
    const qint64 age = lastChange.date().daysTo(QDate::currentDate());
    if (age < lifetime) {
        mandatory = false;
        return true;
    }
    message = QStringLiteral("A sua password já não é alterada à %1 dias.\n").arg(age) + rule;
    return false;
}

LoginFollowUp CheckLoginFollowUp(const QString& login, const QString& password)
{
    LoginFollowUp next;
    if (CheckPasswordPolicy(login, password, nullptr, nullptr, next.message, false, true) < 5) {
        next.kind = LoginFollowUp::Kind::WeakPassword;
        return next;
    }
    next.message.clear();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        next.kind = LoginFollowUp::Kind::Unreadable;
        return next;
    }
    db::Recordset rs = config.query(QStringLiteral("SELECT AlteraPwd, ValidaInterno, Password FROM UserManagement WHERE ")
                                        + userFilter(config) + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                    {login});
    if (!rs.ok() || rs.eof()) {
        // The user's row was read a moment ago; not reading it now refuses.
        const db::DbError e = rs.ok() ? db::DbError::other(db::kOpenFailedNumber,
                                                           QStringLiteral("Não Foi Possível Aceder à Informação do Utilizador!"))
                                      : rs.error();
        gSession().LastErrNumber = e.number;
        gSession().LastErrDescription = e.description;
        next.kind = LoginFollowUp::Kind::Unreadable;
        return next;
    }
    const db::Field mustChange = rs.field(QStringLiteral("AlteraPwd"));
    const bool internal = rs.field(QStringLiteral("ValidaInterno")).toInt() != 0;
    // An internal user without a password hash must choose one first.
    if ((!mustChange.isNull() && mustChange.toInt() == 1) || (internal && rs.field(QStringLiteral("Password")).isNull())) {
        next.kind = LoginFollowUp::Kind::MustChange;
        return next;
    }
    if (!CheckPasswordExpiry(config, login, next.message, next.mandatory))
        next.kind = LoginFollowUp::Kind::Expired;
    return next;
}

std::optional<bool> HasAdminTasks(db::Connection* config, const QString& login)
{
    db::Connection own;
    db::Connection* c = config;
    if (!c) {
        if (!OpenConfigConnection(own))
            return std::nullopt;
        c = &own;
    }
    const QVariant v = gEDiv().GetFieldValue(*c,
                                             QStringLiteral("SELECT AdminTasks FROM UserManagement WHERE ") + userFilter(*c)
                                                 + QStringLiteral(" ORDER BY NumRegisto LIMIT 1"),
                                             QStringLiteral("AdminTasks"), {login});
    if (v.isNull() || !v.isValid() || v.toString().isEmpty())
        return false;
    return gEDiv().IntToBool(qint16(v.toInt()));
}

bool SaveUserRecord(db::Connection& config, const QString& login, const QString& password, qint16 adminTasks,
                    qint16 allDatabases, qint16 alteraPwd)
{
    SessionValues& s = gSession();
    auto fail = [&s](const db::DbError& e) {
        s.LastErrNumber = e.number;
        s.LastErrDescription = e.description;
        return false;
    };
    const QString hash = HashUserPassword(password);
    if (hash.isEmpty())
        return fail(db::DbError::other(db::kOpenFailedNumber, QStringLiteral("Não foi possível proteger a password.")));
    const QDateTime now = QDateTime::currentDateTime();
    bool found = false;
    config.scalar(QStringLiteral("SELECT 1 FROM UserManagement WHERE ") + userFilter(config), {login.trimmed()}, &found);
    if (config.lastError())
        return fail(config.lastError());
    const bool ok =
        found ? config.execute(QStringLiteral("UPDATE UserManagement SET LoginName = ?, Password = ?, AdminTasks = ?, "
                                              "AllDatabases = ?, ValidaInterno = 1, PrimActUtil = ?, LastDtAlteraPass = ?, "
                                              "AlteraPwd = ? WHERE ")
                                   + userFilter(config),
                               {login.trimmed(), hash, adminTasks, allDatabases, now, now, alteraPwd, login.trimmed()})
              : config.execute(QStringLiteral("INSERT INTO UserManagement (LoginName, Password, AdminTasks, AllDatabases, "
                                              "ValidaInterno, PrimActUtil, LastDtAlteraPass, AlteraPwd) "
                                              "VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                               {login.trimmed(), hash, adminTasks, allDatabases, now, now, alteraPwd});
    if (!ok)
        return fail(config.lastError());
    return true;
}
