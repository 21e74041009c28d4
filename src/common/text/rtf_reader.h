#pragma once

#include <QList>
#include <QString>

// Reads the small subset of rich text that memos carry (font and colour
// tables, font, size, bold, italic, underline, strikethrough, colour,
// paragraph alignment, paragraph and line breaks, tabs, Windows-1252 and
// Unicode escapes) into runs of equal formatting. Anything else is passed
// over: unknown control words are ignored and starred groups skipped.
namespace rtf {

// Paragraph alignments as the memo printer numbers them; justified
// paragraphs read as left-aligned.
enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

struct RunFormat {
    QString fontName = QStringLiteral("Times New Roman");
    int fontSize = 12;  // whole points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    qint32 color = 0;  // blue×65536 + green×256 + red
    int alignment = AlignLeft;

    bool operator==(const RunFormat&) const = default;
};

struct Run {
    QString text;  // a break run holds "\r\n"
    RunFormat format;
    bool lineBreak = false;
};

// Runs in text order: stretches of equal formatting, and one break run for
// every paragraph end or line break between them. A text that does not start
// with "{\rtf" is plain text in the default format, each line end a break.
// An empty text gives no runs.
QList<Run> readRuns(const QString& text);

}  // namespace rtf
