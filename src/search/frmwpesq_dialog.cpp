#include "search/frmwpesq_dialog.h"

#include "common/ediv_system.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/number_text.h"
#include "controls/selopta.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "search/cpesqtabelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 515;

int settingNumber(const QString& section, const QString& key, const QString& fallback)
{
    return int(leadingNumberText(GetSettingApp(QStringLiteral("Quorvath"), section, key, fallback)).toDouble());
}

}  // namespace

frmWPesq::frmWPesq(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWPesq"));
    setWindowTitle(QStringLiteral("Pesquisa de Registos"));
    setWindowIcon(A_NaoApagar::Icon());
    setProperty("HelpContextID", kHelpContext);

    auto* fraseLabel = new QLabel(QStringLiteral("A &Frase :"), this);
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("txtKey"));
    fraseLabel->setBuddy(m_key);
    auto* columnLabel = new QLabel(QStringLiteral("&Procurar na Coluna :"), this);
    m_column = new SelOpta(this);
    m_column->setObjectName(QStringLiteral("eselColuna"));
    m_column->setFont(QFont(QStringLiteral("MS Sans Serif")));
    columnLabel->setBuddy(m_column->Combo1());
    m_pesq = new QPushButton(QStringLiteral("..."), this);
    m_pesq->setObjectName(QStringLiteral("cmdPesq"));
    m_soPrincipio = new QCheckBox(QStringLiteral("Só Ocorrencias no Princípio da Frase"), this);
    m_soPrincipio->setObjectName(QStringLiteral("chkSoPrincipio"));
    m_pesqChange = new QCheckBox(QStringLiteral("Pesquisa Sensível à mudança de Texto"), this);
    m_pesqChange->setObjectName(QStringLiteral("chkPesqChange"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwTabela"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgEvo"));
    m_progress->setTextVisible(false);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("staInfo"));
    status->setSizeGripEnabled(false);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("staInfoPanel2"));
    status->addWidget(m_progress, 1);
    status->addWidget(m_count, 1);
    m_cancelPesq = new QPushButton(QStringLiteral("Cancelar Pesquisa"), this);
    m_cancelPesq->setObjectName(QStringLiteral("cmdCancelPesq"));
    m_cancelPesq->setEnabled(false);
    m_select_ = new QPushButton(QStringLiteral("&Selecionar"), this);
    m_select_->setObjectName(QStringLiteral("cmdSelecionar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {m_pesq, m_cancelPesq, m_select_, m_cancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* top = new QGridLayout;
    top->addWidget(fraseLabel, 0, 0);
    top->addWidget(m_key, 0, 1);
    top->addWidget(m_pesq, 0, 2);
    top->addWidget(columnLabel, 1, 0);
    top->addWidget(m_column, 1, 1, 1, 2);
    top->addWidget(m_soPrincipio, 2, 1, 1, 2);
    top->addWidget(m_pesqChange, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancelPesq);
    buttons->addStretch();
    buttons->addWidget(m_select_);
    buttons->addWidget(m_cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(status);
    resize(EDivWidgets::TwipsToPixels(7800), EDivWidgets::TwipsToPixels(6300));

    connect(m_pesq, &QPushButton::clicked, this, [this] {
        search();
        m_list->setFocus(Qt::OtherFocusReason);
    });
    connect(m_key, &QLineEdit::textChanged, this, [this] {
        if (!m_pesqChange->isChecked() || !m_conn || !m_conn->isOpen() || !m_loaded)
            return;
        search();
        m_key->setFocus(Qt::OtherFocusReason);
    });
    connect(m_select_, &QPushButton::clicked, this, &frmWPesq::Selecionar);
    connect(m_cancelar, &QPushButton::clicked, this, &frmWPesq::Cancelar);
    connect(m_cancelPesq, &QPushButton::clicked, this, [this] { m_canceledPesq = true; });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Selecionar(); });
    auto backToKey = [this] { m_key->setFocus(Qt::OtherFocusReason); };
    connect(m_soPrincipio, &QCheckBox::clicked, this, backToKey);
    connect(m_pesqChange, &QCheckBox::clicked, this, backToKey);
    connect(m_column, &SelOpta::SelClick, this, backToKey);

    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    m_key->installEventFilter(this);
}

frmWPesq::~frmWPesq() = default;

void frmWPesq::LimpaTudo()
{
    m_cancel = false;
    m_canceledPesq = false;
    m_lookup = nullptr;
    m_conn = nullptr;
    m_select.clear();
    m_whereIni.clear();
    m_whereKey.clear();
    m_order.clear();
    m_table.clear();
    m_whereIniParams.clear();
    m_whereKeyParams.clear();
    m_list->setCurrentItem(nullptr);
}

