#include "payroll/formulas/frmcalculadora_window.h"

#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

int px(int twips) { return EDivWidgets::TwipsToPixels(twips); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

constexpr int kFrameWidth = 2175;
constexpr int kFrameHeight = 555;

}  // namespace

FrmCalculadora::FrmCalculadora(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculadora"));
    setWindowTitle(QStringLiteral("Fórmulas da Recolha"));
    setFixedSize(px(7380), px(5445));
    setProperty("HelpContextID", 47);

    fraReferente = new QFrame(this);
    fraReferente->setObjectName(QStringLiteral("fraReferente"));
    place(fraReferente, 120, 0, 3495, 375);
    Label2 = new QLabel(QStringLiteral("Referente :"), fraReferente);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 0, 0, 975, 255);
    eselRefMes = new SelOpta(fraReferente);
    eselRefMes->setObjectName(QStringLiteral("eselRefMes"));
    place(eselRefMes, 960, 0, 1455, 315);
    eintAno = new Inteiro(fraReferente);
    eintAno->setObjectName(QStringLiteral("eintAno"));
    place(eintAno, 2520, 0, 975, 315);

    Label1 = new QLabel(QStringLiteral("Incidência Para Cálculo :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 3960, 0, 1815, 255);
    lblTotalSelecionado = new QLabel(this);
    lblTotalSelecionado->setObjectName(QStringLiteral("lblTotalSelecionado"));
    lblTotalSelecionado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblTotalSelecionado, 5760, 0, 1575, 255);

    lvwIncide = new QTreeWidget(this);
    lvwIncide->setObjectName(QStringLiteral("lvwIncide"));
    lvwIncide->setRootIsDecorated(false);
    lvwIncide->setProperty("CheckBoxes", true);
    lvwIncide->setToolTip(
        QStringLiteral("Os Itens Assinalados a Vermelho, são aqueles cujo Valor é um Valor Unitário"));
    place(lvwIncide, 0, 360, 7335, 1335);

    tvwOpcoes = new QTreeWidget(this);
    tvwOpcoes->setObjectName(QStringLiteral("tvwOpcoes"));
    tvwOpcoes->setHeaderHidden(true);
    tvwOpcoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    place(tvwOpcoes, 0, 1680, 5055, 3735);

    cmdSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    cmdSelecionar->setObjectName(QStringLiteral("cmdSelecionar"));
    place(cmdSelecionar, 5160, 5040, 975, 375);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Esc there goes back to "&Selecionar", as in the value fields.
    cmdCancelar->setProperty("Tag", QStringLiteral("1"));
    place(cmdCancelar, 6360, 5040, 975, 375);
    for (QPushButton* b : {cmdSelecionar, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The pattern of the value fields, never shown.
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraValor"));
    frame->setVisible(false);
    auto* valor = new Valor(frame);
    valor->setObjectName(QStringLiteral("evalValor"));
    valor->setVisible(false);
    m_valores << Campo{frame, valor};

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] {
        mSelecionado = true;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        mSelecionado = false;
        reject();
    });
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        return key == Qt::Key_Escape && focus == eselRefMes;
    });
    SetFormIcon(this);
    ArrangeTabOrder();
}

FrmCalculadora::~FrmCalculadora() = default;

bool FrmCalculadora::ShowIns()
{
    mSelecionado = false;
    exec();
    return mSelecionado;
}

Valor* FrmCalculadora::evalValor(int index) const
{
    return index >= 0 && index < m_valores.size() ? m_valores.at(index).valor : nullptr;
}

QGroupBox* FrmCalculadora::fraValor(int index) const
{
    return index >= 0 && index < m_valores.size() ? m_valores.at(index).frame : nullptr;
}

Valor* FrmCalculadora::LoadValor(int index)
{
    if (index != m_valores.size())
        return evalValor(index);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraValor%1").arg(index));
    frame->setProperty("Index", index);
    frame->resize(px(kFrameWidth), px(kFrameHeight));
    auto* valor = new Valor(frame);
    valor->setObjectName(QStringLiteral("evalValor%1").arg(index));
    valor->setProperty("Index", index);
    valor->setGeometry(px(120), px(240), px(kFrameWidth - 240), px(315));
    m_valores << Campo{frame, valor};
    return valor;
}

void FrmCalculadora::UnloadValor(int index)
{
    if (index <= 0 || index != evalValorUBound())
        return;
    const Campo c = m_valores.takeLast();
    delete c.frame;
}

void FrmCalculadora::ArrangeTabOrder()
{
    QList<QWidget*> order{eselRefMes, eintAno, lvwIncide, tvwOpcoes};
    QList<Valor*> fields;
    for (int i = 1; i < m_valores.size(); ++i)
        fields << m_valores.at(i).valor;
    std::stable_sort(fields.begin(), fields.end(), [](const Valor* a, const Valor* b) {
        return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
    });
    for (Valor* v : fields)
        order << v;
    order << cmdSelecionar << cmdCancelar;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void FrmCalculadora::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (int i = 1; i < m_valores.size(); ++i) {
        Valor* v = m_valores.at(i).valor;
        if (v->isVisibleTo(this) && v->isEnabled()) {
            v->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void FrmCalculadora::keyPressEvent(QKeyEvent* event)
{
    // Esc steps back between fields; only the buttons close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
