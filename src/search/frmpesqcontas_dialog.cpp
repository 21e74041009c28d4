#include "search/frmpesqcontas_dialog.h"

#include "common/ediv_system.h"
#include "common/lists/code_fields.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "search/cpesqtabelas.h"
#include "search/frmwpesq_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kHelpContext = 354;
constexpr int kNodeKeyRole = Qt::UserRole;

QRect twips(int left, int top, int width, int height)
{
    using EDivWidgets::TwipsToPixels;
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QString settingsSection() { return LoginSettingsSection(gSession().UserLogin); }

bool settingOn(const QString& key)
{
    return GetSettingApp(QStringLiteral("Quorvath"), settingsSection(), key, QStringLiteral("0")).trimmed().toInt() != 0;
}

}  // namespace

frmPesqContas::frmPesqContas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPesqContas"));
    setWindowTitle(QStringLiteral("Pesquisa de Contas"));
    setWindowIcon(A_NaoApagar::Icon());
    setProperty("HelpContextID", kHelpContext);

    auto* found = new QLabel(QStringLiteral("Foram Encontrados"), this);
    found->setGeometry(twips(0, 120, 1695, 255));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("TotReg"));
    m_total->setGeometry(twips(1680, 120, 735, 255));
    auto* registos = new QLabel(QStringLiteral("Registos"), this);
    registos->setGeometry(twips(2520, 120, 855, 255));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwTabela"));
    m_list->setGeometry(twips(0, 360, 5415, 2535));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Título"), QStringLiteral("Tipo")});
    const int widths[] = {1000, 3500, 580};
    for (int c = 0; c < 3; ++c)
        m_list->setColumnWidth(c, EDivWidgets::TwipsToPixels(widths[c]));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwRoot"));
    m_tree->setGeometry(twips(5400, 360, 3495, 2535));
    m_tree->setHeaderHidden(true);

    auto* keyLabel = new QLabel(QStringLiteral("Cha&ve Pesquisa :"), this);
    keyLabel->setGeometry(twips(120, 3000, 1335, 285));
    m_key = new QLineEdit(this);
    m_key->setObjectName(QStringLiteral("txtChave"));
    m_key->setGeometry(twips(1560, 3000, 6855, 285));
    keyLabel->setBuddy(m_key);
    m_pesq = new QPushButton(QStringLiteral("..."), this);
    m_pesq->setObjectName(QStringLiteral("cmdPesq"));
    m_pesq->setGeometry(twips(8520, 3000, 375, 285));
    m_optTitulo = new QRadioButton(QStringLiteral("&1 Título"), this);
    m_optTitulo->setObjectName(QStringLiteral("optTitulo"));
    m_optTitulo->setGeometry(twips(120, 3360, 1215, 195));
    m_pesqChange = new QCheckBox(QStringLiteral("Pesquisa Sensível à mudança de Texto"), this);
    m_pesqChange->setObjectName(QStringLiteral("chkPesqChange"));
    m_pesqChange->setGeometry(twips(1560, 3360, 3135, 195));
    m_optConta = new QRadioButton(QStringLiteral("&2 Conta"), this);
    m_optConta->setObjectName(QStringLiteral("optConta"));
    m_optConta->setGeometry(twips(120, 3600, 1215, 195));
    m_soPrincipio = new QCheckBox(QStringLiteral("Só Ocorrencias no Princípio da Frase"), this);
    m_soPrincipio->setObjectName(QStringLiteral("chkSoPrincipio"));
    m_soPrincipio->setGeometry(twips(1560, 3600, 3135, 195));
    m_selecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    m_selecionar->setObjectName(QStringLiteral("cmdSelecionar"));
    m_selecionar->setGeometry(twips(6360, 3480, 1215, 375));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cancelar->setGeometry(twips(7680, 3480, 1215, 375));
    for (QPushButton* b : {m_pesq, m_selecionar, m_cancelar})
        b->setAutoDefault(false);
    setFixedSize(EDivWidgets::TwipsToPixels(8940), EDivWidgets::TwipsToPixels(3945));

    connect(m_pesq, &QPushButton::clicked, this, &frmPesqContas::LoadContas);
    connect(m_selecionar, &QPushButton::clicked, this, &frmPesqContas::Selecionar);
    connect(m_cancelar, &QPushButton::clicked, this, &frmPesqContas::Cancelar);
    connect(m_key, &QLineEdit::textChanged, this, [this] {
        if (m_pesqChange->isChecked() && m_conn)
            LoadContas();
    });
    connect(m_optTitulo, &QRadioButton::clicked, this, [this] {
        m_tipoPesq = QStringLiteral("T");
        m_soPrincipio->setEnabled(true);
    });
    connect(m_optConta, &QRadioButton::clicked, this, [this] {
        m_tipoPesq = QStringLiteral("C");
        m_soPrincipio->setEnabled(false);
    });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortToggle = 1 - m_sortToggle;
        m_list->sortItems(column, m_sortToggle == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
        m_list->setFocus(Qt::OtherFocusReason);
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
        if (item && item != previous)
            LoadTreeContas(item->text(0));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmPesqContas::Selecionar);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &frmPesqContas::Selecionar);
    // The tree stays fully expanded.
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) { item->setExpanded(true); });
    for (QWidget* w : {static_cast<QWidget*>(m_key), static_cast<QWidget*>(m_list),
                       static_cast<QWidget*>(m_optTitulo), static_cast<QWidget*>(m_optConta)})
        w->installEventFilter(this);

    if (gSession().ModoAcessosBase)
        return;
    loadSettings();
    if (!gSession().gblnVeTreeContas)
        compactLayout();
}

