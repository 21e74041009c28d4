#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The deletion confirmation: the record's text under the given caption,
// answered with "&Sim" or "&Não".
class WEliminarDialog : public QDialog {
    Q_OBJECT
public:
    WEliminarDialog(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent = nullptr);

private:
    QLabel* m_text;
    QPushButton* m_yes;
    QPushButton* m_no;
};

namespace WEliminar {
// True when the user confirms; false for "&Não" or when the window is closed.
bool ShowWEliminar(const QString& ShowRegisto, const QString& FormCaption, QWidget* parent = nullptr);
}  // namespace WEliminar
