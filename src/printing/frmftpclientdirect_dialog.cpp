#include "printing/frmftpclientdirect_dialog.h"

#include "common/files/file_patterns.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

frmFtpClientDirect* g_instance = nullptr;

}  // namespace

frmFtpClientDirect::frmFtpClientDirect()
{
    setObjectName(QStringLiteral("frmFtpClientDirect"));
    setProperty("helpContext", 105);
    m_files = new QTreeWidget(this);
    m_files->setObjectName(QStringLiteral("lvwFiles"));
    m_files->setRootIsDecorated(false);
    m_files->setSortingEnabled(false);
    EDivWidgets::CreateListViewCol(m_files, {QStringLiteral("Nome"), 1800, 0, QStringLiteral("Tamanho"), 900, 1,
                                             QStringLiteral("Data"), 1500, 0, QStringLiteral("t"), 0, 0});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_files, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(EDivWidgets::TwipsToPixels(6600), EDivWidgets::TwipsToPixels(5400));
    m_ftp.onError = [this](int number, const QString& description) { onError(number, description); };
}

frmFtpClientDirect& frmFtpClientDirect::instance()
{
    if (!g_instance)
        g_instance = new frmFtpClientDirect();
    return *g_instance;
}

bool frmFtpClientDirect::isLoaded() { return g_instance != nullptr; }

void frmFtpClientDirect::unload()
{
    if (!g_instance)
        return;
    frmFtpClientDirect* w = g_instance;
    g_instance = nullptr;
    w->m_ftp.close();
    w->hide();
    w->deleteLater();
}

QStringList frmFtpClientDirect::SplitNames(const QString& text)
{
    if (!text.contains(u';'))
        return {text.trimmed()};
    QStringList out;
    for (const QString& piece : text.split(u';'))
        out << piece.trimmed();
    return out;
}

bool frmFtpClientDirect::ShowDownLoad(const QString& Host, const QString& Login, const QString& Password,
                                      const QString& RemotePath, const QString& RemoteFiles, const QString& LocalPath)
{
    m_mode = QStringLiteral("D");
    store(Host, Login, Password, RemotePath, LocalPath);
    m_allFiles = RemoteFiles.trimmed() == u"*";
    m_wanted = SplitNames(RemoteFiles);
    return run();
}

bool frmFtpClientDirect::ShowUpLoad(const QString& Host, const QString& Login, const QString& Password,
                                    const QString& RemotePath, const QString& LocalFiles, const QString& LocalPath)
{
    m_mode = QStringLiteral("U");
    store(Host, Login, Password, RemotePath, LocalPath);
    m_localFiles = LocalFiles;
    return run();
}

bool frmFtpClientDirect::run()
{
    // One run per instance; a later call only answers again.
    if (m_state != 1)
        return !m_cancelled && !m_failed;
    setWindowModality(Qt::ApplicationModal);
    EDivWidgets::CenterForm(this);
    show();
    repaint();
    QApplication::processEvents();
    bool ok = false;
    {
        BusyCursor busy;
        appendLog(QStringLiteral("Efectuando Ligação com ") + m_host);
        m_status->panel(3)->setText(m_remotePath);
        if (connectServer()) {
            if (m_mode == u"U")
                upload();
            else
                download();
            m_state = 2;
            ok = !m_cancelled && !m_failed;
        }
    }
    hide();
    return ok;
}

bool frmFtpClientDirect::connectServer()
{
    if (connectToServer() != 0)
        return false;
    // A missing remote folder takes no files.
    if (!enterRemoteFolder())
        m_failed = true;
    return true;
}

void frmFtpClientDirect::download()
{
    if (m_failed)
        return;
    m_files->clear();
    QStringList found;
    const bool listed = m_ftp.list(m_ftp.remoteFolder(), [&](const net::FtpEntry& e) {
        if (e.isFolder || !IsTransferableName(e.name))
            return;
        bool taken = m_allFiles;
        for (const QString& w : m_wanted)
            taken = taken || (!w.isEmpty() && e.name.toLower() == w.toLower());
        if (!taken)
            return;
        found << e.name.toLower();
        new QTreeWidgetItem(m_files, {e.name, QString::number(e.size), e.dateText, QString()});
    });
    if (!listed) {
        m_failed = true;
        return;
    }
    // A file asked for by name must be there.
    if (!m_allFiles)
        for (const QString& w : m_wanted)
            if (!w.isEmpty() && !found.contains(w.toLower()))
                m_failed = true;
    const int n = m_files->topLevelItemCount();
    if (n == 0)
        return;
    qint64 total = 0;
    for (int i = 0; i < n; ++i)
        total += m_files->topLevelItem(i)->text(1).toLongLong();
    beginFiles(total);
    for (int i = 0; i < n; ++i) {
        const QString name = m_files->topLevelItem(i)->text(0);
        if (!m_ftp.getFile(QDir(m_localPath).filePath(name), net::FtpClient::joinPath(m_ftp.remoteFolder(), name)))
            m_failed = true;
        fileDone();
        if (m_cancelled)
            break;
    }
    endFiles();
}

void frmFtpClientDirect::upload()
{
    if (m_failed)
        return;
    const QString folder = m_localPath.isEmpty() ? QDir::currentPath() : m_localPath;
    QStringList files;
    for (const QString& f : FilesMatching(folder, m_localFiles))
        if (IsTransferableName(f))
            files << f;
    // Nothing sent is no delivery.
    if (files.isEmpty()) {
        m_failed = true;
        return;
    }
    qint64 total = 0;
    for (const QString& f : files)
        total += QFileInfo(QDir(folder).filePath(f)).size();
    beginFiles(total);
    for (const QString& f : files) {
        if (!m_ftp.putFile(QDir(folder).filePath(f), net::FtpClient::joinPath(m_ftp.remoteFolder(), f)))
            m_failed = true;
        fileDone();
        if (m_cancelled)
            break;
    }
    endFiles();
}

void frmFtpClientDirect::onError(int number, const QString& description)
{
    if (m_ftp.status() == 0 || m_cancelled)
        return;
    const int answer = UserPrompt::current().question(
        QStringLiteral("Ocorreu um Erro durante a transferência!\rPretende cancelar?\r") + QString::number(number)
            + QStringLiteral(" - ") + description,
        {QStringLiteral("Sim"), QStringLiteral("Não")}, QString(), 2, UserPrompt::Icon::Critical);
    if (answer == 1) {
        m_cancelled = true;
        m_ftp.cancel();
    }
}
