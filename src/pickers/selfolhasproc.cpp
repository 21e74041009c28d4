#include "pickers/selfolhasproc.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/numbers/currency.h"
#include "common/obs_recibo.h"
#include "common/rights/cuseracessos.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "search/clistviewmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <functional>

namespace {

using EDivWidgets::TwipsToPixels;

struct SheetType {
    int type;
    const char* box;
    const char* caption;
    int left, width;  // twips
};
// In the order of the row of boxes (and of the settings keys).
const SheetType kSheetTypes[] = {
    {3, "chkFolhasOrdenados", "Ordenados", 0, 1095},
    {2, "chkFolhasHorasExtra", "Horas Extra", 1200, 1215},
    {1, "chkFolhasAjudasCusto", "Ajudas de Custo", 2400, 1575},
    {4, "chkFolhasSubsFerias", "Subs. Férias", 3960, 1335},
    {5, "chkFolhasSubsNatal", "Subs. Natal", 5280, 1215},
    {6, "chkFolhasRectroactivos", "Rectroactivos", 6480, 1335},
};

// The host columns an employee condition may name.
const char* const kEmployeeColumns[] = {"MovRec.Empregado", "Empregados.Codigo", "Empregado", "Codigo"};

qint64 wholeNumber(const QVariant& v)
{
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toInteger();
    return v.toString().trimmed().toLongLong();
}

const QString& meses()
{
    if (OpcMeses.isEmpty())
        InitListasOpcoes();
    return OpcMeses;
}

QFrame* newFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    f->hide();
    f->setEnabled(false);
    return f;
}

QTreeWidget* newList(QWidget* parent, const char* name)
{
    auto* l = new QTreeWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setUniformRowHeights(true);
    return l;
}

QPushButton* newInvert(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("Inverte &Selecção"), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QString scopeOf(ScopeCondition (cUserAcessos::*build)(const QString&, const QString&) const, const char* table,
                const char* field, const db::Dialect& d, QVariantList* params)
{
    // Nothing is visible when the user's scope is not known.
    const cUserAcessos* scope = gobjUserAcessos();
    const ScopeCondition c =
        scope ? (scope->*build)(QLatin1String(table), QLatin1String(field)) : ScopeCondition::noRow();
    return c.sql(d, params);
}

}  // namespace

SelFolhasProc::SelFolhasProc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SelFolhasProc1"));
    setFocusPolicy(Qt::StrongFocus);
    fraPublica = newFrame(this, "fraPublica");
    fraModaAntiga = newFrame(this, "fraModaAntiga");
    fraPrivada = newFrame(this, "fraPrivada");

    for (const SheetType& t : kSheetTypes) {
        auto* box = new QCheckBox(QString::fromUtf8(t.caption), fraPublica);
        box->setObjectName(QLatin1String(t.box));
        place(box, t.left, 0, t.width, 195);
        chkFolhas[t.type] = box;
        const int type = t.type;
        connect(box, &QCheckBox::stateChanged, this, [this, type] { sheetBoxChanged(type); });
    }
    chkFolhas[3]->setChecked(true);
    lvwFolhas = newList(fraPublica, "lvwFolhas");
    cmdInverteSeleccaoFolhas = newInvert(fraPublica, "cmdInverteSeleccaoFolhas");
    place(lvwFolhas, 0, 240, 9015, 3375);
    place(cmdInverteSeleccaoFolhas, 0, 3720, 1575, 375);

    lvwProcessamentos = newList(fraModaAntiga, "lvwProcessamentos");
    cmdInverte = newInvert(fraModaAntiga, "cmdInverte");
    chkIRSAnt = new QCheckBox(QStringLiteral("IRS &Anterior"), fraModaAntiga);
    chkIRSAnt->setObjectName(QStringLiteral("chkIRSAnt"));
    place(lvwProcessamentos, 0, 0, 9015, 3615);
    place(cmdInverte, 0, 3720, 1575, 375);
    place(chkIRSAnt, 7440, 3720, 1575, 375);

    lvwProcessamentosEfectuados = newList(fraPrivada, "lvwProcessamentosEfectuados");
    cmdInverteEfectuados = newInvert(fraPrivada, "cmdInverteEfectuados");
    place(lvwProcessamentosEfectuados, 0, 0, 9015, 3615);
    place(cmdInverteEfectuados, 0, 3720, 1575, 375);

    connect(cmdInverteSeleccaoFolhas, &QPushButton::clicked, this, [this] {
        QCoreApplication::processEvents();
        InvertSelListView(lvwFolhas);
        lvwFolhas->setFocus();
    });
    connect(cmdInverteEfectuados, &QPushButton::clicked, this, [this] {
        InvertSelListView(lvwProcessamentosEfectuados);
        lvwProcessamentosEfectuados->setFocus();
    });
    connect(cmdInverte, &QPushButton::clicked, this, &SelFolhasProc::invertProcessamentos);
    connect(chkIRSAnt, &QCheckBox::clicked, this, [this] {
        if (m_lvmProcessamentos && m_lvmProcessamentos->SelectedIndex() > 0) {
            ++m_quiet;
            m_lvmProcessamentos->SetColumnValue(QStringLiteral("IRS"), chkIRSAnt->isChecked() ? 1 : 0);
            --m_quiet;
        }
        lvwProcessamentos->setFocus();
    });
    for (QTreeWidget* list : {lvwFolhas, lvwProcessamentos, lvwProcessamentosEfectuados})
        connect(list, &QTreeWidget::itemChanged, this, [this, list](QTreeWidgetItem*, int column) {
            if (m_quiet == 0 && column == 0)
                listTicked(list);
        });
    connect(lvwProcessamentos, &QTreeWidget::currentItemChanged, this, [this] { syncIrsBox(); });
    resize(TwipsToPixels(9015), TwipsToPixels(4095));
}

