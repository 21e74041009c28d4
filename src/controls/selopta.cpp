#include "controls/selopta.h"

#include "common/ediv.h"

#include <QComboBox>

SelOpta::SelOpta(QWidget* parent) : ComboControl(parent) {}

bool SelOpta::setLista(const QString& lista)
{
    m_lista = lista;
    VariantTable rows;
    const bool whole = gEDiv().eselToArray(lista, rows);
    {
        const QSignalBlocker block(Combo1());
        Combo1()->clear();
        m_codes.clear();
        // Rows after an entry without a colon are never filled.
        for (int r = 0; r < rows.rowCount() && rows.at(r, 0).isValid(); ++r) {
            m_codes << rows.at(r, 0).toString();
            Combo1()->addItem(rows.at(r, 1).toString());
        }
        // The box chose the first entry as it came; the choice is made below.
        Combo1()->setCurrentIndex(-1);
    }
    if (!m_codes.isEmpty())
        Combo1()->setCurrentIndex(0);
    return whole;
}

QString SelOpta::Chave() const
{
    const int i = Combo1()->currentIndex();
    return i >= 0 && i < m_codes.size() ? m_codes.at(i) : QString();
}

void SelOpta::setChave(const QString& chave)
{
    m_found = false;
    int wanted = 0;
    const QString key = chave.toUpper();
    for (int i = 0; i < m_codes.size(); ++i)
        if (m_codes.at(i).toUpper() == key) {
            m_found = true;
            wanted = i;
            break;
        }
    Combo1()->setCurrentIndex(m_codes.isEmpty() ? -1 : wanted);
}

QVariant SelOpta::Texto() const
{
    return Combo1()->currentText();
}
