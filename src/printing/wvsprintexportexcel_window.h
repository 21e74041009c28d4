#pragma once

#include "printing/capture_grid.h"

#include <QDialog>
#include <functional>

class QTableWidget;
class QProgressBar;
class QPushButton;

namespace printing {

class SaveFileChooser;

// "Exportação para Excel": the cells of a printed listing's capture laid
// out on a grid for inspection, and written into a workbook on request.
class WVSPrintExportExcel : public QDialog {
    Q_OBJECT
public:
    explicit WVSPrintExportExcel(QWidget* parent = nullptr);
    ~WVSPrintExportExcel() override;

    // Reads the capture, fills the grid and shows the window modally. A
    // capture that cannot be read is reported and leaves the grid empty.
    void ShowExportExcel(const QString& FileName);
    // Reads and lays out without showing (what ShowExportExcel shows).
    void load(const QString& FileName);
    // Asks for the file and writes it; the window closes after success.
    void exportToFile();

    // The chooser of the file; tests install their own.
    void setFileChooser(SaveFileChooser* chooser) { m_chooser = chooser; }

    QTableWidget* mfgPreview() const { return m_grid; }
    QProgressBar* pgbProgress() const { return m_progress; }
    QPushButton* cmdExportar() const { return m_exportar; }
    QPushButton* cmdFechar() const { return m_fechar; }
    const CaptureGrid& grid() const { return m_layout; }

private:
    void fill();

    QTableWidget* m_grid = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_exportar = nullptr;
    QPushButton* m_fechar = nullptr;
    CaptureGrid m_layout;
    SaveFileChooser* m_chooser = nullptr;
};

}  // namespace printing
