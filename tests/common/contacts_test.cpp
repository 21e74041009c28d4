#include "common/dialogs/contacts_dialog.h"
#include "common/files/vcard_contacts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(Contacts, VCardFileGivesOneLinePerAddress)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("contactos.vcf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Sim\xC3\xB5""es\r\nEMAIL;TYPE=work:ana@exemplo.pt\r\n"
            "EMAIL:ana.casa@exemplo.pt\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nN:Costa;Rui;;;\r\nEMAIL:rui@ex\r\n emplo.pt\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nFN:Sem Correio\r\nEND:VCARD\r\n");
    f.close();

    QList<MailContact> contacts;
    ASSERT_TRUE(readVCardContacts(file, contacts));
    ASSERT_EQ(contacts.size(), 3);
    EXPECT_EQ(contacts.at(0).name, QStringLiteral("Ana Simões"));
    EXPECT_EQ(contacts.at(1).email, QStringLiteral("ana.casa@exemplo.pt"));
    EXPECT_EQ(contacts.at(2).name, QStringLiteral("Rui Costa"));
    EXPECT_EQ(contacts.at(2).email, QStringLiteral("rui@exemplo.pt"));
    EXPECT_FALSE(readVCardContacts(dir.filePath(QStringLiteral("nada.vcf")), contacts));

    WBrowseForOutLookContacts picker;
    ASSERT_TRUE(picker.loadFrom(file));
    EXPECT_EQ(picker.chosen(), QString());
    picker.list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    picker.list()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(picker.chosen(), QStringLiteral("ana@exemplo.pt, rui@exemplo.pt"));
}

}  // namespace
