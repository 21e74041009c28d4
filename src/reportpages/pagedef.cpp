#include "reportpages/pagedef.h"

#include "platform/db/dialect.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

static void initReportPagesResource()
{
    Q_INIT_RESOURCE(reportpages);
}

namespace {

// The closed schema: each member of an object with its type and whether it
// must be there.
enum class T { String, Int, Bool, Strings, Object, Objects, StringMap };
struct Member {
    const char* name;
    T type;
    bool required;
    const char* object = nullptr;  // schema of an Object / Objects member
};

struct Schema {
    const char* name;
    QList<Member> members;
};

const QList<Schema>& schemas()
{
    static const QList<Schema> s = {
        {"profile",
         {{"kind", T::String, true},
          {"id", T::String, true},
          {"rowTable", T::String, true},
          {"listTable", T::String, true},
          {"keyColumn", T::String, true},
          {"numberColumn", T::String, true},
          {"yearColumn", T::String, false},
          {"fixedColumns", T::Objects, true, "column"},
          {"captionPrefix", T::String, true},
          {"modeCaptions", T::StringMap, true},
          {"deletedMessage", T::String, true},
          {"viewer", T::String, true},
          {"defaultDecimals", T::Int, true},
          {"defaultLength", T::Int, true}}},
        {"column", {{"name", T::String, true}, {"type", T::String, true}, {"unique", T::Bool, false}}},
        {"page",
         {{"kind", T::String, true},
          {"id", T::String, true},
          {"family", T::String, true},
          {"label", T::String, true},
          {"pag", T::Int, true},
          {"helpContext", T::Int, true},
          {"width", T::Int, true},
          {"height", T::Int, true},
          {"tabs", T::Objects, true, "tab"},
          {"yearField", T::String, false},
          {"cells", T::Objects, true, "cell"},
          {"totals", T::Objects, true, "total"}}},
        {"tab", {{"caption", T::String, true}}},
        {"cell",
         {{"key", T::String, true},
          {"kind", T::String, true},
          {"column", T::String, false},
          {"tab", T::Int, true},
          {"caption", T::String, false},
          {"decimals", T::Int, false},
          {"total", T::Bool, false},
          {"follow", T::Bool, false},
          {"calc", T::Object, false, "calc"}}},
        {"calc", {{"key", T::String, true}, {"column", T::Int, true}, {"side", T::String, true}}},
        {"total", {{"target", T::String, true}, {"add", T::Strings, true}, {"subtract", T::Strings, false}}},
    };
    return s;
}

const Schema* schemaNamed(const QString& name)
{
    for (const Schema& s : schemas())
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

bool isInt(const QJsonValue& v)
{
    return v.isDouble() && v.toDouble() == double(qint64(v.toDouble()));
}

bool check(const QJsonObject& o, const QString& schema, const QString& where, QString* error)
{
    const Schema* s = schemaNamed(schema);
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const Member& m : s->members)
            known = known || it.key() == QLatin1String(m.name);
        if (!known) {
            *error = where + QStringLiteral(": membro desconhecido \"") + it.key() + QStringLiteral("\"");
            return false;
        }
    }
    for (const Member& m : s->members) {
        const QString name = QLatin1String(m.name);
        const QString at = where + QLatin1Char('.') + name;
        if (!o.contains(name)) {
            if (m.required) {
                *error = at + QStringLiteral(": em falta");
                return false;
            }
            continue;
        }
        const QJsonValue v = o.value(name);
        bool ok = true;
        switch (m.type) {
        case T::String: ok = v.isString(); break;
        case T::Int: ok = isInt(v); break;
        case T::Bool: ok = v.isBool(); break;
        case T::Strings:
            ok = v.isArray();
            for (const QJsonValue& e : v.toArray())
                ok = ok && e.isString();
            break;
        case T::StringMap:
            ok = v.isObject();
            for (const QJsonValue& e : v.toObject())
                ok = ok && e.isString();
            break;
        case T::Object:
            if (!v.isObject())
                ok = false;
            else if (!check(v.toObject(), QLatin1String(m.object), at, error))
                return false;
            break;
        case T::Objects:
            ok = v.isArray();
            if (ok) {
                const QJsonArray a = v.toArray();
                for (int i = 0; i < a.size(); ++i) {
                    const QString item = at + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
                    if (!a[i].isObject()) {
                        *error = item + QStringLiteral(": tipo errado");
                        return false;
                    }
                    if (!check(a[i].toObject(), QLatin1String(m.object), item, error))
                        return false;
                }
            }
            break;
        }
        if (!ok) {
            *error = at + QStringLiteral(": tipo errado");
            return false;
        }
    }
    return true;
}