void frmPesqContas::loadSettings()
{
    m_conta.clear();
    m_titulo.clear();
    m_tipo.clear();
    m_pesqChange->setChecked(settingOn(QStringLiteral("ContasSearchChange")));
    m_soPrincipio->setChecked(settingOn(QStringLiteral("ContasSearchPrincipio")));
}

void frmPesqContas::saveSettings()
{
    SaveSettingApp(QStringLiteral("Quorvath"), settingsSection(), QStringLiteral("ContasSearchChange"),
                   m_pesqChange->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SaveSettingApp(QStringLiteral("Quorvath"), settingsSection(), QStringLiteral("ContasSearchPrincipio"),
                   m_soPrincipio->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmPesqContas::compactLayout()
{
    m_tree->hide();
    m_tree->setEnabled(false);
    QRect key = m_key->geometry();
    key.setWidth(EDivWidgets::TwipsToPixels(3495));
    m_key->setGeometry(key);
    m_pesq->move(EDivWidgets::TwipsToPixels(5040), m_pesq->y());
    m_selecionar->move(EDivWidgets::TwipsToPixels(2880), EDivWidgets::TwipsToPixels(3960));
    m_cancelar->move(EDivWidgets::TwipsToPixels(4200), EDivWidgets::TwipsToPixels(3960));
    // The window's outer size in the original form units: the frame takes part of it.
    setFixedSize(EDivWidgets::TwipsToPixels(5640 - 120), EDivWidgets::TwipsToPixels(4845 - 420));
}

void frmPesqContas::ShowWpesquisa(db::Connection& connContab, const QString& TipoPesq, const QString& TipoConta,
                                  const QString& strChave, const db::Filter& strClausulaSQL)
{
    m_conn = &connContab;
    m_tipoPesq = TipoPesq.toUpper();
    const QString tipoConta = TipoConta.toUpper();
    m_closed = false;
    if (!isVisible())
        loadSettings();
    {
        const QSignalBlocker block(m_key);
        m_key->setText(strChave);
    }
    m_order = m_tipoPesq == QLatin1String("T") ? QStringLiteral("Titulo") : QStringLiteral("ContaSP");
    m_tipoConta = tipoConta == QLatin1String("T") ? QString() : tipoConta.trimmed();
    m_clause = strClausulaSQL;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    QApplication::processEvents();
    LoadContas();
    exec();
}

void frmPesqContas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation: the option of the mode, whose click sets the mode and the starts-with box.
    (m_tipoPesq == QLatin1String("T") ? m_optTitulo : m_optConta)->click();
}

void frmPesqContas::LoadContas()
{
    if (!m_conn)
        return;
    BusyCursor busy;
    m_list->clear();
    const QString key = m_key->text().trimmed();
    const db::Dialect& dialect = m_conn->dialect();
    QString sql = QStringLiteral("SELECT ContaCP, Titulo, Tipo FROM Contas WHERE NumRegisto > 0");
    QVariantList params;
    if (!m_tipoConta.isEmpty()) {
        sql += QStringLiteral(" AND ") + dialect.textEquals(QStringLiteral("Tipo"), QStringLiteral("?"));
        params << m_tipoConta;
    }
    if (!key.isEmpty()) {
        if (m_tipoPesq == QLatin1String("T")) {
            sql += QStringLiteral(" AND ") + dialect.likeNoCase(QStringLiteral("Titulo"), QStringLiteral("?"));
            params << SearchPattern(key, m_soPrincipio->isChecked());
        } else {
            const QString account = RemovePontos(key).trimmed();
            sql += QStringLiteral(" AND SUBSTR(ContaSP, 1, ?) = ?");
            params << int(account.size()) << account;
        }
    }
    if (!m_clause.isEmpty()) {
        // The caller's condition names columns of Contas only.
        if (!m_clause.columnsExistIn(*m_conn, QStringLiteral("Contas"))) {
            m_total->setText(QStringLiteral("0"));
            m_tree->clear();
            return;
        }
        sql += m_clause.sql(dialect, &params);
    }
    sql += QStringLiteral(" ORDER BY ") + m_order + QStringLiteral(", NumRegisto");
    db::Recordset rs = m_conn->query(sql, params);
    QList<QTreeWidgetItem*> rows;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, rs.field(0).toString());
        item->setText(1, rs.field(1).toString());
        item->setText(2, rs.field(2).toString());
        rows << item;
    }
    {
        const QSignalBlocker block(m_list);
        m_list->addTopLevelItems(rows);
    }
    m_total->setText(QString::number(m_list->topLevelItemCount()));
    QApplication::processEvents();
    if (m_list->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = m_list->topLevelItem(0);
        LoadTreeContas(first->text(0));
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(first);
    } else {
        m_tree->clear();
    }
}

