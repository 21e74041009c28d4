#include "printing/contacts_dialog.h"

#include "common/ediv_system.h"
#include "common/files/vcard_contacts.h"
#include "common/userprompt.h"
#include "search/clistviewmanager.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

WBrowseForOutLookContacts::WBrowseForOutLookContacts(QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)), m_manager(new CListViewManager(this))
{
    setObjectName(QStringLiteral("WBrowseForOutLookContacts"));
    setWindowTitle(QStringLiteral("Contactos OutLook"));
    setWindowIcon(A_NaoApagar::Icon());
    m_list->setObjectName(QStringLiteral("lvwContacts"));
    m_list->setProperty("CheckBoxes", true);
    m_manager->setListView(m_list);
    m_manager->AppendColumns(QStringLiteral("Nome"), 3000, 0, 0, 0, QString(), QStringLiteral("Nome"));
    m_manager->AppendColumns(QStringLiteral("Email"), 3000, 0, 0, 0, QString(), QStringLiteral("Email"));
    m_select = new QPushButton(QStringLiteral("&Selecionar"), this);
    m_select->setObjectName(QStringLiteral("cmdSelecionar"));
    m_invert = new QPushButton(QStringLiteral("&Inverte Sel."), this);
    m_invert->setObjectName(QStringLiteral("cmdInverte"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancelar"));
    connect(m_select, &QPushButton::clicked, this, &WBrowseForOutLookContacts::confirm);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &WBrowseForOutLookContacts::confirm);
    connect(m_invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        m_list->setFocus();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_invert);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, EDivWidgets::TwipsToPixels(150), EDivWidgets::TwipsToPixels(100));
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Esc in the list does not close the picker.
    InstallKeyPreview(this, nullptr,
                      [this](QWidget* focus, int key) { return key == Qt::Key_Escape && focus == m_list; });
    resize(EDivWidgets::TwipsToPixels(6600), EDivWidgets::TwipsToPixels(4800));
    EDivWidgets::CenterForm(this);
}

void WBrowseForOutLookContacts::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    setMinimumSize(EDivWidgets::TwipsToPixels(6480), EDivWidgets::TwipsToPixels(4380));
}

bool WBrowseForOutLookContacts::loadFrom(const QString& fileName)
{
    BusyCursor busy;
    m_list->clear();
    m_result.clear();
    QList<MailContact> contacts;
    int errorNumber = 0;
    QString errorText;
    if (!readVCardContacts(fileName, contacts, &errorNumber, &errorText)) {
        UserPrompt::current().message(QString::number(errorNumber) + QStringLiteral(" - ") + errorText, QString(),
                                      UserPrompt::Icon::Critical);
        UserPrompt::current().message(QStringLiteral("Não foi possível ler os contactos do Microsoft  Outlook!"),
                                      QString(), UserPrompt::Icon::Critical);
        return false;
    }
    // A contact without an address, or a list without members, has nothing
    // to pick.
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [](const MailContact& c) { return c.email.trimmed().isEmpty(); }),
                   contacts.end());
    std::stable_sort(contacts.begin(), contacts.end(), [](const MailContact& a, const MailContact& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    for (const MailContact& c : contacts) {
        const int row = m_manager->AddNewItem();
        m_manager->SetColumnValue(QStringLiteral("Nome"), c.name, row);
        m_manager->SetColumnValue(QStringLiteral("Email"), c.email, row);
        m_list->topLevelItem(row - 1)->setCheckState(0, Qt::Unchecked);
    }
    if (m_manager->ItemCount() > 0)
        m_manager->SetSelectedItem(1);
    return true;
}

void WBrowseForOutLookContacts::confirm()
{
    QStringList chosen;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen << m_manager->GetColumnValue(QStringLiteral("email"), i + 1).toString();
    if (chosen.isEmpty()) {
        UserPrompt::current().message(QStringLiteral("Não Seleccionou Nenhum Contacto!"), QString(),
                                      UserPrompt::Icon::Warning);
        m_list->setFocus();
        return;
    }
    m_result = chosen.join(QStringLiteral(", "));
    accept();
}

QString WBrowseForOutLookContacts::ShowForm()
{
    m_result.clear();
    if (!loadFrom(contactsFileSetting()))
        return QString();
    return exec() == QDialog::Accepted ? m_result : QString();
}

QString BrowseForOutLookContacts(QWidget* owner)
{
    WBrowseForOutLookContacts picker(owner);
    return picker.ShowForm();
}
