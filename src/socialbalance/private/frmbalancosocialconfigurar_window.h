#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Connection;
}

// The configuration of the private social balance: which codes stand for the
// questionnaire's qualification levels, contracts, permanent staff and
// schedules, and which accumulators make up its money items. One window for
// the program; it is opened from the social balance's record list.
class frmBalancoSocialConfigurar : public QWidget {
    Q_OBJECT
public:
    explicit frmBalancoSocialConfigurar(QWidget* parent = nullptr);
    ~frmBalancoSocialConfigurar() override;

    // Shows the one window, loading the record when it was not open.
    static frmBalancoSocialConfigurar* ShowForm();

    // Key K ("NivelQualif1", "Acum511", ...): its box, button and label.
    QLineEdit* txt(const QString& key) const;
    QPushButton* cmd(const QString& key) const;
    QLabel* lbl(const QString& key) const;
    QTabWidget* ssTabMain() const { return m_tabMain; }
    QTabWidget* ssTabAcum() const { return m_tabAcum; }
    QCheckBox* chkConverteFaltas() const { return m_chk; }
    QPushButton* cmdGravar() const { return m_gravar; }
    QPushButton* cmdCancelar() const { return m_cancelar; }

    // The check of key K as the focus leaves its box; false keeps the focus.
    bool ValidateKey(const QString& key, db::Connection* config = nullptr);
    void cmdGravar_Click();

    // One key's controls, lookup table and record column.
    struct Key;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadConfiguraBalancoSocial();
    void search(const Key& k);
    bool lookup(const Key& k, db::Connection* config, bool browse);
    void pageChange(QTabWidget* tabs, int shown);
    bool trap(QWidget* from, bool forward);
    bool buttonMayAct();

    QHash<QString, QLineEdit*> m_txt;
    QHash<QString, QPushButton*> m_cmd;
    QHash<QString, QLabel*> m_lbl;
    QTabWidget* m_tabMain = nullptr;
    QTabWidget* m_tabAcum = nullptr;
    QList<QWidget*> m_fraPag;
    QList<QWidget*> m_fraPagAcum;
    int m_mainShown = 0;
    int m_acumShown = 0;
    QCheckBox* m_chk = nullptr;
    QPushButton* m_gravar = nullptr;
    QPushButton* m_cancelar = nullptr;
    bool m_pageFocus = false;
    bool m_refused = false;
    // The load's failure, shown again by a refused save; empty after a good load.
    QString m_loadError;
};

// Registers the social balance's windows.
void RegisterSocialBalanceWindows();
