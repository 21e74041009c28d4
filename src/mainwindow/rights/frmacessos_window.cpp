#include "mainwindow/rights/frmacessos_window.h"

#include "common/widgets/key_preview.h"
#include "search/procurar_dialog.h"
#include "common/userprompt.h"
#include "mainwindow/rights/frmacessos.h"
#include "common/db/connections.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

void showConnectionError()
{
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
}

void setChecked(QTreeWidgetItem* node, bool checked) { node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); }

bool isChecked(const QTreeWidgetItem* node) { return node->checkState(0) == Qt::Checked; }

}  // namespace

bool FrmAcessos::ShowForm(const QString& login, const QString& company, QWidget* parent)
{
    if (!SessionUserIsAdministrator()) {
        UserPrompt::current().message(QStringLiteral("Acesso Negado!"), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    FrmAcessos window(login, company, parent);
    window.LoadAcessos();
    window.setWindowTitle(QStringLiteral("Acessos ao Programa do Utilizador ( ") + login + QStringLiteral(" )"));
    window.exec();
    return true;
}

FrmAcessos::FrmAcessos(const QString& login, const QString& company, QWidget* parent)
    : QDialog(parent), m_login(login), m_company(company)
{
    setObjectName(QStringLiteral("frmAcessos"));
    setProperty("HelpContextID", 1);
    SetFormIcon(this);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* menu = bar->addMenu(QStringLiteral("&Opções"));
    menu->setObjectName(QStringLiteral("mnuMenu"));
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> run;
    };
    const Entry entries[] = {
        {"actop", "Actualizar Opções de Acesso", [this] { refreshFromBase(); }},
        {"ligto", "Ligar Todos os Items", [this] { checkAll(true); }},
        {"desligto", "Desligar todos os Items", [this] { checkAll(false); }},
        {"LigaDesliga", "Ligar/Desligar Item e SubItems", [this] { invertSelectedAndChildren(); }},
        {"LigaDesligatodos", "Ligar/Desligar Todos os Items", [this] { invertAll(); }},
        {"expandir", "Expandir Todos os Items", [this] { expandAll(true); }},
        {"fechaexp", "Fechar Todos os items Expandidos", [this] { expandAll(false); }},
    };
    for (const Entry& e : entries) {
        QAction* a = menu->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QLatin1String(e.name));
        connect(a, &QAction::triggered, this, e.run);
        m_entries << a;
    }

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setProperty("Tag", QStringLiteral("1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    layout->addWidget(m_tree, 1);

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Gravar"), this);
    m_save->setObjectName(QStringLiteral("cmdGravar"));
    m_find = new QPushButton(QStringLiteral("&Procurar Item"), this);
    m_find->setObjectName(QStringLiteral("cmdProcurar"));
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {m_save, m_find, m_close})
        b->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_find);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &FrmAcessos::save);
    connect(m_find, &QPushButton::clicked, this, &FrmAcessos::find);
    connect(m_close, &QPushButton::clicked, this, &FrmAcessos::closeWindow);
    resize(560, 520);

    InstallKeyPreview(this);
}

FrmAcessos::~FrmAcessos() = default;

QList<QTreeWidgetItem*> FrmAcessos::nodes() const { return m_nodes; }

QAction* FrmAcessos::menuEntry(const QString& name) const
{
    for (QAction* a : m_entries)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

bool FrmAcessos::LoadAcessos()
{
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showConnectionError();
        return false;
    }
    QList<AccessNode> built;
    if (!LoadAccessTree(config, m_login, m_company, built))
        return false;
    config.close();

    m_tree->clear();
    m_nodes.clear();
    for (const AccessNode& n : built) {
        QTreeWidgetItem* parent = n.parent >= 0 ? m_nodes.at(n.parent) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        setChecked(item, n.checked);
        m_nodes << item;
    }
    if (!m_nodes.isEmpty()) {
        // The application's windows are kept in the order of their texts.
        QTreeWidgetItem* root = m_nodes.first();
        QList<QTreeWidgetItem*> windows = root->takeChildren();
        std::stable_sort(windows.begin(), windows.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
        });
        root->addChildren(windows);
        root->setExpanded(true);
        m_tree->setCurrentItem(root);
    }
    m_tree->setFocus();
    return true;
}

void FrmAcessos::save()
{
    BusyCursor busy;
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showConnectionError();
        return;
    }
    QList<QPair<QString, bool>> states;
    for (const QTreeWidgetItem* node : std::as_const(m_nodes))
        states.append({node->data(0, Qt::UserRole).toString(), isChecked(node)});
    db::DbError error;
    if (!SaveAccessValues(config, m_login, m_company, states, &error)) {
        UserPrompt::current().message(error.text(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    config.close();
    accept();
}

void FrmAcessos::find()
{
    if (!m_findDialog)
        m_findDialog = new ProcurarDialog(m_tree, [this] { return m_nodes; }, this);
    m_findDialog->exec();
    // A found item only hides the dialog; "&Fechar" lets it go.
    if (m_findDialog && m_findDialog->closedByUser())
        delete m_findDialog.data();
    m_tree->setFocus();
}

void FrmAcessos::closeWindow()
{
    delete m_findDialog.data();
    reject();
}

void FrmAcessos::refreshFromBase()
{
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showConnectionError();
        return;
    }
    RefreshAccessesFromBase(config, m_login, m_company, windowTitle());
    config.close();
    LoadAcessos();
}

void FrmAcessos::checkAll(bool checked)
{
    for (QTreeWidgetItem* node : std::as_const(m_nodes))
        setChecked(node, checked);
}

void FrmAcessos::invertSelectedAndChildren()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    setChecked(node, !isChecked(node));
    for (int i = 0; i < node->childCount(); ++i)
        setChecked(node->child(i), !isChecked(node->child(i)));
}

void FrmAcessos::invertAll()
{
    for (QTreeWidgetItem* node : std::as_const(m_nodes))
        setChecked(node, !isChecked(node));
}

void FrmAcessos::expandAll(bool expanded)
{
    for (QTreeWidgetItem* node : std::as_const(m_nodes))
        node->setExpanded(expanded);
}

void FrmAcessos::keyPressEvent(QKeyEvent* event)
{
    // No button closes the editor on Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
