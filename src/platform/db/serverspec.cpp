#include "platform/db/serverspec.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace db {

std::optional<ServerSpec> ServerSpec::parse(const QString& text, QString* error)
{
    const QString t = text.trimmed();
    auto fail = [&](const QString& why) -> std::optional<ServerSpec> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (t.isEmpty())
        return fail(QStringLiteral("Servidor não indicado"));
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        if (!url.isValid())
            return fail(QStringLiteral("Endereço de servidor inválido: ") + url.errorString());
        if (!url.password().isEmpty())
            return fail(QStringLiteral("O endereço do servidor não pode conter a password"));
        ServerSpec s;
        s.engine = Engine::PostgreSQL;
        s.host = url.host();
        s.port = url.port(5432);
        s.database = url.path().mid(1);
        const QUrlQuery q(url);
        if (q.hasQueryItem(QStringLiteral("host")))
            s.host = q.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        if (q.hasQueryItem(QStringLiteral("port")))
            s.port = q.queryItemValue(QStringLiteral("port")).toInt();
        s.sslMode = q.queryItemValue(QStringLiteral("sslmode"), QUrl::FullyDecoded);
        s.sslRootCert = q.queryItemValue(QStringLiteral("sslrootcert"), QUrl::FullyDecoded);
        static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                       QStringLiteral("require"), QStringLiteral("verify-ca"),
                                       QStringLiteral("verify-full")};
        if (!s.sslMode.isEmpty() && !modes.contains(s.sslMode))
            return fail(QStringLiteral("Modo SSL inválido: ") + s.sslMode);
        // The connection options are one text of blank-separated pairs.
        static const QRegularExpression unsafe(QStringLiteral("[\\s;'\\\\]"));
        if (s.sslRootCert.contains(unsafe))
            return fail(QStringLiteral("Caminho do certificado SSL inválido: ") + s.sslRootCert);
        if (s.database.isEmpty())
            return fail(QStringLiteral("Falta o nome da base de dados PostgreSQL"));
        if (s.port <= 0 || s.port > 65535)
            return fail(QStringLiteral("Porta inválida"));
        return s;
    }
    QString folder = t;
    if (folder.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        folder = folder.mid(7);
    if (folder.isEmpty())
        return fail(QStringLiteral("Pasta de dados não indicada"));
    return sqlite(folder);
}

ServerSpec ServerSpec::sqlite(const QString& folder)
{
    ServerSpec s;
    s.engine = Engine::SQLite;
    s.folder = QDir::cleanPath(QDir(folder).absolutePath());
    return s;
}

ServerSpec ServerSpec::postgres(const QString& host, int port, const QString& database)
{
    ServerSpec s;
    s.engine = Engine::PostgreSQL;
    s.host = host;
    s.port = port;
    s.database = database;
    return s;
}

QString ServerSpec::toString() const
{
    if (engine == Engine::SQLite)
        return folder;
    QUrlQuery tls;
    if (!sslMode.isEmpty())
        tls.addQueryItem(QStringLiteral("sslmode"), sslMode);
    if (!sslRootCert.isEmpty())
        tls.addQueryItem(QStringLiteral("sslrootcert"), sslRootCert);
    if (host.startsWith(QLatin1Char('/'))) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("host"), host);
        q.addQueryItem(QStringLiteral("port"), QString::number(port));
        for (const auto& [key, value] : tls.queryItems())
            q.addQueryItem(key, value);
        return QStringLiteral("postgresql:///") + database + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setPath(QLatin1Char('/') + database);
    url.setHost(host);
    url.setPort(port);
    if (!tls.isEmpty())
        url.setQuery(tls);
    return url.toString();
}

QString ServerSpec::effectiveSslMode() const
{
    if (engine != Engine::PostgreSQL)
        return QString();
    if (!sslMode.isEmpty())
        return sslMode;
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')))
        return QString();
    return QStringLiteral("verify-full");
}

}  // namespace db
