#include "controls/frmdirtree_dialog.h"

#include "common/db/connections.h"
#include "common/ediv_system.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/server_folders.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kKeyRole = Qt::UserRole;

QString keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

}  // namespace

FrmDirTree::FrmDirTree(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDirTree"));
    setWindowTitle(QStringLiteral("Directório no Servidor :"));
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(EDivWidgets::TwipsToPixels(3405), EDivWidgets::TwipsToPixels(5430) - 60);
    resize(EDivWidgets::TwipsToPixels(4605), EDivWidgets::TwipsToPixels(5475));
    auto* label = new QLabel(QStringLiteral("Unidade :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    cboDrives = new QComboBox(this);
    cboDrives->setObjectName(QStringLiteral("cboDrives"));
    tvwExplorer = new QTreeWidget(this);
    tvwExplorer->setObjectName(QStringLiteral("tvwExplorer"));
    tvwExplorer->setHeaderHidden(true);
    cmdSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    cmdSeleccionar->setObjectName(QStringLiteral("cmdSeleccionar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdSeleccionar, cmdCancelar})
        b->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(cboDrives, 0, 1);
    grid->addWidget(tvwExplorer, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSeleccionar);
    buttons->addWidget(cmdCancelar);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(cboDrives, &QComboBox::activated, this, &FrmDirTree::driveChosen);
    connect(tvwExplorer, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { LoadSubfolders(item); });
    connect(cmdSeleccionar, &QPushButton::clicked, this, [this] {
        m_chosen = true;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_chosen = false;
        reject();
    });
}

bool FrmDirTree::connect_(db::Connection& c)
{
    qint32 code = 0;
    QString description;
    if (OpenDBConnection(c, m_server, QLatin1String(db::kServerDatabase), m_login, m_pwd, 600, code, description))
        return true;
    UserPrompt::current().message(QString::number(code) + QLatin1Char('\n') + description, QString(),
                                  UserPrompt::Icon::Critical);
    return false;
}

void FrmDirTree::LoadServerDrives()
{
    cboDrives->clear();
    db::Connection c;
    if (connect_(c))
        cboDrives->addItems(db::ServerFolders::drives(c));
}

void FrmDirTree::driveChosen()
{
    tvwExplorer->clear();
    if (cboDrives->currentIndex() < 0)
        return;
    auto* root = new QTreeWidgetItem(tvwExplorer, QStringList{cboDrives->currentText()});
    root->setData(0, kKeyRole, cboDrives->currentText());
    root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    tvwExplorer->setCurrentItem(root);
    LoadSubfolders(root);
    root->setExpanded(true);
}

void FrmDirTree::LoadSubfolders(QTreeWidgetItem* node)
{
    if (!node || node->childCount() > 0)
        return;
    db::Connection c;
    if (!connect_(c))
        return;
    const QString key = keyOf(node);
    for (const QString& folder : db::ServerFolders::subfolders(c, key)) {
        if (!folder.startsWith(key))
            continue;
        QString name = folder.mid(key.size());
        name.chop(1);
        auto* child = new QTreeWidgetItem(node, QStringList{name});
        child->setData(0, kKeyRole, folder);
        child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    }
}

void FrmDirTree::selectPath(const QString& path)
{
    QTreeWidgetItem* node = tvwExplorer->topLevelItem(0);
    if (!node)
        return;
    QString rest = path.mid(keyOf(node).size());
    // Down the tree, one folder of the path at a time.
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        LoadSubfolders(node);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (node->child(i)->text(0) == part)
                next = node->child(i);
        if (!next)
            break;
        node->setExpanded(true);
        node = next;
    }
    tvwExplorer->setCurrentItem(node);
    LoadSubfolders(node);
    node->setExpanded(true);
    tvwExplorer->scrollToItem(node);
}

QString FrmDirTree::ShowDirTree(const QString& Server, const QString& Login, const QString& Pwd,
                                const QString& CurrentPath, QWidget* parent)
{
    FrmDirTree dialog(parent);
    dialog.m_server = Server;
    dialog.m_login = Login;
    dialog.m_pwd = Pwd;
    QString current = QDir::fromNativeSeparators(CurrentPath.trimmed());
    {
        BusyCursor busy;
        if (current.isEmpty()) {
            db::Connection c;
            if (dialog.connect_(c))
                current = db::ServerFolders::dataFolder(c);
        }
        dialog.LoadServerDrives();
        // The drive that holds the path: the longest listed one it begins with.
        int drive = -1;
        for (int i = 0; i < dialog.cboDrives->count(); ++i)
            if ((current + QLatin1Char('/')).startsWith(dialog.cboDrives->itemText(i))
                && (drive < 0 || dialog.cboDrives->itemText(i).size() > dialog.cboDrives->itemText(drive).size()))
                drive = i;
        if (drive >= 0) {
            dialog.cboDrives->setCurrentIndex(drive);
            dialog.driveChosen();
            if (!current.isEmpty())
                dialog.selectPath(current);
        } else {
            dialog.cboDrives->setCurrentIndex(-1);
        }
    }
    EDivWidgets::CenterForm(&dialog, nullptr);
    dialog.exec();
    if (!dialog.m_chosen)
        return QString();
    const QString key = keyOf(dialog.tvwExplorer->currentItem());
    if (key.isEmpty())
        return QString();
    return key.endsWith(QLatin1Char('/')) ? key : key + QLatin1Char('/');
}
