#include "pickers/ctabelacomum.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/ediv_system.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/db/tabelas.h"
#include "common/widgets/form_helpers.h"
#include "controls/inteiro.h"
#include "pickers/ctabelacomum_windows.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "search/clistviewmanager.h"
#include "session/company/company_access.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

void showError(const QString& text) { UserPrompt::current().message(text, QString(), UserPrompt::Icon::Critical); }

void refuse() { showError(QStringLiteral("Acesso Negado!")); }

// The main window's workspace, when there is one.
QMdiArea* workspace()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
                return area;
    return nullptr;
}

// The frame that shows a window: its workspace frame, or the window.
QWidget* showChild(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = workspace()) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        window->show();
        sub->show();
        area->setActiveSubWindow(sub);
        return sub;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* frameOf(QWidget* window)
{
    auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    return sub ? static_cast<QWidget*>(sub) : window;
}

}  // namespace

cTabelaComum::cTabelaComum(QObject* parent) : QObject(parent) {}

cTabelaComum::~cTabelaComum()
{
    if (m_record)
        delete frameOf(m_record);
    if (m_list)
        delete frameOf(m_list);
}

bool cTabelaComum::checkRight(const QString& control) const
{
    SessionValues& s = gSession();
    db::Connection config;
    if (!OpenConfigConnection(config)) {
        showError(ConnectionErrorText());
        return false;
    }
    if (!gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, QString(), FormNameAcessos, control)) {
        refuse();
        return false;
    }
    return true;
}

bool cTabelaComum::openTable(db::Connection& c) const
{
    SessionValues& s = gSession();
    qint32 code = 0;
    QString description;
    if (OpenDBConnection(c, s.ServerName, DBName, s.SQLLogin, s.SQLPassword, 600, code, description, 1))
        return true;
    showError(QString::number(code) + QLatin1Char('\n') + description);
    return false;
}

