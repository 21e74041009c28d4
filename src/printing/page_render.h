#pragma once

#include "printing/page_document.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace printing {

// Replays one page's display list. The painter's origin is the paper's
// top-left corner; its device's resolution gives the scale.
void renderPage(QPainter& painter, const Page& page);

// The page as an image at dpi dots per inch, on white.
QImage renderPageImage(const PageDocument& doc, int page, int dpi);
// Every page into a PDF file; false with the reason when it cannot be written.
bool writePdf(const PageDocument& doc, const QString& fileName, QString* error = nullptr);
// Every page onto a printer already set up (full page, paper per page); a
// page range chosen on the printer limits them.
bool printDocument(const PageDocument& doc, QPrinter& printer);

}  // namespace printing
