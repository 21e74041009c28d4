#include "socialbalance/private/frmbalancosocial0_window.h"

#include "common/db/connections.h"
#include "common/session/session_values.h"
#include "common/session/window_registry.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "controls/weliminar_dialog.h"
#include "platform/db/connection.h"
#include "reportpages/pagewindow.h"
#include "search/clistviewmanager.h"
#include "session/shared/button_rights.h"
#include "session/shared/listview_helpers_widgets.h"
#include "socialbalance/private/frmbalancosocialconfigurar_window.h"
#include "socialbalance/private/modbalancosocial.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr auto kName = "frmBalancoSocial0";
constexpr auto kFirstSql = "Select  ano,Q01nome,numregisto,NumeroMov from balancoSocial Where NumRegisto > 0 ";

struct Button {
    const char* name;
    const char* caption;
};
const Button kButtons[] = {
    {"cmdFicheiro", "Fi&cheiro"}, {"cmdConfigurar", "&Config."}, {"cmdImprimir", "&Imprimir"},
    {"cmdAdicionar", "&Adicionar"}, {"cmdAlterar", "A&lterar"},   {"cmdVer", "&Ver"},
    {"cmdRefresh", "&Refresh"},    {"cmdEliminar", "&Eliminar"}, {"cmdFechar", "&Fechar"},
};

QPointer<frmBalancoSocial0> gWindow;

QHash<QString, std::function<void(frmBalancoSocial0*)>>& buttonActions()
{
    static QHash<QString, std::function<void(frmBalancoSocial0*)>> a;
    return a;
}

qint32 number(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

}  // namespace

