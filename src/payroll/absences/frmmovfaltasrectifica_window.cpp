#include "payroll/absences/frmmovfaltasrectifica_window.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/session/window_registry.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "controls/field_focus.h"
#include "controls/selopta.h"
#include "common/rights/cuseracessos.h"
#include "search/cpesqtabelas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kName[] = "frmMovFaltasRectifica";
const char kCaption[] = "Rectificação das Contagens de Tempo por Faltas";

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(EDivWidgets::TwipsToPixels(left), EDivWidgets::TwipsToPixels(top), EDivWidgets::TwipsToPixels(width),
                   EDivWidgets::TwipsToPixels(height));
}

}  // namespace

frmMovFaltasRectifica::frmMovFaltasRectifica(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kName));
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedSize(EDivWidgets::TwipsToPixels(8430), EDivWidgets::TwipsToPixels(1740));

    m_empregado = new QLineEdit(this);
    m_empregado->setObjectName(QStringLiteral("txtEmpregado"));
    m_empregado->setProperty("Tag", QStringLiteral("1"));
    place(m_empregado, 1440, 120, 1215, 315);
    m_ano = new SelOpta(this);
    m_ano->setObjectName(QStringLiteral("eselAno"));
    m_ano->setProperty("Tag", QStringLiteral("1"));
    place(m_ano, 1440, 600, 1575, 315);
    m_processar = new QPushButton(QStringLiteral("&Processar"), this);
    m_processar->setObjectName(QStringLiteral("cmdProcessar"));
    m_processar->setProperty("Tag", QStringLiteral("1"));
    place(m_processar, 5760, 1200, 1215, 375);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    fechar->setProperty("Tag", QStringLiteral("1"));
    place(fechar, 7080, 1200, 1215, 375);
    auto* pesquisa = new QPushButton(QStringLiteral("..."), this);
    pesquisa->setObjectName(QStringLiteral("cmdPesqEmpregado"));
    pesquisa->setFocusPolicy(Qt::NoFocus);
    place(pesquisa, 2640, 120, 375, 315);
    m_nome = new QLabel(this);
    m_nome->setObjectName(QStringLiteral("lblEmpregado"));
    place(m_nome, 3120, 120, 5175, 315);
    auto* label0 = new QLabel(QStringLiteral("Empregado :"), this);
    label0->setObjectName(QStringLiteral("Label1"));
    place(label0, 120, 120, 975, 255);
    auto* label1 = new QLabel(QStringLiteral("Ano :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    place(label1, 120, 600, 975, 255);
    setTabOrder(m_empregado, m_ano);
    setTabOrder(m_ano, m_processar);
    setTabOrder(m_processar, fechar);

    if (OpcAnos.isEmpty())
        InitListasOpcoes();
    m_ano->setLista(OpcAnos);
    m_ano->setChave(gSession().AnoTrabalho);  // an unknown year selects the first, 1990

    new FieldFocus(m_empregado, FieldFocus::Steps{[this] { EDivWidgets::Sel(m_empregado); }, [this] { return PesqEmpregado(false); }, {}});
    // Esc in the employee box does nothing; elsewhere the key filter moves the focus.
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) { return focus == m_empregado && key == Qt::Key_Escape; });

    connect(pesquisa, &QPushButton::clicked, this, [this] { PesqEmpregado(true); });
    connect(m_processar, &QPushButton::clicked, this, [this] { cmdProcessar_Click(); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
}

bool frmMovFaltasRectifica::PesqEmpregado(bool browse)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return true;
    }
    cPesqTabelas pesquisa;
    pesquisa.AssignColumns({QStringLiteral("Código"), 1000, 0, QStringLiteral("Nome"), 5000, 0});
    pesquisa.AssignFields({QStringLiteral("Codigo"), QStringLiteral("Nome")});
    pesquisa.AssignObjects({m_empregado, m_nome});
    // Without the user's scope nothing is shown.
    PesqWhere ambito{ScopeCondition::noRow()};
    if (const cUserAcessos* u = gobjUserAcessos()) {
        ambito = PesqWhere{u->BuildWhereEstabelecimentos(QStringLiteral("Empregados"), QStringLiteral("Estabelec"))};
        ambito.moreScopes << u->BuildWhereDepartamentos(QStringLiteral("Empregados"), QStringLiteral("Departamento"))
                    << u->BuildWhereSeccoes(QStringLiteral("Empregados"), QStringLiteral("Seccao"))
                    << u->BuildWhereEmpregados(QStringLiteral("Empregados"), QStringLiteral("Codigo"));
    }
    pesquisa.Pesq(m_empregado->text(), QStringLiteral("Empregados"), c, gEDiv().IntToBool(gSession().ZEmpregados), 5, browse, ambito, {},
                  true);
    const bool aceite = !pesquisa.ValidateState();
    c.close();
    return aceite;
}

RectificacaoContagens::Fim frmMovFaltasRectifica::cmdProcessar_Click()
{
    m_rectificacao.Ano = m_ano->Chave();
    return m_rectificacao.Processar(m_empregado->text(), m_nome->text(), windowTitle());
}

void frmMovFaltasRectifica::Register()
{
    WindowRegistry::add(WindowDescriptor{QLatin1String(kName), QString::fromUtf8(kCaption),
                                         {{QStringLiteral("cmdProcessar"), QStringLiteral("&Processar")},
                                          {QStringLiteral("cmdFechar"), QStringLiteral("&Fechar")}}},
                        [] { return new frmMovFaltasRectifica; });
}
