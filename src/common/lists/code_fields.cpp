#include "common/lists/code_fields.h"

#include "common/text/text_pieces.h"
#include "platform/db/dialect.h"

namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

bool appendConditions(db::Connection& conn, const QString& table, const QList<FieldCondition>& conditions,
                      QString& sql, QVariantList& params)
{
    static const QStringList operators = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                          QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    for (const FieldCondition& c : conditions) {
        bool ok = false;
        const QString column = db::Dialect::identifier(c.column, &ok);
        if (!ok || !operators.contains(c.op) || !conn.dialect().columnExists(conn, table, c.column))
            return false;
        sql += QStringLiteral(" AND ") + column + u' ' + c.op + QStringLiteral(" ?");
        params << c.value;
    }
    return true;
}

CodigoEncontrado ProcuraCodigoTabela(db::Connection& conn, const CodigoTabela& tabela, const QString& code)
{
    CodigoEncontrado out;
    bool okTable = false, okCode = false, okDesc = false;
    const QString table = db::Dialect::identifier(tabela.Tabela, &okTable);
    const bool contas = tabela.Tabela.toUpper() == QStringLiteral("CONTAS");
    const QString compared = contas ? QStringLiteral("contasp") : tabela.CampoCodigo;
    const QString codeColumn = db::Dialect::identifier(tabela.CampoCodigo, &okCode);
    const QString descColumn = db::Dialect::identifier(tabela.CampoDescricao, &okDesc);
    if (!okTable || !okCode || !okDesc || !conn.isOpen() || !conn.dialect().tableExists(conn, tabela.Tabela))
        return out;
    for (const QString& column : {tabela.CampoCodigo, tabela.CampoDescricao, compared})
        if (!conn.dialect().columnExists(conn, tabela.Tabela, column))
            return out;

    QString sql = QStringLiteral("SELECT %1 AS Campo1, %2 AS Campo2, NumRegisto FROM %3 WHERE NumRegisto > 0 AND ")
                      .arg(codeColumn, descColumn, table)
                  + conn.dialect().textEquals(compared, QStringLiteral("?"));
    QVariantList params{code.trimmed()};
    if (!appendConditions(conn, tabela.Tabela, tabela.Condicoes, sql, params))
        return out;
    sql += QStringLiteral(" ORDER BY NumRegisto");
    db::Recordset rs = conn.query(sql, params);
    if (!rs.ok())
        return out;
    if (rs.eof()) {
        out.estado = CodigoEncontrado::Estado::Inexistente;
        return out;
    }
    out.estado = CodigoEncontrado::Estado::Encontrado;
    out.codigo = rs.field(QStringLiteral("Campo1")).toString();
    out.descricao = rs.field(QStringLiteral("Campo2")).toString();
    out.numRegisto = rs.field(QStringLiteral("NumRegisto")).toLongLong();
    return out;
}

QString PadRightTexto(const QString& text, int length, const QString& fill)
{
    const int missing = length - int(text.trimmed().size());
    if (missing <= 0 || fill.isEmpty())
        return text;
    return text + QString(missing, fill.at(0));
}

QString RemovePontos(const QString& text)
{
    QString out = text;
    out.remove(u'.');
    return out;
}

QString FormatCodigoComSeparador(const QString& text, const QString& separator, qint16 firstLength,
                                 qint16 secondLength)
{
    QString t = text.trimmed();
    if (t.isEmpty() || separator.isEmpty())
        return QString();
    const QStringList parts = textpieces::stripString(t, separator);
    if (parts.size() >= 3)
        t = parts.join(QString());
    t = t.trimmed();
    if (t.isEmpty())
        return QString();

    const int L = int(t.size());
    const int L1 = firstLength;
    const int L2 = secondLength;
    const qsizetype at = t.indexOf(separator);
    const bool hasSeparator = at >= 0;
    const QString first = hasSeparator ? t.left(at) : t;
    const QString zeros = textpieces::zerar(QStringLiteral("0"), L2);
    auto padded = [L1](const QString& part) { return part.size() < L1 ? PadRightTexto(part, L1, QStringLiteral("0")) : part; };

    QString result;
    if (L >= 8) {
        if (hasSeparator && first.size() == L1 && t.mid(at + separator.size()).size() == L2)
            result = t;
    } else if (L == L1 + L2) {
        if (!hasSeparator)
            result = t.left(L1) + separator + t.right(L2);
    } else if (L == L1) {
        result = hasSeparator ? padded(first) + separator + zeros : t + separator + zeros;
    } else if (L > L1) {
        if (hasSeparator && first.size() <= L1)
            result = padded(first) + separator + zeros;
    } else {
        result = (hasSeparator ? padded(first) : padded(t)) + separator + zeros;
    }
    if (result.isEmpty())
        return QString();
    if (!allDigits(result.left(L1)) || !allDigits(result.right(L2)))
        return QString();
    return result;
}
