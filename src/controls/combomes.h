#pragma once

#include "controls/combo_control.h"

#include <QVariant>

// The month list: the twelve month names, whose value is the month number.
// A new field shows the current month.
class ComboMes : public ComboControl {
    Q_OBJECT
    Q_PROPERTY(QVariant Mes READ Mes WRITE setMes)
    Q_PROPERTY(QVariant DMes READ DMes WRITE setDMes)
    Q_PROPERTY(qint32 ForeCor READ ForeCor WRITE setForeCor)
    Q_PROPERTY(qint32 BackCor READ BackCor WRITE setBackCor)
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledState)

public:
    explicit ComboMes(QWidget* parent = nullptr);

    // 1 to 12; an empty value when no month is chosen.
    QVariant Mes() const;
    // Anything that is not a month from 1 to 12 chooses January. Raises
    // SelClick in any case (a changed choice raises it once more).
    void setMes(const QVariant& month);
    QVariant DMes() const;
    void setDMes(const QVariant&) {}

    using InputControl::Acesso;
    using InputControl::BackCor;
    using InputControl::Enabled;
    using InputControl::Fonte;
    using InputControl::ForeCor;
    using InputControl::Refresh;
    using InputControl::setAcesso;
    using InputControl::setBackCor;
    using InputControl::setEnabledState;
    using InputControl::setFonte;
    using InputControl::setForeCor;
};
