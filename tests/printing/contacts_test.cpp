#include "printing/contacts_dialog.h"
#include "common/files/vcard_contacts.h"
#include "support/prompt_recorder.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class Contacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("contactos.vcf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Rui Costa\r\nEMAIL:rui@ex\r\n emplo.pt\r\nEMAIL:rui2@x\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nN:Sim\xC3\xB5""es;Ana;;;\r\nEMAIL;TYPE=work:ana@exemplo.pt\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nFN:Sem Correio\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nKIND:group\r\nFN:Equipa\r\nMEMBER:mailto:x@a\r\nMEMBER:urn:uuid:1\r\n"
                "MEMBER:mailto:y@b\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nKIND:group\r\nFN:Lista Vazia\r\nEND:VCARD\r\n");
    }

    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < picker.list()->topLevelItemCount(); ++i)
            out << picker.list()->topLevelItem(i)->text(c);
        return out;
    }
    int ticked() const
    {
        int n = 0;
        for (int i = 0; i < picker.list()->topLevelItemCount(); ++i)
            n += picker.list()->topLevelItem(i)->checkState(0) == Qt::Checked;
        return n;
    }

    QTemporaryDir dir;
    QString file;
    testsupport::PromptRecorder prompt;
    WBrowseForOutLookContacts picker;
};

TEST_F(Contacts, ACardGivesItsFirstAddressAndAListItsMembers)
{
    QList<MailContact> contacts;
    ASSERT_TRUE(readVCardContacts(file, contacts));
    ASSERT_EQ(contacts.size(), 5);
    EXPECT_EQ(contacts.at(0).email, QStringLiteral("rui@exemplo.pt"));
    EXPECT_EQ(contacts.at(1).name, QStringLiteral("Ana Simões"));
    EXPECT_TRUE(contacts.at(2).email.isEmpty());
    EXPECT_TRUE(contacts.at(3).isList);
    EXPECT_EQ(contacts.at(3).email, QStringLiteral("x@a, y@b"));
}

TEST_F(Contacts, ThePickerListsWhatCanBePickedSortedByName)
{
    ASSERT_TRUE(picker.loadFrom(file));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Contactos OutLook"));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Ana Simões"), QStringLiteral("Equipa"),
                                      QStringLiteral("Rui Costa")}));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("ana@exemplo.pt"), QStringLiteral("x@a, y@b"),
                                      QStringLiteral("rui@exemplo.pt")}));
    EXPECT_EQ(picker.list()->currentItem(), picker.list()->topLevelItem(0));
    EXPECT_EQ(ticked(), 0);
    picker.cmdInverte()->click();
    EXPECT_EQ(ticked(), 3);
}

TEST_F(Contacts, ConfirmingGivesTheTickedAddresses)
{
    ASSERT_TRUE(picker.loadFrom(file));
    picker.cmdSelecionar()->click();
    EXPECT_EQ(prompt.messages(), QStringList{QStringLiteral("Não Seleccionou Nenhum Contacto!")});
    EXPECT_TRUE(picker.result().isEmpty());
    picker.list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    picker.list()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    picker.cmdSelecionar()->click();
    EXPECT_EQ(picker.result(), QStringLiteral("x@a, y@b, rui@exemplo.pt"));
}

TEST_F(Contacts, AnUnreadableFileIsShownAndGivesNothing)
{
    QSettings().setValue(QStringLiteral("Contactos/FicheiroVCard"), dir.filePath(QStringLiteral("nada.vcf")));
    EXPECT_EQ(picker.ShowForm(), QString());
    QSettings().remove(QStringLiteral("Contactos/FicheiroVCard"));
    const QStringList shown = prompt.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(QLatin1String("5 - "))) << shown.at(0).toStdString();
    EXPECT_EQ(shown.at(1), QStringLiteral("Não foi possível ler os contactos do Microsoft  Outlook!"));
}

}  // namespace
