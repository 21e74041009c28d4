#include "session/database/connections.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "session/database/csql.h"
#include "session/shared/program_exit.h"

namespace {

constexpr qint32 kOpenTimeout = 600;
constexpr int kStatementTimeout = 300;
constexpr int kDetectTimeout = 30;

bool openWithChoice(db::Connection& conn, const QString& database, const QString& title, qint32& errNumber,
                    QString& errDescription)
{
    const SessionValues& s = gSession();
    const bool opened = gCSql().CreateDBConnection(conn, s.ServerName, database, s.SQLLogin, s.SQLPassword,
                                                   kOpenTimeout, errNumber, errDescription, 0, true);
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

QString DetectSQLServerVersion(const QString& server, const QString& login, const QString& password)
{
    const bool integrated = gSession().WindowsAuth;
    const std::optional<ConnectionSettings> s =
        BuildConnectionSettings(server, QLatin1String(db::kServerDatabase), login, kDetectTimeout, integrated);
    if (!s)
        return QString();
    db::Connection c;
    if (!c.openServer(s->server, s->login, integrated ? QString() : password, s->options))
        return QString();
    return ServerGeneration(c);
}

bool IsDBReadOnly(db::Connection& conn, const QString& dbName) { return gCSql().CheckForReadOnly(conn, dbName); }
