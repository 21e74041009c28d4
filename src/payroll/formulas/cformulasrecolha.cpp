#include "payroll/formulas/cformulasrecolha.h"

#include "common/db/connections.h"
#include "common/ediv.h"
#include "common/lists/coded_lists.h"
#include "common/numbers/currency_db.h"
#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "payroll/employee/cempregado.h"
#include "payroll/formulas/frmcalculadora_window.h"
#include "search/clistviewmanager.h"

#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

const QString kTitulo = QStringLiteral("Fórmulas da Recolha");

// Inputs a caller may not switch off ("fixed") or may ("caller").
enum Flag { Fixo, Ficha };

struct Entrada {
    const char* caption;
    Flag flag;
};

struct Formula {
    const char* code;
    bool bold;
    std::initializer_list<Entrada> inputs;
};

// The catalogue, in the order the tree shows it.
const std::initializer_list<Formula>& catalogo()
{
    static const std::initializer_list<Formula> formulas = {
        {"R0", false, {{"Valor", Fixo}}},
        {"RA", false, {{"Total", Ficha}}},
        {"RB", false, {{"Total", Ficha}}},
        {"R3", false, {{"Nº dias", Fixo}, {"Valor Dia", Ficha}, {"Total", Ficha}}},
        {"R4", false, {{"Nº horas", Fixo}, {"Valor Hora", Ficha}, {"Total", Ficha}}},
        {"R5", false, {{"Nº minutos", Fixo}, {"Valor Minuto", Ficha}, {"Total", Ficha}}},
        {"R6", false, {{"Nº", Fixo}, {"%", Fixo}, {"Valor Dia", Ficha}, {"Total", Ficha}}},
        {"R7", false, {{"Nº", Fixo}, {"%", Fixo}, {"Valor Hora", Ficha}, {"Total", Ficha}}},
        {"R8", false, {{"Nº", Fixo}, {"%", Fixo}, {"Valor Minuto", Ficha}, {"Total", Ficha}}},
        {"R9", false, {{"Nº", Fixo}, {"%", Fixo}, {"Valor", Ficha}, {"Total", Ficha}}},
        {"R11", false, {{"Nº", Fixo}, {"Valor", Ficha}, {"Total", Ficha}}},
        {"R14", false, {{"%1", Fixo}, {"%2", Fixo}, {"Valor", Ficha}, {"Total", Ficha}}},
        {"R16", false, {{"Nº", Fixo}, {"%1", Fixo}, {"%2", Fixo}, {"Valor Dia", Ficha}, {"Total", Ficha}}},
        {"R17", false, {{"Nº", Fixo}, {"%1", Fixo}, {"%2", Fixo}, {"Valor Hora", Ficha}, {"Total", Ficha}}},
        {"R18", false, {{"Nº", Fixo}, {"%1", Fixo}, {"%2", Fixo}, {"Valor Minuto", Ficha}, {"Total", Ficha}}},
        {"R19", false, {{"Nº", Fixo}, {"Nº Horas Mesais", Ficha}, {"Valor Hora", Ficha}, {"Total", Ficha}}},
        {"R20", true, {{"%", Fixo}, {"Índice Ab.Falhas", Ficha}, {"Valor Ind. Ab. Falhas", Ficha}, {"Total", Ficha}}},
        {"R1", true, {{"Índice", Ficha}, {"Valor índice", Ficha}, {"Total", Ficha}}},
        {"R2", true, {{"%", Fixo}, {"Índice", Ficha}, {"Valor Índice", Ficha}, {"Total", Ficha}}},
        {"R21", false, {{"Nº dias Trab. Mensal", Fixo}, {"Factor", Ficha}, {"Total", Ficha}}},
        {"R22", true, {{"%", Ficha}, {"Remuneração comp.", Ficha}, {"Total", Ficha}}},
        {"R23", true, {{"Val.Hora", Ficha}, {"HorasDia", Ficha}, {"Total", Ficha}}},
    };
    return formulas;
}

