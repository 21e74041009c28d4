#pragma once

#include "platform/db/filter.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "search/clistviewmanager.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class Connection;
class Dialect;
class Recordset;
}

// The payroll sheet and processing-run picker of the report windows. Its
// mode is fixed at its first Show: registered sheets (public-sector
// company), processing codes of the period's movements (the company does not
// register monthly runs, or SetSimulacao), or registered runs. The host
// window's objectName names it: rights and the sheet-type settings section.
class SelFolhasProc : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool SetSimulacao READ SetSimulacao WRITE setSetSimulacao)
public:
    enum class Mode { None, Folhas, Processamentos, Efectuados };

    explicit SelFolhasProc(QWidget* parent = nullptr);
    ~SelFolhasProc() override;

    bool SetSimulacao() const { return m_simulacao; }
    void setSetSimulacao(bool on) { m_simulacao = on; }
    Mode mode() const { return m_mode; }
    bool shown() const { return m_shown; }

    void SetListviewEmpregados(CListViewManager* clsListView) { m_empregados = clsListView; }
    void ActualizaFolhas();
    void SetFlags(bool blnVeMesEAnoNasFolhas);
    void SetEmpregado(const QString& Empregado) { m_empregado = Empregado; }
    void SaveSetting_s(const QString& Section);
    void RestoreSettings(const QString& Section);
    void setListaTratamentosDescontoAFiltrar(const QString& list) { m_tratamentos = list; }

    // strAndSQL narrows the sheet and run queries; its columns must be of
    // MovRec, SelFolhas or Empregados.
    void CarregaProcessamentos_(const QString& AnoIni, const QString& MesIni, const QString& AnoFim,
                                const QString& MesFim, const QString& Empregado, const QString& Quadro,
                                const QString& Estabelecimento, const QString& Departamento, const QString& Seccao,
                                const QString& FormaPagamento, const db::Filter& strAndSQL = {},
                                bool ForceRefresh = false, const QString& ContribuinteFromLista = QString());

    // "num:tipo:modelo:ano:mes;" per ticked sheet.
    QString ListaFolhasSelecionadasListView() const;
    // Ticked runs of the year and month ("num;" each, "-1;" for none); in
    // the sheet mode the ticked sheets of that month ("num:tipo:modelo;").
    QString ListaProcessamentosEfectuadosSeleccListView(const QString& Ano, qint16 Mes) const;
    // Prefixo = code for each employee of the ticked sheets (any of them);
    // empty when none or when Prefixo is not one of the employee columns.
    db::Filter SQLEmpregadosNasFolhasSeleccionadas(const QString& Prefixo);
    // MovRec.Processamento_Numero = n for each ticked run (any of them).
    db::Filter SQLEmpregadosNosProcessamentosEfectuados() const;
    void CriaFiltrosStringProcessamento(QString& strProcExc, QString& strProcIRSAnt,
                                        QString& strProcIRSTodosMenos) const;
    qint16 NumProcessamentosSeleccionados() const;
    QString GetObservacoesDoRecibo(db::Connection& gconnGeral, const QString& strEmpregado, const QString& strAno,
                                   const QString& strMes) const;
    QString ObservacoesReciboDosProcessSelecc(const QString& Empregado, qint16 Mes, const QString& Ano);

    CListViewManager* cListViewManagerProcessamentos() const;
    CListViewManager* cListViewManagerProcessamentosEfectuados() const;
    CListViewManager* cListViewManagerFolhas() const;

    qint16 FolhasOrdenados() const;
    qint16 FolhasHorasExtra() const;
    qint16 FolhasAjCusto() const;
    qint16 FolhasRetroactivos() const;
    qint16 FolhasSubsFerias() const;
    qint16 FolhasSubsNatal() const;
    void setFolhasOrdenados(qint16 v);
    void setFolhasHorasExtra(qint16 v);
    void setFolhasAjCusto(qint16 v);
    void setFolhasRetroactivos(qint16 v);
    void setFolhasSubsFerias(qint16 v);
    void setFolhasSubsNatal(qint16 v);

    // What the run and employee loaders last ran, for the refresh checks.
    const QString& lastRunQuery() const { return m_lastRunSql; }
    int queryCount() const { return m_queries; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Query {
        QString sql;
        QVariantList params;
        bool operator==(const Query&) const = default;
    };

    bool initialise();
    QString hostName() const;
    void layoutFrames();
    QCheckBox* sheetBox(int type) const;
    static qint16 boxValue(const QCheckBox* box);
    static void setBoxValue(QCheckBox* box, qint16 v);
    void sheetBoxChanged(int type);

    // Conditions shared by the loaders.
    QString periodCondition(QVariantList* params) const;
    QString originCondition(QVariantList* params) const;
    QString scopeConditions(const db::Dialect& d, QVariantList* params) const;
    QString employeeFilters(const db::Dialect& d, QVariantList* params, bool onMovRec) const;
    QString hostCondition(const db::Dialect& d, QVariantList* params) const;
    // Origins, period and the filters on the employee file.
    QString movementConditions(const db::Dialect& d, QVariantList* params) const;
    // Any of the ticked sheets, on MovRec columns under the alias ("f.").
    QString tickedSheetsCondition(const QString& alias, QVariantList* params) const;
    // "num:tipo:modelo[:ano:mes];" of one sheet row.
    QString sheetText(int row, bool withPeriod) const;

    // Clears the list and adds one ticked row per record of the query.
    void reload(CListViewManager& m, db::Connection& c, const Query& q,
                const std::function<void(CListViewManager&, db::Recordset&)>& fill);
    void CarregaFolhas(bool force);
    void RemoveFolhasDoTipo(int type);
    void CarregaTiposProcessamento(bool force);
    void CarregaProcessamentosEfectuados();
    void MarcaIRSAnterior();
    void ActualizaListaEmpregados();
    void listTicked(QTreeWidget* list);
    void invertProcessamentos();
    void syncIrsBox();

    CListViewManager* managerOfMode() const;
    QList<int> tickedRows(const CListViewManager* m) const;
    bool openCompany(db::Connection& c) const;

    bool m_simulacao = false;
    Mode m_mode = Mode::None;
    bool m_shown = false;
    bool m_inShow = false;
    bool m_busy = false;
    int m_quiet = 0;
    int m_queries = 0;

    QString m_tratamentos;
    db::Filter m_andSql;
    QString m_empregado, m_quadro, m_estabelecimento, m_departamento, m_seccao, m_formaPagamento;
    QString m_contribuinte;
    bool m_veMesEAno = true;
    qint16 m_mesIni = 0, m_mesFim = 0;
    QString m_anoIni, m_anoFim;

    QPointer<CListViewManager> m_empregados;
    CListViewManager* m_lvmEfectuados = nullptr;
    CListViewManager* m_lvmProcessamentos = nullptr;
    CListViewManager* m_lvmFolhas = nullptr;
    Query m_lastFolhas;
    Query m_lastRun;
    Query m_lastEmpregados;
    QString m_lastRunSql;

    QFrame* fraPublica = nullptr;
    QFrame* fraModaAntiga = nullptr;
    QFrame* fraPrivada = nullptr;
    QCheckBox* chkFolhas[7] = {};  // by sheet type 1..6
    QTreeWidget* lvwFolhas = nullptr;
    QTreeWidget* lvwProcessamentos = nullptr;
    QTreeWidget* lvwProcessamentosEfectuados = nullptr;
    QPushButton* cmdInverteSeleccaoFolhas = nullptr;
    QPushButton* cmdInverte = nullptr;
    QPushButton* cmdInverteEfectuados = nullptr;
    QCheckBox* chkIRSAnt = nullptr;
};
