#include "payroll/absences/frmmovfaltasinsremuneracoes_dialog.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/session/session_values.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"
#include "common/widgets/key_preview.h"
#include "controls/field_focus.h"
#include "platform/db/dialect.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/absences/absencepostingui.h"
#include "search/clistviewmanager.h"
#include "search/cpesqtabelas.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSeccao = QStringLiteral("frmMovFaltasInsRemuneracoes");
const QString kSegSocialPadrao = QStringLiteral("Instituição Definida na Ficha do Funcionário");
const QString kAtencao = QStringLiteral("Atenção:");

template <typename T>
T* named(T* w, const QString& name, const QString& tag = QStringLiteral("1"))
{
    w->setObjectName(name);
    if (!tag.isEmpty())
        w->setProperty("Tag", tag);
    return w;
}

}  // namespace

frmMovFaltasInsRemuneracoes::frmMovFaltasInsRemuneracoes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMovFaltasInsRemuneracoes"));
    setWindowTitle(QStringLiteral("Remunerações Sobre as Quais a Falta Incide :"));
    SetFormIcon(this);
    m_carregando = true;
    setProperty("HelpContextID", 325);

    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Empregado :")), 0, 0);
    lblEmpregado = named(new QLabel(this), QStringLiteral("lblEmpregado"), QString());
    g->addWidget(lblEmpregado, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Referente :")), 1, 0);
    eselRefMes = named(new SelOpta(this), QStringLiteral("eselRefMes"));
    eintRefAno = named(new Inteiro(this), QStringLiteral("eintRefAno"));
    g->addWidget(eselRefMes, 1, 1);
    g->addWidget(eintRefAno, 1, 2);
    top->addLayout(g);

    fraInstSegSocial = named(new QGroupBox(this), QStringLiteral("fraInstSegSocial"), QString());
    auto* fg = new QHBoxLayout(fraInstSegSocial);
    fg->addWidget(new QLabel(QStringLiteral("Seg. Social :")));
    txtSegSocial = named(new QLineEdit(fraInstSegSocial), QStringLiteral("txtSegSocial"));
    cmdPesqSegSocial = named(new QPushButton(QStringLiteral("..."), fraInstSegSocial), QStringLiteral("cmdPesqSegSocial"), QString());
    cmdPesqSegSocial->setAutoDefault(false);
    lblSegSocial = named(new QLabel(kSegSocialPadrao, fraInstSegSocial), QStringLiteral("lblSegSocial"), QString());
    fg->addWidget(txtSegSocial);
    fg->addWidget(cmdPesqSegSocial);
    fg->addWidget(lblSegSocial, 1);
    top->addWidget(fraInstSegSocial);

    chkIncRemuneMes = named(new QCheckBox(QStringLiteral("Incidência Sobre as Remunerações do Mês Actual"), this),
                            QStringLiteral("chkIncRemuneMes"));
    top->addWidget(chkIncRemuneMes);
    lvwRemuneracoes = named(new QTreeWidget(this), QStringLiteral("lvwRemuneracoes"), QString());
    top->addWidget(lvwRemuneracoes, 1);
    top->addWidget(new QLabel(QStringLiteral("Os Itens Assinalados a Vermelho, são aqueles cujo Valor é um Valor Unitário")));
    auto* tot = new QHBoxLayout;
    tot->addStretch(1);
    tot->addWidget(new QLabel(QStringLiteral("Valor Total da Falta :")));
    evalTotInc = named(new Valor(this), QStringLiteral("evalTotInc"));
    tot->addWidget(evalTotInc);
    top->addLayout(tot);
    auto* buttons = new QHBoxLayout;
    cmdInverteSel = named(new QPushButton(QStringLiteral("&Inverter Selecção"), this), QStringLiteral("cmdInverteSel"), QString());
    cmdVoltar = named(new QPushButton(QStringLiteral("&Voltar"), this), QStringLiteral("cmdVoltar"), QString());
    cmdLancar = named(new QPushButton(QStringLiteral("&Lançar"), this), QStringLiteral("cmdLancar"), QString());
    for (QPushButton* b : {cmdInverteSel, cmdVoltar, cmdLancar}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    EDivWidgets::SetCasasDecimaisEmValores(this, 4);
    evalTotInc->setEnabledState(false);
    m_manager = new CListViewManager(this);
    m_manager->setMultiSelect(false);
    m_manager->setListView(lvwRemuneracoes);
    m_manager->setIdField(QString());
    const struct {
        const char* caption;
        const char* field;
        int width, align, type, decimals;
        bool coded;
    } colunas[] = {
        {"Cód.", "Remuneracao", 825, 0, 0, 0, false},        {"Descrição", "Descricao", 2000, 0, 0, 0, false},
        {"Tratamento", "TrataRemune", 1300, 0, 4, 0, true},  {"Incidência", "Incidencia", 1450, 1, 1, 4, false},
        {"Valor", "Valor", 1090, 1, 1, 4, false},            {"Val. Unitário", "ValUnitario", 1080, 1, 1, 4, false},
        {"Quant.", "QuantidadeRecolher", 810, 1, 1, 4, false}, {"TipoVal", "TipoVal", 0, 0, 1, 0, false},
        {"TipoQuantidade", "TipoQuantidade", 0, 0, 1, 0, false}, {"Quantidade", "Quantidade", 0, 0, 1, 4, false},
        {"Pago", "Paga", 0, 0, 0, 0, false},
    };
    for (const auto& c : colunas)
        m_manager->AppendColumns(QString::fromUtf8(c.caption), c.width, c.align, c.type, qint16(c.decimals),
                                 c.coded ? OpcTrataRemuneracoes : QString(), QLatin1String(c.field));
    m_manager->setCheckBoxes(true);
    m_ocupado = true;
    eintRefAno->setMinimo(1990);
    eintRefAno->setMaximo(2030);
    eselRefMes->setLista(OpcMeses + QStringLiteral("M:Mês em Aberto;"));
    m_ocupado = false;

    connect(eselRefMes, &SelOpta::SelClick, this, &frmMovFaltasInsRemuneracoes::mesEscolhido);
    connect(eintRefAno, &Inteiro::Change, this, &frmMovFaltasInsRemuneracoes::anoMudou);
    connect(chkIncRemuneMes, &QCheckBox::toggled, this, [this] { LoadRemuneracoesFalta(); });
    connect(lvwRemuneracoes, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_aCalcular || column != 0)
            return;
        valorLinha(lvwRemuneracoes->indexOfTopLevelItem(item) + 1);
        total();
    });
    connect(cmdInverteSel, &QPushButton::clicked, this, &frmMovFaltasInsRemuneracoes::inverte);
    connect(cmdLancar, &QPushButton::clicked, this, &frmMovFaltasInsRemuneracoes::lancar);
    connect(cmdVoltar, &QPushButton::clicked, this, &frmMovFaltasInsRemuneracoes::voltar);
    connect(cmdPesqSegSocial, &QPushButton::clicked, this, &frmMovFaltasInsRemuneracoes::pesqSegSocial);
    new FieldFocus(txtSegSocial, FieldFocus::Steps{[this] { EDivWidgets::Sel(txtSegSocial); }, [this] { return ValidaSegSocial(); }, {}});
    // Escape in the month list only closes its list.
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        return key == Qt::Key_Escape && focus && (focus == eselRefMes || eselRefMes->isAncestorOf(focus));
    });
    m_carregando = false;
}

