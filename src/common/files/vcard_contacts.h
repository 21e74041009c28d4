#pragma once

#include <QList>
#include <QString>

// The user's mail contacts, read from a vCard file named in the settings
// (group "Contactos", key "FicheiroVCard"). A card of KIND:group is a
// distribution list whose members are its MEMBER:mailto: entries.
struct MailContact {
    QString name;
    // A contact's first of its first three addresses; a list's member
    // addresses joined by ", ". Empty when there is none.
    QString email;
    bool isList = false;
};

QString contactsFileSetting();
// One entry per card, in file order; a card without a formatted name takes
// its structured name. False, with the file's error, when it cannot be read.
bool readVCardContacts(const QString& fileName, QList<MailContact>& contacts, int* errorNumber = nullptr,
                       QString* errorText = nullptr);
