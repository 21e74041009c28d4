#include "printing/spreadsheet_save_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace printing {

QString SpreadsheetSaveDialog::chooseSaveFile(const QString& title, const QString& filter, const QString& folder,
                                              const QString& proposed)
{
    const QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(QFileInfo(proposed).fileName());
    return QFileDialog::getSaveFileName(m_parent, title, start, filter);
}

}  // namespace printing