frmMovFaltasInsRemuneracoes::~frmMovFaltasInsRemuneracoes() = default;

QString frmMovFaltasInsRemuneracoes::AnoRef() const { return QString::number(eintRefAno->Valor()); }
QString frmMovFaltasInsRemuneracoes::MesRef() const { return eselRefMes->Chave(); }

db::Connection* frmMovFaltasInsRemuneracoes::ligacao(db::Connection& own)
{
    if (m_conn && m_conn->isOpen())
        return m_conn;
    if (!OpenEmpresaConnection(own)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return nullptr;
    }
    return &own;
}

bool frmMovFaltasInsRemuneracoes::ShowRem(QWidget* Parent, const QString& Empregado, const QString& Nome, const QString& DataIni,
                                          const QString& DataFim, Currency NumDias, const QString& Unidade, Currency Quantidade,
                                          bool Pago, Currency Divisor1, Currency Divisor2, const QString& AnoRefere, qint16 MesRefere,
                                          qint16 TipoDeducaoRemQuantIndicada, qint16 FaltaAfectaOutras, qint16 TpDedRemDiasUt,
                                          const QString& DataMov, qint32 NumeroMov, const QString& ListaTrataRemEspecial)
{
    ContextoValorizacao& c = m_valorizacao;
    c.FaltaAfectaOutras = FaltaAfectaOutras;
    c.numeroMov = NumeroMov;
    c.ListaTrataRemEspecial = ListaTrataRemEspecial;
    const bool mostra = GetSettingApp(QStringLiteral("Quorvath"), PedeIndicenciaSection(), kFaltasPedeIndicenciaRemune, QStringLiteral("1"))
                            .trimmed()
                        != QLatin1String("0");
    c.tratamentos = m_listaTratRemIgnorar.split(QLatin1Char('@'));
    c.divisor1 = Divisor1 == Currency() ? Currency(6) : Divisor1;
    c.divisor2 = Divisor2 == Currency() ? Currency(30) : Divisor2;
    c.dataMov = DataMov;
    c.dataIni = DataIni;
    c.dataFim = DataFim;
    c.dias = NumDias;
    c.TipoDeducaoRemQuantIndicada = TipoDeducaoRemQuantIndicada;
    c.TpDedRemDiasUt = TpDedRemDiasUt;
    c.empregado = Empregado;
    c.unidade = Unidade.trimmed().toUpper();
    c.quantidade = Quantidade;
    c.pago = Pago;
    // Without a reference the working month is shown rather than January of no year.
    const bool referencia = !AnoRefere.isEmpty() && MesRefere != 0;
    eintRefAno->setValor(referencia ? AnoRefere.toInt() : gSession().AnoTrabalho.toInt());
    eselRefMes->setChave(referencia ? QString::number(MesRefere) : QString::number(gSession().MesTrabalho.toInt()));
    if (Parent)
        EDivWidgets::CenterForm(this, Parent);
    lblEmpregado->setText(Empregado + QStringLiteral(" - ") + Nome);

    m_manager->SetSelectedItem(0);
    lvwRemuneracoes->clear();
    m_ocupado = true;
    {
        const QSignalBlocker quiet(chkIncRemuneMes);
        chkIncRemuneMes->setChecked(GetSettingApp(QStringLiteral("Quorvath"), kSeccao, QStringLiteral("IncRemuneMes"), QStringLiteral("0")).toInt() == 1);
        if (!mostra)
            chkIncRemuneMes->setChecked(false);
    }
    LoadRemuneracoesFalta();
    m_ocupado = false;
    if (!mostra) {
        eselRefMes->setChave(QString::number(DataIni.mid(5, 2).toInt()));
        eintRefAno->setValor(DataIni.left(4).toInt());
        if (lvwRemuneracoes->topLevelItemCount() == 0)
            chkIncRemuneMes->setChecked(true);
    }
    QApplication::processEvents();
    if (!mostra)
        return m_manager->GetCheckedCount() >= 1;
    m_resposta = false;
    setModal(true);
    exec();
    return m_resposta;
}

