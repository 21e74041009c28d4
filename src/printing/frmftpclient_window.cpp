#include "printing/frmftpclient_window.h"

#include "common/files/file_patterns.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

frmFtpClient* g_instance = nullptr;

constexpr int kKeyRole = Qt::UserRole;
const QStringList kCaptions = {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Data")};

}  // namespace

frmFtpClient::frmFtpClient()
{
    setObjectName(QStringLiteral("frmFtpClient"));
    setProperty("helpContext", 104);
    auto* menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu(QStringLiteral("Opções"));
    options->setObjectName(QStringLiteral("mnuOp"));
    m_refresh = options->addAction(QStringLiteral("Refresh"));
    m_refresh->setObjectName(QStringLiteral("mnuRefr"));

    m_infoTree = new QLabel(this);
    m_infoTree->setObjectName(QStringLiteral("lblInfoTree"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwDir"));
    m_tree->setHeaderHidden(true);
    m_infoList = new QLabel(this);
    m_infoList->setObjectName(QStringLiteral("lblInfoList"));

    m_fraRemote = new QGroupBox(this);
    m_fraRemote->setObjectName(QStringLiteral("fraRemote"));
    m_files = new QTreeWidget(m_fraRemote);
    m_files->setObjectName(QStringLiteral("lvwFiles"));
    m_files->setRootIsDecorated(false);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EDivWidgets::CreateListViewCol(m_files, {kCaptions[0], 1800, 0, kCaptions[1], 900, 1, kCaptions[2], 1500, 0,
                                             QStringLiteral("t"), 0, 0});
    m_files->header()->setSectionsClickable(true);
    (new QVBoxLayout(m_fraRemote))->addWidget(m_files);

    m_fraLocal = new QGroupBox(this);
    m_fraLocal->setObjectName(QStringLiteral("fraLocal"));
    m_drive = new QComboBox(m_fraLocal);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    for (const QFileInfo& d : QDir::drives())
        m_drive->addItem(d.absolutePath());
    m_dir = new QListWidget(m_fraLocal);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_file = new QListWidget(m_fraLocal);
    m_file->setObjectName(QStringLiteral("File1"));
    m_file->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* local = new QVBoxLayout(m_fraLocal);
    local->addWidget(m_drive);
    local->addWidget(m_dir);
    local->addWidget(m_file);

    m_download = new QPushButton(QStringLiteral("&Receber"), this);
    m_download->setObjectName(QStringLiteral("cmdDownLoad"));
    m_upload = new QPushButton(QStringLiteral("&Enviar"), this);
    m_upload->setObjectName(QStringLiteral("cmdUpload"));
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdFechar"));
    m_cancelButton->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(m_infoTree);
    left->addWidget(m_tree);
    auto* right = new QVBoxLayout;
    right->addWidget(m_infoList);
    right->addWidget(m_fraRemote);
    right->addWidget(m_fraLocal);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_download, m_upload, m_cancelButton, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(panes, 3);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(EDivWidgets::TwipsToPixels(10000), EDivWidgets::TwipsToPixels(7000));

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { clickNode(node); });
    connect(m_files->header(), &QHeaderView::sectionClicked, this, &frmFtpClient::clickHeader);
    connect(m_files, &QTreeWidget::itemSelectionChanged, this, &frmFtpClient::showSelectedBytes);
    connect(m_refresh, &QAction::triggered, this, [this] {
        m_filesOnly = false;
        openSelectedNode();
    });
    connect(m_download, &QPushButton::clicked, this, [this] { transfer(true); });
    connect(m_upload, &QPushButton::clicked, this, [this] { transfer(false); });
    connect(m_close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(m_dir, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        setLocalFolder(QDir(m_localFolder).absoluteFilePath(item->text()));
    });
    connect(m_drive, &QComboBox::activated, this, &frmFtpClient::chooseDrive);
}

frmFtpClient& frmFtpClient::instance()
{
    if (!g_instance)
        g_instance = new frmFtpClient();
    return *g_instance;
}

bool frmFtpClient::isLoaded() { return g_instance != nullptr; }

void frmFtpClient::unload()
{
    if (!g_instance)
        return;
    frmFtpClient* w = g_instance;
    g_instance = nullptr;
    w->m_ftp.close();
    w->hide();
    w->deleteLater();
}

void frmFtpClient::done(int r)
{
    QDialog::done(r);
    if (g_instance == this)
        unload();
}

QString frmFtpClient::nodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString frmFtpClient::nodePath(const QTreeWidgetItem* node)
{
    if (!node)
        return QString();
    if (!node->parent())
        return node->text(0);
    return net::FtpClient::joinPath(nodePath(node->parent()), node->text(0));
}

void frmFtpClient::prepareDownLoad(const QString& Host, const QString& Login, const QString& Password,
                                   const QString& RemotePath, const QString& LocalPath)
{
    store(Host, Login, Password, RemotePath, LocalPath);
    load();
    m_upload->hide();
    m_download->show();
    m_infoTree->setText(QStringLiteral("Directórios no servidor ") + Host);
    m_infoList->setText(QStringLiteral("Ficheiros no servidor ") + Host);
    m_fraRemote->show();
    m_fraLocal->hide();
}

void frmFtpClient::prepareUpLoad(const QString& Host, const QString& Login, const QString& Password,
                                 const QString& RemotePath, const QString& LocalPath, const QString& LocalFiles)
{
    store(Host, Login, Password, RemotePath, LocalPath);
    m_localFiles = LocalFiles;
    load();
    m_upload->show();
    m_download->hide();
    m_infoTree->setText(QStringLiteral("Directórios no servidor ") + Host);
    m_infoList->setText(QStringLiteral("Ficheiros a transferir para o servidor (Locais)"));
    m_fraRemote->hide();
    m_fraLocal->show();
    setLocalFolder(LocalPath.isEmpty() ? QDir::currentPath() : LocalPath);
}

void frmFtpClient::ShowDownLoad(const QString& Host, const QString& Login, const QString& Password,
                                const QString& RemotePath, const QString& LocalPath)
{
    prepareDownLoad(Host, Login, Password, RemotePath, LocalPath);
    m_status->panel(3)->setText(nodePath(m_tree->currentItem()));
    exec();
}

void frmFtpClient::ShowUpLoad(const QString& Host, const QString& Login, const QString& Password,
                              const QString& RemotePath, const QString& LocalPath, const QString& LocalFiles)
{
    prepareUpLoad(Host, Login, Password, RemotePath, LocalPath, LocalFiles);
    m_status->panel(3)->setText(nodePath(m_tree->currentItem()));
    exec();
}

void frmFtpClient::load()
{
    // The window connects once, with the arguments of its first entry.
    if (m_loaded)
        return;
    m_loaded = true;
    m_folderCounter = 0;
    BusyCursor busy;
    if (connectToServer() != 0) {
        UserPrompt::current().message(GetFtpErrorText(m_ftp.lastError()), QString(), UserPrompt::Icon::Critical);
        m_upload->setEnabled(false);
        m_download->setEnabled(false);
    }
    enterRemoteFolder();
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, {m_ftp.remoteFolder()});
    root->setData(0, kKeyRole, QStringLiteral("root"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
    m_listedKey = QStringLiteral("root");
    m_filesOnly = false;
    m_ftp.list(m_ftp.remoteFolder(), [this](const net::FtpEntry& e) { addEntry(e); });
}

void frmFtpClient::addEntry(const net::FtpEntry& e)
{
    if (e.isFolder) {
        if (m_filesOnly || e.name == u"." || e.name == u"..")
            return;
        QTreeWidgetItem* parent = nullptr;
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if (nodeKey(*it) == m_listedKey)
                parent = *it;
        if (!parent)
            return;
        auto* node = new QTreeWidgetItem(parent, {e.name.trimmed()});
        node->setData(0, kKeyRole, QStringLiteral("A") + QString::number(m_folderCounter));
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        node->setExpanded(true);
        ++m_folderCounter;
        return;
    }
    if (!IsTransferableName(e.name))
        return;
    const QString size = QString::number(e.size);
    auto* row = new QTreeWidgetItem(m_files, {e.name, size, e.dateText, size.rightJustified(15, u'0')});
    row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

void frmFtpClient::clickNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    m_tree->setCurrentItem(node);
    m_status->panel(3)->setText(nodePath(node));
    m_files->clear();
    m_filesOnly = node->childCount() > 0;
    openSelectedNode();
}

void frmFtpClient::openSelectedNode()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    m_files->clear();
    if (!node)
        return;
    BusyCursor busy;
    if (!m_filesOnly)
        qDeleteAll(node->takeChildren());
    QApplication::processEvents();
    m_listedKey = nodeKey(node);
    m_ftp.list(nodePath(node), [this](const net::FtpEntry& e) { addEntry(e); });
}

void frmFtpClient::clickHeader(int column)
{
    if (column < 0 || column > 2)
        return;
    m_sortSwitch = qint16(1 - m_sortSwitch);
    const bool ascending = m_sortSwitch == 1;
    m_files->sortItems(column == 1 ? 3 : column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QTreeWidgetItem* header = m_files->headerItem();
    for (int c = 0; c < 3; ++c)
        header->setText(c, kCaptions[c]);
    if (m_files->topLevelItemCount() > 0)
        header->setText(column, kCaptions[column] + (ascending ? QStringLiteral(" (Asc.)") : QStringLiteral(" (Des.)")));
}

void frmFtpClient::showSelectedBytes()
{
    qint64 total = 0;
    for (const QTreeWidgetItem* row : m_files->selectedItems())
        total += row->text(1).toLongLong();
    m_status->panel(2)->setText(QString::number(total) + QStringLiteral(" bytes"));
}

void frmFtpClient::enableAll(bool on)
{
    QApplication::processEvents();
    for (QWidget* w : findChildren<QWidget*>())
        if (w != m_cancelButton)
            w->setEnabled(on);
    QApplication::processEvents();
}

void frmFtpClient::transfer(bool download)
{
    QPushButton* button = download ? m_download : m_upload;
    button->setEnabled(false);
    BusyCursor busy;
    QApplication::processEvents();
    enableAll(false);
    m_cancelButton->setEnabled(true);
    m_cancelButton->show();
    m_cancelled = false;
    const QString remote = nodePath(m_tree->currentItem());
    QList<QPair<QString, qint64>> files;  // name, size
    if (download) {
        for (int i = 0; i < m_files->topLevelItemCount(); ++i)
            if (m_files->topLevelItem(i)->isSelected())
                files << qMakePair(m_files->topLevelItem(i)->text(0), m_files->topLevelItem(i)->text(1).toLongLong());
    } else {
        for (int i = 0; i < m_file->count(); ++i)
            if (m_file->item(i)->isSelected())
                files << qMakePair(m_file->item(i)->text(),
                                   QFileInfo(QDir(m_localFolder).filePath(m_file->item(i)->text())).size());
    }
    qint64 total = 0;
    for (const auto& f : files)
        total += f.second;
    beginFiles(total);
    // With no folder chosen there is nowhere to move the files.
    if (!remote.isEmpty()) {
        for (const auto& f : files) {
            if (!IsTransferableName(f.first))
                continue;
            const QString remoteFile = net::FtpClient::joinPath(remote, f.first);
            if (download)
                m_ftp.getFile(QDir(m_localPath).filePath(f.first), remoteFile);
            else
                m_ftp.putFile(QDir(m_localFolder).filePath(f.first), remoteFile);
            fileDone();
            if (m_cancelled)
                break;
        }
    }
    endFiles();
    enableAll(true);
    button->setEnabled(true);
    m_cancelButton->hide();
}

void frmFtpClient::setLocalFolder(const QString& folder)
{
    m_localFolder = QDir(folder).absolutePath();
    m_dir->clear();
    m_dir->addItem(QStringLiteral(".."));
    for (const QString& d : QDir(m_localFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        m_dir->addItem(d);
    fillLocalFiles();
}

void frmFtpClient::fillLocalFiles()
{
    m_file->clear();
    const QString pattern = m_localFiles.trimmed().isEmpty() ? QStringLiteral("*") : m_localFiles;
    for (const QString& f : FilesMatching(m_localFolder, pattern))
        m_file->addItem(f);
}

void frmFtpClient::chooseDrive(int index)
{
    const QString drive = m_drive->itemText(index);
    const QFileInfo info(drive);
    if (!info.isDir() || !info.isReadable()) {
        UserPrompt::current().message(QStringLiteral("68\rDevice unavailable"), QString(), UserPrompt::Icon::Critical);
        for (int i = 0; i < m_drive->count(); ++i)
            if (m_localFolder.startsWith(m_drive->itemText(i)))
                m_drive->setCurrentIndex(i);
        return;
    }
    setLocalFolder(drive);
}
