#include "pickers/frmselestdepartsec_dialog.h"

#include "common/db/connections.h"
#include "common/ediv_system.h"
#include "common/rights/cuseracessos.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "search/clistviewmanager.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

using EDivWidgets::TwipsToPixels;

namespace {

using ScopeBuilder = ScopeCondition (cUserAcessos::*)(const QString&, const QString&) const;

struct Kind {
    const char* letter;
    const char* table;
    bool company;
    ScopeBuilder scope;
    const char* caption;  // empty: from the company's staff-table labels
    const char* noun;
    const char* all;
};

const Kind kKinds[] = {
    {"E", "EstabDir", true, &cUserAcessos::BuildWhereEstabelecimentos, "Selecção de Estabelecimentos:",
     "Estabelecimento", "Todos"},
    {"D", "Departamento", true, &cUserAcessos::BuildWhereDepartamentos, "Selecção de Departamentos:", "Departamento",
     "Todos"},
    {"S", "Seccao", true, &cUserAcessos::BuildWhereSeccoes, "Selecção de Secções:", "Secção", "Todas"},
    {"V", "Vinculos", false, nullptr, "Selecção de Vínculos:", "Vínculo", "Todos"},
    {"I", "SitNaEmpresa", false, nullptr, "Selecção de Sit. Instituição", "Sit. Instituição", "Todas"},
    {"Q", "Quadros", true, &cUserAcessos::BuildWhereQuadros, "", "", "Todos"},
};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(375));
    return b;
}

}  // namespace

FrmSelEstDepartSec::FrmSelEstDepartSec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelEstDepartSec"));
    setWindowTitle(QStringLiteral("Selecção de Estab. Dep. ou Secção"));
    setWindowIcon(A_NaoApagar::Icon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(4965), TwipsToPixels(4740));
    lvwEstabDepSec = new QTreeWidget(this);
    lvwEstabDepSec->setObjectName(QStringLiteral("lvwEstabDepSec"));
    lvwEstabDepSec->setRootIsDecorated(false);
    lvwEstabDepSec->setAllColumnsShowFocus(true);
    lvwEstabDepSec->setGeometry(0, 0, TwipsToPixels(4935), TwipsToPixels(3735));
    cmdInverteSel = button(this, "cmdInverteSel", QStringLiteral("&Inverter Selecção"), 0, 3840, 4935);
    cmdOk = button(this, "cmdOk", QStringLiteral("&Ok"), 2160, 4320, 1335);
    cmdCancelar = button(this, "cmdCancelar", QStringLiteral("&Cancelar"), 3600, 4320, 1335);
    connect(cmdInverteSel, &QPushButton::clicked, this, [this] {
        InvertSelListView(lvwEstabDepSec);
        lvwEstabDepSec->setFocus();
    });
    connect(cmdOk, &QPushButton::clicked, this, &FrmSelEstDepartSec::ok);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        m_finished = true;
        hide();
        done(QDialog::Rejected);
    });
}

void FrmSelEstDepartSec::keyPressEvent(QKeyEvent* event)
{
    // No default or cancel button: Enter and Esc end nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmSelEstDepartSec::closeEvent(QCloseEvent* event)
{
    if (!m_finished)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void FrmSelEstDepartSec::ok()
{
    m_cancelled = false;
    const int ticked = m_manager->GetCheckedCount();
    if (ticked == 0) {
        UserPrompt::current().message(QStringLiteral("Não Pode Continuar Sem Indicar pelo menos um ") + m_noun
                                          + QLatin1Char('!'),
                                      QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        lvwEstabDepSec->setFocus();
        return;
    }
    if (ticked == m_manager->ItemCount() && m_scopeWhole) {
        m_result = m_all;
    } else {
        QString codes;
        for (int i = 1; i <= m_manager->ItemCount(); ++i)
            if (m_manager->IsChecked(i))
                codes += m_manager->GetColumnValue(QStringLiteral("Codigo"), i).toString() + QLatin1Char(';');
        m_result = codes.trimmed();
    }
    m_finished = true;
    hide();
    done(QDialog::Accepted);
}

bool FrmSelEstDepartSec::ShowSel(const QString& strEstabDepSec, QString& strFiltros, QWidget* parent)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (strEstabDepSec == QLatin1String(k.letter))
            kind = &k;
    if (!kind)
        return false;
    SessionValues& s = gSession();
    FrmSelEstDepartSec dialog(parent);
    dialog.m_kind = strEstabDepSec;
    dialog.m_all = QLatin1String(kind->all);
    dialog.m_noun = *kind->noun ? QString::fromUtf8(kind->noun) : s.DescTabQuadrosSing;
    dialog.setWindowTitle(*kind->caption ? QString::fromUtf8(kind->caption)
                                         : QStringLiteral("Selecção de ") + s.DescTabQuadros);
    CListViewManager manager;
    dialog.m_manager = &manager;
    manager.setListView(dialog.lvwEstabDepSec);
    manager.setCheckBoxes(true);
    manager.AppendColumns(QStringLiteral("Código"), 1500, 0, 0, 0, {}, QStringLiteral("Codigo"));
    manager.AppendColumns(QStringLiteral("Descrição"), 4100, 0, 0, 0, {}, QStringLiteral("Descricao"));
    manager.setIdField(QStringLiteral("NumRegisto"));
    EDivWidgets::CenterForm(&dialog, nullptr);

    db::Connection c;
    qint32 errCode = 0;
    QString errDescription;
    if (!OpenDBConnection(c, s.ServerName,
                          kind->company ? s.BaseDadosEmpresa : QString::fromLatin1(db::kConfigDatabase), s.SQLLogin,
                          s.SQLPassword, 120, errCode, errDescription)) {
        UserPrompt::current().message(QString::number(errCode) + QLatin1Char('\n') + errDescription, QString(),
                                      UserPrompt::Icon::Critical);
        return false;
    }
    QString sql = QStringLiteral("SELECT Codigo, Descricao, NumRegisto FROM ") + QLatin1String(kind->table)
                  + QStringLiteral(" WHERE NumRegisto > 0");
    QVariantList params;
    if (kind->scope) {
        // Nothing is visible when the user's scope is not known.
        const cUserAcessos* scope = gobjUserAcessos();
        const ScopeCondition cond = scope ? (scope->*kind->scope)(QLatin1String(kind->table), QStringLiteral("Codigo"))
                                          : ScopeCondition::noRow();
        dialog.m_scopeWhole = !cond.restricts();
        sql += cond.sql(c.dialect(), &params);
    }
    sql += QStringLiteral(" ORDER BY Codigo, NumRegisto");
    manager.Load(c, sql, params, true);
    c.close();

    const QString f = strFiltros.trimmed().toLower();
    const bool all = strFiltros.isEmpty() || f == QLatin1String("todos") || f == QLatin1String("todas");
    QStringList parts;
    if (!all)
        for (const QString& p : strFiltros.split(QLatin1Char(';')))
            parts << p.trimmed();
    QTreeWidget* list = dialog.lvwEstabDepSec;
    for (int i = 1; i <= manager.ItemCount(); ++i) {
        const bool on = all || parts.contains(manager.GetColumnValue(QStringLiteral("Codigo"), i).toString());
        list->topLevelItem(i - 1)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    dialog.exec();
    strFiltros = dialog.m_cancelled ? QString() : dialog.m_result;
    return !dialog.m_cancelled && dialog.m_finished;
}
