#include "payroll/absences/frmmovfaltasinsdescontosfalta_dialog.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "controls/field_focus.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "search/clistviewmanager.h"
#include "search/cpesqtabelas.h"
#include "search/frmwpesq_dialog.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct SecaoDef {
    const char* key;
    const char* option;
    const char* frame;
    const char* caption;
};

const SecaoDef kSecoes[8] = {
    {"PERFERIAS", "Per. Fé&rias", "fraPeriodoFerias", "Desconta no Período Útil de Férias :"},
    {"SUBSFERIAS", "Sub. &Férias", "fraSubsFerias", "Desconto no Subsídio de Férias :"},
    {"SUBSNATAL", "Su&b. Natal", "fraSubsNatal", "Desconto no Subsídio de Natal :"},
    {"SUBSREFEICAO", "Sub. Refei&ção", "fraSubsRefeicao", "Desconto no Subsídio de Refeição :"},
    {"CARREIRA", "&Carreira", "fraCarreira", "Desconto na Antiguidade p/ Carreira :"},
    {"APOSENTACAO", "A&posentação", "fraAposentacao", "Desconto na Antiguidade p/ Aposentação :"},
    {"SOBREVIVENCIA", "S&obrevivencia", "fraSobrevivencia", "Desconto na Antiguidade p/ Sobrevivencia :"},
    {"CGA", "C.&G.A.", "fraCGA", "Desconto na Antiguidade p/ Caixa Geral de Aposentações :"},
};

template <typename T>
T* named(T* w, const QString& name, bool tagged = true)
{
    w->setObjectName(name);
    if (tagged)
        w->setProperty("Tag", QStringLiteral("1"));
    return w;
}

Valor* money(QWidget* parent, const QString& name)
{
    auto* v = named(new Valor(parent), name);
    v->setDecimais(4);
    v->setComprimento(18);
    return v;
}

QString errorText(const db::DbError& e)
{
    return QString::number(e.number) + QStringLiteral(" - ") + e.description;
}

}  // namespace

