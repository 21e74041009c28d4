#pragma once

#include "controls/input_control.h"

class QComboBox;

// A field that is a drop-down list the user picks from, never types in.
// SelClick follows every change of the chosen entry, by the user or by the
// program; the field is as high as its list.
class ComboControl : public InputControl {
    Q_OBJECT

public:
    QComboBox* Combo1() const { return m_combo; }

signals:
    void SelClick();

protected:
    explicit ComboControl(QWidget* parent = nullptr);
    void keyPress(int& KeyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();

    QComboBox* m_combo;
};
