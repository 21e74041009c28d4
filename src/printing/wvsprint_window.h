#pragma once

#include <QDialog>
#include <QList>
#include <QRectF>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolBar;

namespace printing {

class PageDocument;
class PreviewHost;
class SaveFileChooser;

// The print preview of every listing and form: pages, zoom, printing with
// or without the print dialog, find, and the PDF and spreadsheet exports.
// The document belongs to the printer object's job; the window shows it.
class WVSPrint : public QDialog {
    Q_OBJECT
public:
    explicit WVSPrint(std::shared_ptr<PageDocument> doc, PreviewHost* host = nullptr);
    ~WVSPrint() override;

    // The printer object's capture file, for the spreadsheet exports.
    void setFileNameExcel(const QString& name) { m_fileNameExcel = name; }
    // Page label and page buttons from the preview's current page.
    void ActLabelPag();
    // The spreadsheet export with a save dialog.
    void ExportExcel();

    // --- the preview control's roles ---
    int currentPage() const;
    int pageCount() const;
    // 3 whole page, 2 two pages, 1 several pages, 4 actual size; 0 any
    // other zoom.
    int zoomMode() const;
    void setZoomMode(int mode);
    double zoomFactor() const;
    void setZoomFactor(double factor);
    // Lays the document's pages out again (after it changed).
    void refreshPages();
    // Moves to a page and brings an area of it (twips) into view; the page
    // label follows.
    void showPage(int page, const QRectF& area = QRectF());
    // Shown modally: the session's modal flag is cleared on the way out.
    void setShownModal(bool modal) { m_shownModal = modal; }

    QPrintPreviewWidget* VP() const { return m_vp; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // Positions 1 to 14; the odd ones are spacers.
    QAction* toolButton(int position) const { return m_positions.value(position); }
    QGroupBox* fraButPag() const { return m_fraButPag; }
    QPushButton* cmdFirst() const { return m_cmdFirst; }
    QPushButton* cmdPrev() const { return m_cmdPrev; }
    QPushButton* cmdNext() const { return m_cmdNext; }
    QPushButton* cmdLast() const { return m_cmdLast; }
    QComboBox* cmbZoom() const { return m_cmbZoom; }

    // The save dialog of the spreadsheet export; nullptr restores the
    // file dialog. Does not take ownership.
    static void setSaveChooser(SaveFileChooser* chooser);
    // Opens an exported file; an empty function restores the desktop's.
    static void setFileOpener(std::function<void(const QString&)> opener);

    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void toolbarClick(int position);
    void ExportExcelClean();
    void activated();
    void followControl();
    // The preview's page or zoom changed: the list and the page label follow.
    void controlChanged();
    void zoomChosen(int entry);
    void goToPage(int page);
    void bringIntoView(int page, const QRectF& area);
    bool conversionFailed(qint32 number, const QString& message);
    void offerToOpen(const QString& fileName);

    std::shared_ptr<PageDocument> m_doc;
    PreviewHost* m_host = nullptr;
    std::unique_ptr<QPrinter> m_screen;
    QPrintPreviewWidget* m_vp = nullptr;
    QToolBar* m_toolBar = nullptr;
    QList<QAction*> m_positions;
    QGroupBox* m_fraButPag = nullptr;
    QPushButton* m_cmdFirst = nullptr;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdLast = nullptr;
    QComboBox* m_cmbZoom = nullptr;
    QString m_fileNameExcel;
    bool m_ready = false;
    bool m_aligning = false;
    bool m_shownModal = false;
    bool m_closed = false;
};

// A new preview window behind the printer object's interface.
std::shared_ptr<PreviewHost> createWVSPrint();

}  // namespace printing
