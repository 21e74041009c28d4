#include "printing/cexportexcel.h"

#include "common/numbers/amount_text.h"
#include "common/numbers/currency.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace printing {

namespace {

constexpr qint16 kLastColumn = 26;

}  // namespace

void CExportExcel::InitFile()
{
    m_book = spreadsheet::XlsxBook();
    m_row = 1;
    m_column = 1;
    for (QString& s : m_shadow)
        s.clear();
    m_error.clear();
}

bool CExportExcel::ShowDialog(const QString& NomeFicheiro, SaveFileChooser& dlgFile)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = dlgFile.chooseSaveFile(QString(), QStringLiteral("Ficheiros Excel (*.xlsx)"), folder,
                                                  spreadsheet::xlsxFileName(NomeFicheiro));
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen;
    return true;
}

bool CExportExcel::refuse(qint16 column)
{
    m_error = QStringLiteral("A coluna %1 não existe na folha (colunas de 1 a %2).").arg(column).arg(kLastColumn);
    return false;
}

void CExportExcel::write(qint16 column, const QVariant& value)
{
    spreadsheet::CellStyle style;
    style.fontName = m_fontName;
    style.fontSize = m_fontSize;
    style.bold = m_bold;
    style.italic = m_italic;
    style.underline = m_underline;
    style.border = m_border;
    const int row = m_row - 1;
    const int col = column - 1;
    QString shown;
    if (!value.isValid() || value.isNull()) {
        m_book.writeBlank(row, col, style);
    } else if (value.metaType() == QMetaType::fromType<Currency>()) {
        const Currency amount = value.value<Currency>();
        shown = amount.toString();
        m_book.writeNumber(row, col, amount.toDouble(), style, shown);
    } else if (value.metaType().id() == QMetaType::Bool) {
        shown = value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        m_book.writeBoolean(row, col, value.toBool(), style);
    } else if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime) {
        const QDate date = value.toDate();
        shown = date.toString(QStringLiteral("dd-MM-yyyy"));
        m_book.writeDate(row, col, date, style, shown);
    } else if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::LongLong
               || value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float
               || value.metaType().id() == QMetaType::Short || value.metaType().id() == QMetaType::UInt) {
        shown = value.toString();
        m_book.writeNumber(row, col, value.toDouble(), style, shown);
    } else {
        shown = value.toString();
        m_book.writeText(row, col, shown, style);
    }
    m_shadow[col] = shown;
}

bool CExportExcel::AppendRecordCompleto(const QVariantList& aFields)
{
    m_column = 1;
    if (aFields.size() > kLastColumn)
        return refuse(qint16(kLastColumn + 1));
    for (const QVariant& v : aFields)
        write(m_column++, v);
    ++m_row;
    m_column = 1;
    for (QString& s : m_shadow)
        s.clear();
    return true;
}

bool CExportExcel::AppendField(const QVariant& varDado, std::optional<qint16> Coluna, bool Number)
{
    const qint16 column = Coluna.value_or(m_column);
    if (column < 1 || column > kLastColumn)
        return refuse(column);
    write(column, Number ? QVariant::fromValue(ParseValor(varDado.toString())) : varDado);
    ++m_column;
    return true;
}

void CExportExcel::CloseRecord()
{
    bool any = false;
    for (const QString& s : m_shadow)
        any = any || !s.trimmed().isEmpty();
    if (any) {
        ++m_row;
        for (QString& s : m_shadow)
            s.clear();
    }
    m_column = 1;
}

void CExportExcel::PFont(const QString& FontName, qint16 FontSize, bool FontBold, bool FontItalic, bool FontUnderline)
{
    m_fontName = FontName;
    m_fontSize = FontSize;
    m_bold = FontBold;
    m_italic = FontItalic;
    m_underline = FontUnderline;
}

bool CExportExcel::CloseFile()
{
    spreadsheet::SaveError e;
    if (!m_book.save(spreadsheet::xlsxFileName(m_fileName), &e)) {
        m_error = QString::number(e.number) + QStringLiteral(" - ") + e.description;
        return false;
    }
    m_error.clear();
    return true;
}

}  // namespace printing