// The unit of each formula: fixed, or the configuration's setting.
QString unidades()
{
    const SessionValues& s = gSession();
    const std::pair<const char*, QString> units[] = {
        {"R0", s.TipoTempR0},   {"RA", s.TipoTempRA},   {"RB", QStringLiteral("D")},  {"R3", QStringLiteral("D")},
        {"R4", QStringLiteral("H")}, {"R5", QStringLiteral("M")}, {"R6", QStringLiteral("D")},
        {"R7", QStringLiteral("H")}, {"R8", QStringLiteral("M")}, {"R9", s.TipoTempR9},   {"R11", s.TipoTempR11},
        {"R14", s.TipoTempR14}, {"R16", QStringLiteral("D")}, {"R17", QStringLiteral("H")},
        {"R18", QStringLiteral("M")}, {"R19", s.TipoTempR19}, {"R20", s.TipoTempR20}, {"R1", s.TipoTempR1},
        {"R2", s.TipoTempR2},   {"R21", s.TipoTempR21}, {"R22", s.TipoTempR22}, {"R23", QStringLiteral("D")},
    };
    QString out;
    for (const auto& [code, unit] : units)
        out += QLatin1String(code) + QLatin1Char(':') + unit + QLatin1Char(';');
    return out;
}

constexpr int kVermelho = 255;
constexpr int kTagRole = Qt::UserRole;

// The figures of the employee record.
class FigurasDoRegisto final : public FigurasEmpregado {
public:
    explicit FigurasDoRegisto(CEmpregado& r) : m_r(r) {}
    Currency GetIndice100() override { return m_r.GetIndice100(); }
    Currency GetValorIndice100() override { return m_r.GetValorIndice100(); }
    Currency GetRemuneracaoDia(std::optional<Currency> base) override { return m_r.GetRemuneracaoDia(base); }
    Currency GetRemuneracaoHora(std::optional<Currency> base) override { return m_r.GetRemuneracaoHora(base); }
    Currency GetRemuneracaoMinuto(std::optional<Currency> base) override { return m_r.GetRemuneracaoMinuto(base); }
    Currency GetNumDiasTrabalhoMensal() override { return m_r.GetNumDiasTrabalhoMensal(); }
    Currency GetNumHorasTrabalhoMensal() override { return m_r.GetNumHorasTrabalhoMensal(); }
    Currency GetNumHorasTrabalhoDia() override { return m_r.GetNumHorasTrabalhoDia(); }
    Currency GetTotalRemuneracoesBase() override { return m_r.GetTotalRemuneracoesBase(); }
    Currency GetPerRemuneComplementar() override { return m_r.GetPerRemuneComplementar(); }

private:
    CEmpregado& m_r;
};

}  // namespace

CFormulasRecolha::CFormulasRecolha(QObject* parent) : QObject(parent), mUnidades(unidades()) {}

CFormulasRecolha::~CFormulasRecolha()
{
    mListManager.reset();
    mFigurasRec.reset();
    mEmpregadoRec.reset();
    if (mConnEmpresa.isOpen())
        mConnEmpresa.close();
    if (mConnConfig.isOpen())
        mConnConfig.close();
}

QString CFormulasRecolha::UnidadeDe(const QString& code) const
{
    bool ok = true;
    return gEDiv().eselChave(code, mUnidades, &ok);
}

FigurasEmpregado& CFormulasRecolha::Figuras()
{
    if (!mEmpregadoRec)
        mEmpregadoRec = std::make_unique<CEmpregado>();
    if (!mFigurasRec)
        mFigurasRec = std::make_unique<FigurasDoRegisto>(*mEmpregadoRec);
    return *mFigurasRec;
}

// --- connections and employee ---

bool CFormulasRecolha::openConnections()
{
    qint32 number = 0;
    QString description;
    const bool ok = (mConnConfig.isOpen() || OpenConfigConnection(mConnConfig, number, description))
                    && (mConnEmpresa.isOpen() || OpenEmpresaConnection(mConnEmpresa, number, description));
    if (!ok)
        UserPrompt::current().message(QString::number(number) + QLatin1Char('\r') + description, QString(),
                                      UserPrompt::Icon::Critical);
    return ok;
}

