#include "common/db/connections.h"

#include "common/session/session_values.h"
#include "common/session/program_exit.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"

namespace {

constexpr qint32 kOpenTimeout = 600;
constexpr int kStatementTimeout = 300;

bool openWithChoice(db::Connection& conn, const QString& database, const QString& title, qint32& errNumber,
                    QString& errDescription)
{
    const SessionValues& s = gSession();
    const bool opened = OpenDBConnection(conn, s.ServerName, database, s.SQLLogin, s.SQLPassword, kOpenTimeout,
                                         errNumber, errDescription, 0, true);
    if (!opened) {
        const int answer = UserPrompt::current().question(
            title, {QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")});
        if (answer == 2)
            EndProgram(0);
    }
    conn.setStatementTimeout(kStatementTimeout);
    return opened;
}

}  // namespace

bool ResolveIntegratedAuth(qint16 tipoAut)
{
    if (tipoAut == 0)
        return gSession().WindowsAuth;
    return tipoAut != 1;
}

std::optional<ConnectionSettings> BuildConnectionSettings(const QString& server, const QString& database,
                                                          const QString& uid, qint32 timeoutSeconds,
                                                          bool integrated, QString* error)
{
    const std::optional<db::ServerSpec> spec = db::ServerSpec::parse(server, error);
    if (!spec)
        return std::nullopt;
    ConnectionSettings s;
    s.server = *spec;
    s.database = database;
    s.integrated = integrated;
    s.login = integrated ? QString() : uid;
    const int timeout = qMax(0, timeoutSeconds);
    s.options.openTimeoutSeconds = timeout;
    s.options.statementTimeoutSeconds = timeout;
    return s;
}

bool OpenDBConnection(db::Connection& connServer, const QString& Server, const QString& dDataBase, const QString& Uid,
                      const QString& Pwd, qint32 lngTimeOut, qint32& errCode, QString& ErrDescription, qint16 TipoAut,
                      bool pooled)
{
    const bool integrated = ResolveIntegratedAuth(TipoAut);
    QString why;
    const std::optional<ConnectionSettings> s = BuildConnectionSettings(Server, dDataBase, Uid, lngTimeOut, integrated, &why);
    if (!s) {
        errCode = db::kOpenFailedNumber;
        ErrDescription = why;
        return false;
    }
    db::DbError e;
    db::OpenOptions options = s->options;
    options.pooled = pooled;
    const QString password = integrated ? QString() : Pwd;
    // "master" is the server itself, as on the original server.
    const bool server = dDataBase.compare(QLatin1String(db::kServerDatabase), Qt::CaseInsensitive) == 0;
    if (server ? connServer.openServer(s->server, s->login, password, s->options, &e)
               : connServer.open(s->server, s->database, s->login, password, options, &e))
        return true;
    errCode = e.number;
    ErrDescription = e.description;
    return false;
}

bool OpenConfigConnection(db::Connection& conn, qint32& errNumber, QString& errDescription)
{
    return openWithChoice(conn, QLatin1String(db::kConfigDatabase),
                          QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Config)"), errNumber,
                          errDescription);
}

bool OpenEmpresaConnection(db::Connection& conn, qint32& errNumber, QString& errDescription)
{
    return openWithChoice(conn, gSession().BaseDadosEmpresa,
                          QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Geral)"), errNumber,
                          errDescription);
}

bool OpenConfigConnection(db::Connection& conn)
{
    return OpenConfigConnection(conn, gSession().LastErrNumber, gSession().LastErrDescription);
}

bool OpenEmpresaConnection(db::Connection& conn)
{
    return OpenEmpresaConnection(conn, gSession().LastErrNumber, gSession().LastErrDescription);
}

QString ConnectionErrorText()
{
    return QString::number(gSession().LastErrNumber) + QLatin1Char('\n') + gSession().LastErrDescription;
}
