#pragma once

#include "controls/combo_control.h"

#include <QVariant>

// The month list: the twelve month names, whose value is the month number.
// A new field shows the current month.
class ComboMes : public ComboControl {
    Q_OBJECT
    Q_PROPERTY(QVariant Mes READ Mes WRITE setMes)
    Q_PROPERTY(QVariant DMes READ DMes WRITE setDMes)

public:
    explicit ComboMes(QWidget* parent = nullptr);

    // 1 to 12; an empty value when no month is chosen.
    QVariant Mes() const;
    // Anything that is not a month from 1 to 12 chooses January. Raises
    // SelClick in any case (a changed choice raises it once more).
    void setMes(const QVariant& month);
    QVariant DMes() const;
    void setDMes(const QVariant&) {}
};
