#include "common/selopta_widgets.h"

#include "common/ediv.h"

SelOpta::SelOpta(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] { emit SelClick(); });
}

void SelOpta::setLista(const QString& lista)
{
    m_lista = lista;
    m_codes.clear();
    {
        const QSignalBlocker quiet(this);
        clear();
        VariantTable entries;
        gEDiv().eselToArray(lista, entries);
        // A malformed entry ends the choices.
        for (int i = 0; i < entries.rowCount() && entries.at(i, 0).isValid(); ++i) {
            m_codes << entries.at(i, 0).toString();
            addItem(entries.at(i, 1).toString());
        }
        setCurrentIndex(count() > 0 ? 0 : -1);
    }
    if (count() > 0)
        emit SelClick();
}

QString SelOpta::Chave() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_codes.size() ? m_codes[i] : QString();
}

void SelOpta::setChave(const QString& chave)
{
    if (count() == 0)
        return;
    const QString wanted = chave.toUpper();
    int found = 0;
    for (int i = 0; i < m_codes.size(); ++i) {
        if (m_codes[i].toUpper() == wanted) {
            found = i;
            break;
        }
    }
    setCurrentIndex(found);
    emit SelClick();
}