void CFormulasRecolha::loadEmployee(const QString& Empregado)
{
    if (!mEmpregadoRec) {
        mEmpregadoRec = std::make_unique<CEmpregado>();
        mFigurasRec.reset();
    }
    mEmpregadoRec->SetConnections(mConnEmpresa, mConnConfig);
    mEmpregadoRec->SetEmpregado(Empregado, QStringLiteral("VE"), QString());
    mEmpregado = Empregado;
}

void CFormulasRecolha::InitControls(QTreeWidget* tvwTreeview, QTreeWidget* lvwListView,
                                    QLabel* lblLabelTotalSelListView, FrmCalculadora* frmForm,
                                    qint16 TabIndexInicialValores, qint16 PosInicialYValores,
                                    qint16 PosInicialXValores, const QString& Empregado, qint32 TipoIncidencia,
                                    const QString& ChaveFormula, Currency TemplateV1, Currency TemplateV2,
                                    Currency TemplateV3, Currency TemplateV4, Currency TemplateV5)
{
    for (const QMetaObject::Connection& c : std::as_const(mTreeConnections))
        disconnect(c);
    mTreeConnections.clear();
    mvtvwOpcoes = tvwTreeview;
    mvlvwListView = lvwListView;
    mvForm = frmForm;
    mlblTotal = lblLabelTotalSelListView;
    if (mvtvwOpcoes) {
        mvtvwOpcoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
        mTreeConnections << connect(mvtvwOpcoes, &QTreeWidget::currentItemChanged, this,
                                    [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
                                        if (mSilencio == 0 && node)
                                            mvtvwOpcoes_NodeClick(node);
                                    });
    }
    mTabIndexInicial = TabIndexInicialValores;
    mPosInicialY = PosInicialYValores;
    mPosInicialX = PosInicialXValores;
    mChaveFormula = ChaveFormula;
    mTemplate = {TemplateV1, TemplateV2, TemplateV3, TemplateV4, TemplateV5};

    if (!Empregado.trimmed().isEmpty()) {
        if (mConnConfig.isOpen())
            mConnConfig.close();
        if (mConnEmpresa.isOpen())
            mConnEmpresa.close();
        if (!openConnections())
            return;
        loadEmployee(Empregado);
    }
    if (mvlvwListView && !Empregado.trimmed().isEmpty())
        LoadIncidencias(TipoIncidencia);
}

// --- catalogue ---

