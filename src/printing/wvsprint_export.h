#pragma once

#include "printing/cprintereevalues.h"

#include <QList>
#include <QString>

namespace printing {

class PageDocument;

// The preview's spreadsheet copies of a printed listing, made from the
// printer object's capture file. Each conversion keeps its error number
// (0 when it went well) and message for the window to show.
class CPrinter2XLS {
public:
    // The whole listing into fileName (".xls" is saved as ".xlsx"); an
    // existing file is replaced only by a complete one.
    bool Converte(const QString& FileNameExcel, const QString& fileName);
    // The listing without its common header and footer, written as the
    // cleaned document name + ".xlsx" in folder (the user's documents when
    // empty). footerTops: where each page's footer band starts (mm), page 1
    // first; pages past the list use its last value. The file's name, empty
    // after an error.
    QString ConverteClean(const QString& FileNameExcel, const QString& documentName,
                          const QList<double>& footerTops, const QString& folder = QString());

    qint32 LastErrorNum() const { return m_errorNum; }
    QString LastErrorMessage() const { return m_errorMessage; }
    // The name the last conversion wrote (Converte adds ".xlsx").
    QString writtenFile() const { return m_written; }

private:
    bool read(const QString& FileNameExcel, QList<CPrinterEEValues>& items);
    bool write(QList<CPrinterEEValues>& items, const QString& fileName);
    void fail(qint32 number, const QString& message);

    qint32 m_errorNum = 0;
    QString m_errorMessage;
    QString m_written;
};

// Where the printer object drew each page's common footer: its usable
// height (MY, whole mm, as when the footer is drawn) less 14 mm.
QList<double> footerBandTops(const PageDocument& doc);

// The items left once the footer band (from the page's top of the band
// down, page numbers included) and, in a document of several pages, the
// header are taken out: the texts found at the same place on each page,
// above the page's first line that holds any other text.
QList<CPrinterEEValues> withoutHeaderAndFooter(const QList<CPrinterEEValues>& items, const QList<double>& footerTops);

}  // namespace printing
