#pragma once

#include "controls/combo_control.h"

#include <QStringList>

// The code-list picker: a drop-down of the descriptions of a coded option
// list ("0:SQL Server;1:Windows;"). Setting the list chooses its first entry;
// setting the key chooses the entry with that code (without regard to case)
// or, when none has it, the first entry, and tells through Found which of
// the two happened.
class SelOpta : public ComboControl {
    Q_OBJECT
    Q_PROPERTY(QString Lista READ Lista WRITE setListaProperty)
    Q_PROPERTY(QString Chave READ Chave WRITE setChave)
    Q_PROPERTY(bool Found READ Found)
    Q_PROPERTY(QVariant Texto READ Texto)

public:
    explicit SelOpta(QWidget* parent = nullptr);

    QString Lista() const { return m_lista; }
    // False at an entry without a colon; the entries before it stay.
    bool setLista(const QString& lista);
    // The code of the chosen entry; "" when none is chosen.
    QString Chave() const;
    void setChave(const QString& chave);
    bool Found() const { return m_found; }
    QVariant Texto() const;

private:
    void setListaProperty(const QString& lista) { setLista(lista); }

    QString m_lista;
    QStringList m_codes;
    bool m_found = false;
};
