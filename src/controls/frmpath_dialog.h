#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// "Caminho dos Ficheiros :": a folder of this machine (its mount points
// stand for the drives) or one chosen through the system's folder dialog.
class FrmPath : public QDialog {
    Q_OBJECT
public:
    explicit FrmPath(QWidget* parent = nullptr);

    // The chosen folder after "&Ok" (the path box as shown), "" after
    // "&Cancelar" or a close. An empty start shows the program's folder.
    static QString ShowPaths(const QString& Path, QWidget* parent = nullptr);
    QString Path() const { return m_path; }

    // The folder that an empty start shows: a writable folder of the user's.
    static QString ProgramFolder();

private:
    void setFolder(const QString& folder);
    bool setDrive(const QString& root);
    void driveChosen(int index);
    void newFolder();

    QString m_path;
    QString m_lastDrive;
    QComboBox* drvDrive;
    QTreeView* dirDir;
    QFileSystemModel* m_model;
    QLineEdit* txtPath;
    QPushButton* cmdNewDir;
    QPushButton* cmdNet;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
};

// "Nova Pasta": creates one folder, named by the user, in the given folder.
class FrmPathNewDir : public QDialog {
    Q_OBJECT
public:
    explicit FrmPathNewDir(QWidget* parent = nullptr);

    // The created folder after "&Ok", the folder given after "&Cancelar"
    // (with the "/" a failed attempt added), "" when closed otherwise.
    static QString ShowNew(QWidget* frmParent, const QString& strPath);
    QString Path() const { return m_path; }

    // Whether the name is one plain folder name ("a/b", "." and ".." are not).
    static bool IsFolderName(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    QString m_current;
    QString m_path;
    QLabel* lblActPath;
    QLineEdit* txtNome;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
};