void frmMovFaltasInsRemuneracoes::LoadRemuneracoesFalta()
{
    if (m_carregando)
        return;
    db::Connection own;
    db::Connection* conn = ligacao(own);
    m_aCalcular = true;
    lvwRemuneracoes->clear();
    m_aCalcular = false;
    if (!conn)
        return;
    ValorizacaoFalta v(*conn);
    v.ctx = m_valorizacao;
    QList<LinhaRemuneracaoFalta> rows;
    if (!v.LoadRemuneracoesFalta(eselRefMes->Chave(), QString::number(eintRefAno->Valor()), chkIncRemuneMes->isChecked(), rows))
        return;
    m_aCalcular = true;
    for (const LinhaRemuneracaoFalta& r : rows) {
        const int item = m_manager->AddNewItem(0);
        m_manager->SetColumnValue(QStringLiteral("Remuneracao"), r.Remuneracao, item);
        m_manager->SetColumnValue(QStringLiteral("Descricao"), r.Descricao, item);
        m_manager->SetColumnValue(QStringLiteral("TrataRemune"), r.TrataRemune, item);
        m_manager->SetColumnValue(QStringLiteral("Incidencia"), QVariant::fromValue(r.Incidencia), item);
        m_manager->SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(r.Valor), item);
        m_manager->SetColumnValue(QStringLiteral("ValUnitario"), QVariant::fromValue(r.ValUnitario), item);
        m_manager->SetColumnValue(QStringLiteral("QuantidadeRecolher"), QVariant::fromValue(r.QuantidadeRecolher), item);
        m_manager->SetColumnValue(QStringLiteral("TipoVal"), QVariant::fromValue(Currency(r.TipoVal)), item);
        m_manager->SetColumnValue(QStringLiteral("TipoQuantidade"), QVariant::fromValue(Currency(r.TipoQuantidade)), item);
        m_manager->SetColumnValue(QStringLiteral("Quantidade"), QVariant::fromValue(r.Quantidade), item);
        m_manager->SetColumnValue(QStringLiteral("Paga"), QString::number(r.Paga), item);
        lvwRemuneracoes->topLevelItem(item - 1)->setCheckState(0, r.checked ? Qt::Checked : Qt::Unchecked);
        if (r.TipoVal != 0)
            m_manager->ChangeItemColor(255, item);
    }
    m_aCalcular = false;
    if (!rows.isEmpty())
        m_manager->SetSelectedItem(1);
    total();
}

