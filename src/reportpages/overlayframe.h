#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {
class Recordset;
}
namespace printing {
class cPrinter;
}

// Thrown inside one step of an overlay print; the step's guard drops it and
// the print goes on with the next step.
struct OverlayStepFailed {};

// One saved row as an overlay print reads it: by column name, whatever the
// case; a column the row lacks fails the step that reads it.
class OverlayRecord {
public:
    OverlayRecord() = default;
    static OverlayRecord fromRecordset(const db::Recordset& rs);
    void set(const QString& column, const QVariant& value) { m_values.insert(column.toLower(), value); }

    bool has(const QString& column) const { return m_values.contains(column.toLower()); }
    // Throws OverlayStepFailed for a missing column.
    QVariant value(const QString& column) const;

private:
    QHash<QString, QVariant> m_values;
};

// The shared frame of the overlay prints of the questionnaire: offsets that
// stay within 16 bits, the value text, the two box procedures, totals made
// by rules and the page image, all drawn on one printer object.
class OverlayFrame {
public:
    explicit OverlayFrame(printing::cPrinter& printer) : m_printer(printer) {}

    printing::cPrinter& printer() { return m_printer; }

    // Runs one step; a failure inside it loses that step only.
    template <typename F>
    static bool step(F&& f)
    {
        try {
            f();
            return true;
        } catch (const OverlayStepFailed&) {
            return false;
        }
    }

    // A 16-bit offset moved by delta; a result out of range is a failed step.
    static qint16 moved(qint16 offset, int delta);

    // Numeric in the program's regional format: numbers, and texts that
    // read whole as one (blanks around them allowed).
    static bool isNumeric(const QVariant& v);
    // The text of a value: empty for a value that is no number (Null
    // included) and for 0 when zeroSuppression is on; else its regional text,
    // trimmed. Throws for a number beyond what an amount holds.
    static QString FormataValor(const QVariant& v, bool zeroSuppression);

    // The text into the boxes, unless zeroSuppression is on and its leading
    // number is 0.
    void ImprimeNosBuracos(const QString& text, double sngLinha, double sngCol, double DistChar,
                           double WidthBuracos, const QString& Sentido, bool TiraSeparadores, bool TrimString,
                           bool zeroSuppression);
    // A count into the boxes, padded on the left with blanks to width (a
    // longer text is handed whole). 0 prints nothing under zeroSuppression;
    // a Null or unreadable value fails the step.
    void ImprimeZeradoNosBuracos(const QVariant& value, double sngLinha, double sngCol, double DistChar,
                                 double WidthBuracos, const QString& Sentido, bool TiraSeparadores, bool TrimString,
                                 bool zeroSuppression, qint16& width);

    // The sum of the operands as a 32-bit integer, halves to even. An operand
    // that is Null, missing or no number, and a sum out of range, fail it.
    static qint32 sum32(const QList<QVariant>& operands);

    // Draws the official page image; an image that cannot be read leaves the
    // last one read in its place (nothing when none was).
    void drawImage(const QString& name, double y, double x, double width, double height, int align);
    using ImageLoader = std::function<QByteArray(const QString& name)>;
    // The configuration database's images unless a test gives its own.
    static void setImageLoader(ImageLoader loader);

private:
    printing::cPrinter& m_printer;
};
