#include "printing/cprinter.h"

#include "common/text/rtf_reader.h"

#include <QList>

namespace printing {

namespace {

// A break after a centred or right-aligned line: the text box has already
// moved the position to the next line.
constexpr int kBreakAfterBox = -1;

double tw(double mm) { return double(cPrinter::ConvertmmTW(mm)); }

struct RichTextRun {
    qint32 EndPos = 0;
    qint32 Alignment = 0;  // 0 left, 1 right, 2 centred, -1 a break after a box
    QString FontName;
    qint16 FontSize = 0;
    bool Bold = false, Italic = false, Underline = false, Strikethrough = false;
    qint32 Color = 0;
    double PosX = 0, PosY = 0;  // twips
    double Height = 0, Width = 0;
    QString Text;
};

QList<RichTextRun> cutIntoRuns(const QString& textRtf)
{
    QList<RichTextRun> runs;
    qint32 end = 0;
    for (const rtf::Run& r : rtf::readRuns(textRtf)) {
        RichTextRun run;
        run.Text = r.lineBreak ? QStringLiteral("\r\n") : QString(r.text).replace(u'\t', QLatin1String("    "));
        end += qint32(run.Text.size());
        run.EndPos = end;
        run.FontName = r.format.fontName;
        run.FontSize = qint16(r.format.fontSize);
        run.Bold = r.format.bold;
        run.Italic = r.format.italic;
        run.Underline = r.format.underline;
        run.Strikethrough = r.format.strikethrough;
        run.Color = r.format.color;
        run.Alignment = r.format.alignment;
        if (r.lineBreak && run.Alignment != rtf::AlignLeft) {
            // An empty line still moves down one line.
            const bool emptyLine = runs.isEmpty() || runs.last().Text == QLatin1String("\r\n");
            run.Alignment = emptyLine ? rtf::AlignLeft : kBreakAfterBox;
        }
        runs << run;
    }
    if (runs.isEmpty()) {
        RichTextRun plain;
        plain.FontName = QStringLiteral("Times New Roman");
        plain.FontSize = 12;
        runs << plain;
    }
    return runs;
}

}  // namespace

QString cPrinter::TakeFittingLine(QString& text, double currentX, double areaLeft, double areaWidth) const
{
    const PageDocument& d = *m_doc;
    const QStringList words = text.split(u' ');
    const double available = areaLeft + areaWidth - currentX;
    QString candidate;
    QString fitted;
    bool allFit = true;
    for (qsizetype j = 0; j < words.size(); ++j) {
        const QString& w = words.at(j);
        if (w.isEmpty())
            candidate += u' ';
        else
            candidate += j + 1 < words.size() ? w + u' ' : w;
        if (available >= d.textWidth(candidate)) {
            fitted = candidate;
        } else {
            allFit = false;
            if (fitted.isEmpty() && currentX <= areaLeft + 0.5)
                fitted = candidate;  // wider than a whole line: alone, overflowing
            break;
        }
    }
    if (allFit) {
        const QString line = text;
        text.clear();
        return line;
    }
    if (fitted.isEmpty())
        return QString();
    text = text.mid(fitted.size());
    QString line = fitted;
    while (line.endsWith(u' '))
        line.chop(1);
    QList<qsizetype> spaces;
    for (qsizetype k = 0; k < line.size(); ++k)
        if (line.at(k) == u' ')
            spaces << k;
    if (spaces.isEmpty() || d.textWidth(line) > available)
        return line;
    // One more space per pass, left to right, until the line fills the width.
    QList<int> extra(spaces.size(), 0);
    for (int pass = 0; pass < 10000; ++pass) {
        ++extra[pass % spaces.size()];
        QString widened;
        qsizetype from = 0;
        for (qsizetype k = 0; k < spaces.size(); ++k) {
            widened += QStringView(line).mid(from, spaces.at(k) - from + 1);
            widened += QString(extra.at(k), u' ');
            from = spaces.at(k) + 1;
        }
        widened += QStringView(line).mid(from);
        if (d.textWidth(widened) >= available)
            return widened;
    }
    return line;
}

float cPrinter::PrintMemoRTF(QString& TextRTF, double PosY, double PosX, double MaxWidth, double MaxHeight,
                             OptMm LineDistance)
{
    Q_UNUSED(MaxHeight);
    Q_UNUSED(LineDistance);
    TextRTF.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    TextRTF.replace(u'\n', QLatin1String("\r\n"));
    if (!m_doc)
        return 0;
    PageDocument& d = *m_doc;
    QList<RichTextRun> runs = cutIntoRuns(TextRTF);

    auto applyFont = [this, &d](const RichTextRun& run) {
        PFont(run.FontName, run.FontSize, run.Bold, run.Italic, run.Underline);
        d.font.strikethrough = run.Strikethrough;
        d.textColor = run.Color;
    };
    auto measured = [](const QString& text) { return QString(text).remove(u'\r').remove(u'\n'); };

    d.currentX = tw(PosX);
    d.currentY = tw(PosY);
    for (RichTextRun& run : runs) {
        applyFont(run);
        if (run.Alignment == rtf::AlignLeft)
            d.textAlign = 9;
        else if (run.Alignment == rtf::AlignCentre)
            d.textAlign = 1;
        else if (run.Alignment == rtf::AlignRight)
            d.textAlign = 2;
        run.Height = d.textHeight(measured(run.Text));
        run.Width = d.textWidth(measured(run.Text));
    }

    const double left = tw(PosX);
    const double width = tw(MaxWidth);
    double x = left;
    double y = tw(PosY);
    const qsizetype n = runs.size();
    // The unbroken sequence of runs with run k's alignment.
    auto groupOf = [&runs, n](qsizetype k, qsizetype& first, qsizetype& last) {
        first = last = k;
        while (first > 0 && runs.at(first - 1).Alignment == runs.at(k).Alignment)
            --first;
        while (last + 1 < n && runs.at(last + 1).Alignment == runs.at(k).Alignment)
            ++last;
    };
    auto tallest = [&runs](qsizetype first, qsizetype last) {
        double h = 0;
        for (qsizetype j = first; j <= last; ++j)
            h = qMax(h, runs.at(j).Height);
        return h;
    };
    for (qsizetype k = 0; k < n; ++k) {
        RichTextRun& run = runs[k];
        run.PosX = x;
        run.PosY = y;
        applyFont(run);
        if (run.Alignment == rtf::AlignCentre || (run.Alignment == rtf::AlignRight && run.Text != QLatin1String("\r\n"))) {
            qsizetype first = 0, last = 0;
            groupOf(k, first, last);
            double boxX = 0;
            double boxWidth = run.Width;
            if (run.Alignment == rtf::AlignCentre) {
                double total = 0, before = 0;
                for (qsizetype j = first; j <= last; ++j) {
                    total += runs.at(j).Width;
                    if (j < k)
                        before += runs.at(j).Width;
                }
                boxX = tw(PosX + MaxWidth / 2) - total / 2 + before;
                d.brushStyle = 1;
                d.textAlign = 1;
            } else {
                double after = 0;
                for (qsizetype j = k + 1; j <= last; ++j)
                    after += runs.at(j).Width;
                boxX = left + width - run.Width - after;
                boxX -= run.Width * 0.01;
                boxWidth = run.Width * 1.01;
                d.textAlign = 2;
            }
            const double boxY = runs.at(first).PosY;
            d.textBox(run.Text, boxX, boxY, boxWidth, run.Height, false);
            // The box leaves the position at the start of the next line.
            x = left;
            y = boxY + tallest(first, last);
        } else if (run.Alignment == rtf::AlignLeft) {
            d.textAlign = 9;
            QString remainder = run.Text;
            while (!remainder.isEmpty()) {
                bool nextLine = true;
                if (remainder == QLatin1String("\r\n")) {
                    remainder.clear();
                } else {
                    const QString line = TakeFittingLine(remainder, x, left, width);
                    d.currentX = x;
                    d.currentY = y;
                    d.printText(line);
                    x = d.currentX;
                    nextLine = !remainder.isEmpty();
                }
                if (nextLine) {
                    y += run.Height;
                    x = left;
                }
            }
        }
        d.currentX = x;
        d.currentY = y;
    }
    return ConvertTWmm(d.currentY);
}

}  // namespace printing