SelFolhasProc::~SelFolhasProc() = default;

QString SelFolhasProc::hostName() const { return window() ? window()->objectName() : QString(); }

void SelFolhasProc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown && !m_inShow)
        initialise();
}

bool SelFolhasProc::initialise()
{
    SessionValues& s = gSession();
    db::Connection config;
    if (!s.UserLogin.trimmed().isEmpty() && !s.ServerName.trimmed().isEmpty() && !OpenConfigConnection(config)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    m_inShow = true;
    if (s.gblnFuncPublica)
        m_mode = Mode::Folhas;
    else if (m_simulacao || s.gblnNaoRegistaProcMensais)
        m_mode = Mode::Processamentos;
    else
        m_mode = Mode::Efectuados;
    fraPublica->setVisible(m_mode == Mode::Folhas);
    fraPublica->setEnabled(m_mode == Mode::Folhas);
    fraModaAntiga->setVisible(m_mode == Mode::Processamentos);
    fraModaAntiga->setEnabled(m_mode == Mode::Processamentos);
    fraPrivada->setVisible(m_mode == Mode::Efectuados);
    fraPrivada->setEnabled(m_mode == Mode::Efectuados);

    switch (m_mode) {
    case Mode::Folhas: {
        m_lvmFolhas = new CListViewManager(this);
        m_lvmFolhas->setListView(lvwFolhas);
        m_lvmFolhas->setAllowSorting(true);
        m_lvmFolhas->setIdField(QString());
        m_lvmFolhas->setCheckBoxes(true);
        m_lvmFolhas->AppendColumns(QStringLiteral("Data Emissão"), 1300, 0, CListViewManager::kDateColumn, 0, {},
                                   QStringLiteral("Folha_DataEmissao"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Nº Folha"), 900, 0, CListViewManager::kAmountColumn, 0, {},
                                   QStringLiteral("Folha_Numero"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Mês"), 1200, 0, CListViewManager::kCodedColumn, 0, meses(),
                                   QStringLiteral("Mes"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Ano"), 600, 0, 0, 0, {}, QStringLiteral("Ano"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Modelo"), 3800, 0, 0, 0, {}, QStringLiteral("Modelo"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Tipo de Folha"), 2000, 0, CListViewManager::kCodedColumn, 0,
                                   OpcTiposFolha, QStringLiteral("Folha_Tipo"));
        m_lvmFolhas->AppendColumns(QStringLiteral("Observações"), 3500, 0, 0, 0, {},
                                   QStringLiteral("Folha_ObsContraCapa"));
        m_lvmFolhas->AppendColumns(QStringLiteral("NIF Inst."), 1500, 0, 0, 0, {}, QStringLiteral("Contribuinte"));
        m_lvmFolhas->AppendColumns(QStringLiteral("ModeloCOD"), 0, 0, 0, 0, {}, QStringLiteral("ModeloCod"));
        m_lvmFolhas->SetColumnVisible(QStringLiteral("Mes"), m_veMesEAno);
        m_lvmFolhas->SetColumnVisible(QStringLiteral("Ano"), m_veMesEAno);
        break;
    }
    case Mode::Processamentos: {
        if (config.isOpen()
            && !gEDiv().AccCheckAcesso(config, s.UserLogin, s.CodEmpresa, QCoreApplication::applicationName(),
                                       hostName(), QStringLiteral("cmdIRSAnt")))
            chkIRSAnt->setEnabled(false);
        m_lvmProcessamentos = new CListViewManager(this);
        m_lvmProcessamentos->setListView(lvwProcessamentos);
        m_lvmProcessamentos->setCheckBoxes(true);
        m_lvmProcessamentos->AppendColumns(QStringLiteral("Código"), 800, 0, 0, 0, {}, QStringLiteral("Codigo"));
        m_lvmProcessamentos->AppendColumns(QStringLiteral("Descrição"), 2000, 0, 0, 0, {},
                                           QStringLiteral("Descricao"));
        m_lvmProcessamentos->AppendColumns(QStringLiteral("Data"), 1100, 0, CListViewManager::kDateColumn, 0, {},
                                           QStringLiteral("DataMov"));
        if (OpcSimNao.isEmpty())
            InitListasOpcoes();
        m_lvmProcessamentos->AppendColumns(QStringLiteral("IRS Ant"), 800, 0, CListViewManager::kCodedColumn, 0,
                                           OpcSimNao, QStringLiteral("IRS"));
        if (m_simulacao)
            chkIRSAnt->setEnabled(false);
        break;
    }
    case Mode::Efectuados:
    case Mode::None:
        m_lvmEfectuados = new CListViewManager(this);
        m_lvmEfectuados->setListView(lvwProcessamentosEfectuados);
        m_lvmEfectuados->AppendColumns(QStringLiteral("Ano"), 1000, 0, 0, 0, {}, QStringLiteral("Ano"));
        m_lvmEfectuados->AppendColumns(QStringLiteral("Mês"), 1200, 0, CListViewManager::kCodedColumn, 0, meses(),
                                       QStringLiteral("Mes"));
        m_lvmEfectuados->AppendColumns(QStringLiteral("Descrição"), 5500, 0, 0, 0, {},
                                       QStringLiteral("Processamento_Descricao"));
        m_lvmEfectuados->AppendColumns(QStringLiteral("NºInt.Proc"), 800, 0, CListViewManager::kAmountColumn, 0, {},
                                       QStringLiteral("Processamento_Numero"));
        m_lvmEfectuados->AppendColumns(QStringLiteral("Data proc."), 1100, 0, CListViewManager::kDateColumn, 0, {},
                                       QStringLiteral("Processamento_Data"));
        m_lvmEfectuados->setCheckBoxes(true);
        break;
    }
    if (config.isOpen())
        config.close();
    layoutFrames();
    m_inShow = false;
    m_shown = true;
    return true;
}

void SelFolhasProc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFrames();
}

void SelFolhasProc::layoutFrames()
{
    const int w = width();
    const int h = height();
    const int button = TwipsToPixels(375);
    fraPublica->setGeometry(0, 0, w, h);
    lvwFolhas->setGeometry(0, TwipsToPixels(240), w, std::max(0, h - TwipsToPixels(750)));
    cmdInverteSeleccaoFolhas->move(0, h - cmdInverteSeleccaoFolhas->height());
    fraModaAntiga->setGeometry(0, 0, w, h);
    lvwProcessamentos->setGeometry(0, 0, w, std::max(0, h - TwipsToPixels(510)));
    chkIRSAnt->move(w - chkIRSAnt->width(), h - chkIRSAnt->height());
    cmdInverte->move(0, h - cmdInverte->height());
    fraPrivada->setGeometry(0, 0, w, h);
    lvwProcessamentosEfectuados->setGeometry(0, 0, w, std::max(0, h - TwipsToPixels(510)));
    cmdInverteEfectuados->move(0, h - button);
}

void SelFolhasProc::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_mode != Mode::Folhas)
        return;
    if (gSession().LastNavigationKey == 1)
        chkFolhas[3]->setFocus();
    else if (gSession().LastNavigationKey == -1)
        lvwFolhas->setFocus();
}

// --- sheet-type boxes and settings ---

QCheckBox* SelFolhasProc::sheetBox(int type) const { return type >= 1 && type <= 6 ? chkFolhas[type] : nullptr; }

qint16 SelFolhasProc::boxValue(const QCheckBox* box)
{
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void SelFolhasProc::setBoxValue(QCheckBox* box, qint16 v)
{
    if (!box)
        return;
    if (v == 2)
        box->setTristate(true);
    box->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

qint16 SelFolhasProc::FolhasOrdenados() const { return boxValue(sheetBox(3)); }
qint16 SelFolhasProc::FolhasHorasExtra() const { return boxValue(sheetBox(2)); }
qint16 SelFolhasProc::FolhasAjCusto() const { return boxValue(sheetBox(1)); }
qint16 SelFolhasProc::FolhasRetroactivos() const { return boxValue(sheetBox(6)); }
qint16 SelFolhasProc::FolhasSubsFerias() const { return boxValue(sheetBox(4)); }
qint16 SelFolhasProc::FolhasSubsNatal() const { return boxValue(sheetBox(5)); }
void SelFolhasProc::setFolhasOrdenados(qint16 v) { setBoxValue(sheetBox(3), v); }
void SelFolhasProc::setFolhasHorasExtra(qint16 v) { setBoxValue(sheetBox(2), v); }
void SelFolhasProc::setFolhasAjCusto(qint16 v) { setBoxValue(sheetBox(1), v); }
void SelFolhasProc::setFolhasRetroactivos(qint16 v) { setBoxValue(sheetBox(6), v); }
void SelFolhasProc::setFolhasSubsFerias(qint16 v) { setBoxValue(sheetBox(4), v); }
void SelFolhasProc::setFolhasSubsNatal(qint16 v) { setBoxValue(sheetBox(5), v); }

void SelFolhasProc::sheetBoxChanged(int type)
{
    if (m_busy || m_mode != Mode::Folhas || !m_lvmFolhas)
        return;
    if (boxValue(sheetBox(type)) == 1)
        CarregaFolhas(true);
    else
        RemoveFolhasDoTipo(type);
}

void SelFolhasProc::SaveSetting_s(const QString& Section)
{
    for (const SheetType& t : kSheetTypes)
        SaveSettingApp(QString(), Section, QLatin1String(t.box), QString::number(boxValue(chkFolhas[t.type])));
}

void SelFolhasProc::RestoreSettings(const QString& Section)
{
    m_busy = true;
    for (const SheetType& t : kSheetTypes)
        setBoxValue(chkFolhas[t.type],
                    qint16(GetSettingApp(QString(), Section, QLatin1String(t.box), QStringLiteral("1")).toInt()));
    m_busy = false;
}

void SelFolhasProc::SetFlags(bool blnVeMesEAnoNasFolhas)
{
    if (m_mode == Mode::Processamentos || m_mode == Mode::Efectuados)
        return;
    if (m_mode == Mode::None && gSession().gblnFuncPublica == false)
        return;
    m_veMesEAno = blnVeMesEAnoNasFolhas;
    if (m_lvmFolhas) {
        m_lvmFolhas->SetColumnVisible(QStringLiteral("Mes"), m_veMesEAno);
        m_lvmFolhas->SetColumnVisible(QStringLiteral("Ano"), m_veMesEAno);
    }
}

// --- loading ---

bool SelFolhasProc::openCompany(db::Connection& c) const
{
    if (OpenEmpresaConnection(c))
        return true;
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
    return false;
}

void SelFolhasProc::CarregaProcessamentos_(const QString& AnoIni, const QString& MesIni, const QString& AnoFim,
                                           const QString& MesFim, const QString& Empregado, const QString& Quadro,
                                           const QString& Estabelecimento, const QString& Departamento,
                                           const QString& Seccao, const QString& FormaPagamento,
                                           const db::Filter& strAndSQL, bool ForceRefresh,
                                           const QString& ContribuinteFromLista)
{
    if (m_inShow || !m_shown)
        return;
    m_andSql = strAndSQL;
    m_empregado = Empregado;
    m_quadro = Quadro;
    m_estabelecimento = Estabelecimento;
    m_departamento = Departamento;
    m_seccao = Seccao;
    m_formaPagamento = FormaPagamento;
    m_mesIni = qint16(MesIni.trimmed().toInt());
    m_mesFim = qint16(MesFim.trimmed().toInt());
    m_anoIni = AnoIni;
    m_anoFim = AnoFim;
    m_contribuinte = ContribuinteFromLista;
    switch (m_mode) {
    case Mode::Folhas:
        ActualizaFolhas();
        break;
    case Mode::Efectuados:
        CarregaProcessamentosEfectuados();
        ActualizaListaEmpregados();
        break;
    case Mode::Processamentos:
        CarregaTiposProcessamento(ForceRefresh);
        break;
    case Mode::None:
        break;
    }
}

void SelFolhasProc::ActualizaFolhas()
{
    if (m_mode != Mode::Folhas)
        return;
    BusyCursor busy;
    CarregaFolhas(false);
}

QString SelFolhasProc::periodCondition(QVariantList* params) const
{
    // Year and month as one number, so that a period across a year end works.
    *params << m_anoIni.trimmed().toInt() * 100 + m_mesIni << m_anoFim.trimmed().toInt() * 100 + m_mesFim;
    return QStringLiteral(" AND CAST(MovRec.Ano AS INTEGER) * 100 + MovRec.Mes BETWEEN ? AND ?");
}

QString SelFolhasProc::originCondition(QVariantList* params) const
{
    QList<QVariant> origins;
    for (const db::Filter::Term& t : gSession().gstrWhereProvenienciaRecibos.terms())
        if (t.op == db::Filter::Op::Equal)
            origins << t.value.toInt();
    if (origins.isEmpty())
        origins << -1;
    origins << 10 << 7;
    QStringList terms;
    for (const QVariant& o : origins) {
        terms << QStringLiteral("MovRec.Proveniencia = ?");
        *params << o;
    }
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString SelFolhasProc::scopeConditions(const db::Dialect& d, QVariantList* params) const
{
    QString sql = scopeOf(&cUserAcessos::BuildWhereQuadros, "MovRec", "Quadro", d, params);
    sql += scopeOf(&cUserAcessos::BuildWhereEstabelecimentos, "MovRec", "Estabelec", d, params);
    sql += scopeOf(&cUserAcessos::BuildWhereDepartamentos, "MovRec", "Departamento", d, params);
    sql += scopeOf(&cUserAcessos::BuildWhereSeccoes, "MovRec", "Seccao", d, params);
    sql += scopeOf(&cUserAcessos::BuildWhereEmpregados, "MovRec", "Empregado", d, params);
    return sql;
}

QString SelFolhasProc::employeeFilters(const db::Dialect& d, QVariantList* params, bool onMovRec) const
{
    QString sql;
    const auto add = [&](const QString& value, const char* column) {
        if (value.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND ") + d.textEquals(QLatin1String(column), QStringLiteral("?"));
        *params << value.trimmed();
    };
    if (onMovRec) {
        add(m_quadro, "MovRec.Quadro");
        add(m_estabelecimento, "MovRec.Estabelec");
        add(m_departamento, "MovRec.Departamento");
        add(m_seccao, "MovRec.Seccao");
        return sql;
    }
    add(m_empregado, "MovRec.Empregado");
    add(m_estabelecimento, "Empregados.Estabelec");
    add(m_departamento, "Empregados.Departamento");
    add(m_seccao, "Empregados.Seccao");
    add(m_formaPagamento, "Empregados.FormaPagam");
    add(m_quadro, "Empregados.Quadro");
    return sql;
}

QString SelFolhasProc::hostCondition(const db::Dialect& d, QVariantList* params) const
{
    if (m_andSql.isEmpty())
        return QString();
    static const QStringList tables{QStringLiteral("MovRec"), QStringLiteral("SelFolhas"),
                                    QStringLiteral("Empregados")};
    for (const db::Filter::Term& t : m_andSql.terms()) {
        const qsizetype dot = t.column.indexOf(QLatin1Char('.'));
        if (!db::Filter::isValidColumn(t.column) || dot < 0
            || !tables.contains(t.column.left(dot), Qt::CaseInsensitive))
            return QStringLiteral(" AND 1 = 0");
    }
    return m_andSql.sql(d, params);
}

QString SelFolhasProc::movementConditions(const db::Dialect& d, QVariantList* params) const
{
    // One statement each: the values must follow the text's order.
    QString sql = originCondition(params);
    sql += periodCondition(params);
    sql += employeeFilters(d, params, false);
    return sql;
}

QString SelFolhasProc::tickedSheetsCondition(const QString& alias, QVariantList* params) const
{
    QStringList sheets;
    for (int i : tickedRows(m_lvmFolhas)) {
        const CListViewManager& m = *m_lvmFolhas;
        sheets << QStringLiteral("(%1Folha_Numero = ? AND %1Folha_Tipo = ? AND %1Folha_ModeloCOD = ?)").arg(alias);
        *params << wholeNumber(m.GetColumnValue(QStringLiteral("Folha_Numero"), i))
                << wholeNumber(m.GetColumnValue(QStringLiteral("Folha_Tipo"), i))
                << m.GetColumnValue(QStringLiteral("ModeloCOD"), i).toString();
    }
    return sheets.isEmpty() ? QString() : QStringLiteral("(") + sheets.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString SelFolhasProc::sheetText(int row, bool withPeriod) const
{
    const CListViewManager& m = *m_lvmFolhas;
    QString out = QString::number(wholeNumber(m.GetColumnValue(QStringLiteral("Folha_Numero"), row))) + QLatin1Char(':')
                  + QString::number(wholeNumber(m.GetColumnValue(QStringLiteral("Folha_Tipo"), row)))
                  + QLatin1Char(':') + m.GetColumnValue(QStringLiteral("ModeloCOD"), row).toString();
    if (withPeriod)
        out += QLatin1Char(':') + m.GetColumnValue(QStringLiteral("Ano"), row).toString() + QLatin1Char(':')
               + QString::number(wholeNumber(m.GetColumnValue(QStringLiteral("Mes"), row)));
    return out + QLatin1Char(';');
}

void SelFolhasProc::CarregaFolhas(bool force)
{
    if (!m_lvmFolhas)
        return;
    db::Connection c;
    if (!openCompany(c))
        return;
    const db::Dialect& d = c.dialect();
    Query q;
    q.sql = QStringLiteral(
        "SELECT DISTINCT SelFolhas.Mes, SelFolhas.Ano, SelFolhas.Folha_Numero, SelFolhas.Folha_Tipo, "
        "SelFolhas.Folha_ModeloCOD AS Folha_Modelo, SelFolhas.Folha_DataEmissao, "
        "SelFolhas.Observacoes AS Folha_ObsContraCapa, SelFolhas.Folha_ModeloDesc, SelFolhas.DataIntegracao, "
        "SelFolhas.Contribuinte, SelFolhas.FolhaChave, SelFolhas.Ano_Mes "
        "FROM SelFolhas INNER JOIN MovRec ON MovRec.FolhaChave = SelFolhas.FolhaChave WHERE 1 = 1");
    const QString mesIni = gEDiv().Zerar(QString::number(m_mesIni), 2);
    const QString mesFim = gEDiv().Zerar(QString::number(m_mesFim), 2);
    if (m_anoIni == m_anoFim && m_mesIni == m_mesFim) {
        q.sql += QStringLiteral(" AND SelFolhas.Ano_Mes = ?");
        q.params << m_anoIni + mesIni;
    } else if (m_anoIni == m_anoFim && m_mesIni == 1 && m_mesFim == 12) {
        q.sql += QStringLiteral(" AND SelFolhas.Ano = ?");
        q.params << m_anoIni;
    } else {
        q.sql += QStringLiteral(" AND SelFolhas.Ano_Mes BETWEEN ? AND ?");
        q.params << m_anoIni + mesIni << m_anoFim + mesFim;
    }
    QStringList types;
    QVariantList typeParams;
    for (const SheetType& t : kSheetTypes)
        if (boxValue(chkFolhas[t.type]) == 1) {
            types << QStringLiteral("SelFolhas.Folha_Tipo = ?");
            typeParams << t.type;
        }
    if (types.isEmpty()) {
        q.sql += QStringLiteral(" AND SelFolhas.Folha_Tipo = ?");
        q.params << -2;
    } else if (types.size() < 6) {
        q.sql += QStringLiteral(" AND (") + types.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        q.params << typeParams;
    }
    q.sql += hostCondition(d, &q.params);
    q.sql += scopeConditions(d, &q.params);
    q.sql += employeeFilters(d, &q.params, true);
    if (!m_contribuinte.isEmpty()) {
        const QString kind = m_contribuinte.left(1);
        const QString nif = m_contribuinte.mid(1);
        if (kind == QLatin1String("E"))
            q.sql += QStringLiteral(" AND (") + d.textEquals(QStringLiteral("SelFolhas.Contribuinte"), QStringLiteral("?"))
                     + QStringLiteral(" OR COALESCE(TRIM(SelFolhas.Contribuinte), '') = '')");
        else
            q.sql += QStringLiteral(" AND ") + d.textEquals(QStringLiteral("SelFolhas.Contribuinte"), QStringLiteral("?"));
        q.params << nif;
    }
    if (!m_empregado.isEmpty()) {
        q.sql += QStringLiteral(" AND ") + d.textEquals(QStringLiteral("MovRec.Empregado"), QStringLiteral("?"));
        q.params << m_empregado;
    }
    q.sql += QStringLiteral(" ORDER BY SelFolhas.FolhaChave");

    QString nifEmpresa;
    {
        db::Recordset e = c.query(QStringLiteral("SELECT NIF, NIPC FROM Empresa ORDER BY NumRegisto LIMIT 1"));
        if (e.ok() && !e.eof()) {
            nifEmpresa = e.field(0).toString().trimmed();
            if (nifEmpresa.isEmpty())
                nifEmpresa = e.field(1).toString().trimmed();
        }
    }
    if (!force && q == m_lastFolhas)
        return;
    BusyCursor busy;
    m_lastFolhas = q;
    reload(*m_lvmFolhas, c, q, [&nifEmpresa](CListViewManager& m, db::Recordset& rs) {
        m.SetColumnValue(QStringLiteral("Mes"), rs.field(QStringLiteral("Mes")).toString());
        m.SetColumnValue(QStringLiteral("Ano"), rs.field(QStringLiteral("Ano")).toString());
        m.SetColumnValue(QStringLiteral("Folha_DataEmissao"), rs.field(QStringLiteral("Folha_DataEmissao")).toString());
        m.SetColumnValue(QStringLiteral("Folha_Numero"), rs.field(QStringLiteral("Folha_Numero")).toLongLong());
        m.SetColumnValue(QStringLiteral("Folha_ObsContraCapa"),
                         rs.field(QStringLiteral("Folha_ObsContraCapa")).toString());
        const QString modelo = rs.field(QStringLiteral("Folha_Modelo")).toString();
        m.SetColumnValue(QStringLiteral("Modelo"),
                         modelo + QStringLiteral(" - ") + rs.field(QStringLiteral("Folha_ModeloDesc")).toString());
        const QString contribuinte = rs.field(QStringLiteral("Contribuinte")).toString();
        m.SetColumnValue(QStringLiteral("Contribuinte"), contribuinte.trimmed().isEmpty() ? nifEmpresa : contribuinte);
        m.SetColumnValue(QStringLiteral("ModeloCOD"), modelo);
        m.SetColumnValue(QStringLiteral("Folha_Tipo"), rs.field(QStringLiteral("Folha_Tipo")).toString());
    });
    c.close();
    ActualizaListaEmpregados();
}

void SelFolhasProc::reload(CListViewManager& m, db::Connection& c, const Query& q,
                           const std::function<void(CListViewManager&, db::Recordset&)>& fill)
{
    ++m_quiet;
    m.ListView()->clear();
    ++m_queries;
    db::Recordset rs = c.query(q.sql, q.params);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        m.AddNewItem(0);
        fill(m, rs);
    }
    --m_quiet;
}

void SelFolhasProc::RemoveFolhasDoTipo(int type)
{
    if (!m_lvmFolhas)
        return;
    ++m_quiet;
    for (int i = 1; i <= m_lvmFolhas->ItemCount(); ++i)
        if (wholeNumber(m_lvmFolhas->GetColumnValue(QStringLiteral("Folha_Tipo"), i)) == type)
            lvwFolhas->topLevelItem(i - 1)->setData(0, CListViewManager::kItemTagRole, QStringLiteral("X"));
    m_lvmFolhas->RemoveMarkedItems(QStringLiteral("X"));
    --m_quiet;
}

void SelFolhasProc::CarregaTiposProcessamento(bool force)
{
    if (!m_lvmProcessamentos)
        return;
    Query q;
    db::Connection c;
    if (!openCompany(c))
        return;
    const db::Dialect& d = c.dialect();
    q.sql = QStringLiteral(
        "SELECT DISTINCT MovRec.Processamento AS processamento, COALESCE(pr.descricao, '') AS descricao, "
        "MovRec.DataMov AS datamov FROM MovRec "
        "LEFT JOIN TovranaConfig.processamentos pr ON pr.codigo = MovRec.Processamento "
        "LEFT JOIN Empregados ON Empregados.Codigo = MovRec.Empregado WHERE MovRec.NumRegisto > 0");
    q.sql += movementConditions(d, &q.params);
    q.sql += scopeConditions(d, &q.params);
    q.sql += QStringLiteral(" ORDER BY datamov, processamento");
    if (q == m_lastRun && !force) {
        c.close();
        ActualizaListaEmpregados();
        return;
    }
    m_lastRun = q;
    m_lastRunSql = q.sql;
    reload(*m_lvmProcessamentos, c, q, [](CListViewManager& m, db::Recordset& rs) {
        m.SetColumnValue(QStringLiteral("Codigo"), rs.field(QStringLiteral("processamento")).toString());
        m.SetColumnValue(QStringLiteral("Descricao"), rs.field(QStringLiteral("descricao")).toString());
        m.SetColumnValue(QStringLiteral("DataMov"), rs.field(QStringLiteral("datamov")).toString());
        m.SetColumnValue(QStringLiteral("IRS"), 1);
    });
    c.close();
    syncIrsBox();
    // An empty period still empties the host's employee list.
    ActualizaListaEmpregados();
}

void SelFolhasProc::CarregaProcessamentosEfectuados()
{
    if (!m_lvmEfectuados)
        return;
    db::Connection c;
    if (!openCompany(c))
        return;
    const db::Dialect& d = c.dialect();
    Query q;
    q.sql = QStringLiteral(
        "SELECT DISTINCT MovRec.Ano AS Ano, MovRec.Mes AS Mes, MovRec.Processamento_Numero AS Processamento_Numero, "
        "MovRec.Processamento_Data AS Processamento_Data, "
        "SUBSTR(MovRec.Processamento_Descricao, 1, 4000) AS Processamento_Descricao FROM MovRec "
        "LEFT JOIN Empregados ON MovRec.Empregado = Empregados.Codigo WHERE MovRec.NumRegisto > 0");
    q.sql += movementConditions(d, &q.params);
    q.sql += hostCondition(d, &q.params);
    q.sql += scopeConditions(d, &q.params);
    q.sql += QStringLiteral(" AND COALESCE(MovRec.Processamento_Numero, 0) > 0 "
                            "ORDER BY Ano, Mes, Processamento_Numero");
    if (q == m_lastRun)
        return;
    m_lastRun = q;
    m_lastRunSql = q.sql;
    reload(*m_lvmEfectuados, c, q, [](CListViewManager& m, db::Recordset& rs) {
        m.SetColumnValue(QStringLiteral("Ano"), rs.field(QStringLiteral("Ano")).toString());
        m.SetColumnValue(QStringLiteral("Mes"), rs.field(QStringLiteral("Mes")).toString());
        m.SetColumnValue(QStringLiteral("Processamento_Numero"),
                         rs.field(QStringLiteral("Processamento_Numero")).toLongLong());
        m.SetColumnValue(QStringLiteral("Processamento_Data"), rs.field(QStringLiteral("Processamento_Data")).toString());
        m.SetColumnValue(QStringLiteral("Processamento_Descricao"),
                         rs.field(QStringLiteral("Processamento_Descricao")).toString());
    });
    c.close();
}

// --- ticks ---

QList<int> SelFolhasProc::tickedRows(const CListViewManager* m) const
{
    QList<int> out;
    if (!m)
        return out;
    for (int i = 1; i <= m->ItemCount(); ++i)
        if (m->IsChecked(i))
            out << i;
    return out;
}

void SelFolhasProc::listTicked(QTreeWidget* list)
{
    if (list == lvwProcessamentos) {
        MarcaIRSAnterior();
        syncIrsBox();
    }
    ActualizaListaEmpregados();
}

void SelFolhasProc::syncIrsBox()
{
    if (!m_lvmProcessamentos || m_lvmProcessamentos->SelectedIndex() == 0)
        return;
    chkIRSAnt->setChecked(m_lvmProcessamentos->GetColumnValue(QStringLiteral("IRS")).toString() == QLatin1String("1"));
}

void SelFolhasProc::MarcaIRSAnterior()
{
    CListViewManager* m = m_lvmProcessamentos;
    if (!m)
        return;
    ++m_quiet;
    bool marked = false;
    for (int i = m->ItemCount(); i >= 1; --i) {
        marked = marked || m->IsChecked(i);
        m->SetColumnValue(QStringLiteral("IRS"), marked ? 1 : 0, i);
    }
    --m_quiet;
}

void SelFolhasProc::invertProcessamentos()
{
    if (!m_lvmProcessamentos || m_lvmProcessamentos->ItemCount() == 0)
        return;
    {
        BusyCursor busy;
        ++m_quiet;
        InvertSelListView(lvwProcessamentos);
        --m_quiet;
        MarcaIRSAnterior();
    }
    syncIrsBox();
    ActualizaListaEmpregados();
    lvwProcessamentos->setFocus();
}

// --- what the host reads ---

CListViewManager* SelFolhasProc::managerOfMode() const
{
    switch (m_mode) {
    case Mode::Folhas: return m_lvmFolhas;
    case Mode::Processamentos: return m_lvmProcessamentos;
    case Mode::Efectuados: return m_lvmEfectuados;
    case Mode::None: break;
    }
    return nullptr;
}

CListViewManager* SelFolhasProc::cListViewManagerProcessamentos() const { return m_lvmProcessamentos; }
CListViewManager* SelFolhasProc::cListViewManagerProcessamentosEfectuados() const { return m_lvmEfectuados; }
CListViewManager* SelFolhasProc::cListViewManagerFolhas() const { return m_lvmFolhas; }

QString SelFolhasProc::ListaFolhasSelecionadasListView() const
{
    QString out;
    for (int i : tickedRows(m_lvmFolhas))
        out += sheetText(i, true);
    return out;
}

QString SelFolhasProc::ListaProcessamentosEfectuadosSeleccListView(const QString& Ano, qint16 Mes) const
{
    QString out;
    if (m_mode == Mode::Folhas) {
        for (int i : tickedRows(m_lvmFolhas)) {
            const CListViewManager& m = *m_lvmFolhas;
            if (m.GetColumnValue(QStringLiteral("Ano"), i).toString() != Ano
                || wholeNumber(m.GetColumnValue(QStringLiteral("Mes"), i)) != Mes)
                continue;
            out += sheetText(i, false);
        }
        return out;
    }
    for (int i : tickedRows(m_lvmEfectuados)) {
        const CListViewManager& m = *m_lvmEfectuados;
        if (!Ano.isEmpty() && m.GetColumnValue(QStringLiteral("Ano"), i).toString() != Ano)
            continue;
        if (Mes != 0 && wholeNumber(m.GetColumnValue(QStringLiteral("Mes"), i)) != Mes)
            continue;
        out += QString::number(wholeNumber(m.GetColumnValue(QStringLiteral("Processamento_Numero"), i)))
               + QLatin1Char(';');
    }
    return out.isEmpty() ? QStringLiteral("-1;") : out;
}

db::Filter SelFolhasProc::SQLEmpregadosNasFolhasSeleccionadas(const QString& Prefixo)
{
    db::Filter out(db::Filter::Join::Any);
    QString column;
    for (const char* allowed : kEmployeeColumns)
        if (Prefixo.trimmed().compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            column = QLatin1String(allowed);
    if (column.isEmpty())
        return out;
    QVariantList params;
    const QString sheets = tickedSheetsCondition(QString(), &params);
    if (sheets.isEmpty())
        return out;
    db::Connection c;
    if (!openCompany(c))
        return out;
    db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT Empregado FROM MovRec WHERE NumRegisto > 0 AND ")
                                   + sheets + QStringLiteral(" ORDER BY Empregado"),
                               params);
    for (; rs.ok() && !rs.eof(); rs.moveNext())
        out.where(column, db::Filter::Op::Equal, rs.field(0).toString());
    return out;
}

db::Filter SelFolhasProc::SQLEmpregadosNosProcessamentosEfectuados() const
{
    db::Filter out(db::Filter::Join::Any);
    for (int i : tickedRows(m_lvmEfectuados))
        out.where(QStringLiteral("MovRec.Processamento_Numero"), db::Filter::Op::Equal,
                  wholeNumber(m_lvmEfectuados->GetColumnValue(QStringLiteral("Processamento_Numero"), i)));
    return out;
}

void SelFolhasProc::CriaFiltrosStringProcessamento(QString& strProcExc, QString& strProcIRSAnt,
                                                   QString& strProcIRSTodosMenos) const
{
    strProcExc.clear();
    strProcIRSAnt.clear();
    strProcIRSTodosMenos.clear();
    const CListViewManager* m = m_lvmProcessamentos;
    if (!m || m->GetCheckedCount() == m->ItemCount())
        return;
    for (int i = 1; i <= m->ItemCount(); ++i) {
        const QString code = m->GetColumnValue(QStringLiteral("Codigo"), i).toString();
        if (m->IsChecked(i))
            strProcExc += code + QLatin1Char(';');
        if (m->GetColumnValue(QStringLiteral("IRS"), i).toString() == QLatin1String("1")) {
            strProcIRSAnt += code + QLatin1Char(';');
            if (!m->IsChecked(i))
                strProcIRSTodosMenos += code + QLatin1Char(';');
        }
    }
    if (!strProcExc.trimmed().isEmpty())
        strProcExc.chop(1);
    if (!strProcIRSAnt.trimmed().isEmpty())
        strProcIRSAnt.chop(1);
}

qint16 SelFolhasProc::NumProcessamentosSeleccionados() const
{
    const CListViewManager* m = managerOfMode();
    return m ? qint16(m->GetCheckedCount()) : 0;
}

QString SelFolhasProc::GetObservacoesDoRecibo(db::Connection& gconnGeral, const QString& strEmpregado,
                                              const QString& strAno, const QString& strMes) const
{
    for (int i : tickedRows(m_lvmProcessamentos)) {
        QString tipo, proc;
        const QString obs = GetObsReciboEmpregado(
            gconnGeral, strEmpregado, strAno, strMes,
            m_lvmProcessamentos->GetColumnValue(QStringLiteral("Codigo"), i).toString(), tipo, proc);
        if (!obs.isEmpty())
            return obs;
    }
    return QString();
}

QString SelFolhasProc::ObservacoesReciboDosProcessSelecc(const QString& Empregado, qint16 Mes, const QString& Ano)
{
    db::Connection c;
    if (!openCompany(c))
        return QString();
    const db::Dialect& d = c.dialect();
    QVariantList params{Empregado, int(Mes), Ano};
    QString sql = QStringLiteral(
                      "SELECT DISTINCT MovRec.Processamento_Numero AS Processamento_Numero, "
                      "COALESCE(SUBSTR(MovRec.Processamento_Observacoes, 1, 4000), '') AS Descricao FROM MovRec "
                      "WHERE MovRec.NumRegisto > 0 AND ")
                  + d.textEquals(QStringLiteral("MovRec.Empregado"), QStringLiteral("?"))
                  + QStringLiteral(" AND MovRec.Mes = ? AND MovRec.Ano = ?");
    sql += SQLEmpregadosNosProcessamentosEfectuados().sql(d, &params);
    sql += QStringLiteral(" ORDER BY Processamento_Numero, Descricao");
    QStringList seen;
    db::Recordset rs = c.query(sql, params);
    for (; rs.ok() && !rs.eof(); rs.moveNext()) {
        const QString text = rs.field(1).toString();
        if (!text.isEmpty() && !seen.contains(text))
            seen << text;
    }
    QString out;
    for (const QString& s : seen)
        out += QLatin1Char('\r') + s;
    return out;
}

// --- the host's employee list ---

void SelFolhasProc::ActualizaListaEmpregados()
{
    CListViewManager* list = m_empregados;
    if (!list)
        return;
    db::Connection c;
    if (!openCompany(c))
        return;
    const db::Dialect& d = c.dialect();
    Query q;
    q.sql = QStringLiteral("SELECT DISTINCT MovRec.Empregado AS Codigo, Empregados.Nome AS Nome FROM MovRec "
                           "INNER JOIN Empregados ON MovRec.Empregado = Empregados.Codigo "
                           "WHERE MovRec.NumRegisto > 0");
    q.sql += periodCondition(&q.params);
    const auto add = [&](const QString& value, const char* column) {
        if (value.trimmed().isEmpty())
            return;
        q.sql += QStringLiteral(" AND ") + d.textEquals(QLatin1String(column), QStringLiteral("?"));
        q.params << value.trimmed();
    };
    add(m_empregado, "Empregados.Codigo");
    add(m_quadro, "Empregados.Quadro");
    add(m_estabelecimento, "Empregados.Estabelec");
    add(m_departamento, "Empregados.Departamento");
    add(m_seccao, "Empregados.Seccao");
    add(m_formaPagamento, "Empregados.FormaPagam");
    QStringList codes;
    switch (m_mode) {
    case Mode::Folhas: {
        QVariantList sheetParams;
        const QString sheets = tickedSheetsCondition(QStringLiteral("f."), &sheetParams);
        if (!sheets.isEmpty()) {
            q.sql += QStringLiteral(" AND MovRec.Empregado IN (SELECT f.Empregado FROM MovRec f WHERE f.NumRegisto > 0 "
                                    "AND ")
                     + sheets + QLatin1Char(')');
            q.params << sheetParams;
        }
        break;
    }
    case Mode::Processamentos: {
        QString exc, ant, menos;
        CriaFiltrosStringProcessamento(exc, ant, menos);
        QStringList terms;
        for (const QString& code : exc.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            terms << d.textEquals(QStringLiteral("MovRec.Processamento"), QStringLiteral("?"));
            q.params << code;
        }
        if (!terms.isEmpty())
            q.sql += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        for (int i : tickedRows(m_lvmProcessamentos))
            codes << m_lvmProcessamentos->GetColumnValue(QStringLiteral("Codigo"), i).toString();
        break;
    }
    case Mode::Efectuados:
        q.sql += SQLEmpregadosNosProcessamentosEfectuados().sql(d, &q.params);
        break;
    case Mode::None:
        break;
    }
    q.sql += scopeConditions(d, &q.params);
    q.sql += QStringLiteral(" ORDER BY Codigo");
    if (!(q == m_lastEmpregados)) {
        m_lastEmpregados = q;
        if (QTreeWidget* lv = list->ListView())
            lv->clear();
        ++m_queries;
        db::Connection remarks;
        db::Recordset rs = c.query(q.sql, q.params);
        for (; rs.ok() && !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.field(0).toString();
            list->AddNewItem(0);
            list->SetColumnValue(QStringLiteral("Codigo"), codigo);
            list->SetColumnValue(QStringLiteral("Nome"), rs.field(1).toString());
            if (m_mode == Mode::Folhas)
                continue;
            QString obs;
            if (m_mode == Mode::Processamentos) {
                if (!remarks.isOpen() && !openCompany(remarks))
                    return;
                const QString mes = gEDiv().Zerar(QString::number(m_mesIni), 2);
                for (const QString& code : codes.isEmpty() ? QStringList{QString()} : codes) {
                    QString tipo, proc;
                    obs = GetObsReciboEmpregado(remarks, codigo, m_anoIni, mes, code, tipo, proc);
                    if (!obs.isEmpty())
                        break;
                }
            }
            list->SetColumnValue(QStringLiteral("Observacoes"), obs);
        }
    }
    c.close();
    list->SetSelectedItem(1);
    QCoreApplication::processEvents();
}
