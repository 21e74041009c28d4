#include "common/xml/clsmsxml.h"

#include "common/numbers/currency.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/files/text_encodings.h"
#include "common/text/text_pieces.h"
#include "platform/files/private_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// ---- XmlElement ----

QString XmlElement::text() const
{
    QString out;
    for (const Node& n : m_nodes)
        out += n.element ? n.element->text() : n.text;
    return out;
}

void XmlElement::setText(const QString& text)
{
    for (const Node& n : m_nodes)
        if (n.element)
            n.element->m_parent = nullptr;
    m_nodes.clear();
    if (!text.isEmpty())
        m_nodes << Node{nullptr, text};
}

bool XmlElement::hasAttribute(const QString& name) const
{
    for (const auto& a : m_attributes)
        if (a.first == name)
            return true;
    return false;
}

QString XmlElement::attribute(const QString& name) const
{
    for (const auto& a : m_attributes)
        if (a.first == name)
            return a.second;
    return {};
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    for (auto& a : m_attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

QList<XmlElement*> XmlElement::childElements() const
{
    QList<XmlElement*> out;
    for (const Node& n : m_nodes)
        if (n.element)
            out << n.element;
    return out;
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::isValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.at(0);
    if (!(first.isLetter() || first == u'_' || first == u':'))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-' || c == u'.'))
            return false;
    return true;
}

XmlElement* XmlDocument::createElement(const QString& tag)
{
    if (!isValidName(tag))
        return nullptr;
    m_owned.push_back(std::unique_ptr<XmlElement>(new XmlElement(tag)));
    return m_owned.back().get();
}

bool XmlDocument::appendChild(XmlElement* parent, XmlElement* child)
{
    if (!child || child->m_parent || child == m_root)
        return false;
    if (!parent) {
        if (m_root)
            return false;
        m_root = child;
        return true;
    }
    for (XmlElement* p = parent; p; p = p->m_parent)
        if (p == child)
            return false;
    child->m_parent = parent;
    parent->m_nodes << XmlElement::Node{child, QString()};
    return true;
}

bool XmlDocument::insertProcessingInstruction(const QString& target, const QString& data)
{
    if (!isValidName(target) || data.contains(QStringLiteral("?>")))
        return false;
    m_instructions.append({target, data});
    return true;
}

QList<XmlElement*> XmlDocument::elementsByTagName(const QString& tag) const
{
    QList<XmlElement*> out;
    if (!m_root)
        return out;
    QList<XmlElement*> stack{m_root};
    while (!stack.isEmpty()) {
        XmlElement* e = stack.takeLast();
        if (e->tagName() == tag)
            out << e;
        const QList<XmlElement*> kids = e->childElements();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack << *it;
    }
    return out;
}

namespace {

void writeElement(QXmlStreamWriter& w, const XmlElement* e)
{
    w.writeStartElement(e->tagName());
    for (const auto& a : e->attributes())
        w.writeAttribute(a.first, a.second);
    for (const XmlElement::Node& n : e->nodes()) {
        if (n.element)
            writeElement(w, n.element);
        else
            w.writeCharacters(n.text);
    }
    w.writeEndElement();
}

TextEncodings::Encoding declaredEncoding(const QList<QPair<QString, QString>>& instructions)
{
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    for (const auto& pi : instructions) {
        if (pi.first != QStringLiteral("xml"))
            continue;
        const auto m = re.match(pi.second);
        TextEncodings::Encoding e;
        if (m.hasMatch() && TextEncodings::encodingFromName(m.captured(1), &e))
            return e;
    }
    return TextEncodings::Encoding::Utf8;
}

}  // namespace

QString XmlDocument::xml() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    for (const auto& pi : m_instructions)
        w.writeProcessingInstruction(pi.first, pi.second);
    if (m_root)
        writeElement(w, m_root);
    return out;
}

QByteArray XmlDocument::saveBytes() const
{
    const QString text = xml();
    const TextEncodings::Encoding encoding = declaredEncoding(m_instructions);
    if (encoding == TextEncodings::Encoding::Utf8)
        return text.toUtf8();
    QString referenced;
    referenced.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (TextEncodings::isEncodable(c, encoding)) {
            referenced.append(c);
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        referenced += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return TextEncodings::encode(referenced, encoding);
}

namespace {

// The first character XML 1.0 cannot hold (control characters other than
// tab and line breaks, lone surrogates, U+FFFE and U+FFFF); -1 when none.
qsizetype firstCharacterXmlRefuses(const QString& text, char32_t* code)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (!allowed) {
            *code = u;
            return i;
        }
    }
    return -1;
}

// Names the element and the character of the first text that XML cannot hold.
QString textXmlRefuses(const XmlElement* e)
{
    char32_t code = 0;
    auto refused = [&](const QString& where) {
        return QStringLiteral("%1 tem um carácter que o XML não admite (U+%2).")
            .arg(where, QStringLiteral("%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper());
    };
    for (const auto& a : e->attributes())
        if (firstCharacterXmlRefuses(a.second, &code) >= 0)
            return refused(QStringLiteral("O atributo %1 do elemento <%2>").arg(a.first, e->tagName()));
    for (const XmlElement::Node& n : e->nodes()) {
        if (n.element) {
            const QString inner = textXmlRefuses(n.element);
            if (!inner.isEmpty())
                return inner;
        } else if (firstCharacterXmlRefuses(n.text, &code) >= 0) {
            return refused(QStringLiteral("O texto do elemento <%1>").arg(e->tagName()));
        }
    }
    return QString();
}

}  // namespace

bool XmlDocument::save(const QString& fileName, QString* error) const
{
    // The writer would drop or replace such characters without a word.
    const QString refused = m_root ? textXmlRefuses(m_root) : QString();
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    return files::writePrivateFile(fileName, saveBytes(), error);
}

void XmlDocument::clear()
{
    m_owned.clear();
    m_instructions.clear();
    m_root = nullptr;
}

bool XmlDocument::load(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadBytes(file.readAll(), error);
}

bool XmlDocument::loadBytes(const QByteArray& bytes, QString* error)
{
    // The declaration is ASCII in every encoding we read.
    static const QRegularExpression re(
        QStringLiteral("^\\s*<\\?xml[^?]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    TextEncodings::Encoding encoding = TextEncodings::Encoding::Utf8;
    const auto m = re.match(QString::fromLatin1(bytes.left(200)));
    if (m.hasMatch() && !TextEncodings::encodingFromName(m.captured(1), &encoding)) {
        clear();
        if (error)
            *error = QStringLiteral("Codificação não suportada: %1").arg(m.captured(1));
        return false;
    }
    QByteArrayView body(bytes);
    if (encoding == TextEncodings::Encoding::Utf8 && body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    return parse(TextEncodings::decode(body, encoding), error);
}

bool XmlDocument::loadXml(const QString& text, QString* error)
{
    return parse(text, error);
}

bool XmlDocument::parse(const QString& text, QString* error)
{
    clear();
    QXmlStreamReader r(text);
    XmlElement* current = nullptr;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument: {
            QString data = QStringLiteral("version=\"%1\"").arg(r.documentVersion().toString());
            if (!r.documentEncoding().isEmpty())
                data += QStringLiteral(" encoding=\"%1\"").arg(r.documentEncoding().toString());
            if (r.isStandaloneDocument())
                data += QStringLiteral(" standalone=\"yes\"");
            m_instructions.append({QStringLiteral("xml"), data});
            break;
        }
        case QXmlStreamReader::ProcessingInstruction:
            if (!current)
                m_instructions.append({r.processingInstructionTarget().toString(),
                                       r.processingInstructionData().toString()});
            break;
        case QXmlStreamReader::StartElement: {
            m_owned.push_back(std::unique_ptr<XmlElement>(new XmlElement(r.qualifiedName().toString())));
            XmlElement* e = m_owned.back().get();
            for (const QXmlStreamAttribute& a : r.attributes())
                e->m_attributes.append({a.qualifiedName().toString(), a.value().toString()});
            appendChild(current, e);
            current = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current ? current->parent() : nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (current && (r.isCDATA() || !r.isWhitespace()))
                current->m_nodes << XmlElement::Node{nullptr, r.text().toString()};
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !m_root) {
        const QString why = r.hasError() ? QStringLiteral("%1 (linha %2, coluna %3)")
                                               .arg(r.errorString())
                                               .arg(r.lineNumber())
                                               .arg(r.columnNumber())
                                         : QStringLiteral("Documento sem elemento raiz");
        clear();
        if (error)
            *error = why;
        return false;
    }
    return true;
}

// ---- clsMSXML ----

XmlElement* clsMSXML::AddElement(const QString& Tag, XmlElement* ParentElement)
{
    XmlElement* e = m_doc.createElement(Tag);
    if (e)
        m_doc.appendChild(ParentElement, e);
    return e;
}

XmlElement* clsMSXML::AddElement(const QString& Tag, const QVariant& Value, XmlElement* ParentElement)
{
    XmlElement* e = AddElement(Tag, ParentElement);
    if (!e)
        return nullptr;
    if (const auto text = valueText(Value))
        e->setText(*text);
    return e;
}

std::optional<QString> clsMSXML::valueText(const QVariant& value) const
{
    if (value.isValid() && value.isNull())
        return std::nullopt;
    if (m_valorOn == 1 && value.isValid()) {
        const int type = value.metaType().id();
        const bool dateOrFlag = type == QMetaType::Bool || type == QMetaType::QDate || type == QMetaType::QDateTime;
        if (!dateOrFlag) {
            if (const auto amount = textpieces::amountFromVariant(value))
                return textpieces::plainTwoDecimals(*amount);
            // A number beyond the amount's range cannot be written as one.
            if (type == QMetaType::Double || type == QMetaType::Float)
                return std::nullopt;
        }
    }
    const QString mark = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', mark);
    case QMetaType::QDate:
        return gEDiv().GData(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString out = gEDiv().GData(dt.date().toString(Qt::ISODate));
        if (dt.time() != QTime(0, 0))
            out += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return out;
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toMinimalString(mark.at(0));
    return value.toString();
}

bool clsMSXML::SetAttribute(const QString& Name, const QVariant& Value, XmlElement* Element)
{
    if (!Element || !XmlDocument::isValidName(Name))
        return false;
    QString text;
    if (Value.metaType() == QMetaType::fromType<Currency>())
        text = Value.value<Currency>().toMinimalString();
    else
        text = Value.toString();
    Element->setAttribute(Name, text);
    return true;
}

XmlElement* clsMSXML::FindElement(const QString& Tag, const QString& Atribute, const QString& AtribValue) const
{
    const QList<XmlElement*> found = m_doc.elementsByTagName(Tag);
    if (found.isEmpty())
        return nullptr;
    if (Atribute.isEmpty() && AtribValue.isEmpty())
        return found.first();
    for (XmlElement* e : found)
        if (e->hasAttribute(Atribute) && e->attribute(Atribute) == AtribValue)
            return e;
    return nullptr;
}
