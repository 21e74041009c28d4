#include "pickers/ctabelacomum_windows.h"

#include "common/widgets/ediv_widgets.h"
#include "controls/inteiro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using EDivWidgets::TwipsToPixels;

namespace {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 975)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    place(b, left, top, width, 375);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength, int left, int top, int width)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    place(b, left, top, width, 315);
    return b;
}

QFrame* frame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    place(f, left, top, width, height);
    return f;
}

void caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, 315);
}

}  // namespace

FrmTabComumCDOC::FrmTabComumCDOC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTabComumCDOC"));
    setWindowTitle(QStringLiteral("Tabela Comum Cód/Desc/Obs/CodOficial"));
    setFixedSize(TwipsToPixels(8790), TwipsToPixels(4605));
    auto* fra1 = frame(this, "fra1", 120, 120, 8535, 3855);
    lvwTabela = new QTreeWidget(fra1);
    lvwTabela->setObjectName(QStringLiteral("lvwTabela"));
    lvwTabela->setRootIsDecorated(false);
    lvwTabela->setAllColumnsShowFocus(true);
    place(lvwTabela, 0, 0, 8535, 3855);
    cmdAdicionar = button(this, "cmdAdicionar", QStringLiteral("&Adicionar"), 1200, 4080);
    cmdAlterar = button(this, "cmdAlterar", QStringLiteral("A&lterar"), 2280, 4080);
    cmdVer = button(this, "cmdVer", QStringLiteral("&Ver"), 3360, 4080);
    cmdPesquisar = button(this, "cmdPesquisar", QStringLiteral("&Pesquisar"), 4440, 4080);
    cmdRefresh = button(this, "cmdRefresh", QStringLiteral("&Refresh"), 5520, 4080);
    cmdEliminar = button(this, "cmdEliminar", QStringLiteral("&Eliminar"), 6600, 4080);
    cmdFechar = button(this, "cmdFechar", QStringLiteral("&Fechar"), 7680, 4080);
}

bool FrmTabComumCDOC::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        emit FormActivate();
    return QWidget::event(e);
}

void FrmTabComumCDOC::closeEvent(QCloseEvent* e)
{
    emit FormQueryUnload();
    QWidget::closeEvent(e);
}

FrmTabComumCDOCIns::FrmTabComumCDOCIns(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTabComumCDOCIns"));
    setWindowTitle(QStringLiteral("Inserção - Tabela Comum Cód/Desc/Obs/CodOficial"));
    setFixedSize(TwipsToPixels(8445), TwipsToPixels(3165));
    caption(this, QStringLiteral("Código :"), 120, 120, 900);
    txtCodigo = box(this, "txtCodigo", 3, 1080, 120, 1215);
    cmdUlt = button(this, "cmdUlt", QStringLiteral("&U"), 2280, 120, 375);
    cmdUlt->setFocusPolicy(Qt::ClickFocus);
    caption(this, QStringLiteral("Descrição :"), 120, 480, 900);
    txtDescricao = box(this, "txtDescricao", 100, 1080, 480, 7215);
    fraOrdem = frame(this, "fraOrdem", 6000, 120, 2295, 315);
    caption(fraOrdem, QStringLiteral("Ordem :"), 0, 0, 800);
    eintOrdem = new Inteiro(fraOrdem);
    eintOrdem->setObjectName(QStringLiteral("eintOrdem"));
    eintOrdem->setMinimo(-32000);
    eintOrdem->setMaximo(32000);
    place(eintOrdem, 840, 0, 1455, 315);
    fraObs = frame(this, "fraObs", 120, 840, 8175, 1095);
    caption(fraObs, QStringLiteral("Obs :"), 0, 0, 900);
    txtObservacoes = new QPlainTextEdit(fraObs);
    txtObservacoes->setObjectName(QStringLiteral("txtObservacoes"));
    txtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(txtObservacoes, 960, 0, 7215, 1095);
    fraCodOficialIntegracao = frame(this, "fraCodOficialIntegracao", 120, 2040, 3975, 375);
    caption(fraCodOficialIntegracao, QStringLiteral("Cód. Oficial Integração :"), 0, 0, 2300);
    txtCodOficialIntegracao = box(fraCodOficialIntegracao, "txtCodOficialIntegracao", 10, 2400, 0, 1575);
    fraCodOficialQP = frame(this, "fraCodOficialQP", 120, 2400, 3975, 375);
    caption(fraCodOficialQP, QStringLiteral("Cód Oficial Quado Pessoal :"), 0, 0, 2300);
    txtCodigoOficialQP = box(fraCodOficialQP, "txtCodigoOficialQP", 10, 2400, 0, 1575);
    cmdGravar = button(this, "cmdGravar", QStringLiteral("&Gravar"), 6240, 2640);
    cmdCancelar = button(this, "cmdCancelar", QStringLiteral("&Cancelar"), 7320, 2640);
    QWidget* order[] = {txtCodigo, txtDescricao, txtCodOficialIntegracao, txtCodigoOficialQP, cmdGravar,
                        cmdCancelar, eintOrdem, txtObservacoes};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* b : {txtCodigo, txtDescricao, txtCodOficialIntegracao, txtCodigoOficialQP})
        b->installEventFilter(this);
}

bool FrmTabComumCDOCIns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            b->selectAll();
    return QWidget::eventFilter(watched, event);
}

void FrmTabComumCDOCIns::closeEvent(QCloseEvent* e)
{
    emit FormQueryUnload();
    QWidget::closeEvent(e);
}
