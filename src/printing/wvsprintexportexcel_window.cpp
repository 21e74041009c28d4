#include "printing/wvsprintexportexcel_window.h"

#include "common/userprompt.h"
#include "printing/spreadsheet_save_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace printing {

WVSPrintExportExcel::WVSPrintExportExcel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WVSPrintExportExcel"));
    setWindowTitle(QStringLiteral("Exportação para Excel"));
    setMinimumSize(454, 227);  // 6810 by 3405 twips
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("mfgPreview"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pgbProgress"));
    m_progress->setVisible(false);
    m_exportar = new QPushButton(QStringLiteral("&Exportar"), this);
    m_exportar->setObjectName(QStringLiteral("cmdExportar"));
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("cmdFechar"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(m_exportar);
    buttons->addWidget(m_fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    connect(m_exportar, &QPushButton::clicked, this, &WVSPrintExportExcel::exportToFile);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
}

WVSPrintExportExcel::~WVSPrintExportExcel() = default;

void WVSPrintExportExcel::load(const QString& FileName)
{
    QList<CPrinterEEValues> items;
    QString error;
    {
        BusyCursor busy;
        if (readCaptureFile(FileName, items, &error))
            m_layout = CaptureGrid::layOut(items);
        else
            m_layout = CaptureGrid();
        fill();
    }
    if (!error.isEmpty())
        UserPrompt::current().message(error, QString(), UserPrompt::Icon::Critical);
}

void WVSPrintExportExcel::ShowExportExcel(const QString& FileName)
{
    load(FileName);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void WVSPrintExportExcel::fill()
{
    m_grid->clear();
    m_grid->setRowCount(m_layout.rows());
    m_grid->setColumnCount(m_layout.columns());
    QStringList names;
    for (int c = 1; c <= m_layout.columns(); ++c)
        names << spreadsheet::columnName(c);
    m_grid->setHorizontalHeaderLabels(names);
    m_layout.forEach([this](int row, int column, const GridCell& c) {
        auto* item = new QTableWidgetItem(c.text);
        QFont font(c.fontName);
        if (c.fontSize > 0)
            font.setPointSize(c.fontSize);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        font.setUnderline(c.underline);
        item->setFont(font);
        if (c.alignment == 0)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        else if (c.alignment == 1)
            item->setTextAlignment(Qt::AlignCenter);
        else if (c.alignment == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row - 1, column - 1, item);
    });
}

void WVSPrintExportExcel::exportToFile()
{
    SpreadsheetSaveDialog own(this);
    SaveFileChooser& chooser = m_chooser ? *m_chooser : own;
    const QString chosen =
        chooser.chooseSaveFile(QStringLiteral("Indique a Localização do Ficheiro a Exportar:"),
                               QStringLiteral("Ficheiros Excel (*.xlsx)"),
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QString());
    if (chosen.isEmpty())
        return;
    spreadsheet::SaveError error;
    bool saved = false;
    {
        BusyCursor busy;
        m_progress->setRange(0, 1000);
        m_progress->setValue(0);
        m_progress->setVisible(true);
        saved = exportGrid(m_layout, chosen, &error, [this](qint64 done, qint64 total) {
            m_progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        m_progress->setVisible(false);
    }
    if (!saved) {
        UserPrompt::current().message(QString::number(error.number) + QStringLiteral(" - ") + error.description,
                                      QString(), UserPrompt::Icon::Critical);
        return;
    }
    UserPrompt::current().message(QStringLiteral("Exportação Terminada!"), QString(), UserPrompt::Icon::Information);
    accept();
}

}  // namespace printing
