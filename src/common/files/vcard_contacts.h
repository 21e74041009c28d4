#pragma once

#include <QList>
#include <QString>

// The user's mail contacts, read from a vCard file named in the settings
// (group "Contactos", key "FicheiroVCard").
struct MailContact {
    QString name;
    QString email;
};

QString contactsFileSetting();
// One entry per e-mail address of each card, in file order; a card without
// a formatted name takes its structured name. False when the file cannot be
// read.
bool readVCardContacts(const QString& fileName, QList<MailContact>& contacts);
