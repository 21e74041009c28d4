#include "mainwindow/developer/official_images.h"

#include "common/files/cimportexportfilesdb.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace OfficialImages {

QStringList pageImageNames()
{
    QStringList names;
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("Estatistica%1").arg(i);
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("BalancoSocial%1").arg(i);
    names << QStringLiteral("Modelo2") << QStringLiteral("Modelo42") << QStringLiteral("Modelo43")
          << QStringLiteral("AnexoJ1") << QStringLiteral("AnexoJ2") << QStringLiteral("MapaPrevidencia")
          << QStringLiteral("QuadroPessoalRosto") << QStringLiteral("QuadroPessoalEmpregados")
          << QStringLiteral("Modelo10_2008");
    return names;
}

const QList<Template>& templates()
{
    static const QList<Template> list{
        {QStringLiteral("Command2"), QStringLiteral("txtBalSocFP"), QStringLiteral("CaminhoBalSocFP (2003)"),
         QStringLiteral("BalSocFP"), QStringLiteral("Terminou BalSocFP!")},
        {QStringLiteral("Command3"), QStringLiteral("txtBalSocFP2004"), QStringLiteral("CaminhoBalSocFP (2004)"),
         QStringLiteral("BalSocFP2004"), QStringLiteral("Terminou BalSocFP!")},
        {QStringLiteral("Command5"), QStringLiteral("txtBalSocFP2005"), QStringLiteral("CaminhoBalSocFP (2005)"),
         QStringLiteral("BalSocFP2005"), QStringLiteral("Terminou BalSocFP!")},
        {QStringLiteral("Command6"), QStringLiteral("txtBalSocFP2006"), QStringLiteral("CaminhoBalSocFP (2006)"),
         QStringLiteral("BalSocFP2006"), QStringLiteral("Terminou BalSocFP!")},
        {QStringLiteral("Command7"), QStringLiteral("txtBalSocFP2010"), QStringLiteral("CaminhoBalSocFP (2010)"),
         QStringLiteral("BalSocFP2010"), QStringLiteral("Terminou BalSocFP!")},
        {QStringLiteral("Command4"), QStringLiteral("txtMapaADSE"), QStringLiteral("MapaADSE"),
         QStringLiteral("MapaADSE"), QStringLiteral("Terminou MapaADSE!")},
    };
    return list;
}

namespace {

enum class Kind { Integer, Binary, Text };

Kind kindOf(const QString& declaredType)
{
    const QString t = declaredType.toLower();
    if (t.contains(QLatin1String("blob")) || t.contains(QLatin1String("bytea")) || t.contains(QLatin1String("binary")))
        return Kind::Binary;
    if (t.contains(QLatin1String("int")) || t.contains(QLatin1String("serial")))
        return Kind::Integer;
    return Kind::Text;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool exportTable(db::Connection& config, const QString& folder, QString* error)
{
    const QString table = QLatin1String(kTable);
    db::DbError dbError;
    const QList<db::Dialect::ColumnModel> columns = config.dialect().columnModel(config, table, &dbError);
    if (columns.isEmpty()) {
        *error = dbError.isError() ? dbError.description : QStringLiteral("A tabela %1 não existe.").arg(table);
        return false;
    }
    QStringList names;
    for (const db::Dialect::ColumnModel& c : columns)
        names << c.name;
    db::Recordset rs = config.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY NumRegisto").arg(names.join(QStringLiteral(", ")), table));
    if (!rs.ok()) {
        *error = rs.error().description;
        return false;
    }

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("xml"));
    w.writeAttribute(QStringLiteral("xmlns:s"), QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"));
    w.writeAttribute(QStringLiteral("xmlns:dt"), QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"));
    w.writeAttribute(QStringLiteral("xmlns:rs"), QStringLiteral("urn:schemas-microsoft-com:rowset"));
    w.writeAttribute(QStringLiteral("xmlns:z"), QStringLiteral("#RowsetSchema"));
    w.writeStartElement(QStringLiteral("s:Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(QStringLiteral("s:ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    w.writeAttribute(QStringLiteral("rs:updatable"), QStringLiteral("true"));
    for (int i = 0; i < columns.size(); ++i) {
        const Kind kind = kindOf(columns.at(i).type);
        w.writeStartElement(QStringLiteral("s:AttributeType"));
        w.writeAttribute(QStringLiteral("name"), columns.at(i).name);
        w.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
        if (!columns.at(i).identity)
            w.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
        w.writeAttribute(QStringLiteral("rs:writeunknown"), QStringLiteral("true"));
        w.writeEmptyElement(QStringLiteral("s:datatype"));
        switch (kind) {
        case Kind::Integer:
            w.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("int"));
            w.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("4"));
            w.writeAttribute(QStringLiteral("rs:precision"), QStringLiteral("10"));
            w.writeAttribute(QStringLiteral("rs:fixedlength"), QStringLiteral("true"));
            break;
        case Kind::Binary:
            w.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("bin.hex"));
            w.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("2147483647"));
            w.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
            break;
        case Kind::Text:
            w.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("string"));
            w.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("1073741823"));
            w.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
            break;
        }
        if (columns.at(i).identity)
            w.writeAttribute(QStringLiteral("rs:maybenull"), QStringLiteral("false"));
        w.writeEndElement();
    }
    w.writeEmptyElement(QStringLiteral("s:extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement();  // s:ElementType
    w.writeEndElement();  // s:Schema
    w.writeStartElement(QStringLiteral("rs:data"));
    for (; !rs.eof(); rs.moveNext()) {
        w.writeEmptyElement(QStringLiteral("z:row"));
        for (int i = 0; i < columns.size(); ++i) {
            const db::Field f = rs.field(i);
            if (f.isNull())
                continue;  // the format leaves Null columns out of the row
            const Kind kind = kindOf(columns.at(i).type);
            w.writeAttribute(columns.at(i).name,
                             kind == Kind::Binary ? QString::fromLatin1(f.value().toByteArray().toHex()) : f.toString());
        }
    }
    if (!rs.ok()) {
        *error = rs.error().description;
        return false;
    }
    w.writeEndElement();  // rs:data
    w.writeEndElement();  // xml
    rs.close();

    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("Directório Não Encontrado!");
        return false;
    }
    const std::optional<QByteArray> zipped = zipOneFile(QLatin1String(kXmlFile), xml);
    if (!zipped) {
        *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(QLatin1String(kZipFile));
        return false;
    }
    return writeWhole(dir.filePath(QLatin1String(kXmlFile)), xml, error)
        && writeWhole(dir.filePath(QLatin1String(kZipFile)), *zipped, error);
}

}  // namespace OfficialImages