QList<LinhaRemuneracaoFalta> frmMovFaltasInsRemuneracoes::linhas() const
{
    QList<LinhaRemuneracaoFalta> out;
    const auto amount = [this](const char* field, int i) { return m_manager->GetColumnValue(QLatin1String(field), i).value<Currency>(); };
    for (int i = 1; i <= m_manager->ItemCount(); ++i) {
        LinhaRemuneracaoFalta r;
        r.Remuneracao = m_manager->GetColumnValue(QStringLiteral("Remuneracao"), i).toString();
        r.Descricao = m_manager->GetColumnValue(QStringLiteral("Descricao"), i).toString();
        r.TrataRemune = m_manager->GetColumnValue(QStringLiteral("TrataRemune"), i).toString();
        r.Incidencia = amount("Incidencia", i);
        r.Valor = amount("Valor", i);
        r.ValUnitario = amount("ValUnitario", i);
        r.QuantidadeRecolher = amount("QuantidadeRecolher", i);
        r.TipoVal = qint16(amount("TipoVal", i).toInteger());
        r.TipoQuantidade = qint16(amount("TipoQuantidade", i).toInteger());
        r.Quantidade = amount("Quantidade", i);
        r.Paga = qint16(m_manager->GetColumnValue(QStringLiteral("Paga"), i).toString().toInt());
        r.checked = m_manager->IsChecked(i);
        out << r;
    }
    return out;
}

void frmMovFaltasInsRemuneracoes::valorLinha(int item)
{
    if (item < 1 || item > m_manager->ItemCount())
        return;
    LinhaRemuneracaoFalta r = linhas().at(item - 1);
    m_aCalcular = true;
    m_manager->SetColumnValue(QStringLiteral("Valor"), QVariant::fromValue(ValorizacaoFalta::ValorLinha(r)), item);
    m_aCalcular = false;
}

