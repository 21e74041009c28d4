#include "common/ediv.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// ADO's number for an operation that needs a current row.
constexpr int kNoCurrentRecord = 3021;

}  // namespace

void EDiv::AddImagemToTable(const QString& strImgFilePath, db::Connection& connDb, const QString& strTable,
                            const QString& strField, const RowFilter& sqlWHERE)
{
    const auto show = [](const db::DbError& e) {
        UserPrompt::current().message(e.description + QLatin1Char('\r') + QString::number(e.number), QString(),
                                      UserPrompt::Icon::None);
    };
    db::DbError error;
    if (!checkTableColumns(connDb, strTable, {strField}, &error))
        return show(error);

    QByteArray content(1, '\0');
    if (!strImgFilePath.isEmpty()) {
        QFile file(strImgFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return show(db::DbError::other(int(file.error()), file.errorString()));
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return show(db::DbError::other(int(file.error()), file.errorString()));
    }

    db::Transaction tx(connDb);
    if (!tx.active())
        return show(connDb.lastError());
    RowFilter row;
    bool found = false;
    if (!pickFirstRow(connDb, strTable, sqlWHERE, &row, &found, &error))
        return show(error);
    if (!found)
        return show(db::DbError::other(kNoCurrentRecord, QStringLiteral("Não existe o registo onde guardar a imagem.")));
    QString where;
    QVariantList params{content};
    if (!buildWhere(connDb, strTable, row, &where, &params, &error))
        return show(error);
    if (!connDb.execute(QStringLiteral("UPDATE %1 SET %2 = ?%3").arg(strTable, strField, where), params) || !tx.commit())
        return show(connDb.lastError());
}

QByteArray EDiv::GetImagemBytesFromTable(db::Connection& connDb, const QString& strTable, const QString& strField,
                                         const RowFilter& sqlWHERE)
{
    BusyCursor busy;
    RowFilter row;
    bool found = false;
    QString where;
    QVariantList params;
    if (!checkTableColumns(connDb, strTable, {strField}, nullptr)
        || !pickFirstRow(connDb, strTable, sqlWHERE, &row, &found, nullptr) || !found
        || !buildWhere(connDb, strTable, row, &where, &params, nullptr))
        return QByteArray();
    db::Recordset rs = connDb.query(
        QStringLiteral("SELECT %1 FROM %2%3%4").arg(strField, strTable, where, connDb.dialect().limit(1)), params);
    if (!rs.ok() || rs.eof())
        return QByteArray();
    return rs.field(0).value().toByteArray();
}

QVariant EDiv::GetFileFieldValue(const QString& FileName, const QString& Field, QString* error)
{
    if (error)
        error->clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return QVariant();
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.name().compare(Field, Qt::CaseInsensitive) == 0)
                return a.value().toString();
        }
        return QVariant();
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return QVariant();
}
