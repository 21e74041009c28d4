#include "platform/spreadsheet/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

constexpr int kSizedColumns = 26;  // A to Z

QString styleKey(const CellStyle& s)
{
    return s.fontName + u'|' + QString::number(s.fontSize) + u'|' + QString::number(int(s.bold)) +
           QString::number(int(s.italic)) + QString::number(int(s.underline)) + QString::number(int(s.align)) +
           QString::number(int(s.border)) + u'|' + s.numberFormat;
}

bool isPlain(const CellStyle& s) { return s == CellStyle(); }

lxw_format* formatOf(lxw_workbook* book, std::map<QString, lxw_format*>& formats, const CellStyle& s)
{
    if (isPlain(s))
        return nullptr;
    const QString key = styleKey(s);
    auto it = formats.find(key);
    if (it != formats.end())
        return it->second;
    lxw_format* f = workbook_add_format(book);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    switch (s.align) {
    case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case HAlign::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case HAlign::None: break;
    }
    if (s.border)
        format_set_border(f, LXW_BORDER_THIN);
    if (!s.numberFormat.isEmpty())
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    formats.emplace(key, f);
    return f;
}

bool fail(SaveError* error, int number, const QString& description)
{
    if (error)
        *error = SaveError{number, description};
    return false;
}

}  // namespace

void XlsxBook::put(int row, int column, Cell cell)
{
    m_cells[{row, column}] = std::move(cell);
}

void XlsxBook::writeText(int row, int column, const QString& text, const CellStyle& style)
{
    put(row, column, Cell{Kind::Text, text, 0, {}, style, text});
}

void XlsxBook::writeNumber(int row, int column, double value, const CellStyle& style, const QString& shown)
{
    put(row, column, Cell{Kind::Number, {}, value, {}, style, shown.isEmpty() ? QString::number(value) : shown});
}

void XlsxBook::writeDate(int row, int column, const QDate& date, const CellStyle& style, const QString& shown)
{
    CellStyle s = style;
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("dd-mm-yyyy");
    put(row, column, Cell{Kind::Date, {}, 0, date, s, shown.isEmpty() ? date.toString(Qt::ISODate) : shown});
}

void XlsxBook::writeBoolean(int row, int column, bool value, const CellStyle& style)
{
    put(row, column, Cell{Kind::Boolean, {}, value ? 1.0 : 0.0, {}, style, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
}

void XlsxBook::writeBlank(int row, int column, const CellStyle& style)
{
    put(row, column, Cell{Kind::Blank, {}, 0, {}, style, {}});
}

bool XlsxBook::save(const QString& fileName, SaveError* error) const
{
    if (fileName.trimmed().isEmpty())
        return fail(error, -1, QStringLiteral("Não foi indicado o nome do ficheiro."));
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(error, int(temporary.error()),
                    QStringLiteral("Não foi possível escrever na pasta %1: %2")
                        .arg(QDir::toNativeSeparators(target.absolutePath()), temporary.errorString()));
    const QString work = temporary.fileName();
    temporary.close();

    const QByteArray path = QFile::encodeName(work);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        return fail(error, -1, QStringLiteral("Não foi possível criar o livro %1.").arg(work));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::map<QString, lxw_format*> formats;
    int widths[kSizedColumns] = {};
    lxw_error failed = LXW_NO_ERROR;
    for (const auto& [at, cell] : m_cells) {
        const auto [row, column] = at;
        lxw_format* f = formatOf(book, formats, cell.style);
        lxw_error e = LXW_NO_ERROR;
        switch (cell.kind) {
        case Kind::Text:
            e = cell.text.isEmpty() ? (f ? worksheet_write_blank(sheet, row, lxw_col_t(column), f) : LXW_NO_ERROR)
                                    : worksheet_write_string(sheet, row, lxw_col_t(column),
                                                             cell.text.toUtf8().constData(), f);
            break;
        case Kind::Number:
            e = worksheet_write_number(sheet, row, lxw_col_t(column), cell.number, f);
            break;
        case Kind::Date: {
            lxw_datetime d{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0.0};
            e = worksheet_write_datetime(sheet, row, lxw_col_t(column), &d, f);
            break;
        }
        case Kind::Boolean:
            e = worksheet_write_boolean(sheet, row, lxw_col_t(column), cell.number != 0 ? 1 : 0, f);
            break;
        case Kind::Blank:
            if (f)
                e = worksheet_write_blank(sheet, row, lxw_col_t(column), f);
            break;
        }
        if (e != LXW_NO_ERROR) {
            failed = e;
            break;
        }
        if (column >= 0 && column < kSizedColumns) {
            int longest = 0;
            for (const QString& line : cell.shown.split(u'\n'))
                longest = qMax(longest, int(line.size()));
            widths[column] = qMax(widths[column], longest);
        }
    }
    for (int c = 0; c < kSizedColumns && failed == LXW_NO_ERROR; ++c)
        if (widths[c] > 0)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMin(255.0, widths[c] * 1.1 + 2), nullptr);
    const lxw_error closed = workbook_close(book);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        QFile::remove(work);
        return fail(error, int(failed), QString::fromUtf8(lxw_strerror(failed)));
    }
    // A new file as any other the user saves, or the permissions of the one replaced.
    QFile::setPermissions(work, target.exists() ? QFile::permissions(target.absoluteFilePath())
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(path.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int number = errno;
        QFile::remove(work);
        return fail(error, number,
                    QStringLiteral("Não foi possível gravar o ficheiro %1.")
                        .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    }
    // The rename gave the file its name: nothing for the temporary to remove.
    temporary.setAutoRemove(false);
    return true;
}

QString xlsxFileName(const QString& chosen)
{
    QString name = chosen.trimmed();
    if (name.isEmpty() || name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return name;
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".xlsx");
}

QString columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

}  // namespace spreadsheet