void frmMovFaltasInsRemuneracoes::total()
{
    Currency t;
    for (const LinhaRemuneracaoFalta& r : linhas())
        t += ValorizacaoFalta::ValorLinha(r);
    evalTotInc->setValor(t);
}

void frmMovFaltasInsRemuneracoes::mesEscolhido()
{
    if (m_ocupado)
        return;
    m_ocupado = true;
    const bool aberto = eselRefMes->Chave() == QLatin1String("M");
    if (aberto)
        eintRefAno->setValor(gSession().AnoTrabalho.toInt());
    LoadRemuneracoesFalta();
    eintRefAno->setEnabledState(!aberto);
    EDivWidgets::EnableFrame(this, fraInstSegSocial, !aberto);
    if (aberto) {
        txtSegSocial->clear();
        lblSegSocial->setText(kSegSocialPadrao);
    }
    LoadInstSegSocialMes();
    m_ocupado = false;
}

void frmMovFaltasInsRemuneracoes::anoMudou()
{
    if (m_ocupado)
        return;
    m_ocupado = true;
    LoadRemuneracoesFalta();
    LoadInstSegSocialMes();
    m_ocupado = false;
}

void frmMovFaltasInsRemuneracoes::LoadInstSegSocialMes()
{
    if (eselRefMes->Chave() == QLatin1String("M")) {
        txtSegSocial->clear();
        lblSegSocial->setText(kSegSocialPadrao);
        return;
    }
    db::Connection own;
    db::Connection* conn = ligacao(own);
    if (!conn)
        return;
    db::Recordset rs = conn->query(QStringLiteral("SELECT DISTINCT COALESCE(InstSegSocial, '') FROM MovRec WHERE %1 AND Ano = ? AND Mes = ? "
                                                  "AND COALESCE(InstSegSocial, '') <> '' ORDER BY 1")
                                       .arg(conn->dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"))),
                                   {m_valorizacao.empregado, QString::number(eintRefAno->Valor()), eselRefMes->Chave().toInt()});
    const QString codigo = rs.ok() && !rs.eof() ? rs.field(0).toString() : QString();
    rs.close();
    txtSegSocial->setText(codigo);
    if (codigo.isEmpty()) {
        lblSegSocial->setText(kSegSocialPadrao);
        return;
    }
    lblSegSocial->setText(gEDiv()
                              .GetFieldValue(*conn,
                                             QStringLiteral("SELECT Descricao FROM InstSegSocial WHERE %1")
                                                 .arg(conn->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                             QStringLiteral("Descricao"), {codigo})
                              .toString());
}

bool frmMovFaltasInsRemuneracoes::ValidaSegSocial()
{
    db::Connection own;
    db::Connection* conn = ligacao(own);
    if (!conn)
        return true;
    const SessionValues& s = gSession();
    cPesqTabelas pesq;
    pesq.AssignObjects({txtSegSocial, lblSegSocial});
    pesq.Pesq(txtSegSocial->text(), QStringLiteral("InstSegSocial"), *conn, s.ZInstSegSoc == 1, 3, false, {}, {}, true);
    if (pesq.ValidateState())
        return false;
    const QString texto = txtSegSocial->text().trimmed();
    if (texto.isEmpty()) {
        lblSegSocial->setText(kSegSocialPadrao);
        return true;
    }
    if (m_valorizacao.empregado.isEmpty())
        return true;
    const bool aberto = eselRefMes->Chave() == QLatin1String("M");
    const QString ano = aberto ? s.AnoTrabalho : QString::number(eintRefAno->Valor());
    const int mes = aberto ? s.MesTrabalho.toInt() : eselRefMes->Chave().toInt();
    const QString empregadoIgual = conn->dialect().textEquals(QStringLiteral("Empregado"), QStringLiteral("?"));
    const auto continua = [] {
        return gEDiv().Alert(QStringLiteral("Pretende Continuar?"), {QStringLiteral("Não"), QStringLiteral("Sim")}) == 2;
    };
    if (ano != s.AnoTrabalho || mes != s.MesTrabalho.toInt()) {
        db::Recordset rs = conn->query(QStringLiteral("SELECT 1 FROM MovRec WHERE %1 AND Ano = ? AND Mes = ? AND %2")
                                           .arg(empregadoIgual, conn->dialect().textEquals(QStringLiteral("InstSegSocial"), QStringLiteral("?"))),
                                       {m_valorizacao.empregado, ano, mes, texto});
        const bool tem = rs.ok() && !rs.eof();
        rs.close();
        if (!tem) {
            UserPrompt::current().message(
                QStringLiteral("A  Instituição de Segurança Social Seleccionada não Corresponde à do Processamento daquele Mês!"), kAtencao,
                UserPrompt::Icon::Warning);
            return continua();
        }
        return true;
    }
    // The file's institution, and whether it is the one typed, by the database's rule for codes.
    db::Recordset emp = conn->query(QStringLiteral("SELECT COALESCE(TRIM(SegurancaSocial), ''), CASE WHEN %1 THEN 1 ELSE 0 END "
                                                   "FROM Empregados WHERE %2 ORDER BY NumRegisto LIMIT 1")
                                        .arg(conn->dialect().textEquals(QStringLiteral("SegurancaSocial"), QStringLiteral("?")),
                                             conn->dialect().textEquals(QStringLiteral("Codigo"), QStringLiteral("?"))),
                                    {texto, m_valorizacao.empregado});
    const QString ficha = emp.ok() && !emp.eof() ? emp.field(0).toString() : QString();
    const bool igual = emp.ok() && !emp.eof() && emp.field(1).toInt() == 1;
    emp.close();
    if (igual)
        return true;
    UserPrompt::current().message(ficha.isEmpty()
                                      ? QStringLiteral("Tenha em Atenção que o Funcionário não Tem Instituição de Segurança Social Definida na Ficha!")
                                      : QStringLiteral("A Instituição que está a Indicar não coincide com a da Ficha do Funcionário!"),
                                  kAtencao, UserPrompt::Icon::Warning);
    return continua();
}

void frmMovFaltasInsRemuneracoes::pesqSegSocial()
{
    db::Connection own;
    db::Connection* conn = ligacao(own);
    if (!conn)
        return;
    cPesqTabelas pesq;
    pesq.AssignObjects({txtSegSocial, lblSegSocial});
    pesq.Pesq(txtSegSocial->text(), QStringLiteral("InstSegSocial"), *conn, gSession().ZInstSegSoc == 1, 3, true, {}, {}, true);
}

void frmMovFaltasInsRemuneracoes::inverte()
{
    m_aCalcular = true;
    InvertSelListView(lvwRemuneracoes);
    m_aCalcular = false;
    for (int i = 1; i <= m_manager->ItemCount(); ++i)
        valorLinha(i);
    total();
    lvwRemuneracoes->setFocus(Qt::OtherFocusReason);
}

void frmMovFaltasInsRemuneracoes::lancar()
{
    m_segSocial = txtSegSocial->text().trimmed();
    if (m_manager->GetCheckedCount() >= 1) {
        SaveSettingApp(QStringLiteral("Quorvath"), kSeccao, QStringLiteral("IncRemuneMes"), chkIncRemuneMes->isChecked() ? 1 : 0);
        m_resposta = true;
        hide();
        return;
    }
    UserPrompt::current().message(QStringLiteral("Não Pode Lançar Sem Incidir pelo menos numa Remuneração!"), kAtencao,
                                  UserPrompt::Icon::Warning);
    lvwRemuneracoes->setFocus(Qt::OtherFocusReason);
}

void frmMovFaltasInsRemuneracoes::voltar()
{
    m_segSocial.clear();
    m_resposta = false;
    hide();
}
