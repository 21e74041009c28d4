#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The deletion confirmation: the caller's question under its caption,
// answered with "&Sim" or "&Não". The focus starts on "&Não", so Enter at
// once answers no; Esc answers no wherever the focus is; a click on the icon
// moves the focus to "&Sim".
class WEliminarDialog : public QDialog {
    Q_OBJECT
public:
    WEliminarDialog(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent = nullptr);

    bool result() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_result = false;
    QLabel* Picture1;
    QLabel* lblConfirma;
    QPushButton* cmdOK;
    QPushButton* cmdCancelar;
};

namespace WEliminar {
// True when the user confirms; false for "&Não", Esc or when the window is
// closed. Each call shows a fresh window.
bool ShowWEliminar(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent = nullptr);
}  // namespace WEliminar