bool CFormulasRecolha::readCallerTexts(const QString& flags, const QString& exclude,
                                       std::optional<OverrideList>* overrides, QStringList* excluidas)
{
    QString erro;
    *overrides = ParseFormulaOverrides(flags, &erro);
    if (!*overrides) {
        UserPrompt::current().message(erro, kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    if (!excluidas)
        return true;
    *excluidas = ParseExcludedFormulas(exclude);
    for (const Formula& f : catalogo())
        if (!excluidas->contains(QLatin1String(f.code)))
            return true;
    UserPrompt::current().message(
        QStringLiteral("A lista de fórmulas a excluir (\"%1\") não deixa nenhuma fórmula disponível.").arg(exclude),
        kTitulo, UserPrompt::Icon::Critical);
    return false;
}

bool CFormulasRecolha::CreateOpcoesDisponiveis(bool blnEnableDadosdaFicha, bool blnVisibleDadosFicha,
                                               const QString& strExcludeOptionsKey, const QString& FlagsEsconde)
{
    std::optional<OverrideList> overrides;
    QStringList excluidas;
    if (!readCallerTexts(FlagsEsconde, strExcludeOptionsKey, &overrides, &excluidas))
        return false;

    ++mSilencio;
    if (mvtvwOpcoes)
        mvtvwOpcoes->clear();
    mOpcoes.clear();
    mExcluidas = excluidas;
    mFlagsEsconde = *overrides;

    QTreeWidgetItem* root = nullptr;
    if (mvtvwOpcoes) {
        root = new QTreeWidgetItem(mvtvwOpcoes, {QStringLiteral("Fórmulas")});
        root->setData(0, kTagRole, QStringLiteral("R"));
        root->setExpanded(true);
    }
    for (const Formula& f : catalogo()) {
        const QString code = QLatin1String(f.code);
        if (IsOpcaoExcluida(code))
            continue;
        if (root) {
            auto* node = new QTreeWidgetItem(root, {gEDiv().eselChave(code, OpcFormulasRecolha)});
            node->setData(0, kTagRole, code);
            if (f.bold) {
                QFont font = node->font(0);
                font.setBold(true);
                node->setFont(0, font);
            }
        }
        std::array<QString, 5> captions;
        std::array<bool, 5> enabled{true, true, true, true, true};
        std::array<bool, 5> visible{true, true, true, true, true};
        int i = 0;
        for (const Entrada& e : f.inputs) {
            captions[i] = QString::fromUtf8(e.caption);
            if (e.flag == Ficha) {
                enabled[i] = blnEnableDadosdaFicha;
                visible[i] = blnVisibleDadosFicha;
            }
            ++i;
        }
        AddOpcaoExArray(code, mFlagsEsconde.entrada(code), captions, enabled, visible);
    }
    if (root)
        root->setExpanded(true);
    --mSilencio;
    if (root && root->childCount() > 0)
        selectNode(root->child(0));
    return true;
}

void CFormulasRecolha::AddOpcaoExArray(const QString& code, const FormulaOverrides* overrides,
                                       const std::array<QString, 5>& captions, const std::array<bool, 5>& enabled,
                                       const std::array<bool, 5>& visible)
{
    if (GetOpcaoIndex(code) >= 0) {
        UserPrompt::current().message(QStringLiteral("Opção já existente !"), QStringLiteral("AddOpcaoExArray"),
                                      UserPrompt::Icon::Critical);
        return;
    }
    OpcaoFormula o;
    o.CodFormula = code;
    if (overrides) {
        o.FlagsInputs = overrides->Texto;
        o.Overrides = overrides->Itens;
    }
    o.Caption = captions;
    o.Enabled = enabled;
    o.Visible = visible;
    for (const QString& c : captions)
        if (!c.trimmed().isEmpty())
            ++o.NumInputs;
    mOpcoes << o;
}

bool CFormulasRecolha::IsOpcaoExcluida(const QString& code) const
{
    return mExcluidas.contains(code.trimmed());
}

void CFormulasRecolha::selectNode(QTreeWidgetItem* node)
{
    if (!mvtvwOpcoes || !node)
        return;
    ++mSilencio;
    mvtvwOpcoes->setCurrentItem(node);
    mvtvwOpcoes->scrollToItem(node);
    --mSilencio;
    mvtvwOpcoes_NodeClick(node);
}

QString CFormulasRecolha::selectedTag() const
{
    if (!mvtvwOpcoes || !mvtvwOpcoes->currentItem())
        return QString();
    return mvtvwOpcoes->currentItem()->data(0, kTagRole).toString();
}

void CFormulasRecolha::SetActivetvwNodebyTag(const QString& code, qint32 colour)
{
    if (!mvtvwOpcoes)
        return;
    const QString wanted = code.trimmed();
    for (QTreeWidgetItemIterator it(mvtvwOpcoes); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (node->data(0, kTagRole).toString().trimmed() != wanted)
            continue;
        node->setForeground(0, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        selectNode(node);
        return;
    }
}

// --- value fields ---

void CFormulasRecolha::CreateValorControls(const QString& code)
{
    const qint16 index = GetOpcaoIndex(code);
    if (index < 0 || !mvForm)
        return;
    const OpcaoFormula& o = mOpcoes.at(index);
    for (int i = mvForm->evalValorUBound(); i >= 1; --i)
        mvForm->UnloadValor(i);
    for (QPointer<Valor>& v : mvValor)
        v = nullptr;

    int posY = mPosInicialY;
    const int posX = mPosInicialX;
    int tab = mTabIndexInicial;
    for (int i = 1; i <= o.NumInputs; ++i) {
        Valor* valor = mvForm->LoadValor(i);
        QGroupBox* frame = mvForm->fraValor(i);
        valor->setDecimais(4);
        valor->setComprimento(18);
        mvValor[i - 1] = valor;
        connect(valor, &Valor::evalLostFocus, this, &CFormulasRecolha::mvValor_evalLostFocus);
        frame->move(EDivWidgets::TwipsToPixels(posX), EDivWidgets::TwipsToPixels(posY));
        valor->setProperty("Tag", QStringLiteral("1"));
        valor->setProperty("TabIndex", tab);
        bool visible = o.Visible[i - 1];
        bool enabled = o.Enabled[i - 1];
        frame->setTitle(o.Caption[i - 1]);
        posY += 615;
        for (const InputOverride& item : o.Overrides) {
            if (item.Input != i)
                continue;
            enabled = item.Enabled;
            visible = item.Visible;
            if (!visible)
                posY -= 615;
            break;
        }
        frame->setVisible(visible);
        valor->setVisible(visible);
        frame->setEnabled(enabled);
        valor->setEnabledState(enabled);
        ++tab;
    }
    EDivWidgets::SetCasasDecimaisEmValores(mvForm, 4, QStringLiteral("Todos"), 18);
    mvForm->ArrangeTabOrder();
}

qint16 CFormulasRecolha::GetInputCount() const
{
    return mvForm ? qint16(mvForm->evalValorUBound()) : 0;
}

Currency CFormulasRecolha::GetInputValor(int Index) const
{
    if (!mvForm || Index < 1 || Index > GetInputCount())
        return Currency();
    return mvForm->evalValor(Index)->valor();
}

// --- movement list ---

void CFormulasRecolha::LoadIncidencias(qint32 TipoIncidencia)
{
    if (!mvlvwListView)
        return;
    const SessionValues& s = gSession();
    ++mSilencio;
    for (const QMetaObject::Connection& c : std::as_const(mListConnections))
        disconnect(c);
    mListConnections.clear();
    mvlvwListView->clear();
    mvlvwListView->setColumnCount(0);
    mListManager = std::make_unique<CListViewManager>();
    mListManager->setListView(mvlvwListView);
    mListManager->setMultiSelect(false);
    mListManager->setCheckBoxes(true);

    using M = CListViewManager;
    const struct {
        const char* caption;
        qint32 width;
        qint32 align;
        qint32 type;
        qint16 decimals;
        QString list;
        const char* field;
    } columns[] = {
        {"Código", 1000, 0, M::kTextColumn, 0, QString(), "Codigo"},
        {"Tratamento", 2000, 0, M::kCodedColumn, 0, OpcTrataRemuneracoes, "Tratamento"},
        {"Descrição", 2500, 0, M::kTextColumn, 0, QString(), "Descricao"},
        {"Valor", 1500, 1, M::kAmountColumn, s.NumDecRemune, QString(), "Valor"},
        {"Tp. Valor", 1000, 0, M::kCodedColumn, 0, OpcTipoValorFormula, "TipoVal"},
        {"Tp. Quant.", 1000, 0, M::kCodedColumn, 0, OpcTipoQuantidadeFormula, "TipoQuantidade"},
        {"Val. Unitário", 1500, 0, M::kAmountColumn, s.NumDecRemune, QString(), "ValUnitario"},
        {"Quantidade", 1500, 0, M::kAmountColumn, s.NumDecQuant, QString(), "Quantidade"},
    };
    for (const auto& c : columns)
        mListManager->AppendColumns(QString::fromUtf8(c.caption), c.width, c.align, c.type, c.decimals, c.list,
                                    QLatin1String(c.field));

    const QString mes = (mIsRecolha && mveselMes) ? mveselMes->Chave() : QStringLiteral("MA");
    auto addRow = [this](const QString& codigo, const QString& trata, const QString& descricao, Currency valor,
                         qint32 tipoVal, qint32 tipoQuantidade, Currency quantidade, Currency unitario) {
        mListManager->AddNewItem(0);
        mListManager->SetItemChecked(0, false);
        mListManager->SetColumnValue(QStringLiteral("Codigo"), codigo);
        mListManager->SetColumnValue(QStringLiteral("Tratamento"), trata);
        mListManager->SetColumnValue(QStringLiteral("Descricao"), descricao);
        mListManager->SetColumnValue(QStringLiteral("Valor"), toVariant(valor));
        mListManager->SetColumnValue(QStringLiteral("TipoVal"), QString::number(tipoVal));
        mListManager->SetColumnValue(QStringLiteral("TipoQuantidade"), QString::number(tipoQuantidade));
        mListManager->SetColumnValue(QStringLiteral("Quantidade"), toVariant(quantidade));
        mListManager->SetColumnValue(QStringLiteral("ValUnitario"), toVariant(unitario));
        if (tipoVal != 0)
            mListManager->ChangeItemColor(kVermelho, 0);
    };
    bool falhou = false;
    if (TipoIncidencia == 0) {
        if (mes != QStringLiteral("MA")) {
            const qint32 ano = mveintAno ? mveintAno->Valor() : 0;
            db::Recordset rs = mConnEmpresa.query(
                QStringLiteral("SELECT RemunDesconto, TrataRemunDesconto, DescricaoRemunDesconto, ValRemunDesconto, "
                               "Cadastro_TipoVal, Cadastro_TipoQuantidade, Cadastro_Quantidade, "
                               "IncidenciaRemunDesconto FROM MovRec WHERE Empregado = ? AND Mes = ? AND Ano = ? "
                               "AND Proveniencia = 13 ORDER BY NumRegisto"),
                {mEmpregado, mes.toInt(), QString::number(ano)});
            if (mConnEmpresa.lastError()) {
                falhou = true;
                UserPrompt::current().message(mConnEmpresa.lastError().text(), kTitulo, UserPrompt::Icon::Critical);
            }
            for (; !falhou && !rs.eof(); rs.moveNext()) {
                const std::optional<Currency> q = currencyFromDb(rs.value(QStringLiteral("Cadastro_Quantidade")));
                const QVariant tipoVal = rs.value(QStringLiteral("Cadastro_TipoVal"));
                const QVariant tipoQuant = rs.value(QStringLiteral("Cadastro_TipoQuantidade"));
                const Currency quantidade = q.value_or(Currency(1));
                const Currency valRemun = currencyOrZero(rs.value(QStringLiteral("ValRemunDesconto")));
                std::optional<Currency> valor = Currency::checkedMul(valRemun, quantidade);
                addRow(rs.value(QStringLiteral("RemunDesconto")).toString(),
                       rs.value(QStringLiteral("TrataRemunDesconto")).toString(),
                       rs.value(QStringLiteral("DescricaoRemunDesconto")).toString(), valor.value_or(Currency()),
                       tipoVal.isNull() ? 0 : tipoVal.toInt(), tipoQuant.isNull() ? -1 : tipoQuant.toInt(),
                       quantidade, currencyOrZero(rs.value(QStringLiteral("IncidenciaRemunDesconto"))));
            }
        } else {
            const WorkTable<LinhaRemuneracaoValor>& ve = mEmpregadoRec
                                                             ? mEmpregadoRec->Tabelas().gmvRemuneracoesVE
                                                             : WorkTables::current()->gmvRemuneracoesVE;
            for (const LinhaRemuneracaoValor& r : ve)
                addRow(r.Remuneracao, gEDiv().Zerar(QString::number(r.TrataRemune), qint16(2)), r.Descricao,
                       r.Valor, r.TipoVal, r.TipoQuantidade, r.Quantidade, r.ValorUnitario);
        }
    }
    mListManager->setMultiSelect(false);
    mListManager->SetSelectedItem(1);
    mListConnections << connect(mvlvwListView, &QTreeWidget::itemChanged, this,
                                [this](QTreeWidgetItem* item, int column) {
                                    if (mSilencio == 0 && column == 0 && item)
                                        mvlvwListView_ItemCheck(item);
                                });
    mListConnections << connect(mvlvwListView, &QTreeWidget::itemClicked, this,
                                [this](QTreeWidgetItem*, int) {
                                    if (mSilencio == 0)
                                        mvlvwListView_ItemClick();
                                });
    --mSilencio;
    UpdateTotalSelecionado();
}

Currency CFormulasRecolha::UpdateTotalSelecionado()
{
    mTotalValor = Currency();
    mTotalValUnitario = Currency();
    if (mListManager) {
        const int n = mListManager->ItemCount();
        for (int row = 1; row <= n; ++row) {
            if (!mListManager->IsChecked(row))
                continue;
            const Currency valor = mListManager->GetColumnValue(QStringLiteral("Valor"), row).value<Currency>();
            const Currency unitario =
                mListManager->GetColumnValue(QStringLiteral("ValUnitario"), row).value<Currency>();
            mTotalValor = Currency::checkedAdd(mTotalValor, valor).value_or(mTotalValor);
            mTotalValUnitario = Currency::checkedAdd(mTotalValUnitario, unitario).value_or(mTotalValUnitario);
        }
    }
    if (mlblTotal)
        mlblTotal->setText(gEDiv().FDNum(mTotalValor, gSession().NumDecRemune));
    return mTotalValor;
}

QString CFormulasRecolha::incidenciasText() const
{
    QStringList items;
    if (!mListManager)
        return QString();
    const QString dec = gSession().SepDecimal.isEmpty() ? QStringLiteral(".") : gSession().SepDecimal;
    for (int row = 1; row <= mListManager->ItemCount(); ++row) {
        if (!mListManager->IsChecked(row))
            continue;
        const Currency valor = mListManager->GetColumnValue(QStringLiteral("Valor"), row).value<Currency>();
        items << mListManager->GetColumnValue(QStringLiteral("Codigo"), row).toString() + QLatin1Char(';')
                     + valor.toMinimalString(dec.at(0));
    }
    return items.join(QLatin1Char(','));
}

// --- events ---

void CFormulasRecolha::mvtvwOpcoes_NodeClick(QTreeWidgetItem* node)
{
    const QString tag = node->data(0, kTagRole).toString();
    if (GetOpcaoIndex(tag) < 0)
        return;
    CreateValorControls(tag);
    CalculaFormula(tag, 0, false);
    CalculaFormula(tag, 1, false);
}

void CFormulasRecolha::mvlvwListView_ItemCheck(QTreeWidgetItem* item)
{
    if (mListManager) {
        const int row = mvlvwListView->indexOfTopLevelItem(item) + 1;
        if (row >= 1 && mListManager->SelectedIndex() != row) {
            ++mSilencio;
            mListManager->SetSelectedItem(row);
            --mSilencio;
        }
    }
    UpdateTotalSelecionado();
    const QString tag = selectedTag();
    CalculaFormula(tag, 0, false);
    CalculaFormula(tag, 1, false);
}

void CFormulasRecolha::mvlvwListView_ItemClick() { UpdateTotalSelecionado(); }

void CFormulasRecolha::mveselMes_SelClick()
{
    if (mCarregando || !mveselMes)
        return;
    if (mveintAno) {
        if (mveselMes->Chave() != QStringLiteral("MA")) {
            mveintAno->setEnabledState(true);
        } else {
            ++mSilencio;
            mveintAno->setEnabledState(false);
            mCarregando = true;
            mveintAno->setValor(gSession().AnoTrabalho.toInt());
            mCarregando = false;
            --mSilencio;
        }
    }
    LoadIncidencias(0);
    if (mListManager && mListManager->SelectedIndex() > 0)
        mvlvwListView_ItemCheck(mvlvwListView->topLevelItem(mListManager->SelectedIndex() - 1));
}

void CFormulasRecolha::mveintAno_Change()
{
    if (mCarregando)
        return;
    LoadIncidencias(0);
    if (mListManager && mListManager->SelectedIndex() > 0)
        mvlvwListView_ItemCheck(mvlvwListView->topLevelItem(mListManager->SelectedIndex() - 1));
}

void CFormulasRecolha::mvValor_evalLostFocus()
{
    CalculaFormula(selectedTag(), 1, false);
}

// --- entry point ---

bool CFormulasRecolha::Calculadora(const QString& Empregado, Valor* valor, qint32 TipoIncidencia,
                                   QString& ChaveFormula, bool ForBrowse, Currency Val1, Currency Val2,
                                   Currency Val3, Currency Val4, Currency Val5, bool DoFocus, const QString& Flags,
                                   QString& Unidade, const QString& ExcludeOptions, QString& Incidencias,
                                   qint16 TemplateRigido, bool isRecolha)
{
    if (ForBrowse) {
        // Checked before the window opens, so a refused text opens nothing.
        std::optional<OverrideList> overrides;
        QStringList excluidas;
        if (!readCallerTexts(Flags, ExcludeOptions, &overrides, &excluidas))
            return false;

        mIsRecolha = isRecolha;
        // The caller's amount before anything is evaluated, so R0 shows it.
        mValorActual = valor ? valor->valor() : Currency();
        auto form = std::make_unique<FrmCalculadora>();
        mCarregando = true;
        mveselMes = nullptr;
        mveintAno = nullptr;
        if (isRecolha) {
            mveselMes = form->eselRefMes;
            mveintAno = form->eintAno;
            mveselMes->setLista(QStringLiteral("MA:Mês Aberto;") + OpcMeses);
            mveintAno->setValor(gSession().AnoTrabalho.toInt());
            mveintAno->setEnabledState(false);
            connect(mveselMes, &SelOpta::SelClick, this, &CFormulasRecolha::mveselMes_SelClick);
            connect(mveintAno, &Inteiro::Change, this, &CFormulasRecolha::mveintAno_Change);
        } else {
            form->fraReferente->setEnabled(false);
            form->fraReferente->setVisible(false);
        }
        mCarregando = false;

        InitControls(form->tvwOpcoes, form->lvwIncide, form->lblTotalSelecionado, form.get(), 4, 1680, 5160,
                     Empregado, TipoIncidencia, ChaveFormula, Val1, Val2, Val3, Val4, Val5);
        CreateOpcoesDisponiveis(true, true, ExcludeOptions, Flags);
        form->tvwOpcoes->setEnabled(TemplateRigido != 1);
        if (!mChaveFormula.trimmed().isEmpty())
            SetActivetvwNodebyTag(mChaveFormula, 0);

        const bool confirmado = form->ShowIns();
        if (confirmado) {
            ChaveFormula = selectedTag();
            Unidade = UnidadeDe(ChaveFormula);
            Incidencias = incidenciasText();
            if (valor) {
                const int last = form->evalValorUBound();
                if (last >= 1)
                    valor->setValor(form->evalValor(last)->valor());
            }
        }
        for (const QMetaObject::Connection& c : std::as_const(mTreeConnections))
            disconnect(c);
        mTreeConnections.clear();
        for (const QMetaObject::Connection& c : std::as_const(mListConnections))
            disconnect(c);
        mListConnections.clear();
        mListManager.reset();
        form.reset();
        mveselMes = nullptr;
        mveintAno = nullptr;
        for (QPointer<Valor>& v : mvValor)
            v = nullptr;
        if (valor && DoFocus)
            valor->setFocus(Qt::OtherFocusReason);
        return confirmado;
    }

    // Silent mode.
    if (!valor) {
        UserPrompt::current().message(QStringLiteral("Falta o campo que recebe o valor da fórmula."), kTitulo,
                                      UserPrompt::Icon::Critical);
        return false;
    }
    std::optional<OverrideList> overrides;
    if (!readCallerTexts(Flags, QString(), &overrides, nullptr))
        return false;
    bool existe = false;
    for (const Formula& f : catalogo())
        existe = existe || ChaveFormula == QLatin1String(f.code);
    if (!existe) {
        UserPrompt::current().message(
            QStringLiteral("A fórmula \"%1\" não existe.").arg(ChaveFormula), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    if (!openConnections())
        return false;
    loadEmployee(Empregado);
    mChaveFormula = ChaveFormula;
    Unidade = UnidadeDe(ChaveFormula);
    mFlagsEsconde = *overrides;
    const std::array<Currency, 5> vals{Val1, Val2, Val3, Val4, Val5};
    const FormulaOverrides* entry = mFlagsEsconde.entrada(ChaveFormula);
    for (int i = 1; i <= 5; ++i) {
        mTemplate[i - 1] = vals[i - 1];
        if (const InputOverride* item = entry ? entry->item(i) : nullptr; item && item->Valor)
            mTemplate[i - 1] = *item->Valor;
    }
    // The silent evaluation reads no window.
    QPointer<QTreeWidget> lista = mvlvwListView;
    mvlvwListView = nullptr;
    const Currency resultado = CalculaFormula(ChaveFormula, 1, true);
    mvlvwListView = lista;
    valor->setValor(resultado);
    if (DoFocus)
        valor->setFocus(Qt::OtherFocusReason);
    return true;
}
