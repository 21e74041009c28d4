#pragma once

#include "mainwindow/developer/develop_generators.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The developer tools window: lists a window's controls and appends source
// text for them to the clipboard. Exists only in a build that carries the
// developer windows.
class aaaDevelop : public QDialog {
    Q_OBJECT
public:
    explicit aaaDevelop(QWidget* parent = nullptr);

    // Lists the target's controls and shows the window modally; nothing
    // unless the program runs with the developer windows.
    static void ShowForm(QWidget* target);
    // The listing step alone, without showing the window.
    void fill(QWidget* target);

    QTreeWidget* list() const { return m_list; }
    QPushButton* commandButton(const QString& name) const { return m_buttons.value(name); }
    QLineEdit* box(const QString& name) const;
    QRadioButton* optEmpresa() const { return m_optEmpresa; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<DevelopGenerators::Row> rows() const;
    QString selectedName() const;
    void append(const QString& text);
    void markUsed(const QString& button);
    void generate(const QString& button);
    void reset();

    QTreeWidget* m_list = nullptr;
    QRadioButton* m_optConfig = nullptr;
    QRadioButton* m_optEmpresa = nullptr;
    QLineEdit* m_rad = nullptr;
    QLineEdit* m_tabela = nullptr;
    QLineEdit* m_focus = nullptr;
    QLineEdit* m_recordset = nullptr;
    QHash<QString, QPushButton*> m_buttons;
};
