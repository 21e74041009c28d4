#include "common/widgets/selopta.h"

#include "common/ediv.h"

SelOpta::SelOpta(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit selectionChanged(); });
}

void SelOpta::setLista(const QString& lista)
{
    m_lista = lista;
    VariantTable rows;
    gEDiv().eselToArray(lista, rows);
    const QSignalBlocker block(this);
    clear();
    m_codes.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        m_codes << rows.at(r, 0).toString();
        addItem(rows.at(r, 1).toString());
    }
    setCurrentIndex(count() > 0 ? 0 : -1);
    emit selectionChanged();
}

QString SelOpta::Chave() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_codes.size() ? m_codes.at(i) : QString();
}

void SelOpta::setChave(const QString& chave)
{
    int wanted = count() > 0 ? 0 : -1;
    for (int i = 0; i < m_codes.size(); ++i)
        if (m_codes.at(i).compare(chave, Qt::CaseInsensitive) == 0) {
            wanted = i;
            break;
        }
    setCurrentIndex(wanted);
}
