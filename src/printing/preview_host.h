#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace printing {

class PageDocument;

// The print-preview window as the printer object drives it.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    virtual void setCaption(const QString& caption) = 0;
    // The document the window shows and hands to its find dialog.
    virtual PageDocument& document() = 0;
    // The job's capture file, kept for the spreadsheet export.
    virtual void setFileNameExcel(const QString& path) = 0;
    // The job's private folder lives as long as the window.
    virtual void keepFolder(std::shared_ptr<QTemporaryDir> folder) = 0;
    virtual void maximise(int zoomMode) = 0;
    // Modal: returns when the window has closed.
    virtual void show(bool modal) = 0;
    virtual void close() = 0;
    // Moves the preview to a page and brings an area (twips) into view; the
    // page label follows.
    virtual void showPage(int page, const QRectF& area) = 0;

    // A new window per job: the installed factory's, or WVSPrint.
    // A modeless window keeps itself alive until the user closes it.
    static std::shared_ptr<PreviewHost> create();
    using Factory = std::function<std::shared_ptr<PreviewHost>()>;
    // An empty factory restores WVSPrint.
    static void installFactory(Factory factory);
};

}  // namespace printing
