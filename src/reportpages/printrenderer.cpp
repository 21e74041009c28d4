#include "reportpages/printrenderer.h"

#include "common/ediv.h"
#include "common/numbers/currency_db.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "printing/cprinter.h"
#include "reportpages/overlayframe.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

static void initReportPagesPrintResource()
{
    Q_INIT_RESOURCE(reportpages);
}

namespace {

const QHash<QString, OverlayItem::Kind>& kinds()
{
    using K = OverlayItem::Kind;
    static const QHash<QString, K> k = {
        {"font", K::Font},     {"year", K::Year},       {"boxes", K::Boxes}, {"text", K::Text},
        {"count", K::Count},   {"digits", K::Digits},   {"value", K::Value}, {"margins", K::Margins},
        {"image", K::Image},   {"fill", K::Fill},       {"offset", K::Offset},
    };
    return k;
}

bool sourceOk(const QString& source)
{
    const QString column = source.section(QLatin1Char(':'), -1);
    return db::Dialect::isValidIdentifier(column);
}

std::optional<OverlayItem> parseItem(const QJsonObject& o, QString* error)
{
    OverlayItem it;
    const QString kind = o.value(QLatin1String("kind")).toString();
    if (!kinds().contains(kind)) {
        *error = QStringLiteral("tipo de elemento desconhecido \"") + kind + QLatin1Char('"');
        return std::nullopt;
    }
    it.kind = kinds().value(kind);
    it.source = o.value(QLatin1String("source")).toString();
    it.line = o.value(QLatin1String("line")).toDouble();
    it.col = o.value(QLatin1String("col")).toDouble();
    it.col2 = o.value(QLatin1String("col2")).toDouble();
    it.fontName = o.value(QLatin1String("name")).toString();
    it.fontSize = o.value(QLatin1String("size")).toDouble(9);
    it.bold = o.value(QLatin1String("bold")).toBool();
    it.italic = o.value(QLatin1String("italic")).toBool();
    it.from = o.value(QLatin1String("from")).toInt(1);
    it.length = o.value(QLatin1String("length")).toInt(0);
    it.longerThan = o.value(QLatin1String("longerThan")).toInt(0);
    it.upper = o.value(QLatin1String("upper")).toBool();
    it.drop = o.value(QLatin1String("drop")).toBool();
    it.trim = o.value(QLatin1String("trim")).toBool();
    it.width = o.value(QLatin1String("width")).toInt(0);
    it.decimals = o.value(QLatin1String("decimals")).toInt(2);
    it.intDigits = o.value(QLatin1String("intDigits")).toInt(12);
    it.thousands = o.value(QLatin1String("thousands")).toInt(1);
    it.boxWidth = o.value(QLatin1String("boxWidth")).toDouble(4);
    it.distChar = o.value(QLatin1String("distChar")).toDouble(4.5);
    it.distIntDec = o.value(QLatin1String("distIntDec")).toDouble(3);
    it.distGroups = o.value(QLatin1String("distGroups")).toDouble(0);
    it.dropZero = o.value(QLatin1String("dropZero")).toBool(true);
    if (it.kind == OverlayItem::Kind::Image) {
        it.image = o.value(QLatin1String("name")).toString();
        it.col = o.value(QLatin1String("x")).toDouble();
        it.line = o.value(QLatin1String("y")).toDouble();
        it.imageWidth = o.value(QLatin1String("width")).toDouble();
        it.imageHeight = o.value(QLatin1String("height")).toDouble();
        it.align = o.value(QLatin1String("align")).toInt();
    }
    it.brushStyle = o.value(QLatin1String("brushStyle")).toInt();
    it.penStyle = o.value(QLatin1String("penStyle")).toInt();
    it.brushColor = o.value(QLatin1String("brushColor")).toInt(0xFFFFFF);
    it.penColor = o.value(QLatin1String("penColor")).toInt();
    it.penWidth = o.value(QLatin1String("penWidth")).toDouble(0.1);
    it.dx = o.value(QLatin1String("x")).toInt();
    it.dy = o.value(QLatin1String("y")).toInt();
    const bool needsSource = it.kind == OverlayItem::Kind::Boxes || it.kind == OverlayItem::Kind::Text
                             || it.kind == OverlayItem::Kind::Count || it.kind == OverlayItem::Kind::Digits
                             || it.kind == OverlayItem::Kind::Value;
    if (needsSource && !sourceOk(it.source)) {
        *error = QStringLiteral("origem inválida \"") + it.source + QLatin1Char('"');
        return std::nullopt;
    }
    return it;
}

QByteArray readPrintResource(const QString& family, const QString& file)
{
    initReportPagesPrintResource();
    QFile f(QStringLiteral(":/reportpages/defs/") + family + QStringLiteral("/print/") + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "evalQ11Hom{}" with the row's key part.
QString keyOf(const QString& pattern, const QString& part)
{
    QString k = pattern;
    return k.replace(QLatin1String("{}"), part);
}

}  // namespace

namespace PrintDefs {

std::optional<OverlayPageDef> parseOverlay(const QByteArray& json, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        e = pe.errorString();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    OverlayPageDef p;
    p.page = o.value(QLatin1String("page")).toInt();
    p.dx = o.value(QLatin1String("offset")).toObject().value(QLatin1String("x")).toInt();
    p.dy = o.value(QLatin1String("offset")).toObject().value(QLatin1String("y")).toInt();
    if (p.page < 1) {
        e = QStringLiteral("page em falta");
        return std::nullopt;
    }
    if (o.contains(QLatin1String("image"))) {
        QJsonObject i = o.value(QLatin1String("image")).toObject();
        i.insert(QStringLiteral("kind"), QStringLiteral("image"));
        const std::optional<OverlayItem> item = parseItem(i, &e);
        if (!item)
            return std::nullopt;
        p.image = *item;
    }
    for (const QJsonValue& v : o.value(QLatin1String("lookups")).toArray()) {
        const QJsonObject l = v.toObject();
        OverlayLookup lookup{l.value(QLatin1String("name")).toString(), l.value(QLatin1String("table")).toString(), {}};
        bool ok = db::Dialect::isValidIdentifier(lookup.table);
        for (const QJsonValue& m : l.value(QLatin1String("match")).toArray()) {
            const QJsonArray pair = m.toArray();
            lookup.match << qMakePair(pair.at(0).toString(), pair.at(1).toString());
            ok = ok && db::Dialect::isValidIdentifier(pair.at(0).toString())
                 && db::Dialect::isValidIdentifier(pair.at(1).toString());
        }
        if (!ok || lookup.match.isEmpty()) {
            e = QStringLiteral("descrição inválida \"") + lookup.name + QLatin1Char('"');
            return std::nullopt;
        }
        p.lookups << lookup;
    }
    QSet<QString> totals;
    for (const QJsonValue& v : o.value(QLatin1String("totals")).toArray()) {
        const QJsonObject t = v.toObject();
        TotalRule rule;
        rule.target = t.value(QLatin1String("target")).toString();
        for (const QJsonValue& a : t.value(QLatin1String("add")).toArray())
            rule.add << a.toString();
        for (const QString& a : rule.add) {
            const bool known = a.startsWith(QLatin1String("total:")) ? totals.contains(a.mid(6)) : sourceOk(a);
            if (!known) {
                e = QStringLiteral("total ") + rule.target + QStringLiteral(": parcela \"") + a + QLatin1Char('"');
                return std::nullopt;
            }
        }
        totals.insert(rule.target);
        p.totals << rule;
    }
    for (const QJsonValue& v : o.value(QLatin1String("items")).toArray()) {
        const std::optional<OverlayItem> item = parseItem(v.toObject(), &e);
        if (!item)
            return std::nullopt;
        if (item->source.startsWith(QLatin1String("total:")) && !totals.contains(item->source.mid(6))) {
            e = QStringLiteral("total desconhecido \"") + item->source + QLatin1Char('"');
            return std::nullopt;
        }
        p.items << *item;
    }
    return p;
}

std::optional<QList<ListingDef>> parseListings(const QByteArray& json, const QByteArray& dimensions, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    const QJsonObject dims = QJsonDocument::fromJson(dimensions).object();
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject() || dims.isEmpty()) {
        e = QStringLiteral("listagens ilegíveis");
        return std::nullopt;
    }
    QList<ListingDef> out;
    for (const QJsonValue& lv : doc.object().value(QLatin1String("listings")).toArray()) {
        const QJsonObject l = lv.toObject();
        ListingDef def;
        def.page = l.value(QLatin1String("page")).toInt();
        for (const QJsonValue& iv : l.value(QLatin1String("items")).toArray()) {
            const QJsonObject i = iv.toObject();
            ListingItem item;
            item.text = i.value(QLatin1String("text")).toString();
            const QString single = i.value(QLatin1String("single")).toString();
            const QString men = i.value(QLatin1String("men")).toString();
            const QString women = i.value(QLatin1String("women")).toString();
            if (single.isEmpty() == men.isEmpty() || men.isEmpty() != women.isEmpty()) {
                e = item.text + QStringLiteral(": células inválidas");
                return std::nullopt;
            }
            QList<QPair<QString, QString>> rows;  // key part, label
            if (i.contains(QLatin1String("rows"))) {
                const QString dim = i.value(QLatin1String("rows")).toString();
                if (!dims.contains(dim)) {
                    e = item.text + QStringLiteral(": dimensão desconhecida \"") + dim + QLatin1Char('"');
                    return std::nullopt;
                }
                for (const QJsonValue& r : dims.value(dim).toArray())
                    rows << qMakePair(r.toArray().at(0).toString(), r.toArray().at(1).toString());
            } else {
                rows << qMakePair(QString(), i.value(QLatin1String("label")).toString());
            }
            for (const auto& [part, label] : rows) {
                if (single.isEmpty())
                    item.rows << ListingRow{label, keyOf(men, part), keyOf(women, part)};
                else
                    item.rows << ListingRow{label, keyOf(single, part), QString()};
            }
            def.items << item;
        }
        out << def;
    }
    return out;
}

std::optional<OverlayPageDef> overlay(const QString& family, int page, QString* error)
{
    const QByteArray json = readPrintResource(family, QStringLiteral("page%1.json").arg(page));
    if (json.isEmpty())
        return std::nullopt;
    QString e;
    std::optional<OverlayPageDef> p = parseOverlay(json, &e);
    if (p && p->page != page) {
        e = QStringLiteral("page%1.json: page %2").arg(page).arg(p->page);
        p.reset();
    }
    if (!p && error)
        *error = e;
    return p;
}

QList<ListingDef> listings(const QString& family, QString* error)
{
    const std::optional<QList<ListingDef>> l = parseListings(
        readPrintResource(family, QStringLiteral("listings.json")),
        readPrintResource(family, QStringLiteral("dimensions.json")), error);
    return l.value_or(QList<ListingDef>());
}

}  // namespace PrintDefs

PrintRenderer::PrintRenderer(const QString& family, printing::cPrinter& printer) : m_family(family), m_printer(printer)
{
}

bool PrintRenderer::printOverlay(const OverlayPageDef& page, db::Connection& config, db::Connection& company,
                                 const Options& options, db::DbError* error)
{
    QString reason;
    const std::optional<FamilyProfile> profile = PageDefs::profile(m_family, &reason);
    if (!profile) {
        if (error)
            *error = db::DbError::other(-1, reason);
        return false;
    }
    db::Recordset rs = company.query(QStringLiteral("SELECT * FROM ") + profile->rowTable + QStringLiteral(" WHERE ")
                                         + profile->keyColumn + QStringLiteral(" = ?"),
                                     {options.numRegisto});
    if (!rs.ok()) {
        if (error)
            *error = rs.error();
        return false;
    }
    if (rs.eof())
        return true;
    const OverlayRecord record = OverlayRecord::fromRecordset(rs);
    rs.close();

    using printing::cPrinter;
    OverlayFrame frame(m_printer);
    cPrinter& p = m_printer;
    OverlayFrame::step([&] { p.SetMargens(0, 0, 0, 0, 0, 0); });
    OverlayFrame::step([&] { p.setPrintPageNumbers(false); });
    OverlayFrame::step([&] { p.PFont(QStringLiteral("arial"), 9, true, false, false); });

    QHash<QString, QString> descriptions;
    for (const OverlayLookup& l : page.lookups) {
        OverlayFrame::step([&] {
            QString sql = QStringLiteral("SELECT descricao FROM ") + l.table + QStringLiteral(" WHERE ");
            QVariantList values;
            for (qsizetype i = 0; i < l.match.size(); ++i) {
                const QVariant v = record.value(l.match.at(i).second);
                if (v.isNull())
                    throw OverlayStepFailed{};
                sql += (i ? QStringLiteral(" AND ") : QString()) + l.match.at(i).first + QStringLiteral(" = ?");
                values << v;
            }
            const QVariant d = gEDiv().GetFieldValue(config, sql, QStringLiteral("descricao"), values);
            descriptions.insert(l.name, d.isNull() ? QString() : d.toString());
        });
    }

    qint16 dx = options.dx;
    qint16 dy = options.dy;
    OverlayFrame::step([&] { dx = OverlayFrame::moved(dx, page.dx); });
    OverlayFrame::step([&] { dy = OverlayFrame::moved(dy, page.dy); });
    if (options.image && page.image)
        frame.drawImage(page.image->image, page.image->line, page.image->col, page.image->imageWidth,
                        page.image->imageHeight, page.image->align);

    QHash<QString, qint32> totals;
    auto operand = [&](const QString& source) -> QVariant {
        if (source.startsWith(QLatin1String("total:")))
            return totals.value(source.mid(6));
        if (source.startsWith(QLatin1String("lookup:")))
            return descriptions.value(source.mid(7));
        return record.value(source);
    };
    for (const TotalRule& rule : page.totals) {
        totals.insert(rule.target, 0);
        OverlayFrame::step([&] {
            QList<QVariant> values;
            for (const QString& a : rule.add)
                values << operand(a);
            totals.insert(rule.target, OverlayFrame::sum32(values));
        });
    }

    using K = OverlayItem::Kind;
    for (const OverlayItem& it : page.items) {
        const float line = float(dy + it.line);
        const double col = dx + it.col;
        OverlayFrame::step([&] {
            switch (it.kind) {
            case K::Font:
                p.PFont(it.fontName, it.fontSize, it.bold, it.italic, false);
                break;
            case K::Margins:
                p.SetMargens(0, 0, 0, 0, 0, 0);
                break;
            case K::Fill:
                p.PFill(it.brushStyle, it.penStyle, it.brushColor, it.penColor, it.penWidth);
                break;
            case K::Offset:
                dx = OverlayFrame::moved(dx, it.dx);
                dy = OverlayFrame::moved(dy, it.dy);
                break;
            case K::Image:
                if (options.image)
                    frame.drawImage(it.image, it.line, it.col, it.imageWidth, it.imageHeight, it.align);
                break;
            case K::Year:
                p.L(options.year.right(2), line, col, {}, {}, false, true);
                break;
            case K::Text: {
                const QVariant v = operand(it.source);
                if (v.isNull())
                    throw OverlayStepFailed{};
                p.L(v.toString(), line, col, {}, {}, false, true);
                break;
            }
            case K::Boxes: {
                const QVariant v = operand(it.source);
                if (v.isNull())
                    throw OverlayStepFailed{};
                QString text = v.toString();
                if (it.longerThan > 0 && text.size() <= it.longerThan)
                    break;
                text = text.mid(it.from - 1, it.length > 0 ? it.length : -1);
                if (it.upper)
                    text = text.toUpper();
                p.PrintStringNosBuracos(text, line, col, 4.5, 4.0, QStringLiteral("L"), it.drop, it.trim);
                break;
            }
            case K::Count: {
                qint16 width = qint16(it.width);
                frame.ImprimeZeradoNosBuracos(operand(it.source), line, col, 4.5, 4.0, QStringLiteral("R"), true, true,
                                              true, width);
                break;
            }
            case K::Digits: {
                const std::optional<Currency> amount = currencyFromDb(operand(it.source));
                if (!amount)
                    throw OverlayStepFailed{};
                p.PrintValoresNosBuracos(*amount, qint16(it.decimals), line, col, qint16(it.intDigits),
                                         qint16(it.thousands), it.boxWidth, it.distChar, it.distIntDec, it.distGroups,
                                         it.dropZero);
                break;
            }
            case K::Value:
                p.c(OverlayFrame::FormataValor(operand(it.source), true), line, col, dx + it.col2, {}, false);
                break;
            }
        });
    }
    return true;
}
