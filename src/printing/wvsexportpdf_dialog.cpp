#include "printing/wvsexportpdf_dialog.h"

#include "printing/contacts_dialog.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "printing/contacts_dialog.h"
#include "printing/frmsendmail_dialog.h"
#include "printing/page_document.h"
#include "printing/page_render.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

constexpr auto kSection = "WVSExportPDF";

WVSExportPDF* g_instance = nullptr;

WVSExportPDF::FileChooser& chooser()
{
    static WVSExportPDF::FileChooser c;
    return c;
}

QString setting(const char* key, const QString& fallback = QString())
{
    return GetSettingApp(QString(), QLatin1String(kSection), QLatin1String(key), fallback);
}

void saveSetting(const char* key, const QString& value)
{
    SaveSettingApp(QString(), QLatin1String(kSection), QLatin1String(key), value);
}

QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// The stored folder, or the default when none (or an empty one) is stored.
QString lastFolder()
{
    const QString stored = setting("LastPathPDF").trimmed();
    return withSlash(stored.isEmpty() ? WVSExportPDF::defaultFolder() : stored);
}

}  // namespace

WVSExportPDF::WVSExportPDF() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("WVSExportPDF"));
    setWindowTitle(QStringLiteral("Selecione o Destino :"));
    setProperty("helpContext", 523);
    m_optDisco = new QRadioButton(QStringLiteral("&Localização em Disco"), this);
    m_optDisco->setObjectName(QStringLiteral("optDisco"));
    m_fraDisco = new QGroupBox(this);
    m_fraDisco->setObjectName(QStringLiteral("fraDisco"));
    m_lblPath = new QLabel(m_fraDisco);
    m_lblPath->setObjectName(QStringLiteral("lblPath"));
    m_lblPath->setMinimumWidth(EDivWidgets::TwipsToPixels(4800));
    m_cmdPath = new QPushButton(QStringLiteral("..."), m_fraDisco);
    m_cmdPath->setObjectName(QStringLiteral("cmdPath"));
    auto* disk = new QHBoxLayout(m_fraDisco);
    disk->addWidget(m_lblPath, 1);
    disk->addWidget(m_cmdPath);
    m_optMail = new QRadioButton(QStringLiteral("&E-mail"), this);
    m_optMail->setObjectName(QStringLiteral("optMail"));
    m_fraMail = new QGroupBox(this);
    m_fraMail->setObjectName(QStringLiteral("fraMail"));
    m_txtMail = new QLineEdit(m_fraMail);
    m_txtMail->setObjectName(QStringLiteral("txtMail"));
    m_cmdPM = new QPushButton(QStringLiteral("..."), m_fraMail);
    m_cmdPM->setObjectName(QStringLiteral("cmdPM"));
    m_cmdPM->setToolTip(QStringLiteral("Pesquisar Contactos do Microsoft Outlook"));
    auto* mail = new QHBoxLayout(m_fraMail);
    mail->addWidget(m_txtMail, 1);
    mail->addWidget(m_cmdPM);
    m_cmdExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    m_cmdExportar->setObjectName(QStringLiteral("cmdExportar"));
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdExportar);
    buttons->addWidget(m_cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_optDisco);
    layout->addWidget(m_fraDisco);
    layout->addWidget(m_optMail);
    layout->addWidget(m_fraMail);
    layout->addLayout(buttons);

    connect(m_optDisco, &QRadioButton::clicked, this, &WVSExportPDF::chooseDestination);
    connect(m_optMail, &QRadioButton::clicked, this, &WVSExportPDF::chooseDestination);
    connect(m_cmdPath, &QPushButton::clicked, this, &WVSExportPDF::choosePath);
    connect(m_cmdPM, &QPushButton::clicked, this, [this] {
        m_txtMail->setText(BrowseForOutLookContacts(this));
        m_txtMail->setFocus();
    });
    connect(m_cmdExportar, &QPushButton::clicked, this, &WVSExportPDF::exportDocument);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    InstallKeyPreview(this, m_cmdCancelar,
                      [this](QWidget* focus, int key) { return key == Qt::Key_Escape && focus == m_optDisco; });

    m_optDisco->setChecked(true);
    chooseDestination();
    m_txtMail->setText(setting("Mail"));
    EDivWidgets::CenterForm(this);
}

WVSExportPDF& WVSExportPDF::instance()
{
    if (!g_instance)
        g_instance = new WVSExportPDF();
    return *g_instance;
}

bool WVSExportPDF::isLoaded() { return g_instance != nullptr; }

