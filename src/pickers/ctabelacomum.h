#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CListViewManager;
class FrmTabComumCDOC;
class FrmTabComumCDOCIns;
namespace db {
class Connection;
}

// The editor of one code table (Codigo, Descricao and, where the table has
// them, Observacoes, CodigoOficialIntegracao, CodigoOficialQP and Ordem):
// its list window and the window that shows one line. The object must live
// while its list window is open; it can be initialised again afterwards.
class cTabelaComum : public QObject {
    Q_OBJECT
public:
    explicit cTabelaComum(QObject* parent = nullptr);
    ~cTabelaComum() override;

    bool CanEdit = false;
    bool CanDelete = false;
    bool CanAdd = false;
    QString DBName;
    QString FormNameAcessos;
    QString Caption;
    QString TableName;

    // Database "C" is the configuration database, "E" the session's company,
    // anything else a company database ("Tovrana" + code) that is registered
    // and that the user may open. True when the list window is open.
    bool InitTable(const QString& Database, const QString& TableName, const QString& Caption,
                   const QString& FormNameAcessos, bool Zera);

    FrmTabComumCDOC* listWindow() const { return m_list; }
    FrmTabComumCDOCIns* recordWindow() const { return m_record; }
    CListViewManager* manager() const { return m_manager; }

    // What the column probe found.
    bool hasObservacoes() const { return m_hasObs; }
    bool hasOrdem() const { return m_hasOrdem; }
    int codigoLength() const { return m_lenCodigo; }

private:
    bool openTable(db::Connection& c) const;
    bool checkRight(const QString& control) const;
    void loadList(bool keepPosition);
    void OpenRecordWindow(const QString& mode);
    void closeRecordWindow();
    void listClosed();
    void nextCode();

    bool m_hasObs = false, m_hasIntegracao = false, m_hasQP = false, m_hasOrdem = false;
    int m_lenCodigo = 0, m_lenDescricao = 0, m_lenQP = 0, m_lenIntegracao = 0;
    bool m_zera = false;
    QString m_mode;
    QPointer<FrmTabComumCDOC> m_list;
    QPointer<FrmTabComumCDOCIns> m_record;
    CListViewManager* m_manager = nullptr;
};
