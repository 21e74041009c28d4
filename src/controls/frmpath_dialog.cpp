#include "controls/frmpath_dialog.h"

#include "common/ediv_system.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QStringLiteral("Label1"));
    return l;
}

}  // namespace

QString FrmPath::ProgramFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

FrmPath::FrmPath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPath"));
    setWindowTitle(QStringLiteral("Caminho dos Ficheiros :"));
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(EDivWidgets::TwipsToPixels(7980), EDivWidgets::TwipsToPixels(3390) + 120);

    drvDrive = new QComboBox(this);
    drvDrive->setObjectName(QStringLiteral("drvDrive"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid())
            drvDrive->addItem(v.rootPath(), v.rootPath());
    dirDir = new QTreeView(this);
    dirDir->setObjectName(QStringLiteral("dirDir"));
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    dirDir->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        dirDir->hideColumn(c);
    dirDir->setHeaderHidden(true);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    txtPath->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    cmdNewDir = button(this, "cmdNewDir", QStringLiteral("&Nova Pasta"));
    cmdNet = button(this, "cmdNet", QStringLiteral("&Rede..."));
    cmdOk = button(this, "cmdOk", QStringLiteral("&Ok"));
    cmdCancelar = button(this, "cmdCancelar", QStringLiteral("&Cancelar"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Unidade :")), 0, 0);
    grid->addWidget(drvDrive, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Pasta :")), 1, 0, Qt::AlignTop);
    grid->addWidget(dirDir, 1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdNewDir);
    side->addStretch();
    grid->addLayout(side, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Caminho :")), 2, 0);
    grid->addWidget(txtPath, 2, 1);
    grid->addWidget(cmdNet, 2, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancelar);
    grid->addLayout(bottom, 3, 0, 1, 3);

    connect(drvDrive, &QComboBox::activated, this, &FrmPath::driveChosen);
    // Opening a folder (double click, Enter) moves there; a click only selects.
    connect(dirDir, &QTreeView::activated, this,
            [this](const QModelIndex& index) { setFolder(m_model->filePath(index)); });
    connect(txtPath, &QLineEdit::textChanged, this, [this](const QString& text) { m_path = text; });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        m_path = txtPath->text();
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNewDir, &QPushButton::clicked, this, &FrmPath::newFolder);
    connect(cmdNet, &QPushButton::clicked, this, [this] {
        const QString chosen = EDivWidgets::BrowseForFolder(this, QStringLiteral("Indique o caminho :")).trimmed();
        if (!chosen.isEmpty())
            txtPath->setText(QDir::fromNativeSeparators(chosen));
        txtPath->setFocus();
    });
}

void FrmPath::setFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    const QModelIndex index = m_model->index(clean);
    if (index.isValid()) {
        dirDir->setCurrentIndex(index);
        dirDir->scrollTo(index);
    }
    txtPath->setText(clean);
}

bool FrmPath::setDrive(const QString& root)
{
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady())
        return false;
    const int i = drvDrive->findData(volume.rootPath());
    if (i >= 0)
        drvDrive->setCurrentIndex(i);
    dirDir->setRootIndex(m_model->index(volume.rootPath()));
    m_lastDrive = volume.rootPath();
    return true;
}

void FrmPath::driveChosen(int index)
{
    const QString root = drvDrive->itemData(index).toString();
    if (setDrive(root)) {
        setFolder(root);
        return;
    }
    UserPrompt::current().message(QStringLiteral("Dispositivo Indisponível!"), QStringLiteral("Erro:"),
                                  UserPrompt::Icon::Critical);
    setDrive(QStorageInfo(ProgramFolder()).rootPath());
    if (!m_lastDrive.isEmpty())
        setFolder(m_lastDrive);
}

void FrmPath::newFolder()
{
    const QString created = FrmPathNewDir::ShowNew(this, txtPath->text());
    if (!created.isEmpty()) {
        m_model->setRootPath(m_model->rootPath());
        setFolder(created);
    }
    txtPath->setFocus();
}

QString FrmPath::ShowPaths(const QString& Path, QWidget* parent)
{
    FrmPath dialog(parent);
    if (Path.isEmpty()) {
        const QString folder = ProgramFolder();
        dialog.setDrive(QStorageInfo(folder).rootPath());
        dialog.setFolder(folder);
    } else {
        dialog.txtPath->setText(Path);
        // A start that does not exist leaves the lists where they could go.
        if (dialog.setDrive(QStorageInfo(Path).rootPath()) && QFileInfo(Path).isDir())
            dialog.setFolder(Path);
    }
    EDivWidgets::CenterForm(&dialog, nullptr);
    return dialog.exec() == QDialog::Accepted ? dialog.m_path : QString();
}

// --- new folder ---

FrmPathNewDir::FrmPathNewDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPathNewDir"));
    setWindowTitle(QStringLiteral("Nova Pasta"));
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(EDivWidgets::TwipsToPixels(6690), EDivWidgets::TwipsToPixels(1860));
    auto* label1 = new QLabel(QStringLiteral("Caminho Actual :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    lblActPath = new QLabel(this);
    lblActPath->setObjectName(QStringLiteral("lblActPath"));
    lblActPath->setFrameShape(QFrame::Box);
    auto* label2 = new QLabel(QStringLiteral("Nome da Pasta :"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->installEventFilter(this);
    cmdOk = button(this, "cmdOk", QStringLiteral("&Ok"));
    cmdCancelar = button(this, "cmdCancelar", QStringLiteral("&Cancelar"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(lblActPath, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(txtNome, 1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancelar);
    grid->addLayout(bottom, 2, 0, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, &FrmPathNewDir::ok);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_path = m_current;
        reject();
    });
}

bool FrmPathNewDir::IsFolderName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

void FrmPathNewDir::ok()
{
    if (!m_current.endsWith(QLatin1Char('/')))
        m_current += QLatin1Char('/');
    const QString name = txtNome->text();
    const QString target = m_current + name;
    if (!IsFolderName(name) || QFileInfo::exists(target) || !QDir().mkdir(target)) {
        UserPrompt::current().message(QStringLiteral("Verifique o Nome Atribuído à nova Pasta!"),
                                      QStringLiteral("Erro na Criação da Nova Pasta:"), UserPrompt::Icon::Critical);
        txtNome->setFocus();
        return;
    }
    m_path = target;
    accept();
}

bool FrmPathNewDir::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNome && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cmdCancelar->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString FrmPathNewDir::ShowNew(QWidget* frmParent, const QString& strPath)
{
    FrmPathNewDir dialog(frmParent);
    dialog.m_current = strPath;
    dialog.lblActPath->setText(strPath);
    EDivWidgets::CenterForm(&dialog, frmParent);
    dialog.exec();
    return dialog.m_path;
}
