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

bool readVCardContacts(const QString& fileName, QList<MailContact>& contacts, int* errorNumber, QString* errorText)
{
    contacts.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorNumber)
            *errorNumber = int(file.error());
        if (errorText)
            *errorText = fileName.isEmpty() ? QStringLiteral("Não está indicado o ficheiro de contactos.")
                                            : file.errorString();
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Folded lines go on with a blank or a tab.
    text.replace(QStringLiteral("\n "), QString()).replace(QStringLiteral("\n\t"), QString());

    QString name, structured;
    QStringList emails, members;
    bool inCard = false, group = false;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon).section(u';', 0, 0).trimmed().toUpper();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"BEGIN" && value.compare(u"VCARD", Qt::CaseInsensitive) == 0) {
            inCard = true;
            group = false;
            name.clear();
            structured.clear();
            emails.clear();
            members.clear();
        } else if (key == u"END" && inCard) {
            inCard = false;
            MailContact c{name.isEmpty() ? structured : name, QString(), group};
            if (group)
                c.email = members.join(QStringLiteral(", "));
            else
                for (const QString& e : emails.mid(0, 3))
                    if (!e.isEmpty()) {
                        c.email = e;
                        break;
                    }
            contacts << c;
        } else if (!inCard) {
            continue;
        } else if (key == u"FN") {
            name = unescape(value);
        } else if (key == u"N") {
            const QStringList parts = value.split(u';');
            structured = (parts.value(1) + u' ' + parts.value(0)).trimmed();
        } else if (key == u"EMAIL") {
            emails << unescape(value);
        } else if (key == u"KIND") {
            group = value.compare(u"group", Qt::CaseInsensitive) == 0;
        } else if (key == u"MEMBER"
                   && value.startsWith(u"mailto:", Qt::CaseInsensitive)) {
            const QString address = unescape(value.mid(7)).trimmed();
            if (!address.isEmpty())
                members << address;
        }
    }
    return true;
}
