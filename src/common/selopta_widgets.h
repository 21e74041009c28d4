#pragma once

#include <QComboBox>
#include <QStringList>

// The code-list selector: its choices are the texts of a coded list
// ("code:text;" entries), and its key is the code of the chosen text.
// SelClick is raised whenever a choice is set, by the user or by setting
// the key.
class SelOpta : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Lista READ Lista WRITE setLista)
    Q_PROPERTY(QString Chave READ Chave WRITE setChave)
public:
    explicit SelOpta(QWidget* parent = nullptr);

    QString Lista() const { return m_lista; }
    // Fills the choices in the list's order and selects the first.
    void setLista(const QString& lista);

    // The code of the selected choice; empty when there are no choices.
    QString Chave() const;
    // Selects the choice whose code equals the key without regard to case,
    // or the first choice when none does.
    void setChave(const QString& chave);

signals:
    void SelClick();

private:
    QString m_lista;
    QStringList m_codes;
};
