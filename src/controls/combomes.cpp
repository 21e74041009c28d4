#include "controls/combomes.h"

#include "common/ediv.h"
#include "common/text/text_pieces.h"

#include <QComboBox>
#include <cmath>

ComboMes::ComboMes(QWidget* parent) : ComboControl(parent)
{
    for (qint16 m = 1; m <= 12; ++m)
        Combo1()->addItem(gEDiv().Meses(m, true), int(m));
    QFont design(QStringLiteral("MS Sans Serif"));
    design.setPointSizeF(8.25);
    design.setBold(true);
    setFonte(design);
    setForeCor(0);
    setBackCor(0xFFFFFF);
    setMes(gEDiv().Hoje().month());
}

QVariant ComboMes::Mes() const
{
    const int i = Combo1()->currentIndex();
    return i < 0 ? QVariant() : Combo1()->itemData(i);
}

void ComboMes::setMes(const QVariant& month)
{
    const std::optional<Currency> number = textpieces::amountFromVariant(month);
    double v = number ? number->toDouble() : 0;
    if (v < 0 || v > 12)
        v = 0;
    // Halves go to the even neighbour.
    const int position = v - 1 < 0 ? 0 : int(std::nearbyint(v - 1));
    Combo1()->setCurrentIndex(position);
    emit SelClick();
}

QVariant ComboMes::DMes() const
{
    const int i = Combo1()->currentIndex();
    return i < 0 ? QVariant() : QVariant(Combo1()->itemText(i));
}
