#pragma once

#include "printing/cexportexcel.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <zip.h>

// Reading back the workbooks the exports write, and a save dialog that
// answers from the test.
namespace sheettest {

inline QByteArray zipEntry(const QString& file, const char* entry)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            bytes.resize(qsizetype(st.size));
            bytes.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, bytes.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return bytes;
}

// The sheet as the receiver reads it: cell reference to its value (shared
// strings resolved), and the raw XML.
struct Sheet {
    QMap<QString, QString> values;
    QMap<QString, bool> isText;
    QString xml;
    QString styles;
};

inline Sheet readSheet(const QString& file)
{
    Sheet s;
    s.xml = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet1.xml"));
    s.styles = QString::fromUtf8(zipEntry(file, "xl/styles.xml"));
    QStringList shared;
    const QString strings = QString::fromUtf8(zipEntry(file, "xl/sharedStrings.xml"));
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(strings); it.hasNext();)
        shared << it.next().captured(1);
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(.*?)</c>)"));
    static const QRegularExpression value(QStringLiteral("<v>(.*?)</v>"));
    for (auto it = cell.globalMatch(s.xml); it.hasNext();) {
        const auto m = it.next();
        const QString v = value.match(m.captured(3)).captured(1);
        const bool text = m.captured(2).contains(QLatin1String("t=\"s\""));
        s.values.insert(m.captured(1), text ? shared.value(v.toInt()) : v);
        s.isText.insert(m.captured(1), text);
    }
    return s;
}

class FixedChooser final : public printing::SaveFileChooser {
public:
    QString answer;
    QString title, filter, folder, proposed;
    QString chooseSaveFile(const QString& t, const QString& f, const QString& d, const QString& p) override
    {
        title = t;
        filter = f;
        folder = d;
        proposed = p;
        return answer;
    }
};

}  // namespace sheettest
