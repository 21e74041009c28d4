#pragma once

#include "printing/cexportexcel.h"

class QWidget;

namespace printing {

// The file dialog that asks where a spreadsheet goes, over a window; it asks
// before overwriting an existing file unless told not to.
class SpreadsheetSaveDialog final : public SaveFileChooser {
public:
    explicit SpreadsheetSaveDialog(QWidget* parent = nullptr, bool confirmOverwrite = true)
        : m_parent(parent), m_confirmOverwrite(confirmOverwrite)
    {
    }
    QString chooseSaveFile(const QString& title, const QString& filter, const QString& folder,
                           const QString& proposed) override;

private:
    QWidget* m_parent;
    bool m_confirmOverwrite;
};

}  // namespace printing