void frmPesqContas::LoadTreeContas(const QString& conta)
{
    if (!gSession().gblnVeTreeContas || !m_conn)
        return;
    const QString code = RemovePontos(conta);
    m_tree->clear();
    if (code.isEmpty())
        return;
    db::Recordset rs = m_conn->query(
        QStringLiteral("SELECT ContaCP, ContaSP, Titulo FROM Contas WHERE ContaSP >= ? AND ContaSP < ? "
                       "AND Tipo IN ('I', 'C', 'R') ORDER BY ContaSP, NumRegisto"),
        {code.left(1), code});
    QStringList roots;
    QList<QTreeWidgetItem*> rootItems;
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const QString contaSP = rs.field(1).toString();
        const QString text = rs.field(0).toString() + QLatin1Char('-') + rs.field(2).toString();
        QTreeWidgetItem* parent = nullptr;
        for (int i = int(roots.size()) - 1; i >= 0; --i)
            if (!roots.at(i).isEmpty() && contaSP.startsWith(roots.at(i))) {
                parent = rootItems.at(i);
                break;
            }
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        node->setText(0, text);
        node->setData(0, kNodeKeyRole, QStringLiteral("K") + contaSP);
        node->setExpanded(true);
        if (!parent) {
            roots << contaSP;
            rootItems << node;
        }
    }
    m_tree->expandAll();
}

void frmPesqContas::Selecionar()
{
    if (m_list->topLevelItemCount() == 0) {
        UserPrompt::current().message(QStringLiteral("Não Existe Registo Selecionado !"), QString(),
                                      UserPrompt::Icon::Warning);
        return;
    }
    QTreeWidgetItem* item = m_list->currentItem() ? m_list->currentItem() : m_list->topLevelItem(0);
    m_conta = item->text(0);
    m_titulo = item->text(1);
    m_tipo = item->text(2);
    accept();
}

void frmPesqContas::Cancelar()
{
    m_conta.clear();
    m_titulo.clear();
    m_tipo.clear();
    reject();
}

void frmPesqContas::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        saveSettings();
        const QSignalBlocker block(m_key);
        m_key->clear();
        m_tipoConta.clear();
        m_tipoPesq.clear();
        m_order.clear();
    }
    QDialog::done(result);
}

bool frmPesqContas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_key)
            QTimer::singleShot(0, m_key, [key = m_key] { key->selectAll(); });
        else if ((watched == m_optTitulo && m_optTitulo->isChecked()) || (watched == m_optConta && m_optConta->isChecked()))
            QTimer::singleShot(0, m_key, [key = m_key] { key->setFocus(Qt::TabFocusReason); });
    } else if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (watched == m_key && enter) {
            if (!m_pesqChange->isChecked()) {
                if (!m_key->text().trimmed().isEmpty())
                    LoadContas();
                m_list->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        if (watched == m_list && enter) {
            Selecionar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