void WVSExportPDF::unload()
{
    if (!g_instance)
        return;
    WVSExportPDF* w = g_instance;
    g_instance = nullptr;
    if (w->isVisible())
        w->done(QDialog::Rejected);
    w->deleteLater();
}

void WVSExportPDF::setFileChooser(FileChooser c) { chooser() = std::move(c); }

QString WVSExportPDF::defaultFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

QString WVSExportPDF::title() const { return m_doc ? m_doc->docName : QString(); }

void WVSExportPDF::prepareExport(printing::PageDocument& VsPrinterCTL)
{
    m_doc = &VsPrinterCTL;
    m_prepared = true;
    m_lblPath->setText(lastFolder() + CleanFileName(title() + QStringLiteral(".pdf")));
}

void WVSExportPDF::ShowExport(printing::PageDocument& VsPrinterCTL)
{
    prepareExport(VsPrinterCTL);
    exec();
}

void WVSExportPDF::chooseDestination()
{
    const bool disk = m_optDisco->isChecked();
    EDivWidgets::EnableFrame(this, m_fraDisco, disk);
    EDivWidgets::EnableFrame(this, m_fraMail, !disk);
}

void WVSExportPDF::choosePath()
{
    const QString proposed = lastFolder() + CleanFileName(title());
    const QString caption = QStringLiteral("Indique o Ficheiro a Exportar:");
    const QString filter = QStringLiteral("Adobe Acrobat (*.pdf)");
    QString chosen;
    if (chooser()) {
        chosen = chooser()(this, caption, proposed, filter);
    } else {
        QFileDialog dialog(this, caption, proposed, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // A cancelled dialog leaves the path as it was.
    if (!chosen.isEmpty())
        m_lblPath->setText(chosen);
    m_cmdExportar->setFocus();
}

void WVSExportPDF::exportDocument()
{
    saveSetting("Mail", m_txtMail->text());
    if (!m_doc)
        return;
    UserPrompt& prompt = UserPrompt::current();
    const bool disk = m_optDisco->isChecked();
    QString target, recipient;
    QTemporaryDir mailFolder(QDir::tempPath() + QStringLiteral("/quorvath-pdf-XXXXXX"));
    const QString fileName = CleanFileName(title() + QStringLiteral(".pdf"));
    if (disk) {
        target = m_lblPath->text().trimmed();
        if (target.isEmpty()) {
            prompt.message(QStringLiteral("Não pode exportar sem indicar a localização do ficheiro!"), QString(),
                           UserPrompt::Icon::Warning);
            return;
        }
    } else {
        recipient = m_txtMail->text().trimmed();
        if (recipient.isEmpty()) {
            prompt.message(QStringLiteral("Não pode Exportar Sem Indicar o Destinatário!"), QStringLiteral("Atenção:"),
                           UserPrompt::Icon::Warning);
            m_txtMail->setFocus();
            return;
        }
        if (!mailFolder.isValid()) {
            prompt.message(QStringLiteral("Não foi possível criar a pasta temporária!"), QString(),
                           UserPrompt::Icon::Critical);
            return;
        }
        target = mailFolder.filePath(fileName);
    }
    {
        BusyCursor busy;
        QString error;
        if (!printing::writePdf(*m_doc, target, &error)) {
            prompt.message(QStringLiteral("Não foi possível criar o ficheiro PDF!") + u'\r' + error, QString(),
                           UserPrompt::Icon::Critical);
            return;
        }
    }
    if (!disk) {
        db::Connection conn;
        if (!OpenConfigConnection(conn)) {
            prompt.message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
            return;
        }
        const QString from = gEDiv()
                                 .GetFieldValue(conn, QStringLiteral("Select smtpfrom from ConfProcessa"),
                                                QStringLiteral("smtpfrom"))
                                 .toString();
        conn.close();
        const SessionValues& s = gSession();
        const qint16 sent = frmSendMail::SendMail(s.SMTPServer, recipient, from,
                                                  QStringLiteral("Exportação: ") + CleanFileName(title()), QString(),
                                                  QString(), mailFolder.path() + u'/', fileName, s.SMTPLogin,
                                                  s.SMTPPassword);
        frmSendMail::unload();
        // The mail window has said why.
        if (sent <= 0)
            return;
    }
    prompt.message(QStringLiteral("Exportação Terminada!"), QString(), UserPrompt::Icon::Information);
    accept();
}

void WVSExportPDF::done(int r)
{
    // Only a path the user was shown is remembered.
    if (m_prepared && m_optDisco->isChecked()) {
        const QString path = m_lblPath->text();
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash >= 0)
            saveSetting("LastPathPDF", path.left(slash + 1));
    }
    m_prepared = false;
    QDialog::done(r);
}