bool cTabelaComum::InitTable(const QString& Database, const QString& TableName_, const QString& Caption_,
                             const QString& FormNameAcessos_, bool Zera)
{
    SessionValues& s = gSession();
    FormNameAcessos = FormNameAcessos_;
    {
        db::Connection config;
        if (!OpenConfigConnection(config)) {
            showError(ConnectionErrorText());
            return false;
        }
        if (!gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, QString(), FormNameAcessos, QString())) {
            refuse();
            return false;
        }
        if (Database == QLatin1String("C")) {
            DBName = QLatin1String(db::kConfigDatabase);
        } else if (Database == QLatin1String("E")) {
            DBName = s.BaseDadosEmpresa;
        } else {
            // Another database only as a company the user may open.
            const QString prefix = QStringLiteral("Tovrana");
            const bool company = Database.startsWith(prefix, Qt::CaseInsensitive)
                                 && UserMayOpenCompany(config, s.UserLogin, Database.mid(prefix.size()));
            if (!company) {
                refuse();
                return false;
            }
            DBName = Database;
        }
    }
    TableName = TableName_;
    Caption = Caption_;
    m_zera = Zera;
    db::Connection c;
    if (!openTable(c))
        return false;
    db::DbError error;
    const QList<db::Dialect::ColumnLength> columns = c.dialect().columnLengths(c, TableName, &error);
    if (error) {
        showError(QString::number(error.number) + QLatin1Char('\n') + error.description);
        return false;
    }
    m_hasObs = m_hasIntegracao = m_hasQP = m_hasOrdem = false;
    m_lenCodigo = m_lenDescricao = m_lenQP = m_lenIntegracao = 0;
    for (const db::Dialect::ColumnLength& col : columns) {
        const QString name = col.name.toLower();
        if (name == QLatin1String("codigo"))
            m_lenCodigo = col.length;
        else if (name == QLatin1String("descricao"))
            m_lenDescricao = col.length;
        else if (name == QLatin1String("observacoes"))
            m_hasObs = true;
        else if (name == QLatin1String("codigooficialqp")) {
            m_hasQP = true;
            m_lenQP = col.length;
        } else if (name == QLatin1String("codigooficialintegracao")) {
            m_hasIntegracao = true;
            m_lenIntegracao = col.length;
        } else if (name == QLatin1String("ordem"))
            m_hasOrdem = true;
    }
    c.close();

    if (m_list)
        delete frameOf(m_list);
    m_list = new FrmTabComumCDOC;
    m_list->setWindowIcon(A_NaoApagar::Icon());
    m_manager = new CListViewManager(m_list);
    m_manager->setListView(m_list->lvwTabela);
    m_manager->AppendColumns(QStringLiteral("Código"), 1200, 0, 0, 0, {}, QStringLiteral("Codigo"));
    m_manager->AppendColumns(QStringLiteral("Descrição"), 7000, 0, 0, 0, {}, QStringLiteral("Descricao"));
    if (m_hasObs)
        m_manager->AppendColumns(QStringLiteral("Observações"), 2400, 0, 0, 0, {}, QStringLiteral("Observacoes"));
    if (m_hasIntegracao)
        m_manager->AppendColumns(QStringLiteral("Cód. Of. Int."), 1500, 0, 0, 0, {},
                                 QStringLiteral("CodigoOficialIntegracao"));
    if (m_hasQP)
        m_manager->AppendColumns(QStringLiteral("Cód. Of. Q.P."), 1500, 0, 0, 0, {}, QStringLiteral("CodigoOficialQP"));
    if (m_hasOrdem)
        m_manager->AppendColumns(QStringLiteral("Ordem"), 1500, 1, CListViewManager::kAmountColumn, 0, {},
                                 QStringLiteral("Ordem"));
    // The name passed the catalogue above.
    m_manager->setFirstSQL(QStringLiteral("SELECT * FROM ") + TableName + QStringLiteral(" WHERE NumRegisto > 0"));
    loadList(false);

    FrmTabComumCDOC* list = m_list;
    connect(list->cmdAlterar, &QPushButton::clicked, this, [this] { OpenRecordWindow(QStringLiteral("A")); });
    connect(list->cmdVer, &QPushButton::clicked, this, [this] { OpenRecordWindow(QStringLiteral("V")); });
    connect(list->lvwTabela, &QTreeWidget::itemDoubleClicked, this, [this] { OpenRecordWindow(QStringLiteral("V")); });
    connect(list->cmdRefresh, &QPushButton::clicked, this, [this] { loadList(true); });
    connect(list->cmdFechar, &QPushButton::clicked, list, &QWidget::close);
    connect(list, &FrmTabComumCDOC::FormActivate, this, [this] {
        if (m_record) {
            frameOf(m_record)->raise();
            m_record->activateWindow();
            m_record->setFocus();
        }
    });
    connect(list, &FrmTabComumCDOC::FormQueryUnload, this, &cTabelaComum::listClosed);
    showChild(list);
    frameOf(list)->move(0, 0);
    return true;
}

void cTabelaComum::loadList(bool keepPosition)
{
    db::Connection c;
    if (!m_manager || !openTable(c))
        return;
    m_manager->Load(c, m_manager->FirstSQL() + QStringLiteral(" ORDER BY Codigo, NumRegisto"), {}, keepPosition);
}

