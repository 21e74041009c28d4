#include "common/db/accounting_connections.h"

#include "common/ciphers/stored_passwords.h"
#include "common/db/connections.h"
#include "common/session/session_values.h"
#include "platform/db/recordset.h"

#include <optional>

namespace {

const QString kNoParameters =
    QStringLiteral("Could not find required parameters in order to establish required connection.");

struct ContabSettings {
    QString server;
    QString login;
    QString password;
    QString database;  // empty when the company code must come from ContabEmpresa
    QString contabEmpresa;
    bool hasNewStandardYear = false;
    int newStandardYear = 2010;
};

// The settings row and the chosen set; false with the reason in the outputs.
bool readSettings(bool useSnc, bool* checkYear, qint32& ErrNumero, QString& ErrDescricao, ContabSettings* out)
{
    db::Connection own;
    if (!OpenEmpresaConnection(own, ErrNumero, ErrDescricao))
        return false;
    db::Recordset rs = own.query(QStringLiteral(
        "SELECT ContabServer, ContabLogin, ContabPwd, ContabEmpresa, SNC_ContabServer, SNC_ContabLogin, "
        "SNC_ContabPwd, SNC_ContabEmpresa, SNC_AnoIni FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok()) {
        ErrNumero = rs.error().number;
        ErrDescricao = rs.error().description;
        return false;
    }
    if (rs.eof()) {
        ErrNumero = -1;
        ErrDescricao = kNoParameters;
        return false;
    }
    auto text = [&](const char* column) { return rs.field(QLatin1String(column)).toString().trimmed(); };
    if (checkYear) {
        const QString start = rs.field(QStringLiteral("SNC_AnoIni")).isNull() ? QStringLiteral("2010") : text("SNC_AnoIni");
        bool ok = false;
        const int startYear = start.toInt(&ok);
        const int workingYear = gSession().AnoTrabalho.trimmed().toInt();
        if (ok && startYear <= workingYear)
            *checkYear = true;
        useSnc = useSnc || *checkYear;
    }
    auto decrypt = [&](const char* column, QString* clear) {
        const std::optional<QString> v = DecryptPwd(rs.field(QLatin1String(column)).value());
        if (!v) {
            ErrNumero = -1;
            ErrDescricao = QStringLiteral("A palavra-passe da contabilidade (%1) não pode ser lida.")
                               .arg(QLatin1String(column));
            return false;
        }
        *clear = *v;
        return true;
    };
    out->contabEmpresa = text("ContabEmpresa");
    if (useSnc) {
        out->server = text("SNC_ContabServer");
        out->login = text("SNC_ContabLogin");
        if (!decrypt("SNC_ContabPwd", &out->password))
            return false;
        const QString company = text("SNC_ContabEmpresa");
        if (!company.isEmpty())
            out->database = company;
        if (out->server.isEmpty())
            out->server = text("ContabServer");
        if (out->login.isEmpty()) {
            out->login = text("ContabLogin");
            if (out->password.isEmpty() && !decrypt("ContabPwd", &out->password))
                return false;
        }
    } else {
        out->server = text("ContabServer");
        out->login = text("ContabLogin");
        if (!decrypt("ContabPwd", &out->password))
            return false;
    }
    // No server of its own: the accounting product shares the session's.
    if (out->server.isEmpty())
        out->server = gSession().ServerName;
    return true;
}

}  // namespace

QString ContabDatabaseName(const QString& companyCode)
{
    const QString code = companyCode.trimmed();
    if (code.isEmpty())
        return QString();
    for (const QChar c : code)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return QString();
    return QStringLiteral("Dravelo") + code;
}

bool IsContabDatabaseName(const QString& database)
{
    const QString prefix = QStringLiteral("Dravelo");
    if (!database.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString code = database.mid(prefix.size());
    return code == code.trimmed() && code.compare(QLatin1String("Config"), Qt::CaseInsensitive) != 0
           && !ContabDatabaseName(code).isEmpty();
}

bool OpenContabConnection(db::Connection& conn, qint32& ErrNumero, QString& ErrDescricao, bool& UsaSNC,
                          bool VerificaAnoSNC)
{
    ContabSettings s;
    bool yearReached = false;
    if (!readSettings(UsaSNC, VerificaAnoSNC ? &yearReached : nullptr, ErrNumero, ErrDescricao, &s))
        return false;
    if (yearReached)
        UsaSNC = true;
    QString code = s.database;
    if (code.isEmpty()) {
        if (s.contabEmpresa.isEmpty()) {
            ErrDescricao = QStringLiteral("Não Tem Empresa de Contabilidade (POC) Definida!");
            return false;
        }
        code = s.contabEmpresa;
    }
    const QString database = ContabDatabaseName(code);
    if (database.isEmpty()) {
        ErrNumero = -1;
        ErrDescricao = QStringLiteral("Código de empresa de contabilidade inválido: ") + code;
        return false;
    }
    if (!OpenDBConnection(conn, s.server, database, s.login, s.password, 10, ErrNumero, ErrDescricao, 1))
        return false;
    conn.setStatementTimeout(300);
    return true;
}

bool OpenContabConfigConnection(db::Connection& conn, qint32& ErrNumero, QString& ErrDescricao, bool UsaSNC)
{
    ContabSettings s;
    if (!readSettings(UsaSNC, nullptr, ErrNumero, ErrDescricao, &s))
        return false;
    return OpenDBConnection(conn, s.server, QStringLiteral("DraveloConfig"), s.login, s.password, 15, ErrNumero,
                            ErrDescricao, 1);
}