frmBalancoSocial0::frmBalancoSocial0(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kName));
    setWindowTitle(QStringLiteral("Balanço Social"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("HelpContextID", 10);
    gWindow = this;
    SetFormIcon(this);

    auto* top = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwTabela"));
    middle->addWidget(m_list, 1);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fraPaginas"));
    auto* options = new QVBoxLayout(m_frame);
    for (int i = 0; i < kPages; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Página 1/2") : QStringLiteral("Página %1").arg(i + 2), m_frame);
        o->setObjectName(QStringLiteral("optPagina"));
        o->setProperty("Index", i);
        o->setProperty("Tag", QStringLiteral("1"));
        options->addWidget(o);
        m_options << o;
    }
    m_options.first()->setChecked(true);
    middle->addWidget(m_frame);
    top->addLayout(middle, 1);
    auto* row = new QHBoxLayout;
    for (const Button& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        button->setProperty("Tag", QStringLiteral("1"));
        button->setAutoDefault(false);
        row->addWidget(button);
        m_buttons << button;
    }
    top->addLayout(row);
    connect(button(QStringLiteral("cmdFicheiro")), &QPushButton::clicked, this, [this] { neighbour(QStringLiteral("cmdFicheiro")); });
    connect(button(QStringLiteral("cmdImprimir")), &QPushButton::clicked, this, [this] { neighbour(QStringLiteral("cmdImprimir")); });
    connect(button(QStringLiteral("cmdConfigurar")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdConfigurar_Click);
    connect(button(QStringLiteral("cmdAdicionar")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdAdicionar_Click);
    connect(button(QStringLiteral("cmdAlterar")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdAlterar_Click);
    connect(button(QStringLiteral("cmdVer")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdVer_Click);
    connect(button(QStringLiteral("cmdRefresh")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdRefresh_Click);
    connect(button(QStringLiteral("cmdEliminar")), &QPushButton::clicked, this, &frmBalancoSocial0::cmdEliminar_Click);
    connect(button(QStringLiteral("cmdFechar")), &QPushButton::clicked, this, &QWidget::close);

    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) { return key == Qt::Key_Escape && focus == m_list; });

    m_manager = new CListViewManager(this);
    m_manager->setListView(m_list);
    m_manager->setParentForm(this);
    m_manager->AppendColumns(QStringLiteral("Ano"), 1500, 0, 0, 0, QString(), QStringLiteral("Ano"));
    m_manager->AppendColumns(QStringLiteral("Nome"), 4500, 0, 0, 0, QString(), QStringLiteral("Q01Nome"));
    m_manager->AppendColumns(QString(), 0, 0, 0, 0, QString(), QStringLiteral("NumeroMov"));
    m_manager->setFirstSQL(QLatin1String(kFirstSql));
    m_list->setColumnHidden(2, true);
    resize(EDivWidgets::TwipsToPixels(9000), EDivWidgets::TwipsToPixels(5000));
    // Made only to be read while the base rights are created.
    if (!gSession().ModoAcessosBase)
        load();
}

frmBalancoSocial0::~frmBalancoSocial0() = default;

frmBalancoSocial0* frmBalancoSocial0::instance()
{
    return gWindow;
}

void frmBalancoSocial0::setAction(const QString& button, std::function<void(frmBalancoSocial0*)> action)
{
    buttonActions().insert(button, std::move(action));
}

QPushButton* frmBalancoSocial0::button(const QString& name) const
{
    for (QPushButton* b : m_buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QString frmBalancoSocial0::pageWindow(int option)
{
    return QStringLiteral("frmBalancoSocial%1").arg(option + 1);
}

void frmBalancoSocial0::load()
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    // Years that tie keep the order they were added in.
    m_manager->Load(c, m_manager->FirstSQL() + QStringLiteral(" Order By ano, NumRegisto"), {}, true);
}

void frmBalancoSocial0::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->move(0, 0);
            if (QMdiArea* area = frame->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* w) {
                    if (w == frame)
                        activated();
                });
        } else
            move(0, 0);
    }
}

void frmBalancoSocial0::activated()
{
    // Activation goes on to the window of pages 1/2, else to that of page 3.
    for (const QString& id : {pageWindow(0), pageWindow(1)}) {
        if (PageWindow* w = PageWindow::instance(id); w && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
}

void frmBalancoSocial0::neighbour(const QString& name)
{
    const QString refusal = QStringLiteral("Acesso Negado!");
    if (!MayUseButton(QLatin1String(kName), name, refusal))
        return;
    if (const auto action = buttonActions().value(name)) {
        action(this);
        return;
    }
    QString caption = button(name)->text();
    caption.remove(QLatin1Char('&'));
    UserPrompt::current().message(WindowRegistry::notAvailableText(caption), QString(), UserPrompt::Icon::Information);
}

void frmBalancoSocial0::AbrePagina(const QString& modo)
{
    int option = -1;
    for (int i = 0; i < m_options.size() && option < 0; ++i)
        if (m_options[i]->isChecked())
            option = i;
    if (option < 0)
        return;
    qint32 numRegisto = 0;
    qint32 numeroMov = 0;
    if (modo == QLatin1String("A") || modo == QLatin1String("V")) {
        numRegisto = number(m_manager->GetColumnValue(QStringLiteral("NumRegisto"), 0, false));
        numeroMov = number(m_manager->GetColumnValue(QStringLiteral("NumeroMov"), 0, false));
    }
    PageWindow* w = PageWindow::open(pageWindow(option));
    if (!w)
        return;
    const bool novo = modo != QLatin1String("A") && modo != QLatin1String("V");
    w->ShowIns(this, m_manager, novo ? QStringLiteral("N") : modo, numRegisto, numeroMov);
}

void frmBalancoSocial0::cmdAdicionar_Click()
{
    if (!MayChangeCompany(QLatin1String(kName), QStringLiteral("cmdAdicionar")))
        return;
    m_options.first()->setChecked(true);
    AbrePagina(QStringLiteral("N"));
}

void frmBalancoSocial0::cmdAlterar_Click()
{
    if (!MayChangeCompany(QLatin1String(kName), QStringLiteral("cmdAlterar")))
        return;
    if (m_manager->ItemCount() > 0)
        AbrePagina(QStringLiteral("A"));
}

void frmBalancoSocial0::cmdVer_Click()
{
    if (!MayUseButton(QLatin1String(kName), QStringLiteral("cmdVer")))
        return;
    if (m_manager->ItemCount() > 0)
        AbrePagina(QStringLiteral("V"));
}

void frmBalancoSocial0::cmdRefresh_Click()
{
    if (!MayUseButton(QLatin1String(kName), QStringLiteral("cmdRefresh")))
        return;
    load();
    m_list->setFocus();
}

void frmBalancoSocial0::cmdConfigurar_Click()
{
    if (!MayChangeCompany(QLatin1String(kName), QStringLiteral("cmdConfigurar")))
        return;
    frmBalancoSocialConfigurar::ShowForm();
}

void frmBalancoSocial0::cmdEliminar_Click()
{
    if (!MayUseButton(QLatin1String(kName), QStringLiteral("cmdEliminar"), QStringLiteral("Acesso Negado !")))
        return;
    if (m_manager->ItemCount() == 0)
        return;
    if (!CompanyNotLocked())
        return;
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    QString texto;
    if (m_manager->GetSelectedCount() <= 1) {
        if (QTreeWidgetItem* item = m_list->currentItem())
            texto = item->text(0) + QStringLiteral(" - ") + item->text(1);
    } else {
        texto = QStringLiteral("Seleccionou Vários Registos\rTem a Certeza que Pretende Eliminar ?");
    }
    if (WEliminar::ShowWEliminar(texto, QStringLiteral("Confirmar Eliminação :"), this)) {
        for (int i = 1; i <= m_manager->ItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i - 1);
            if (!item || !item->isSelected())
                continue;
            const qint32 numRegisto = number(m_manager->GetColumnValue(QStringLiteral("NumRegisto"), i, false));
            const QString registo = m_manager->GetColumnValue(QStringLiteral("Ano"), i, false).toString()
                                    + QStringLiteral(" - ")
                                    + m_manager->GetColumnValue(QStringLiteral("Q01Nome"), i, false).toString();
            // Only a delete that was kept takes its item out of the list.
            if (EliminaBalancoSocial(c, numRegisto, windowTitle(), registo))
                item->setData(0, CListViewManager::kItemTagRole, QStringLiteral("X"));
        }
        m_manager->RemoveMarkedItems(QStringLiteral("X"));
    }
    c.close();
    m_list->setFocus();
}

void frmBalancoSocial0::closeEvent(QCloseEvent* event)
{
    // Every page window still open closes through its own closing.
    for (int i = 0; i < kPages; ++i)
        if (PageWindow* w = PageWindow::instance(pageWindow(i)))
            w->close();
    gWindow = nullptr;
    QWidget::closeEvent(event);
}

void RegisterBalancoSocial0Window()
{
    QList<CommandButtonDescriptor> buttons;
    for (const Button& b : kButtons)
        buttons << CommandButtonDescriptor{QLatin1String(b.name), QString::fromUtf8(b.caption)};
    WindowRegistry::add(WindowDescriptor{QLatin1String(kName), QStringLiteral("Balanço Social"), buttons},
                        [] { return new frmBalancoSocial0; });
    const QList<CommandButtonDescriptor> pageButtons{{QStringLiteral("cmdCalcular"), QStringLiteral("&Calcular")},
                                                     {QStringLiteral("cmdGravar"), QStringLiteral("&Gravar")},
                                                     {QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")}};
    for (int i = 0; i < frmBalancoSocial0::kPages; ++i) {
        const QString id = frmBalancoSocial0::pageWindow(i);
        WindowRegistry::add(WindowDescriptor{id, QStringLiteral("Balanço Social"), pageButtons},
                            [id]() -> QWidget* { return PageWindow::create(id); });
    }
}
