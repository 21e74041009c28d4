#pragma once

#include <QString>
#include <QStringList>

// A date as the user types it in the regional order ("15-3", "15032010"),
// cut into its parts, completed with today's values and checked. The date
// routine of the utility object and the date field share these rules.
struct TypedDate {
    enum class Fault { None, OutOfRange, NoSuchDay };

    QString order;      // "DMY", "YMD", ...
    QStringList parts;  // three parts in that order, completed and padded
    QString year;
    QString month;
    QString day;
    Fault fault = Fault::None;

    // Year, month and day joined by "-".
    QString iso() const { return year + u'-' + month + u'-' + day; }
    // The parts in the regional order, joined by the regional separator.
    QString shown() const;

    // Parts are cut at the regional separator (empty pieces vanish) or, in a
    // text without one, at fixed positions; a missing part takes today's.
    static TypedDate read(const QString& text);
    // The message for Fault::OutOfRange, naming the regional format.
    static QString orderMessage();
};
