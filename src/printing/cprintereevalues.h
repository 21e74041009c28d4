#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace printing {

// One captured cell: what a spreadsheet layout needs of a printed item.
class CPrinterEEValues {
public:
    qint32 Alignment = 0;
    qint32 Final_Line = 0;
    qint32 Final_Column = 0;
    float PosY_Height = 0;
    float PosX_Width = 0;
    qint32 ObjectType = 0;
    bool FontItalic = false;
    bool FontBold = false;
    bool FontUnderline = false;
    qint16 FontSize = 0;
    QString FontName;
    qint32 PageNumber = 0;
    QString SortString;
    QVariant Value;
    qint32 DataType = 0;
    float PosY = 0;
    float PosX = 0;
};

class cPrinterEEValuesCOL {
public:
    std::shared_ptr<CPrinterEEValues> add(const QVariant& Value, float PosX, float PosY, qint32 PageNumber,
                                          const QString& FontName, qint16 FontSize, bool FontUnderline,
                                          bool FontBold, bool FontItalic, qint32 ObjectType, qint32 Alignment,
                                          float PosX_Width = 0, float PosY_Height = 0,
                                          const QString& sKey = QString());
    // 1-based; nullptr for an unknown index or key.
    std::shared_ptr<CPrinterEEValues> Item(qint32 index) const;
    std::shared_ptr<CPrinterEEValues> Item(const QString& key) const;
    qint32 Count() const { return qint32(m_items.size()); }
    bool Remove(qint32 index);
    bool Remove(const QString& key);
    const QList<std::shared_ptr<CPrinterEEValues>>& items() const { return m_items; }
    // "C" by column, "L" by page and line, "A" by the composite key; any
    // other type leaves the order. SortType comes back trimmed, upper case.
    void Sort(QString& SortType);

private:
    QList<std::shared_ptr<CPrinterEEValues>> m_items;
    QList<QString> m_keys;
};

// The capture file's record of one printed item.
struct CaptureRecord {
    QVariant value;  // Null: an empty value
    float posX = 0;
    float posY = 0;
    qint32 page = 0;
    QString fontName;
    qint16 fontSize = 0;
    bool underline = false, bold = false, italic = false;
    qint32 kind = 1;  // 0 memo, 1 text, 2 line
    qint32 alignment = 0;
    float x2 = 0, y2 = 0;
    float inicialLine = 0;  // mm
    float jumpLine = 0;     // mm, 0 when it is the page height
};

// The spreadsheet capture of one print job: root "ExportExcel", one "R" per
// item, saved for the preview's spreadsheet export. Items are kept as
// records and written out on save: a long listing captures hundreds of
// thousands of them.
class PrintCapture {
public:
    explicit PrintCapture(QString fileName);
    void CaptureItem(const CaptureRecord& r);
    bool SaveCapture() const;
    const QString& fileName() const { return m_fileName; }
    qint32 count() const { return qint32(m_rows.size()); }

    static QString CaptureDataType(const QVariant& value, qint32 alignment);
    static bool IsDashedDate(const QVariant& value);

private:
    QList<CaptureRecord> m_rows;
    QString m_fileName;
};

// A number as the platform writes a single-precision value: at most seven
// significant digits, the session's decimal mark.
QString singleText(float value);

}  // namespace printing