std::optional<QJsonObject> document(const QByteArray& json, const QString& kind, QString* error)
{
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("JSON inválido: ") + pe.errorString();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(QLatin1String("kind")).toString() != kind) {
        *error = QStringLiteral("kind: não é \"") + kind + QStringLiteral("\"");
        return std::nullopt;
    }
    if (!check(o, kind, kind, error))
        return std::nullopt;
    return o;
}

QString nameOf(const QString& file)
{
    return file.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}

}  // namespace

const CellDef* PageDef::cell(const QString& key) const
{
    for (const CellDef& c : cells)
        if (c.key.compare(key, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QList<const CellDef*> PageDef::entryCells(int tab) const
{
    QList<const CellDef*> out;
    for (const CellDef& c : cells)
        if (c.tab == tab && !c.total)
            out << &c;
    return out;
}

QString PageDef::firstField() const
{
    const QList<const CellDef*> first = entryCells(0);
    return first.isEmpty() ? QString() : first.first()->key;
}

namespace PageDefs {

std::optional<FamilyProfile> parseProfile(const QByteArray& json, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    const std::optional<QJsonObject> o = document(json, QStringLiteral("profile"), &e);
    if (!o)
        return std::nullopt;
    FamilyProfile p;
    p.id = o->value(QLatin1String("id")).toString();
    p.rowTable = o->value(QLatin1String("rowTable")).toString();
    p.listTable = o->value(QLatin1String("listTable")).toString();
    p.keyColumn = o->value(QLatin1String("keyColumn")).toString();
    p.numberColumn = o->value(QLatin1String("numberColumn")).toString();
    p.yearColumn = o->value(QLatin1String("yearColumn")).toString();
    for (const QJsonValue& v : o->value(QLatin1String("fixedColumns")).toArray()) {
        const QJsonObject c = v.toObject();
        p.fixedColumns << StoredColumn{c.value(QLatin1String("name")).toString(), c.value(QLatin1String("type")).toString(),
                                    c.value(QLatin1String("unique")).toBool()};
    }
    p.captionPrefix = o->value(QLatin1String("captionPrefix")).toString();
    const QJsonObject modes = o->value(QLatin1String("modeCaptions")).toObject();
    for (auto it = modes.begin(); it != modes.end(); ++it)
        p.modeCaptions.insert(it.key(), it.value().toString());
    p.deletedMessage = o->value(QLatin1String("deletedMessage")).toString();
    p.viewer = o->value(QLatin1String("viewer")).toString();
    p.defaultDecimals = o->value(QLatin1String("defaultDecimals")).toInt();
    p.defaultLength = o->value(QLatin1String("defaultLength")).toInt();
    for (const QString& t : {p.rowTable, p.listTable, p.keyColumn, p.numberColumn}) {
        if (!db::Dialect::isValidIdentifier(t)) {
            e = QStringLiteral("profile: nome inválido \"") + t + QStringLiteral("\"");
            return std::nullopt;
        }
    }
    if (!p.yearColumn.isEmpty() && !db::Dialect::isValidIdentifier(p.yearColumn)) {
        e = QStringLiteral("profile: nome inválido \"") + p.yearColumn + QStringLiteral("\"");
        return std::nullopt;
    }
    for (const QString& m : {QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("V")}) {
        if (!p.modeCaptions.contains(m)) {
            e = QStringLiteral("profile.modeCaptions: falta o modo ") + m;
            return std::nullopt;
        }
    }
    return p;
}

std::optional<PageDef> parsePage(const QByteArray& json, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    const std::optional<QJsonObject> o = document(json, QStringLiteral("page"), &e);
    if (!o)
        return std::nullopt;
    PageDef p;
    p.id = o->value(QLatin1String("id")).toString();
    p.family = o->value(QLatin1String("family")).toString();
    p.label = o->value(QLatin1String("label")).toString();
    p.pag = o->value(QLatin1String("pag")).toInt();
    p.helpContext = o->value(QLatin1String("helpContext")).toInt();
    p.width = o->value(QLatin1String("width")).toInt();
    p.height = o->value(QLatin1String("height")).toInt();
    for (const QJsonValue& v : o->value(QLatin1String("tabs")).toArray())
        p.tabs << TabDef{v.toObject().value(QLatin1String("caption")).toString()};
    p.yearField = o->value(QLatin1String("yearField")).toString();
    for (const QJsonValue& v : o->value(QLatin1String("cells")).toArray()) {
        const QJsonObject c = v.toObject();
        CellDef d;
        d.key = c.value(QLatin1String("key")).toString();
        const QString kind = c.value(QLatin1String("kind")).toString();
        if (kind == QLatin1String("value")) {
            d.kind = CellDef::Kind::Value;
        } else if (kind == QLatin1String("text")) {
            d.kind = CellDef::Kind::Text;
        } else {
            e = QStringLiteral("page.cells: tipo de célula desconhecido \"") + kind + QStringLiteral("\"");
            return std::nullopt;
        }
        d.column = c.value(QLatin1String("column")).toString();
        d.tab = c.value(QLatin1String("tab")).toInt();
        d.caption = c.value(QLatin1String("caption")).toString();
        d.decimals = c.value(QLatin1String("decimals")).toInt(-1);
        d.total = c.value(QLatin1String("total")).toBool(false);
        d.follow = c.value(QLatin1String("follow")).toBool(true);
        if (c.contains(QLatin1String("calc"))) {
            const QJsonObject k = c.value(QLatin1String("calc")).toObject();
            d.calc = CellCalc{k.value(QLatin1String("key")).toString(), k.value(QLatin1String("column")).toInt(),
                              k.value(QLatin1String("side")).toString()};
        }
        p.cells << d;
    }
    for (const QJsonValue& v : o->value(QLatin1String("totals")).toArray()) {
        const QJsonObject t = v.toObject();
        TotalRule r;
        r.target = t.value(QLatin1String("target")).toString();
        for (const QJsonValue& s : t.value(QLatin1String("add")).toArray())
            r.add << s.toString();
        for (const QJsonValue& s : t.value(QLatin1String("subtract")).toArray())
            r.subtract << s.toString();
        p.totals << r;
    }
    return p;
}

bool checkPage(const PageDef& page, const FamilyProfile& profile, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    auto fail = [&](const QString& text) {
        e = page.id + QStringLiteral(": ") + text;
        return false;
    };
    if (page.family != profile.id)
        return fail(QStringLiteral("família \"") + page.family + QStringLiteral("\" desconhecida"));
    if (page.tabs.isEmpty())
        return fail(QStringLiteral("sem separadores"));
    if (page.pag <= 0)
        return fail(QStringLiteral("pag deve ser positivo"));
    QSet<QString> keys;
    QSet<QString> columns;
    static const QRegularExpression keyPattern(QStringLiteral("^(eval|txt)[A-Za-z0-9_]+$"));
    for (const CellDef& c : page.cells) {
        const QString k = c.key.toLower();
        if (!keyPattern.match(c.key).hasMatch())
            return fail(QStringLiteral("chave inválida \"") + c.key + QStringLiteral("\""));
        if (c.key.startsWith(QLatin1String("eval")) != c.isValue())
            return fail(QStringLiteral("o nome de \"") + c.key + QStringLiteral("\" não diz o seu tipo"));
        if (keys.contains(k))
            return fail(QStringLiteral("chave repetida \"") + c.key + QStringLiteral("\""));
        keys.insert(k);
        if (c.tab < 0 || c.tab >= page.tabs.size())
            return fail(QStringLiteral("separador inexistente em \"") + c.key + QStringLiteral("\""));
        if (c.total && c.calc)
            return fail(QStringLiteral("um total não é calculado: \"") + c.key + QStringLiteral("\""));
        if (c.calc && !c.isValue())
            return fail(QStringLiteral("só valores são calculados: \"") + c.key + QStringLiteral("\""));
        if (c.calc && !QStringList{QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("T")}.contains(c.calc->side))
            return fail(QStringLiteral("lado inválido em \"") + c.key + QStringLiteral("\""));
        if (c.column.isEmpty())
            continue;
        if (!db::Dialect::isValidIdentifier(c.column))
            return fail(QStringLiteral("coluna inválida \"") + c.column + QStringLiteral("\""));
        const QString col = c.column.toLower();
        if (columns.contains(col))
            return fail(QStringLiteral("coluna repetida \"") + c.column + QStringLiteral("\""));
        columns.insert(col);
        for (const StoredColumn& f : profile.fixedColumns) {
            if (f.name.compare(c.column, Qt::CaseInsensitive) != 0)
                continue;
            if (c.isValue() || f.type != QLatin1String("TEXT"))
                return fail(QStringLiteral("a coluna \"") + c.column + QStringLiteral("\" é da família"));
        }
    }
    if (!page.yearField.isEmpty() && (!page.cell(page.yearField) || page.cell(page.yearField)->isValue()))
        return fail(QStringLiteral("campo do ano inexistente"));
    for (const TotalRule& r : page.totals) {
        const CellDef* t = page.cell(r.target);
        if (!t || !t->isValue() || !t->total)
            return fail(QStringLiteral("total sem célula de total \"") + r.target + QStringLiteral("\""));
        for (const QStringList& list : {r.add, r.subtract})
            for (const QString& s : list)
                if (!page.cell(s) || !page.cell(s)->isValue())
                    return fail(QStringLiteral("parcela inexistente \"") + s + QStringLiteral("\""));
    }
    return true;
}

QStringList resourceFiles()
{
    initReportPagesResource();
    QStringList out;
    const QDir root(QStringLiteral(":/reportpages/defs"));
    for (const QString& family : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(family));
        for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            out << family + QLatin1Char('/') + f;
    }
    return out;
}

QByteArray readResource(const QString& file)
{
    initReportPagesResource();
    QFile f(QStringLiteral(":/reportpages/defs/") + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<FamilyProfile> profile(const QString& family, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    const QByteArray json = readResource(family + QStringLiteral("/profile.json"));
    if (json.isEmpty()) {
        e = QStringLiteral("Família de páginas \"") + family + QStringLiteral("\" inexistente");
        return std::nullopt;
    }
    std::optional<FamilyProfile> p = parseProfile(json, &e);
    if (p && p->id != family) {
        e = QStringLiteral("profile.id não é \"") + family + QStringLiteral("\"");
        return std::nullopt;
    }
    return p;
}

std::optional<Loaded> load(const QString& pageId, QString* error)
{
    QString ignored;
    QString& e = error ? *error : ignored;
    for (const QString& file : resourceFiles()) {
        if (nameOf(file).compare(pageId, Qt::CaseInsensitive) != 0)
            continue;
        std::optional<PageDef> page = parsePage(readResource(file), &e);
        if (!page) {
            e = file + QStringLiteral(": ") + e;
            return std::nullopt;
        }
        if (page->id != nameOf(file)) {
            e = file + QStringLiteral(": id não é o nome do ficheiro");
            return std::nullopt;
        }
        std::optional<FamilyProfile> p = profile(file.section(QLatin1Char('/'), 0, 0), &e);
        if (!p)
            return std::nullopt;
        if (!checkPage(*page, *p, &e))
            return std::nullopt;
        return Loaded{*page, *p};
    }
    e = QStringLiteral("Página \"") + pageId + QStringLiteral("\" inexistente");
    return std::nullopt;
}

QList<PageDef> pagesOf(const QString& family, QString* error)
{
    QList<PageDef> out;
    for (const QString& file : resourceFiles()) {
        if (file.section(QLatin1Char('/'), 0, 0) != family || nameOf(file) == QLatin1String("profile"))
            continue;
        if (std::optional<Loaded> l = load(nameOf(file), error))
            out << l->page;
        else
            return {};
    }
    std::sort(out.begin(), out.end(), [](const PageDef& a, const PageDef& b) { return a.pag < b.pag; });
    return out;
}

}  // namespace PageDefs
