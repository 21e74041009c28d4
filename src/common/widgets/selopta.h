#pragma once

#include <QComboBox>
#include <QStringList>

// The code-list picker: a drop-down of the descriptions of a coded option
// list ("0:SQL Server;1:Windows;"). Setting the list chooses its first entry;
// setting the key chooses the entry with that code (without regard to case)
// or, when none has it, the first entry. selectionChanged follows every
// change of the chosen entry, by the user or by the program.
class SelOpta : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Chave READ Chave WRITE setChave)
    Q_PROPERTY(QString Lista READ Lista WRITE setLista)

public:
    explicit SelOpta(QWidget* parent = nullptr);

    QString Lista() const { return m_lista; }
    void setLista(const QString& lista);
    QString Chave() const;
    void setChave(const QString& chave);

signals:
    void selectionChanged();

private:
    QString m_lista;
    QStringList m_codes;
};
