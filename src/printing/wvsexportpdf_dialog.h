#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace printing {
class PageDocument;
}

// Saves the document of a preview as a PDF file on disk, or mails it as a
// PDF attachment through the mail window. One shared instance.
class WVSExportPDF : public QDialog {
    Q_OBJECT
public:
    static WVSExportPDF& instance();
    static bool isLoaded();
    static void unload();

    // Prepares the window for the document and shows it modally.
    void ShowExport(printing::PageDocument& VsPrinterCTL);
    // The opening steps without showing: the proposed path and the document.
    void prepareExport(printing::PageDocument& VsPrinterCTL);

    // The save dialog: title, proposed file (folder and name), filter; the
    // chosen file, or empty when cancelled. Tests replace it; an empty
    // function restores QFileDialog.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static void setFileChooser(FileChooser chooser);

    QRadioButton* optDisco() const { return m_optDisco; }
    QRadioButton* optMail() const { return m_optMail; }
    QLabel* lblPath() const { return m_lblPath; }
    QPushButton* cmdPath() const { return m_cmdPath; }
    QLineEdit* txtMail() const { return m_txtMail; }
    QPushButton* cmdPM() const { return m_cmdPM; }
    QPushButton* cmdExportar() const { return m_cmdExportar; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }

    // The folder proposed when none was stored: the user's documents.
    static QString defaultFolder();

    void done(int r) override;

private:
    WVSExportPDF();
    QString title() const;
    void choosePath();
    void exportDocument();
    void chooseDestination();

    printing::PageDocument* m_doc = nullptr;
    bool m_prepared = false;
    QRadioButton* m_optDisco;
    QRadioButton* m_optMail;
    QGroupBox* m_fraDisco;
    QGroupBox* m_fraMail;
    QLabel* m_lblPath;
    QPushButton* m_cmdPath;
    QLineEdit* m_txtMail;
    QPushButton* m_cmdPM;
    QPushButton* m_cmdExportar;
    QPushButton* m_cmdCancelar;
};
