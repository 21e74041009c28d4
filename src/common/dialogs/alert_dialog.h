#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTreeWidget;

// The choice dialog: the question as the caption, the answers as the lines
// of a list, "&Selecionar" and "&Cancelar" below it. Laid out in twips as the
// suite's dialog was; its width does not follow the caption.
class WAlert1 : public QDialog {
    Q_OBJECT
public:
    explicit WAlert1(QWidget* parent = nullptr);

    // Caption, lines and layout for one question; the first line selected.
    void prepare(const QString& Titulo, const QStringList& Opcoes);
    // 1-based position of the line chosen, 0 when cancelled.
    int choice() const { return m_result; }

    QTreeWidget* List1() const { return m_list; }
    QPushButton* GravarG() const { return m_select; }
    QPushButton* CancelarG() const { return m_cancel; }
    // The layout's sizes, in twips.
    int listHeightTwips() const { return m_listHeight; }
    int dialogHeightTwips() const { return m_listHeight + 375 + 700; }
    static constexpr int kWidthTwips = 4005;

    // Shows the dialog modally and gives the answer.
    static int ask(const QString& Titulo, const QStringList& Opcoes, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose();
    void cancelChoice();

    QTreeWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_cancel;
    int m_listHeight = 0;
    int m_result = 0;
};
