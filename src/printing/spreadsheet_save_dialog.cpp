#include "printing/spreadsheet_save_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace printing {

QString SpreadsheetSaveDialog::chooseSaveFile(const QString& title, const QString& filter, const QString& folder,
                                              const QString& proposed)
{
    const QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(QFileInfo(proposed).fileName());
    QFileDialog dialog(m_parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !m_confirmOverwrite);
    // The suffix is added before the dialog looks for a file to overwrite.
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

}  // namespace printing
