#pragma once

#include "platform/db/filter.h"

#include <QDialog>
#include <QList>
#include <QString>

class Edatas;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The number at the start of a typed text; 0 when it begins otherwise.
double TypedNumber(const QString& text);

// One option of a search window: what the typed text is compared with.
struct SearchOption {
    enum class Kind { Equals, Contains, Matches, Date, Day, Month };
    QString name;     // the option button's name
    QString caption;
    QString column;   // "Column" or "Table.Column"
    Kind kind = Kind::Equals;
    bool emptyGivesCondition = false;  // an empty text still gives the condition
};

// The options of one list kind, under its table key.
struct SearchFrame {
    QString key;
    QString name;  // the frame's name
    QList<SearchOption> options;
};

// A small window with which a list window narrows its list: the options of
// the caller's table key, one text (or date) field, "&Procurar" and
// "&Cancelar". It reads no data: it hands back a condition of bound values.
class ConditionSearchDialog : public QDialog {
    Q_OBJECT
public:
    ConditionSearchDialog(const QString& objectName, const QString& caption, const QList<SearchFrame>& frames,
                          const QString& tipoPesq, QWidget* parent = nullptr);

    const db::Filter& WherePesq() const { return m_where; }
    bool Cancelou() const { return m_cancelou; }

    QLineEdit* txtPesq() const { return m_text; }
    Edatas* edatPesq() const { return m_date; }
    QPushButton* cmdProcurar() const { return m_procurar; }
    QPushButton* cmdCancelar() const { return m_cancelar; }
    // The frame of the caller's key; nullptr for a key of none.
    QGroupBox* frame() const { return m_frame; }

    void Procurar();
    void Cancelar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // False when the typed value is refused (the window stays open).
    virtual bool checkRange(const SearchOption& option, const QString& text);

private:
    void chooseOption(int index);

    const SearchFrame* m_current = nullptr;
    QGroupBox* m_frame = nullptr;
    QList<QRadioButton*> m_options;
    QLineEdit* m_text;
    Edatas* m_date;
    QPushButton* m_procurar;
    QPushButton* m_cancelar;
    db::Filter m_where;
    bool m_cancelou = false;
};
