#pragma once

#include "platform/db/connection.h"

#include <QColor>
#include <QString>
#include <optional>

// The suite's password rules (ConfProcessa) and users (UserManagement).

// The rating of the password component: one point for each requirement the
// password meets, among its length and its counts of upper-case letters,
// lower-case letters, digits and symbols (any other character that is not
// a blank); a requirement of 0 is met by any password. 5 meets them all.
qint16 ValidaPass(const QString& password, qint16 minLength, qint16 minUpper, qint16 minLower, qint16 minDigits,
                  qint16 minSymbols);

// The component's other calls hand password changes and login clean-ups
// to the suite's other modules; this installation has none, so they do
// nothing and the callers rely on no effect.
void CleanLogins();
void CancelCleanLogins();
void ActDBMudaPass();
void MudaEsquemaPass(const QString& login, const QString& storedPassword);
void ChangeAllPwds(const QString& login, const QString& storedPassword);

// The strength display of a rating: "Fraca" red, "Média" yellow, "Forte"
// green; nothing for a rating above 5.
struct StrengthDisplay {
    QString text;
    QColor background;
    QColor foreground;
};
std::optional<StrengthDisplay> PasswordStrengthDisplay(qint16 strength);

// The window parts the policy check writes into.
class PasswordRatingBox {
public:
    virtual ~PasswordRatingBox() = default;
    // Read-only and out of the tab order.
    virtual void makeDisplayOnly() = 0;
    virtual void showStrength(const StrengthDisplay& display) = 0;
};
class PasswordAdviceLabel {
public:
    virtual ~PasswordAdviceLabel() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setFontPointSize(int points) = 0;
};

// Reads the five rules of the first ConfProcessa row into the session
// (PwdCompMin ... PwdNumEsp); all 0 when they cannot be read.
void LoadPasswordPolicy();

// Rates a typed password: 0 for an empty (blank) one, 5 when it meets the
// session's policy (or no rule is set), below 5 otherwise, a password equal
// to the login losing a point. The rating box shows its strength and the
// label the advice; `message` receives the text to show when it fails.
qint16 CheckPasswordPolicy(const QString& login, const QString& password, PasswordRatingBox* ratingBox,
                           PasswordAdviceLabel* adviceLabel, QString& message, bool appendToLabel, bool reloadPolicy);

// False, with the message and whether the change is mandatory, when the
// user's password is as old as the lifetime of ConfProcessa or older (in
// calendar days since LastDtAlteraPass; Null counts as today). A policy that
// cannot be read expires it (mandatory), as does a date that cannot be read.
bool CheckPasswordExpiry(db::Connection& config, const QString& login, QString& message, bool& mandatory);

// What the login still asks of a user whose password was just proved, in
// the login window's order: a password weaker than the policy, a change
// the user's row demands (AlteraPwd 1, or no password hash at all), then
// expiry. The hand-over, which cannot ask, refuses on anything but None.
struct LoginFollowUp {
    // Unreadable: the configuration or the user's row could not be read
    // (LastErrNumber and LastErrDescription say why).
    enum class Kind { None, WeakPassword, Unreadable, MustChange, Expired };
    Kind kind = Kind::None;
    QString message;         // to show, for WeakPassword and Expired
    bool mandatory = false;  // Expired: the change cannot be put off
};
LoginFollowUp CheckLoginFollowUp(const QString& login, const QString& password);

// The user's AdminTasks; nullopt when a connection was needed and could
// not be opened.
std::optional<bool> HasAdminTasks(db::Connection* config, const QString& login);

// Writes (or adds) the user's row as an internal user with the password's
// hash and both dates now. False, with the error in LastErrNumber and
// LastErrDescription, when it could not.
bool SaveUserRecord(db::Connection& config, const QString& login, const QString& password, qint16 adminTasks,
                    qint16 allDatabases, qint16 alteraPwd);
