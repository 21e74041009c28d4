#include "socialbalance/private/frmbalancosocialconfigurar_window.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/session/session_values.h"
#include "common/session/window_registry.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"
#include "common/widgets/key_preview.h"
#include "controls/field_focus.h"
#include "search/cpesqtabelas.h"
#include "search/frmwpesq_dialog.h"
#include "session/database/csql.h"
#include "session/shared/listview_helpers_widgets.h"
#include "socialbalance/private/configurabalancosocial.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

enum class KeyKind { Code, Horario, Acum };

struct frmBalancoSocialConfigurar::Key {
    const char* key;
    const char* caption;
    int page;  // 0, 1 main tabs; 10..14 accumulator tabs
    const char* table;
    qint16 SessionValues::*zero;
    qint16 width;
    const char* column;
    KeyKind kind;
};

namespace {

using K = KeyKind;
using S = SessionValues;

const frmBalancoSocialConfigurar::Key kKeys[] = {
    {"NivelQualif1", "Dirigentes :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria1", K::Code},
    {"NivelQualif2", "Quadros Superiores :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria2", K::Code},
    {"NivelQualif3", "Quadros Médios :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria3", K::Code},
    {"NivelQualif4", "Quadros Intermédios :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria4", K::Code},
    {"NivelQualif5", "Profissionais  alt. qualif. :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria5", K::Code},
    {"NivelQualif6", "Profissionais semiqualif. :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria6", K::Code},
    {"NivelQualif7", "Profissionais não qualif. :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria7", K::Code},
    {"NivelQualif8", "Praticantes/Aprendizes :", 0, "niveisqualif", &S::ZNiveisQual, 3, "categoria8", K::Code},
    {"ContratoPermanente", "Contrato Permanente :", 0, "tipocontratos", &S::ZTipoContratos, 2, "contratopermanente", K::Code},
    {"ContratoTermoCerto", "Contrato Termo Certo :", 0, "tipocontratos", &S::ZTipoContratos, 2, "contratotermocerto", K::Code},
    {"ContratoTermoIncerto", "Contrato Termo Incerto :", 0, "tipocontratos", &S::ZTipoContratos, 2, "contratotermoincerto", K::Code},
    {"ContratoOutros", "Contrato Outros :", 0, "tipocontratos", &S::ZTipoContratos, 2, "contratooutros", K::Code},
    {"SituaEmpresa", "Situação (quadro permanente) na Instituição :", 1, "sitnaempresa", &S::ZSitNaEmp, 3, "situacaoQuadro", K::Code},
    {"HorarioNormalFixo", "Horário Normal Fixo :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioNormalFixo", K::Horario},
    {"HorarioNormalFlexivel", "Horário Normal Flexível : :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioNormalFlexivel", K::Horario},
    {"HorarioTurno", "Horário de Turno :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioTurno", K::Horario},
    {"HorarioIrregular", "Horário Irregular :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioIrregular", K::Horario},
    {"HorarioReduzido", "Horário Reduzido :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioReduzido", K::Horario},
    {"HorarioIsento", "Isenção de Horário :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioIsento", K::Horario},
    {"HorarioOutro", "Outros :", 1, "horariotrabalho", &S::ZHorarioTrab, 2, "HorarioOutro", K::Horario},
    {"Acum21", "Acumulador campo 2.1 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum21", K::Acum},
    {"Acum211", "Acumulador campo 2.1.1 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum211", K::Acum},
    {"Acum212", "Acumulador campo 2.1.2 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum212", K::Acum},
    {"Acum22", "Acumulador campo 2.2 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum22", K::Acum},
    {"Acum23", "Acumulador campo 2.3 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum23", K::Acum},
    {"Acum25", "Acumulador campo 2.5 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum25", K::Acum},
    {"Acum26", "Acumulador campo 2.6 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum26", K::Acum},
    {"Acum27", "Acumulador campo 2.7 :", 10, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum27", K::Acum},
    {"Acum511", "Acumulador campo 5.1.1 :", 11, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum511", K::Acum},
    {"Acum512", "Acumulador campo 5.1.2 :", 11, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum512", K::Acum},
    {"Acum513", "Acumulador campo 5.1.3 :", 11, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum513", K::Acum},
    {"Acum521", "Acumulador campo 5.2.1 :", 12, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum521", K::Acum},
    {"Acum522", "Acumulador campo 5.2.2 :", 12, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum522", K::Acum},
    {"Acum523", "Acumulador campo 5.2.3 :", 12, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum523", K::Acum},
    {"Acum531", "Acumulador campo 5.3.1 :", 13, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum531", K::Acum},
    {"Acum532", "Acumulador campo 5.3.2 :", 13, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum532", K::Acum},
    {"Acum533", "Acumulador campo 5.3.3 :", 13, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum533", K::Acum},
    {"Acum534", "Acumulador campo 5.3.4 :", 13, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum534", K::Acum},
    {"Acum541", "Acumulador campo 5.4.1 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum541", K::Acum},
    {"Acum542", "Acumulador campo 5.4.2 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum542", K::Acum},
    {"Acum543", "Acumulador campo 5.4.3 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum543", K::Acum},
    {"Acum544", "Acumulador campo 5.4.4 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum544", K::Acum},
    {"Acum545", "Acumulador campo 5.4.5 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum545", K::Acum},
    {"Acum546", "Acumulador campo 5.4.6 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum546", K::Acum},
    {"Acum547", "Acumulador campo 5.4.7 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum547", K::Acum},
    {"Acum548", "Acumulador campo 5.4.8 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum548", K::Acum},
    {"Acum549", "Acumulador campo 5.4.9 :", 14, "AcumRemune", &S::ZAcumGlobRem, 2, "Acum549", K::Acum},
};

const frmBalancoSocialConfigurar::Key* findKey(const QString& key)
{
    for (const auto& k : kKeys)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// The record's member behind a column.
QString* memberOf(ConfiguraBalancoSocial& cfg, const char* column)
{
    for (const ConfiguraBalancoSocial::Coluna& c : ConfiguraBalancoSocial::colunas())
        if (QLatin1String(c.nome).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return &(cfg.*c.membro);
    return nullptr;
}

// Trap moves: Tab from the last field of a tab, Shift+Tab from the first of the next.
struct Trap {
    const char* from;
    bool forward;
    bool main;  // ssTabMain, else ssTabAcum
    int tab;
    const char* focus;  // backward traps only
};
const Trap kTraps[] = {
    {"ContratoOutros", true, true, 1, nullptr},     {"SituaEmpresa", false, true, 0, "ContratoOutros"},
    {"HorarioOutro", true, true, 2, nullptr},       {"chkConverteFaltas", false, true, 1, "HorarioOutro"},
    {"Acum27", true, false, 1, nullptr},            {"Acum511", false, false, 0, "Acum27"},
    {"Acum513", true, false, 2, nullptr},           {"Acum521", false, false, 1, "Acum513"},
    {"Acum523", true, false, 3, nullptr},           {"Acum531", false, false, 2, "Acum521"},
    {"Acum534", true, false, 4, nullptr},           {"Acum541", false, false, 3, "Acum534"},
};

QPointer<frmBalancoSocialConfigurar> gWindow;

QString connectionFailure()
{
    return ConnectionErrorText();
}

}  // namespace

frmBalancoSocialConfigurar::frmBalancoSocialConfigurar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBalancoSocialConfigurar"));
    setWindowTitle(QStringLiteral("Configuração do Balanço Social"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormIcon(this);

    auto* top = new QVBoxLayout(this);
    m_tabMain = new QTabWidget(this);
    m_tabMain->setObjectName(QStringLiteral("ssTabMain"));
    m_tabMain->tabBar()->setFocusPolicy(Qt::NoFocus);
    top->addWidget(m_tabMain, 1);
    const QStringList mainCaptions{QStringLiteral("Pag. &1"), QStringLiteral("Pag. &2"), QStringLiteral("Pag. &3")};
    QList<QGridLayout*> grids;
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("fraPag%1").arg(i));
        m_fraPag << frame;
        m_tabMain->addTab(frame, mainCaptions[i]);
        if (i < 2)
            grids << new QGridLayout(frame);
    }
    auto* page3 = new QVBoxLayout(m_fraPag[2]);
    m_chk = new QCheckBox(QStringLiteral("Nº. de Horas para Faltas em Dias = Núm. Dias * Num. Horas Trabalho Diário"));
    m_chk->setObjectName(QStringLiteral("chkConverteFaltas"));
    m_chk->setProperty("Tag", QStringLiteral("1"));
    m_chk->installEventFilter(this);
    page3->addWidget(m_chk);
    m_tabAcum = new QTabWidget;
    m_tabAcum->setObjectName(QStringLiteral("ssTabAcum"));
    m_tabAcum->tabBar()->setFocusPolicy(Qt::NoFocus);
    page3->addWidget(m_tabAcum, 1);
    const QStringList acumCaptions{QStringLiteral("Acumuladores 2"), QStringLiteral("Acumuladores 5.1"),
                                   QStringLiteral("Acumuladores 5.2"), QStringLiteral("Acumuladores 5.3"),
                                   QStringLiteral("Acumuladores 5.4")};
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QWidget;
        frame->setObjectName(QStringLiteral("fraPagAcum%1").arg(i));
        frame->setEnabled(i == 0);
        m_fraPagAcum << frame;
        m_tabAcum->addTab(frame, acumCaptions[i]);
        grids << new QGridLayout(frame);
    }

    QList<QWidget*> boxes;
    QList<QWidget*> buttons;
    QList<int> rows(grids.size(), 0);
    for (const Key& k : kKeys) {
        const int g = k.page < 10 ? k.page : 2 + (k.page - 10);
        QWidget* frame = g < 2 ? m_fraPag[g] : m_fraPagAcum[g - 2];
        const QString key = QLatin1String(k.key);
        auto* caption = new QLabel(QString::fromUtf8(k.caption), frame);
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txt") + key);
        box->setProperty("Tag", QStringLiteral("1"));
        box->setFixedWidth(EDivWidgets::TwipsToPixels(1095));
        auto* button = new QPushButton(QStringLiteral("..."), frame);
        button->setObjectName((k.kind == K::Acum && k.page > 10 ? QStringLiteral("cmdPesq") : QStringLiteral("cmd")) + key);
        if (k.kind != K::Acum)
            button->setProperty("Tag", QStringLiteral("1"));
        button->setAutoDefault(false);
        button->setFixedWidth(EDivWidgets::TwipsToPixels(330));
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("lbl") + key);
        label->setMinimumWidth(EDivWidgets::TwipsToPixels(k.kind == K::Acum ? 4500 : 3000));
        label->setFrameShape(QFrame::StyledPanel);
        QGridLayout* grid = grids[g];
        const int r = rows[g]++;
        grid->addWidget(caption, r, 0);
        grid->addWidget(box, r, 1);
        grid->addWidget(button, r, 2);
        grid->addWidget(label, r, 3);
        m_txt.insert(key, box);
        m_cmd.insert(key, button);
        m_lbl.insert(key, label);
        if (key == QLatin1String("Acum21")) {
            // Carried through load and save only.
            for (QWidget* w : QList<QWidget*>{caption, box, button, label}) {
                w->hide();
                w->setEnabled(false);
            }
            grid->setRowMinimumHeight(r, 0);
        }
        box->installEventFilter(this);
        new FieldFocus(box, FieldFocus::Steps{[box] { EDivWidgets::Sel(box); },
                                              [this, key] { return ValidateKey(key); }, {}});
        connect(button, &QPushButton::clicked, this, [this, &k] { search(k); });
        boxes << box;
        buttons << button;
        if (key == QLatin1String("HorarioOutro"))
            boxes << m_chk;
    }
    for (int g = 0; g < grids.size(); ++g) {
        grids[g]->setRowStretch(rows[g], 1);
        grids[g]->setColumnStretch(3, 1);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    m_gravar->setObjectName(QStringLiteral("cmdGravar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {m_gravar, m_cancelar}) {
        b->setProperty("Tag", QStringLiteral("1"));
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    top->addLayout(bottom);
    connect(m_gravar, &QPushButton::clicked, this, [this] {
        if (buttonMayAct())
            cmdGravar_Click();
    });
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (buttonMayAct())
            close();
    });
    QList<QWidget*> chain = boxes;
    chain << m_gravar << m_cancelar << buttons;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(m_tabMain, &QTabWidget::currentChanged, this, [this](int i) { pageChange(m_tabMain, i); });
    connect(m_tabAcum, &QTabWidget::currentChanged, this, [this](int i) { pageChange(m_tabAcum, i); });
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        m_refused = false;
        return key == Qt::Key_Escape && focus == m_txt.value(QStringLiteral("NivelQualif1"));
    });
    resize(EDivWidgets::TwipsToPixels(9270) + 160, EDivWidgets::TwipsToPixels(5700) + 120);

    // Opening.
    m_pageFocus = true;
    EDivWidgets::CenterForm(this);
    LoadConfiguraBalancoSocial();
}

frmBalancoSocialConfigurar::~frmBalancoSocialConfigurar() = default;

frmBalancoSocialConfigurar* frmBalancoSocialConfigurar::ShowForm()
{
    if (!gWindow)
        gWindow = new frmBalancoSocialConfigurar;
    gWindow->show();
    gWindow->raise();
    gWindow->activateWindow();
    return gWindow;
}

QLineEdit* frmBalancoSocialConfigurar::txt(const QString& key) const { return m_txt.value(key); }
QPushButton* frmBalancoSocialConfigurar::cmd(const QString& key) const { return m_cmd.value(key); }
QLabel* frmBalancoSocialConfigurar::lbl(const QString& key) const { return m_lbl.value(key); }

void frmBalancoSocialConfigurar::LoadConfiguraBalancoSocial()
{
    m_loadError.clear();
    db::Connection company;
    SessionValues& sv = gSession();
    if (!OpenEmpresaConnection(company, sv.LastErrNumber, sv.LastErrDescription)) {
        m_loadError = connectionFailure();
        UserPrompt::current().message(m_loadError, QString(), UserPrompt::Icon::Critical);
        return;
    }
    ConfiguraBalancoSocial cfg;
    bool found = false;
    db::DbError error;
    if (!cfg.Ler(company, &found, &error)) {
        // Left empty, as the load skips what it cannot read; the save refuses.
        m_loadError = QString::number(error.number) + QStringLiteral("\r") + error.description;
        return;
    }
    company.close();
    if (!found)
        return;
    m_chk->setChecked(cfg.ConverteFaltas == 1);
    // One configuration connection serves every check of the load.
    db::Connection config;
    db::Connection* shared = nullptr;
    if (OpenConfigConnection(config, sv.LastErrNumber, sv.LastErrDescription))
        shared = &config;
    else
        UserPrompt::current().message(connectionFailure(), QString(), UserPrompt::Icon::Critical);
    QList<const Key*> section5;
    for (const Key& k : kKeys) {
        const QString key = QLatin1String(k.key);
        const QString* value = memberOf(cfg, k.column);
        m_txt[key]->setText(value ? *value : QString());
        if (k.page >= 11)
            section5 << &k;
        else if (shared)
            ValidateKey(key, shared);
    }
    if (shared)
        for (const Key* k : section5)
            ValidateKey(QLatin1String(k->key), shared);
}

bool frmBalancoSocialConfigurar::lookup(const Key& k, db::Connection* config, bool browse)
{
    const QString key = QLatin1String(k.key);
    if (!browse && m_txt[key]->text().trimmed().isEmpty()) {
        // Accepted as the lookup accepts it, without its move of the focus
        // back into the box, which would undo the user's move.
        m_txt[key]->clear();
        m_lbl[key]->clear();
        return false;
    }
    db::Connection own;
    if (!config) {
        SessionValues& sv = gSession();
        if (!OpenConfigConnection(own, sv.LastErrNumber, sv.LastErrDescription)) {
            UserPrompt::current().message(connectionFailure(), QString(), UserPrompt::Icon::Critical);
            return false;
        }
        config = &own;
    }
    cPesqTabelas pesq;
    switch (k.kind) {
    case K::Code:
        pesq.AssignObjects({m_txt[key], m_lbl[key]});
        pesq.setKeyFieldType(0);
        break;
    case K::Horario:
        pesq.AssignObjects({m_txt[key], m_lbl[key], nullptr});
        pesq.AssignColumns({QStringLiteral("Código"), 1500, 0, QStringLiteral("Descrição"), 2500, 0,
                            QStringLiteral("Isenção"), 1500, 0});
        pesq.AssignFormats({0, 0, QString(), 0, 0, QString(), 4, 0, QStringLiteral("1:Sim;0:Não;")});
        pesq.AssignFields({QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("isencao")});
        break;
    case K::Acum:
        pesq.AssignColumns({QStringLiteral("Código"), 1000, 0, QStringLiteral("Descricao"), 3500, 0});
        pesq.AssignFormats({0, 0, QString(), 0, 0, QString()});
        pesq.AssignFields({QStringLiteral("Codigo"), QStringLiteral("Descricao")});
        pesq.AssignObjects({m_txt[key], m_lbl[key]});
        break;
    }
    const bool zerar = browse ? false : gEDiv().IntToBool(gSession().*k.zero);
    pesq.Pesq(m_txt[key]->text(), QString::fromLatin1(k.table), *config, zerar, k.width, browse, {}, {}, true);
    return pesq.ValidateState();
}

bool frmBalancoSocialConfigurar::ValidateKey(const QString& key, db::Connection* config)
{
    const Key* k = findKey(key);
    if (!k)
        return true;
    const bool refused = lookup(*k, config, false);
    m_refused = refused;
    return !refused;
}

void frmBalancoSocialConfigurar::search(const Key& k)
{
    lookup(k, nullptr, true);
}

bool frmBalancoSocialConfigurar::buttonMayAct()
{
    // A click whose focus change a key refused does not act.
    if (std::exchange(m_refused, false))
        return false;
    // An accelerator moves no focus: the key box being left is checked here.
    QWidget* focus = QApplication::focusWidget();
    for (auto it = m_txt.cbegin(); it != m_txt.cend(); ++it)
        if (it.value() == focus)
            return ValidateKey(it.key());
    return true;
}

void frmBalancoSocialConfigurar::cmdGravar_Click()
{
    if (!m_loadError.isEmpty()) {
        UserPrompt::current().message(m_loadError, QString(), UserPrompt::Icon::Critical);
        return;
    }
    db::Connection company;
    SessionValues& sv = gSession();
    if (!OpenEmpresaConnection(company, sv.LastErrNumber, sv.LastErrDescription)) {
        UserPrompt::current().message(connectionFailure(), QString(), UserPrompt::Icon::Critical);
        return;
    }
    if (IsDBReadOnly(company, sv.BaseDadosEmpresa)) {
        UserPrompt::current().message(
            QStringLiteral("Não Pode Efectuar Mudanças à Empresa Devido ao Facto de a Mesma se Encontrar Bloqueada!"),
            QStringLiteral("Não é Possível Continuar:"), UserPrompt::Icon::Warning);
        return;
    }
    ConfiguraBalancoSocial cfg;
    cfg.ConverteFaltas = m_chk->isChecked() ? 1 : 0;
    for (const Key& k : kKeys)
        if (QString* member = memberOf(cfg, k.column))
            *member = m_txt[QLatin1String(k.key)]->text();
    db::DbError error;
    if (!cfg.Grava(company, &error)) {
        UserPrompt::current().message(QString::number(error.number) + QStringLiteral("\r") + error.description,
                                      QString(), UserPrompt::Icon::Critical);
        return;
    }
    close();
}

void frmBalancoSocialConfigurar::pageChange(QTabWidget* tabs, int shown)
{
    QList<QWidget*>& frames = tabs == m_tabMain ? m_fraPag : m_fraPagAcum;
    int& left = tabs == m_tabMain ? m_mainShown : m_acumShown;
    SwitchTabFrame(frames, left, shown);
    if (!m_pageFocus)
        return;
    static const char* mainFirst[] = {"NivelQualif1", "SituaEmpresa", nullptr};
    static const char* acumFirst[] = {"Acum211", "Acum511", "Acum521", "Acum531", "Acum541"};
    const char* first = tabs == m_tabMain ? mainFirst[shown] : acumFirst[shown];
    QWidget* target = first ? static_cast<QWidget*>(m_txt.value(QLatin1String(first))) : m_chk;
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

bool frmBalancoSocialConfigurar::trap(QWidget* from, bool forward)
{
    QString name = from == m_chk ? QStringLiteral("chkConverteFaltas") : from->objectName().mid(3);
    for (const Trap& t : kTraps) {
        if (t.forward != forward || name != QLatin1String(t.from))
            continue;
        if (from != m_chk && !ValidateKey(name))
            return true;  // the box keeps the focus
        QTabWidget* tabs = t.main ? m_tabMain : m_tabAcum;
        if (forward) {
            tabs->setCurrentIndex(t.tab);
        } else {
            m_pageFocus = false;
            tabs->setCurrentIndex(t.tab);
            m_pageFocus = true;
            m_txt.value(QLatin1String(t.focus))->setFocus(Qt::BacktabFocusReason);
        }
        return true;
    }
    return false;
}

bool frmBalancoSocialConfigurar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto mods = static_cast<QKeyEvent*>(event)->modifiers();
        if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
            return trap(static_cast<QWidget*>(watched), false);
        if (key == Qt::Key_Tab)
            return trap(static_cast<QWidget*>(watched), true);
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterSocialBalanceWindows()
{
    WindowRegistry::add(WindowDescriptor{QStringLiteral("frmBalancoSocialConfigurar"),
                                         QStringLiteral("Configuração do Balanço Social"),
                                         {{QStringLiteral("cmdGravar"), QStringLiteral("&Gravar")},
                                          {QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")}}},
                        [] { return new frmBalancoSocialConfigurar; });
}
