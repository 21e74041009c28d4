#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

// The official form images loader ("Form1"): stores page pictures and
// spreadsheet templates in ImagensOficiais and exports the table. A developer
// window, opened from the main window's background.
class AdicionaImagensOficiais : public QWidget {
    Q_OBJECT
public:
    explicit AdicionaImagensOficiais(QWidget* parent = nullptr);

    // The file and folder choices, replaceable so that tests need no dialog.
    // An empty answer means the user cancelled.
    std::function<QString()> chooseImageFile;
    std::function<QString()> chooseExportFolder;

    QLineEdit* fieldBox() const { return m_field; }
    QLabel* picture() const { return m_picture; }
    QLineEdit* templatePath(const QString& column) const { return m_paths.value(column); }

    void cmdImagem();
    void cmdGravar();
    void command1Ver();
    void saveTemplate(const QString& column);
    void cmdExportar();

private:
    QLineEdit* m_field = nullptr;
    QLabel* m_picture = nullptr;
    QHash<QString, QLineEdit*> m_paths;
    QString m_chosenFile;  // the dialog's file name, kept until the next choice
};
