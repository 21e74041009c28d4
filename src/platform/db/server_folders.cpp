#include "platform/db/server_folders.h"

#include "platform/db/connection.h"

#include <QDir>
#include <QStorageInfo>

namespace db::ServerFolders {

namespace {

QString asFolder(const QString& path)
{
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

}  // namespace

QString dataFolder(Connection& c)
{
    if (!c.isOpen())
        return QString();
    if (c.engine() == Engine::SQLite)
        return c.server().folder.isEmpty() ? QString() : asFolder(QDir(c.server().folder).absolutePath());
    bool found = false;
    const QVariant v = c.scalar(QStringLiteral("SELECT current_setting('data_directory', true)"), {}, &found);
    return found && !v.toString().isEmpty() ? asFolder(v.toString()) : QString();
}

QStringList drives(Connection& c)
{
    QStringList out;
    if (!c.isOpen())
        return out;
    if (c.engine() == Engine::PostgreSQL)
        return {QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !out.contains(asFolder(v.rootPath())))
            out << asFolder(v.rootPath());
    out.sort();
    return out;
}

QStringList subfolders(Connection& c, const QString& folder)
{
    QStringList out;
    if (!c.isOpen() || folder.isEmpty())
        return out;
    const QString base = asFolder(folder);
    if (c.engine() == Engine::SQLite) {
        for (const QString& name : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out << base + name + QLatin1Char('/');
        return out;
    }
    Recordset rs = c.query(QStringLiteral("SELECT name FROM pg_ls_dir(?, true, false) AS name "
                                          "WHERE (pg_stat_file(? || name, true)).isdir ORDER BY name COLLATE \"C\""),
                           {base, base});
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        out << base + rs.field(0).toString() + QLatin1Char('/');
    return out;
}

}  // namespace db::ServerFolders
