#include "common/dialogs/contacts_dialog.h"

#include "common/ediv_system.h"
#include "common/widgets/ediv_widgets.h"
#include "common/userprompt.h"
#include "common/files/vcard_contacts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

WBrowseForOutLookContacts::WBrowseForOutLookContacts(QWidget* parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Contactos"));
    setWindowIcon(A_NaoApagar::Icon());
    m_list->setObjectName(QStringLiteral("lvwContactos"));
    m_list->setProperty("CheckBoxes", true);
    m_list->setRootIsDecorated(false);
    EDivWidgets::CreateListViewCol(m_list, {QStringLiteral("Nome"), 3000, 0, QStringLiteral("Email"), 3000, 0});
    auto* select = new QPushButton(QStringLiteral("&Selecionar"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(EDivWidgets::TwipsToPixels(6600), EDivWidgets::TwipsToPixels(4800));
}

bool WBrowseForOutLookContacts::loadFrom(const QString& fileName)
{
    m_list->clear();
    QList<MailContact> contacts;
    if (!readVCardContacts(fileName, contacts))
        return false;
    for (const MailContact& c : contacts) {
        auto* item = new QTreeWidgetItem(m_list, {c.name, c.email});
        item->setCheckState(0, Qt::Unchecked);
    }
    return true;
}

QString WBrowseForOutLookContacts::chosen() const
{
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            out << item->text(1);
    }
    return out.join(QStringLiteral(", "));
}

QString WBrowseForOutLookContacts::ShowForm()
{
    const QString file = contactsFileSetting();
    if (!loadFrom(file)) {
        UserPrompt::current().message(QStringLiteral("Não foi possível ler os contactos (%1).").arg(file), QString(),
                                      UserPrompt::Icon::Warning);
        return QString();
    }
    return exec() == QDialog::Accepted ? chosen() : QString();
}