frmMovFaltasInsDescontosFalta::frmMovFaltasInsDescontosFalta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMovFaltasInsDescontosFalta"));
    setWindowTitle(QStringLiteral("Descontos da Falta :"));
    setProperty("HelpContextID", 323);
    SetFormIcon(this);
    m_loading = true;

    auto* top = new QVBoxLayout(this);
    auto* optGrid = new QGridLayout;
    m_group = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        m_opt[i] = named(new QRadioButton(this), QStringLiteral("opt%1").arg(i), false);
        m_opt[i]->setProperty("Index", i);
        m_opt[i]->hide();
        m_opt[i]->setEnabled(false);
        m_group->addButton(m_opt[i], i);
        optGrid->addWidget(m_opt[i], i / 4, i % 4);
        m_lblOpt[i] = named(new QLabel(this), QStringLiteral("lblOpt%1").arg(i), false);
        m_lblOpt[i]->hide();
    }
    top->addLayout(optGrid);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            optChange(id);
    });

    m_area = new QStackedWidget(this);
    top->addWidget(m_area, 1);
    for (const SecaoDef& s : kSecoes) {
        auto* frame = named(new QGroupBox(QString::fromUtf8(s.caption)), QString::fromLatin1(s.frame), false);
        frame->setEnabled(false);
        m_frames << frame;
        m_area->addWidget(frame);
    }
    m_area->addWidget(new QWidget);  // nothing in view
    m_area->setCurrentIndex(8);

    {  // useful holiday period
        auto* g = new QGridLayout(m_frames[0]);
        eselAnoPeriodoFerias = named(new SelOpta(m_frames[0]), QStringLiteral("eselAnoPeriodoFerias"));
        evalDescontoPeriodoFerias = money(m_frames[0], QStringLiteral("evalDescontoPeriodoFerias"));
        lblLimitePeriodoFerias = named(new QLabel(m_frames[0]), QStringLiteral("lblLimitePeriodoFerias"), false);
        g->addWidget(new QLabel(QStringLiteral("Ano :")), 0, 0);
        g->addWidget(eselAnoPeriodoFerias, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Unidades :")), 1, 0);
        g->addWidget(evalDescontoPeriodoFerias, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Limite :")), 2, 0);
        g->addWidget(lblLimitePeriodoFerias, 2, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(2, 1);
    }
    buildSubsidio(0, m_frames[1]);
    buildSubsidio(1, m_frames[2]);
    {  // meal allowance
        QWidget* f = m_frames[3];
        auto* g = new QGridLayout(f);
        evalValDiaSubsRefeicao = money(f, QStringLiteral("evalValDiaSubsRefeicao"));
        evalNumDiasSubsRefeicao = money(f, QStringLiteral("evalNumDiasSubsRefeicao"));
        evalDescontoSubsRefeicao = money(f, QStringLiteral("evalDescontoSubsRefeicao"));
        lblLimiteSubsRefeicao = named(new QLabel(f), QStringLiteral("lblLimiteSubsRefeicao"), false);
        const QList<QPair<QString, QWidget*>> rows{{QStringLiteral("Val. Diário :"), evalValDiaSubsRefeicao},
                                                   {QStringLiteral("Nº. Dias :"), evalNumDiasSubsRefeicao},
                                                   {QStringLiteral("Desconto :"), evalDescontoSubsRefeicao},
                                                   {QStringLiteral("Limite :"), lblLimiteSubsRefeicao}};
        for (int r = 0; r < rows.size(); ++r) {
            g->addWidget(new QLabel(rows[r].first), r, 0);
            g->addWidget(rows[r].second, r, 1);
        }
        g->setRowStretch(rows.size(), 1);
        g->setColumnStretch(2, 1);
        connect(evalNumDiasSubsRefeicao, &Valor::evalLostFocus, this, [this] {
            evalDescontoSubsRefeicao->setValor(
                Currency::checkedMul(evalValDiaSubsRefeicao->valor(), evalNumDiasSubsRefeicao->valor()).value_or(Currency()));
        });
    }
    const QStringList suffixes{QStringLiteral("Carreira"), QStringLiteral("Aposentacao"), QStringLiteral("Sobrevivencia"),
                               QStringLiteral("CGA")};
    for (int i = 0; i < 4; ++i) {
        Antiguidade& a = antiguidade[i];
        QWidget* f = m_frames[4 + i];
        a.frame = m_frames[4 + i];
        auto* g = new QGridLayout(f);
        a.evalDesconto = money(f, QStringLiteral("evalDesconto") + suffixes[i]);
        a.lblUnidade = named(new QLabel(f), QStringLiteral("lblUnidade") + suffixes[i], false);
        a.lblLimite = named(new QLabel(f), QStringLiteral("lblLimite") + suffixes[i], false);
        a.lblSegInterpol = named(new QLabel(f), QStringLiteral("lblSegInterpol") + suffixes[i], false);
        const QList<QPair<QString, QWidget*>> rows{{QStringLiteral("Unidades :"), a.evalDesconto},
                                                   {QStringLiteral("Unidade :"), a.lblUnidade},
                                                   {QStringLiteral("Limite :"), a.lblLimite},
                                                   {QStringLiteral("Seg. Inter. :"), a.lblSegInterpol}};
        for (int r = 0; r < rows.size(); ++r) {
            g->addWidget(new QLabel(rows[r].first), r, 0);
            g->addWidget(rows[r].second, r, 1);
        }
        g->setRowStretch(rows.size(), 1);
        g->setColumnStretch(2, 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_lancar = named(new QPushButton(QStringLiteral("&Lançar"), this), QStringLiteral("cmdLancar"));
    m_voltar = named(new QPushButton(QStringLiteral("&Voltar"), this), QStringLiteral("cmdVoltar"));
    m_lancar->setAutoDefault(false);
    m_voltar->setAutoDefault(false);
    buttons->addWidget(m_lancar);
    buttons->addWidget(m_voltar);
    top->addLayout(buttons);
    connect(m_lancar, &QPushButton::clicked, this, &frmMovFaltasInsDescontosFalta::lancar);
    connect(m_voltar, &QPushButton::clicked, this, [this] {
        m_result = 0;
        hide();
    });

    eselAnoPeriodoFerias->setLista(OpcAnoPeriodoFerias.isEmpty() ? QStringLiteral("A:Ano Actual;P:Próximo Ano;")
                                                                 : OpcAnoPeriodoFerias);
    resize(EDivWidgets::TwipsToPixels(9000), EDivWidgets::TwipsToPixels(6600));
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        if (key != Qt::Key_Escape)
            return false;
        for (QRadioButton* o : m_opt)
            if (o == focus)
                return true;
        return false;
    });
}

frmMovFaltasInsDescontosFalta::~frmMovFaltasInsDescontosFalta() = default;

void frmMovFaltasInsDescontosFalta::buildSubsidio(int i, QGroupBox* frame)
{
    Subsidio& s = m_sec[i];
    const QString sfx = i == 0 ? QStringLiteral("SubsFerias") : QStringLiteral("SubsNatal");
    s.tipo = i == 0 ? QStringLiteral("SF") : QStringLiteral("SN");
    s.frame = frame;
    auto* outer = new QVBoxLayout(frame);
    auto* head = new QHBoxLayout;
    s.evalNumDias = money(frame, QStringLiteral("evalNumDias") + sfx);
    s.lblLimite = named(new QLabel(frame), QStringLiteral("lblLimite") + sfx, false);
    head->addWidget(new QLabel(QStringLiteral("Nº. Dias :")));
    head->addWidget(s.evalNumDias);
    head->addWidget(new QLabel(QStringLiteral("Limite :")));
    head->addWidget(s.lblLimite, 1);
    outer->addLayout(head);

    QWidget* body = frame;
    if (i == 1) {
        s.fraTipoCalculo0 = named(new QGroupBox(frame), QStringLiteral("fraSubsNatalTipoCalculo0"), false);
        s.fraTipoCalculo0->setFlat(true);
        outer->addWidget(s.fraTipoCalculo0, 1);
        body = s.fraTipoCalculo0;
    }
    auto* g = new QGridLayout;
    if (i == 1)
        new QVBoxLayout(body);
    (i == 1 ? static_cast<QBoxLayout*>(body->layout()) : outer)->addLayout(g, 1);

    s.txtProcFaltas = named(new QLineEdit(body), QStringLiteral("txtProcFaltas") + sfx);
    s.cmdPesqProcFaltas = named(new QPushButton(QStringLiteral("..."), body), QStringLiteral("cmdPesqProcFaltas") + sfx);
    s.cmdPesqProcFaltas->setAutoDefault(false);
    s.cmdPesqProcFaltas->setFixedWidth(EDivWidgets::TwipsToPixels(330));
    s.lblProcFaltas = named(new QLabel(body), QStringLiteral("lblProcFaltas") + sfx, false);
    s.eintRefAno = named(new Inteiro(body), QStringLiteral("eintRefAno") + sfx);
    s.eselRefMes = named(new SelOpta(body), QStringLiteral("eselRefMes") + sfx);
    s.lvwRemune = named(new QTreeWidget(body), QStringLiteral("lvwRemune") + sfx, false);
    s.cmdInverteSel = named(new QPushButton(QStringLiteral("Inver&ter Selecção"), body), QStringLiteral("cmdInverteSel") + sfx);
    s.cmdInverteSel->setAutoDefault(false);
    s.evalDesconto = money(body, QStringLiteral("evalDesconto") + sfx);
    s.txtProcFaltas->setMaximumWidth(EDivWidgets::TwipsToPixels(1095));
    s.eintRefAno->setMaximumWidth(EDivWidgets::TwipsToPixels(1100));

    g->addWidget(new QLabel(QStringLiteral("Proces. :")), 0, 0);
    g->addWidget(s.txtProcFaltas, 0, 1);
    g->addWidget(s.cmdPesqProcFaltas, 0, 2);
    g->addWidget(s.lblProcFaltas, 0, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Referente :")), 1, 0);
    g->addWidget(s.eintRefAno, 1, 1);
    g->addWidget(s.eselRefMes, 1, 2, 1, 2);
    g->addWidget(s.lvwRemune, 2, 0, 1, 6);
    g->addWidget(s.cmdInverteSel, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Desconto :")), 3, 4, Qt::AlignRight);
    g->addWidget(s.evalDesconto, 3, 5);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);

    s.eintRefAno->setMinimo(1990);
    s.eintRefAno->setMaximo(2030);
    s.eintRefAno->setValor(1990);
    s.eselRefMes->setLista(QStringLiteral("M:Mês em Aberto;") + OpcMeses);

    s.manager = new CListViewManager(this);
    s.manager->setListView(s.lvwRemune);
    s.manager->setIdField(QString());
    s.manager->setMultiSelect(false);
    s.manager->setCheckBoxes(true);
    s.manager->AppendColumns(QStringLiteral("Cód."), 800, 0, 0, 0, QString(), QStringLiteral("Remuneracao"));
    s.manager->AppendColumns(QStringLiteral("Descrição"), 1950, 0, 0, 0, QString(), QStringLiteral("Descricao"));
    s.manager->AppendColumns(QStringLiteral("Tratamento"), 1500, 0, 4, 0, OpcTrataRemuneracoes, QStringLiteral("TrataRemune"));
    s.manager->AppendColumns(QStringLiteral("Incidência"), 1500, 1, 1, 4, QString(), QStringLiteral("Incidencia"));
    s.manager->AppendColumns(QStringLiteral("Valor"), 1500, 1, 1, 4, QString(), QStringLiteral("Valor"));
    s.manager->AppendColumns(QStringLiteral("Val. Unitário"), 0, 1, 1, 4, QString(), QStringLiteral("ValUnitario"));

    connect(s.lvwRemune, &QTreeWidget::itemChanged, this, [this, i](QTreeWidgetItem* item, int column) {
        if (column == 0 && !m_updating)
            checkChanged(i, item);
    });
    connect(s.evalNumDias, &Valor::evalLostFocus, this, [this, i] { ValidaDias(i); });
    connect(s.cmdInverteSel, &QPushButton::clicked, this, [this, i] { inverte(i); });
    connect(s.eintRefAno, &Inteiro::Change, this, [this, i] { referenceChanged(i, false); });
    connect(s.eselRefMes, &SelOpta::SelClick, this, [this, i] { referenceChanged(i, true); });
    connect(s.cmdPesqProcFaltas, &QPushButton::clicked, this, [this, i] { pesqProcessamento(i); });
    new FieldFocus(s.txtProcFaltas, FieldFocus::Steps{[box = s.txtProcFaltas] { box->selectAll(); },
                                                      [this, i] { return ValidaProcessamento(i); }, {}});
}

QString frmMovFaltasInsDescontosFalta::optKey(int i) const
{
    return i >= 0 && i < 8 ? m_lblOpt[i]->text() : QString();
}

QWidget* frmMovFaltasInsDescontosFalta::frameOf(const QString& key) const
{
    for (int i = 0; i < 8; ++i)
        if (QLatin1String(kSecoes[i].key) == key)
            return m_frames[i];
    return nullptr;
}

QString frmMovFaltasInsDescontosFalta::prpProcFaltasSubsFerias() const { return m_sec[0].txtProcFaltas->text(); }
QString frmMovFaltasInsDescontosFalta::prpProcFaltasSubsNatal() const { return m_sec[1].txtProcFaltas->text(); }

void frmMovFaltasInsDescontosFalta::setPrpProcFaltasSubsFerias(const QString& code)
{
    m_sec[0].txtProcFaltas->setText(code);
    m_mensagens = false;
    ValidaProcessamento(0);
    m_mensagens = true;
}

void frmMovFaltasInsDescontosFalta::setPrpProcFaltasSubsNatal(const QString& code)
{
    m_sec[1].txtProcFaltas->setText(code);
    m_mensagens = false;
    ValidaProcessamento(1);
    m_mensagens = true;
}

int frmMovFaltasInsDescontosFalta::ShowDescontosFalta(QWidget* Parent, int CalculosRemuneracoes, const QString& Modo)
{
    m_mensagens = true;
    m_calculos = CalculosRemuneracoes != 0;
    m_modo = Modo.trimmed().toUpper();
    const int switches[8] = {prpPeriodosFerias, prpSubsFerias, prpSubsNatal, prpSubsRefeicao,
                             prpCarreira, prpAposentacao, prpSobrevivencia, prpCGA};
    int slot = 0;
    for (int i = 0; i < 8; ++i) {
        if (switches[i] != 1)
            continue;
        m_lblOpt[slot]->setText(QLatin1String(kSecoes[i].key));
        m_opt[slot]->setEnabled(true);
        m_opt[slot]->setVisible(true);
        m_opt[slot]->setText(QString::fromUtf8(kSecoes[i].option));
        ++slot;
    }
    const QString ano = gSession().AnoTrabalho;
    for (int i = 0; i < 2; ++i) {
        m_sec[i].eintRefAno->setValor(ano.toInt());
        if ((i == 0 ? prpSubsFerias : prpSubsNatal) == 1 && m_calculos) {
            m_sec[i].eselRefMes->setChave(QStringLiteral("M"));
            LoadRemuneSubsidio(ano, QStringLiteral("M"), m_sec[i].tipo);
        }
    }
    m_loading = false;
    for (QGroupBox* f : m_frames)
        f->setEnabled(false);
    m_area->setCurrentIndex(8);
    for (int i = 0; i < 8; ++i) {
        if (m_opt[i]->isEnabled()) {
            if (m_opt[i]->isChecked())
                optChange(i);
            else
                m_opt[i]->setChecked(true);
            break;
        }
    }
    if (m_modo == QLatin1String("V")) {
        for (Subsidio& s : m_sec)
            s.cmdInverteSel->setEnabled(false);
        m_lancar->setEnabled(false);
        for (Valor* v : findChildren<Valor*>())
            v->setEnabledState(false);
        for (SelOpta* c : findChildren<SelOpta*>())
            c->setEnabledState(false);
    } else if (m_modo == QLatin1String("A")) {
        m_lancar->hide();
    }
    if (Parent)
        EDivWidgets::CenterForm(this, Parent);
    setModal(true);
    exec();
    return m_result;
}

void frmMovFaltasInsDescontosFalta::optChange(int slot)
{
    if (QWidget* old = frameOf(optKey(m_inView)))
        old->setEnabled(false);
    if (QWidget* now = frameOf(optKey(slot))) {
        m_area->setCurrentWidget(now);
        now->setEnabled(true);
    }
    m_inView = slot;
}

bool frmMovFaltasInsDescontosFalta::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_loading) {
        ValidaDias(0);
        ValidaDias(1);
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        return true;  // no cancel button: Esc never closes the dialog
    return QDialog::event(e);
}

void frmMovFaltasInsDescontosFalta::lancar()
{
    const int switches[2] = {prpSubsFerias, prpSubsNatal};
    const char* messages[2] = {"Não Pode Continuar Sem Indicar o Processamento para o Desconto no Subsídio de Férias!",
                               "Não Pode Continuar Sem Indicar o Processamento para o Desconto no Subsídio de Natal!"};
    for (int i = 0; i < 2; ++i) {
        Subsidio& s = m_sec[i];
        const bool boxOn = s.txtProcFaltas->isEnabledTo(s.frame);
        const bool listPart = i == 0 || !s.fraTipoCalculo0->isHidden();
        if (boxOn && listPart && switches[i] == 1 && s.txtProcFaltas->text().trimmed().isEmpty()
            && s.evalNumDias->valor() != Currency()) {
            UserPrompt::current().message(QString::fromUtf8(messages[i]), QStringLiteral("Atenção:"),
                                          UserPrompt::Icon::Warning);
            for (int k = 0; k < 8; ++k)
                if (optKey(k) == QLatin1String(kSecoes[1 + i].key))
                    m_opt[k]->setChecked(true);
            s.txtProcFaltas->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_result = 1;
    hide();
}

Currency frmMovFaltasInsDescontosFalta::dias(int subsidio) const { return m_sec[subsidio].evalNumDias->valor(); }

DivisoresSubsidio frmMovFaltasInsDescontosFalta::divisores() const
{
    DivisoresSubsidio d;
    d.funcPublica = gSession().gblnFuncPublica;
    d.numDiasTrabMes = prpNumDiasTrabMes;
    d.factor1 = m_factor1;
    d.factor2 = m_factor2;
    return d;
}

void frmMovFaltasInsDescontosFalta::LoadRemuneSubsidio(const QString& ano, const QString& mesChave, const QString& tipo)
{
    Subsidio& s = m_sec[tipo.trimmed().toUpper() == QLatin1String("SF") ? 0 : 1];
    const Currency numDias = s.evalNumDias->valor();
    m_updating = true;
    s.lvwRemune->clear();
    m_updating = false;

    db::Connection own;
    db::Connection* conn = m_conn;
    if (!conn || !conn->isOpen()) {
        SessionValues& sv = gSession();
        if (!OpenEmpresaConnection(own, sv.LastErrNumber, sv.LastErrDescription)) {
            UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
            return;
        }
        conn = &own;
    }
    QList<RemuneracaoSubsidio> rows;
    db::DbError error;
    if (!LeRemuneracoesSubsidio(*conn, prpEmpregado, s.tipo, ano, mesChave, gSession().MesTrabalho.toInt(), &rows,
                                &error)) {
        UserPrompt::current().message(errorText(error), QString(), UserPrompt::Icon::Critical);
        return;
    }
    const DivisoresSubsidio d = divisores();
    bool warned = false;
    m_updating = true;
    for (const RemuneracaoSubsidio& r : rows) {
        std::optional<Currency> unit = ValorUnitarioSubsidio(r.Incidencia, d);
        if (!unit && !warned) {
            warned = true;
            UserPrompt::current().message(
                QStringLiteral("O Número de Dias de Trabalho por Mês é Zero: o Valor Unitário das Remunerações Fica a Zero."),
                QStringLiteral("Atenção:"), UserPrompt::Icon::Warning);
        }
        const int item = s.manager->AddNewItem(0);
        s.manager->SetColumnValue(QStringLiteral("Remuneracao"), r.Remuneracao, item);
        s.manager->SetColumnValue(QStringLiteral("Descricao"), r.Descricao, item);
        s.manager->SetColumnValue(QStringLiteral("TrataRemune"), r.TrataRemune, item);
        s.manager->SetColumnValue(QStringLiteral("Incidencia"), QVariant::fromValue(r.Incidencia), item);
        s.manager->SetColumnValue(QStringLiteral("ValUnitario"), QVariant::fromValue(unit.value_or(Currency())), item);
        s.manager->SetColumnValue(QStringLiteral("Valor"),
                                  QVariant::fromValue(DescontoRemuneracao(unit.value_or(Currency()), numDias, true)), item);
    }
    m_updating = false;
    s.anoRefere = QString::number(s.eintRefAno->Valor());
    const QString key = mesChave.trimmed();
    s.mesRefere = key.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? 0 : key.toInt();
    s.manager->SetSelectedItem(1);
}

void frmMovFaltasInsDescontosFalta::CalcValorRemuneItem(CListViewManager* list, int item, Currency numDias)
{
    if (!list || item < 1 || item > list->ItemCount())
        return;
    const Currency unit = list->GetColumnValue(QStringLiteral("ValUnitario"), item).value<Currency>();
    const bool wasUpdating = m_updating;
    m_updating = true;
    list->SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(DescontoRemuneracao(unit, numDias, list->IsChecked(item))),
                         item);
    m_updating = wasUpdating;
}

Currency frmMovFaltasInsDescontosFalta::GetTotalDescontoLista(CListViewManager* list) const
{
    if (m_bulk || !list)
        return Currency();
    Currency total;
    for (int i = 1; i <= list->ItemCount(); ++i)
        total = Currency::checkedAdd(total, list->GetColumnValue(QStringLiteral("Valor"), i).value<Currency>()).value_or(total);
    return total;
}

void frmMovFaltasInsDescontosFalta::checkChanged(int subsidio, QTreeWidgetItem* item)
{
    Subsidio& s = m_sec[subsidio];
    if (subsidio == 1 && s.lvwRemune->topLevelItemCount() == 0)
        return;
    const int index = s.lvwRemune->indexOfTopLevelItem(item) + 1;
    if (index < 1)
        return;
    CalcValorRemuneItem(s.manager, index, dias(subsidio));
    if (!m_bulk)
        s.evalDesconto->setValor(GetTotalDescontoLista(s.manager));
}

void frmMovFaltasInsDescontosFalta::ValidaDias(int subsidio)
{
    Subsidio& s = m_sec[subsidio];
    if (subsidio == 1 && s.fraTipoCalculo0->isHidden())
        return;
    m_bulk = true;
    for (int i = 0; i < s.lvwRemune->topLevelItemCount(); ++i)
        checkChanged(subsidio, s.lvwRemune->topLevelItem(i));
    m_bulk = false;
    s.evalDesconto->setValor(GetTotalDescontoLista(s.manager));
}

void frmMovFaltasInsDescontosFalta::inverte(int subsidio)
{
    Subsidio& s = m_sec[subsidio];
    m_updating = true;
    InvertSelListView(s.lvwRemune);
    m_updating = false;
    for (int i = 0; i < s.lvwRemune->topLevelItemCount(); ++i)
        checkChanged(subsidio, s.lvwRemune->topLevelItem(i));
    s.lvwRemune->setFocus(Qt::OtherFocusReason);
}

void frmMovFaltasInsDescontosFalta::referenceChanged(int subsidio, bool monthChosen)
{
    if (m_loading)
        return;
    Subsidio& s = m_sec[subsidio];
    const QString key = s.eselRefMes->Chave();
    if (monthChosen) {
        const bool open = key.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
        if (open) {
            const bool was = m_loading;
            m_loading = true;  // the year set here is no change of the user's
            s.eintRefAno->setValor(gSession().AnoTrabalho.toInt());
            m_loading = was;
        }
        s.eintRefAno->setEnabledState(!open);
    }
    LoadRemuneSubsidio(QString::number(s.eintRefAno->Valor()), key, s.tipo);
}

namespace {

// The payroll-run lookup over the configuration database; false when the
// connection cannot be opened (shown) or the lookup did not accept the code.
bool lookupProcessamento(QLineEdit* box, QLabel* label, bool browse, bool messages, bool* refused)
{
    *refused = false;
    if (!browse && box->text().trimmed().isEmpty()) {
        // Accepted as the lookup accepts it, without taking the focus back.
        box->clear();
        label->clear();
        return true;
    }
    db::Connection config;
    SessionValues& sv = gSession();
    if (!OpenConfigConnection(config, sv.LastErrNumber, sv.LastErrDescription)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    cPesqTabelas pesq;
    pesq.AssignObjects({box, label});
    pesq.setShowMsg(messages);
    pesq.Pesq(box->text(), QStringLiteral("Processamentos"), config, sv.ZProcessamentos == 1, 2, browse, {}, {}, true);
    *refused = pesq.ValidateState();
    return true;
}

}  // namespace

void frmMovFaltasInsDescontosFalta::pesqProcessamento(int subsidio)
{
    bool refused = false;
    lookupProcessamento(m_sec[subsidio].txtProcFaltas, m_sec[subsidio].lblProcFaltas, true, true, &refused);
}

bool frmMovFaltasInsDescontosFalta::ValidaProcessamento(int subsidio)
{
    bool refused = false;
    lookupProcessamento(m_sec[subsidio].txtProcFaltas, m_sec[subsidio].lblProcFaltas, false, m_mensagens, &refused);
    return !refused;
}
