#include "session/shared/listview_helpers.h"

#include "common/session/session_values.h"

#include <QSet>

FormIconKind FormIconKindFor(const QString& windowName)
{
    const QString name = windowName.toLower();
    if (name.startsWith(QLatin1String("frmimp")))
        return FormIconKind::Report;
    if (name.startsWith(QLatin1String("frmconf")))
        return FormIconKind::Configuration;
    return FormIconKind::Other;
}

QString ReplaceDescTabQuadros(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString plural = QStringLiteral("Quadros");
    const QString singular = QStringLiteral("Quadro");
    QString out = text;
    qsizetype at = out.indexOf(plural, 0, Qt::CaseSensitive);
    if (at >= 0)
        return out.replace(at, plural.size(), gSession().DescTabQuadros);
    at = out.indexOf(singular, 0, Qt::CaseSensitive);
    if (at >= 0)
        return out.replace(at, singular.size(), gSession().DescTabQuadrosSing);
    return out;
}

db::Filter BuildWhereLista(const QString& codeList, const QString& table, const QString& field)
{
    db::Filter f(db::Filter::Join::Any);
    if (codeList.trimmed().toLower().startsWith(QLatin1String("tod")))
        return f;
    const QString column = table + QLatin1Char('.') + field;
    if (!db::Filter::isValidColumn(column))
        return db::Filter::none();
    for (const QString& part : codeList.split(QLatin1Char(';'))) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            f.add(column, db::Filter::Op::Equal, code);
    }
    // No code chosen is no row, never every row.
    return f.isEmpty() ? db::Filter::none() : f;
}

db::Filter BuildWhereValues(const QStringList& values, const QString& tablePrefix, const QString& field,
                            const QString& valueType, const QString& op, bool distinct)
{
    db::Filter f(db::Filter::Join::Any);
    const std::optional<db::Filter::Op> o = db::Filter::parseOperator(op);
    const QString column = tablePrefix + field;
    if (!o || !db::Filter::isValidColumn(column))
        return db::Filter::none();
    const bool asText = valueType.toUpper() == QLatin1String("STRING");
    QSet<QString> seen;
    for (const QString& v : values) {
        if (distinct) {
            if (v.isEmpty() || seen.contains(v))
                continue;
            seen.insert(v);
        }
        QVariant bound = v;
        if (!asText) {
            bool ok = false;
            const qlonglong n = v.trimmed().toLongLong(&ok);
            if (ok) {
                bound = n;
            } else {
                const double d = v.trimmed().toDouble(&ok);
                if (ok)
                    bound = d;
            }
        }
        f.add(column, *o, bound);
    }
    return f.isEmpty() ? db::Filter::none() : f;
}

QString GetListaColunaChecked(const CheckableRows& rows, const QString& field)
{
    QString out;
    const int n = rows.count();
    for (int i = 1; i <= n; ++i)
        if (rows.isChecked(i))
            out += rows.storedValue(field, i).toString() + QLatin1Char(';');
    return out;
}

void SetListaColunaChecked(const QString& codeList, CheckableRows& rows, const QString& field)
{
    QStringList elements = codeList.split(QLatin1Char(';'));
    // The text after the last separator is no element ("01;02;" holds two).
    if (elements.size() > 1 && elements.last().isEmpty())
        elements.removeLast();
    const int n = rows.count();
    for (int i = 1; i <= n; ++i)
        rows.setChecked(i, elements.contains(rows.storedValue(field, i).toString()));
}