void cTabelaComum::OpenRecordWindow(const QString& mode)
{
    if (!m_list || !m_manager || m_manager->ItemCount() == 0 || m_record)
        return;
    m_mode = mode;
    const QString control = mode == QLatin1String("A")   ? QStringLiteral("cmdAlterar")
                            : mode == QLatin1String("V") ? QStringLiteral("cmdVer")
                                                         : QStringLiteral("cmdAdicionar");
    if (!checkRight(control))
        return;
    SetFormControlsEnabled(m_list, false);
    auto* w = new FrmTabComumCDOCIns;
    w->setWindowIcon(A_NaoApagar::Icon());
    m_record = w;
    // 0 from the probe leaves a box unlimited.
    const auto limit = [](QLineEdit* box, int length) { box->setMaxLength(length > 0 ? length : 32767); };
    limit(w->txtCodigo, m_lenCodigo);
    limit(w->txtDescricao, m_lenDescricao);
    limit(w->txtCodigoOficialQP, m_lenQP);
    limit(w->txtCodOficialIntegracao, m_lenIntegracao);
    for (auto [has, frame] : {std::pair{m_hasObs, w->fraObs}, std::pair{m_hasIntegracao, w->fraCodOficialIntegracao},
                              std::pair{m_hasQP, w->fraCodOficialQP}, std::pair{m_hasOrdem, w->fraOrdem}})
        if (!has) {
            frame->setEnabled(false);
            frame->hide();
        }
    if (!m_zera)
        w->cmdUlt->hide();
    connect(w->cmdCancelar, &QPushButton::clicked, this, &cTabelaComum::closeRecordWindow);
    connect(w, &FrmTabComumCDOCIns::FormQueryUnload, this, &cTabelaComum::closeRecordWindow);
    connect(w->cmdUlt, &QPushButton::clicked, this, &cTabelaComum::nextCode);

    db::Connection c;
    if (!openTable(c)) {
        // Nothing was shown: the list takes over again.
        closeRecordWindow();
        return;
    }
    if (mode != QLatin1String("N")) {
        w->txtCodigo->setEnabled(false);
        w->cmdUlt->setEnabled(false);
        // The selected line, the first when none is selected yet.
        const int line = m_manager->SelectedIndex() > 0 ? m_manager->SelectedIndex() : 1;
        const QVariant key = m_manager->GetColumnValue(QStringLiteral("NumRegisto"), line);
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM ") + TableName
                                       + QStringLiteral(" WHERE NumRegisto = ?"),
                                   {key});
        if (rs.ok() && !rs.eof()) {
            w->txtCodigo->setText(rs.field(QStringLiteral("Codigo")).toString());
            w->txtDescricao->setText(rs.field(QStringLiteral("Descricao")).toString());
            if (m_hasObs)
                w->txtObservacoes->setPlainText(rs.field(QStringLiteral("Observacoes")).toString());
            if (m_hasQP)
                w->txtCodigoOficialQP->setText(rs.field(QStringLiteral("CodigoOficialQP")).toString());
            if (m_hasIntegracao)
                w->txtCodOficialIntegracao->setText(rs.field(QStringLiteral("CodigoOficialIntegracao")).toString());
            if (m_hasOrdem)
                w->eintOrdem->setValor(rs.field(QStringLiteral("Ordem")).toInt());
        }
    }
    c.close();
    showChild(w);
    EDivWidgets::CenterForm(frameOf(w), frameOf(m_list));
    // Saving has no action: the line can be looked at, not changed.
    w->cmdGravar->setEnabled(false);
    if (mode == QLatin1String("V")) {
        SetFormControlsEnabled(w, false);
        w->fraObs->setEnabled(m_hasObs);
        w->txtObservacoes->setEnabled(true);
        w->txtObservacoes->setReadOnly(true);
        w->cmdCancelar->setEnabled(true);
        QApplication::processEvents();
        w->cmdCancelar->setFocus();
    }
}

void cTabelaComum::nextCode()
{
    if (!m_record || !m_zera)
        return;
    db::Connection c;
    if (!openTable(c))
        return;
    const QString next = GetNextNumero(c, TableName, QStringLiteral("Codigo"));
    m_record->txtCodigo->setText(gEDiv().Zerar(next, qint16(m_record->txtCodigo->maxLength())));
    m_record->txtCodigo->setFocus();
}

void cTabelaComum::closeRecordWindow()
{
    if (m_record) {
        FrmTabComumCDOCIns* w = m_record;
        m_record = nullptr;
        w->disconnect(this);
        frameOf(w)->deleteLater();
        if (frameOf(w) != w)
            w->deleteLater();
    }
    if (m_list) {
        SetFormControlsEnabled(m_list, true);
        m_list->lvwTabela->setFocus();
    }
}

void cTabelaComum::listClosed()
{
    if (m_record) {
        FrmTabComumCDOCIns* w = m_record;
        m_record = nullptr;
        w->disconnect(this);
        frameOf(w)->deleteLater();
    }
    m_manager = nullptr;
    m_list = nullptr;
}
