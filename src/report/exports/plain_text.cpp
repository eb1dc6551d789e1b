/*
 * Lays the texts of each page out in character columns, so that they stand roughly as on paper.
 * Positions are measured from the leftmost text of the page. CRLF ends the lines, and a form feed
 * separates the pages.
 */
#include "base/text.h"
#include "report/engine/text_lines.h"
#include "report/exports/formats.h"

namespace kevra {
namespace {

/// A little less than half a character of the usual size, so that what fits its box on paper fits here.
constexpr double MillimetresPerColumn = 1.4;

void place(QString& line, const QString& words, const PlacedText& text, double margin)
{
    const int left = qRound((text.box.left() - margin) / MillimetresPerColumn);
    // A box from 24 to 52 mm with a margin of 10 covers columns 10 to 30. Words of six columns
    // leave 14 spare, so they start at 24 if right-aligned and at 17 if centred.
    const int spare = qRound((text.box.right() - margin) / MillimetresPerColumn) - left - textWidth(words);
    const int start = left + (text.align == Align::Right ? spare : text.align == Align::Center ? spare / 2 : 0);
    // Words can't go back over what is already there: if their start is taken, they follow after
    // one space.
    line += QString(std::max(start - textWidth(line), line.isEmpty() ? 0 : 1), u' ') + words;
}

QByteArray pageBytes(const Page& page)
{
    double margin = std::numeric_limits<double>::max();
    for (const PlacedText& text : page.texts)
        margin = std::min(margin, text.box.left());
    QByteArray bytes;
    for (const TextLine& texts : textLines(page)) {
        QStringList lines;
        for (const PlacedText* text : texts) {
            const QStringList own = text->lines();
            lines.resize(std::max(lines.size(), own.size()));
            for (qsizetype i = 0; i < own.size(); ++i)
                place(lines[i], own[i], *text, margin);
        }
        bytes += lines.join("\r\n").toUtf8() + "\r\n";
    }
    return bytes;
}

} // namespace

QByteArray toPlainText(const Selection& pages)
{
    QByteArray bytes = ByteOrderMark;
    pages.forEach([&](const Page& page, bool isFirst) { bytes += (isFirst ? "" : "\f\r\n") + pageBytes(page); });
    return bytes;
}

} // namespace kevra
