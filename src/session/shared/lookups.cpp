#include "session/shared/lookups.h"

#include "common/ediv.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"

QString GetNomeEmpregado(db::Connection& connEmpresa, const QString& codigo)
{
    const QVariant v = gEDiv().GetFieldValue(
        connEmpresa, QStringLiteral("SELECT Nome FROM Empregados WHERE Codigo = ? ORDER BY NumRegisto"),
        QStringLiteral("Nome"), {codigo});
    return v.isNull() ? QString() : v.toString();
}

QString GetCodigoOficial(const QString& tabela, const QString& codigo, const QString& coluna, bool baseEmpresa)
{
    db::Connection c;
    if (!(baseEmpresa ? OpenEmpresaConnection(c) : OpenConfigConnection(c))) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return QString();
    }
    const QString table = tabela.trimmed();
    const QString column = coluna.trimmed();
    // Checked against the catalogue, the names go into the text unquoted.
    if (!db::Dialect::isValidIdentifier(table) || !db::Dialect::isValidIdentifier(column)
        || !c.dialect().columnExists(c, table, column))
        return QString();
    const QVariant v = gEDiv().GetFieldValue(
        c,
        QStringLiteral("SELECT COALESCE(%1, '') AS CodOf FROM %2 WHERE Codigo = ? ORDER BY NumRegisto")
            .arg(column, table),
        QStringLiteral("CodOf"), {codigo});
    return v.isNull() ? QString() : v.toString();
}

QByteArray ImagemOficial(const QString& nomeImagem, bool* ok)
{
    if (ok)
        *ok = false;
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::None);
        return QByteArray();
    }
    if (ok)
        *ok = true;
    const QString column = nomeImagem.trimmed();
    if (!db::Dialect::isValidIdentifier(column) || !c.dialect().columnExists(c, QStringLiteral("ImagensOficiais"), column))
        return QByteArray();
    return gEDiv().GetImagemBytesFromTable(c, QStringLiteral("ImagensOficiais"), column,
                                           RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Greater, 0));
}
