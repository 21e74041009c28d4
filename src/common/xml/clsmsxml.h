#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class XmlDocument;

// An element of our own ordered tree: attributes and children stay in the
// order in which they were added, so a document always serialises to the same
// bytes.
class XmlElement {
public:
    struct Node {
        XmlElement* element = nullptr;  // null for a text node
        QString text;
    };

    const QString& tagName() const { return m_tag; }
    XmlElement* parent() const { return m_parent; }

    // The text of the element and of all its descendants, in document order.
    QString text() const;
    // Replaces the element's children by one text node (none for "").
    void setText(const QString& text);

    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name) const;
    // Replaces the value in place when the attribute exists, else appends it.
    void setAttribute(const QString& name, const QString& value);
    const QList<QPair<QString, QString>>& attributes() const { return m_attributes; }

    const QList<Node>& nodes() const { return m_nodes; }
    QList<XmlElement*> childElements() const;

private:
    friend class XmlDocument;
    explicit XmlElement(QString tag) : m_tag(std::move(tag)) {}

    QString m_tag;
    XmlElement* m_parent = nullptr;
    QList<QPair<QString, QString>> m_attributes;
    QList<Node> m_nodes;
};

// The document: processing instructions in front of one root element. It owns
// every element it created, attached or not.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    static bool isValidName(const QString& name);

    // nullptr for an invalid name.
    XmlElement* createElement(const QString& tag);
    // Appends child to parent, or makes it the root when parent is null. A
    // second root is refused: the element stays unattached.
    bool appendChild(XmlElement* parent, XmlElement* child);
    XmlElement* documentElement() const { return m_root; }

    // A processing instruction in front of the root, after those already
    // there: ("xml", "version=\"1.0\" encoding=\"ISO-8859-1\"") gives the
    // declaration, whose encoding Save and saveBytes then use.
    bool insertProcessingInstruction(const QString& target, const QString& data);
    const QList<QPair<QString, QString>>& processingInstructions() const { return m_instructions; }

    // The elements of that tag in document order (attached ones only).
    QList<XmlElement*> elementsByTagName(const QString& tag) const;

    // Serialised text, without indentation and without line breaks.
    QString xml() const;
    // The bytes that save writes: UTF-8 unless the declaration names
    // ISO-8859-1 or windows-1252; characters those lack become character
    // references.
    QByteArray saveBytes() const;
    // Written whole and readable by the owner only: declarations hold
    // personal data. Refuses text that XML cannot hold, naming it in error.
    bool save(const QString& fileName, QString* error = nullptr) const;

    // Replaces the document by the one read. On failure the document is empty
    // and error says why.
    bool load(const QString& fileName, QString* error = nullptr);
    bool loadXml(const QString& text, QString* error = nullptr);
    bool loadBytes(const QByteArray& bytes, QString* error = nullptr);

    void clear();

private:
    bool parse(const QString& text, QString* error);

    std::vector<std::unique_ptr<XmlElement>> m_owned;
    QList<QPair<QString, QString>> m_instructions;
    XmlElement* m_root = nullptr;
};

// The wrapper through which the exports build their XML files and the web
// delivery reads the authority's reply. One object per document.
class clsMSXML {
public:
    clsMSXML() = default;

    // 1: numbers are written as amounts with two decimals and a point.
    int ValorOn() const { return m_valorOn; }
    void setValorOn(int value) { m_valorOn = value; }

    // An element without text, attached to ParentElement or, without one,
    // made the root. nullptr for an invalid tag. A second element added
    // without a parent stays unattached but is returned.
    XmlElement* AddElement(const QString& Tag, XmlElement* ParentElement = nullptr);
    // The same with Value as its text: under ValorOn 1 a number (a numeric
    // text too) as "1234.50", otherwise the value's text in the regional
    // form. A Null value, or a number out of range under ValorOn 1, leaves
    // the element without text.
    XmlElement* AddElement(const QString& Tag, const QVariant& Value, XmlElement* ParentElement = nullptr);
    XmlElement* AddElement(const QString& Tag, const QString& Value, XmlElement* ParentElement = nullptr)
    {
        return AddElement(Tag, QVariant(Value), ParentElement);
    }
    XmlElement* AddElement(const QString& Tag, const char* Value, XmlElement* ParentElement = nullptr)
    {
        return AddElement(Tag, QVariant(QString::fromUtf8(Value)), ParentElement);
    }

    // False for a missing element or an invalid name.
    bool SetAttribute(const QString& Name, const QVariant& Value, XmlElement* Element);

    QString XML() const { return m_doc.xml(); }
    // True when the whole file was written. Text that XML cannot hold (a
    // control character, a lone surrogate) is refused, and error names it.
    bool Save(const QString& FileName, QString* error = nullptr) const { return m_doc.save(FileName, error); }

    XmlDocument& objXML() { return m_doc; }
    XmlDocument& XMLDocObj() { return m_doc; }
    const XmlDocument& objXML() const { return m_doc; }

    // The first element of that tag; with an attribute name and value, the
    // first whose attribute has exactly that value (elements without the
    // attribute do not match).
    XmlElement* FindElement(const QString& Tag, const QString& Atribute = QString(),
                            const QString& AtribValue = QString()) const;

    // The text a value takes under the current mode; nullopt for no text.
    std::optional<QString> valueText(const QVariant& value) const;

private:
    XmlDocument m_doc;
    int m_valorOn = 0;
};
