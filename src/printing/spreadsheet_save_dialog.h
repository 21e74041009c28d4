#pragma once

#include "printing/cexportexcel.h"

class QWidget;

namespace printing {

// The file dialog that asks where a spreadsheet goes, over a window; it asks
// before overwriting an existing file.
class SpreadsheetSaveDialog final : public SaveFileChooser {
public:
    explicit SpreadsheetSaveDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    QString chooseSaveFile(const QString& title, const QString& filter, const QString& folder,
                           const QString& proposed) override;

private:
    QWidget* m_parent;
};

}  // namespace printing
