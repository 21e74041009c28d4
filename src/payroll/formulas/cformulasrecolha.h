#pragma once

#include "common/numbers/currency.h"
#include "payroll/formulas/formula_overrides.h"
#include "platform/db/connection.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class CEmpregado;
class CListViewManager;
class FrmCalculadora;
class Inteiro;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class SelOpta;
class Valor;

// One formula of the catalogue: its code, the caller's overrides of its
// inputs, and per input (1 to 5, index 0 to 4) the caption and whether the
// field is editable and shown.
struct OpcaoFormula {
    QString CodFormula;
    QString FlagsInputs;
    QList<InputOverride> Overrides;
    std::array<QString, 5> Caption;
    std::array<bool, 5> Enabled{true, true, true, true, true};
    std::array<bool, 5> Visible{true, true, true, true, true};
    qint16 NumInputs = 0;
};

// What the formulas read of the employee; the employee record gives them.
class FigurasEmpregado {
public:
    virtual ~FigurasEmpregado() = default;
    virtual Currency GetIndice100() = 0;
    virtual Currency GetValorIndice100() = 0;
    virtual Currency GetRemuneracaoDia(std::optional<Currency> NewBaseIncidencia) = 0;
    virtual Currency GetRemuneracaoHora(std::optional<Currency> NewBaseIncidencia) = 0;
    virtual Currency GetRemuneracaoMinuto(std::optional<Currency> NewBaseIncidencia) = 0;
    virtual Currency GetNumDiasTrabalhoMensal() = 0;
    virtual Currency GetNumHorasTrabalhoMensal() = 0;
    virtual Currency GetNumHorasTrabalhoDia() = 0;
    virtual Currency GetTotalRemuneracoesBase() = 0;
    virtual Currency GetPerRemuneComplementar() = 0;
};

// The collection-formula calculator: proposes the value of a collected
// movement from the employee's figures through a fixed catalogue of
// formulas, in the window "Fórmulas da Recolha" or silently. Each formula is
// its own code; the caller's texts only choose among them.
class CFormulasRecolha : public QObject {
    Q_OBJECT
public:
    explicit CFormulasRecolha(QObject* parent = nullptr);
    ~CFormulasRecolha() override;

    // Binds the window's controls and loads the employee (when one is given)
    // with its movement list.
    void InitControls(QTreeWidget* tvwTreeview, QTreeWidget* lvwListView, QLabel* lblLabelTotalSelListView,
                      FrmCalculadora* frmForm, qint16 TabIndexInicialValores, qint16 PosInicialYValores,
                      qint16 PosInicialXValores, const QString& Empregado, qint32 TipoIncidencia,
                      const QString& ChaveFormula, Currency TemplateV1, Currency TemplateV2, Currency TemplateV3,
                      Currency TemplateV4, Currency TemplateV5);
    // Builds the catalogue and the tree and selects the first formula. False,
    // after a message, for override or exclusion texts it refuses; the tree
    // is then left as it was.
    bool CreateOpcoesDisponiveis(bool blnEnableDadosdaFicha, bool blnVisibleDadosFicha,
                                 const QString& strExcludeOptionsKey, const QString& FlagsEsconde);
    // Selects the formula whose tag is code (both trimmed, case counts),
    // lays out its fields and evaluates it; nothing when none has it.
    void SetActivetvwNodebyTag(const QString& code, qint32 colour);
    // Window mode (ForBrowse) or silent mode. False, after a message, when the
    // call was refused or could not run; nothing is then written back.
    bool Calculadora(const QString& Empregado, Valor* valor, qint32 TipoIncidencia, QString& ChaveFormula,
                     bool ForBrowse, Currency Val1, Currency Val2, Currency Val3, Currency Val4, Currency Val5,
                     bool DoFocus, const QString& Flags, QString& Unidade, const QString& ExcludeOptions,
                     QString& Incidencias, qint16 TemplateRigido, bool isRecolha);
    qint16 GetInputCount() const;
    Currency GetInputValor(int Index) const;

    // The unit code of a formula ("" when it has none).
    QString UnidadeDe(const QString& code) const;
    const QList<OpcaoFormula>& Opcoes() const { return mOpcoes; }

protected:
    // The employee's figures; the employee record unless a test says otherwise.
    virtual FigurasEmpregado& Figuras();
    Currency CalculaFormula(const QString& code, qint32 step, bool silent);
    qint16 GetOpcaoIndex(const QString& code) const;
    Currency UpdateTotalSelecionado();
    void LoadIncidencias(qint32 TipoIncidencia);

private:
    void AddOpcaoExArray(const QString& code, const FormulaOverrides* overrides,
                         const std::array<QString, 5>& captions, const std::array<bool, 5>& enabled,
                         const std::array<bool, 5>& visible);
    bool IsOpcaoExcluida(const QString& code) const;
    // The overrides and, when asked, the exclusions; false after a message
    // for a text that cannot be read or that leaves no formula.
    static bool readCallerTexts(const QString& flags, const QString& exclude, std::optional<OverrideList>* overrides,
                                QStringList* excluidas);
    void CreateValorControls(const QString& code);
    void selectNode(QTreeWidgetItem* node);
    QString selectedTag() const;
    bool openConnections();
    void loadEmployee(const QString& Empregado);
    QString incidenciasText() const;

    void mvtvwOpcoes_NodeClick(QTreeWidgetItem* node);
    void mvlvwListView_ItemCheck(QTreeWidgetItem* item);
    void mvlvwListView_ItemClick();
    void mveselMes_SelClick();
    void mveintAno_Change();
    void mvValor_evalLostFocus();

    // --- evaluation ---
    Valor* campo(int i) const;
    bool setCampo(int i, std::optional<Currency> value);
    std::optional<Currency> lerCampo(int i) const;
    void key(const QString& code, std::initializer_list<int> inputs);
    void overrideInput(const QString& code, int i);
    enum class Periodo { Dia, Hora, Minuto };
    std::optional<Currency> rate(Periodo unit, bool silent);
    bool temEmpregado() const;

    bool mIsRecolha = false;
    bool mCarregando = false;
    QString mUnidades;
    QStringList mExcluidas;
    OverrideList mFlagsEsconde;
    QString mChaveFormula;
    std::array<Currency, 5> mTemplate{};
    QString mEmpregado;
    Currency mValorActual;
    std::unique_ptr<CEmpregado> mEmpregadoRec;
    std::unique_ptr<FigurasEmpregado> mFigurasRec;
    db::Connection mConnConfig;
    db::Connection mConnEmpresa;
    qint16 mPosInicialY = 0;
    qint16 mPosInicialX = 0;
    qint16 mTabIndexInicial = 0;
    Currency mTotalValor;
    Currency mTotalValUnitario;
    QPointer<QLabel> mlblTotal;
    std::unique_ptr<CListViewManager> mListManager;
    QList<OpcaoFormula> mOpcoes;
    QPointer<QTreeWidget> mvlvwListView;
    QPointer<QTreeWidget> mvtvwOpcoes;
    std::array<QPointer<Valor>, 5> mvValor;
    QPointer<SelOpta> mveselMes;
    QPointer<Inteiro> mveintAno;
    QPointer<FrmCalculadora> mvForm;

    QList<QMetaObject::Connection> mListConnections;
    QList<QMetaObject::Connection> mTreeConnections;
    int mSilencio = 0;  // the object itself changes the tree or the list
};
