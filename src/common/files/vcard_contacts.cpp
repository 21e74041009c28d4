#include "common/files/vcard_contacts.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>

QString contactsFileSetting()
{
    return QSettings().value(QStringLiteral("Contactos/FicheiroVCard")).toString();
}

namespace {

QString unescape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            out.append((n == u'n' || n == u'N') ? QChar(u'\n') : n);
        } else {
            out.append(c);
        }
    }
    return out;
}

}  // namespace

bool readVCardContacts(const QString& fileName, QList<MailContact>& contacts)
{
    contacts.clear();
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Folded lines go on with a blank or a tab.
    text.replace(QStringLiteral("\n "), QString()).replace(QStringLiteral("\n\t"), QString());

    QString name, structured;
    QStringList emails;
    bool inCard = false;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon).section(u';', 0, 0).trimmed().toUpper();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"BEGIN" && value.compare(u"VCARD", Qt::CaseInsensitive) == 0) {
            inCard = true;
            name.clear();
            structured.clear();
            emails.clear();
        } else if (key == u"END" && inCard) {
            inCard = false;
            const QString shown = name.isEmpty() ? structured : name;
            for (const QString& e : emails)
                contacts << MailContact{shown, e};
        } else if (inCard && key == u"FN") {
            name = unescape(value);
        } else if (inCard && key == u"N") {
            const QStringList parts = value.split(u';');
            structured = (parts.value(1) + u' ' + parts.value(0)).trimmed();
        } else if (inCard && key == u"EMAIL" && !value.isEmpty()) {
            emails << unescape(value);
        }
    }
    return true;
}