QString frmWPesq::settingsSection() const
{
    return LoginSettingsSection(gSession().UserLogin);
}

void frmWPesq::readSettings()
{
    const QString section = settingsSection();
    m_pesqChange->setChecked(settingNumber(section, QStringLiteral("SearchChange"), QStringLiteral("0")) == 1);
    m_soPrincipio->setChecked(settingNumber(section, QStringLiteral("SearchPrincipio"), QStringLiteral("0,")) == 1);
}

void frmWPesq::saveSettings()
{
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    const QString section = settingsSection();
    SaveSettingApp(QStringLiteral("Quorvath"), section, QStringLiteral("SearchChange"),
                   QString::number(m_pesqChange->isChecked() ? 1 : 0));
    SaveSettingApp(QStringLiteral("Quorvath"), section, QStringLiteral("SearchPrincipio"),
                   QString::number(m_soPrincipio->isChecked() ? 1 : 0));
}

void frmWPesq::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // The text set before showing must not start a search.
    const bool blocked = m_pesqChange->blockSignals(true);
    readSettings();
    m_pesqChange->blockSignals(blocked);
    m_settingsSaved = false;
    m_list->setStyleSheet(gSession().gblnGrelhas
                              ? QStringLiteral("QTreeView::item { border-right: 1px solid #d4d4d4; "
                                               "border-bottom: 1px solid #d4d4d4; }")
                              : QString());
    EDivWidgets::CenterForm(this);
    QTimer::singleShot(0, this, &frmWPesq::firstLoad);
}

void frmWPesq::firstLoad()
{
    if (m_loaded || !isVisible())
        return;
    m_loaded = true;
    if (!m_lookup || !m_conn)
        return;
    QVariantList params = m_whereIniParams;
    params << m_whereKeyParams;
    loadList(m_select + u' ' + m_whereIni + u' ' + m_whereKey + m_order, params);
}

void frmWPesq::loadList(const QString& sql, const QVariantList& params)
{
    if (!m_lookup || !m_conn)
        return;
    // A new search starts afresh after a stopped one.
    m_canceledPesq = false;
    m_loading = true;
    QPointer<frmWPesq> self(this);
    m_lookup->Load(*m_conn, sql, params);
    if (self)
        m_loading = false;
}

void frmWPesq::search()
{
    if (!m_lookup || !m_conn)
        return;
    const QString text = m_key->text().trimmed();
    QVariantList params = m_whereIniParams;
    QString sql = m_select + u' ' + m_whereIni;
    if (!text.isEmpty()) {
        const QString column = m_lookup->searchExpression(m_column->Chave());
        if (!column.isEmpty()) {
            sql += QStringLiteral(" AND ") + m_conn->dialect().likeNoCase(column, QStringLiteral("?"));
            params << SearchPattern(text, m_soPrincipio->isChecked());
        }
    }
    loadList(sql + m_order, params);
}

void frmWPesq::Selecionar()
{
    if (!m_list->currentItem())
        return;
    m_cancel = false;
    accept();
}

void frmWPesq::Cancelar()
{
    m_list->setCurrentItem(nullptr);
    m_cancel = true;
    reject();
}

void frmWPesq::done(int result)
{
    if (result != QDialog::Accepted)
        m_cancel = true;
    m_canceledPesq = true;  // a load still running stops at its next check
    saveSettings();
    QDialog::done(result);
}

void frmWPesq::closeEvent(QCloseEvent* event)
{
    // A close by the frame leaves without a row.
    m_cancel = true;
    QDialog::closeEvent(event);
}

void frmWPesq::keyPressEvent(QKeyEvent* event)
{
    if (!eventFilter(this, event))
        QDialog::keyPressEvent(event);
}

bool frmWPesq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // An open drop-down of the column chooser keeps its own keys.
    if (m_column->Combo1()->view() && m_column->Combo1()->view()->isVisible()
        && watched != this && watched != m_key)
        return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Escape:
        if (m_loading)
            m_canceledPesq = true;
        else
            Cancelar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == m_key) {
            search();
            m_list->setFocus(Qt::OtherFocusReason);
        } else {
            Selecionar();
        }
        return true;
    default:
        break;
    }
    if (key->text() == QStringLiteral("'")) {
        if (auto* box = qobject_cast<QLineEdit*>(focusWidget()))
            box->insert(QStringLiteral("`"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
