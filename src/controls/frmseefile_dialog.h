#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A read-only view of a text file written in the workstation's code page
// (Windows-1252), captioned with the file's name.
class FrmSeeFile : public QDialog {
    Q_OBJECT
public:
    explicit FrmSeeFile(QWidget* parent = nullptr);

    // True once the file was shown and the viewer closed; false, silently,
    // when no file matches the path, and after the error message when it
    // cannot be read.
    static bool ShowFile(const QString& FilePath, QWidget* parent = nullptr);

private:
    QPlainTextEdit* txtConteudo;
    QPushButton* cmdFechar;
};
