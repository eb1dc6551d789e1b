/*
 * Turns the chosen pages into one HTML document with its styles in the head and its pictures
 * embedded as base64, so that it needs no other file. toHtml() fills the opening template with the
 * title, page size and font names, then appends one section per page. Within a section each mark
 * is an absolutely placed element measured in millimetres. Shapes are written first, then
 * pictures, then texts, because later elements are painted over earlier ones.
 */
#include "report/engine/layout_words.h"
#include "report/engine/text_lines.h"
#include "report/engine/typesetter.h"
#include "report/exports/formats.h"

#include <QColor>

namespace kevra {
namespace {

constexpr auto Opening = R"(<!DOCTYPE html>
<html lang="zh-Hant">
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
@page { size: %2 %3; margin: 0 }
body { margin: 0; print-color-adjust: exact; font-kerning: none }
section { position: relative; width: %2; height: %3; overflow: hidden; background: white; break-inside: avoid }
section > * { position: absolute; margin: 0; box-sizing: border-box; white-space: pre; line-height: 1.4 }
.sans { font-family: "%4", "Microsoft JhengHei", sans-serif }
.serif { font-family: "%5", "PMingLiU", serif }
@media screen { body { background: #dfe2e6 } section { margin: 8mm auto; box-shadow: 0 1px 6px #0004 } }
</style>
</head>
<body>
)";

QString length(double millimetres)
{
    return QString::number(millimetres, 'f', 2) + "mm";
}

QString position(const QRectF& box)
{
    return QString("left:%1;top:%2;width:%3;height:%4")
        .arg(length(box.x()), length(box.y()), length(box.width()), length(box.height()));
}

QString shapeTag(const PlacedShape& shape)
{
    QString style = position(shape.box);
    if (shape.fill != NoColour)
        style += ";background:" + QColor(shape.fill).name();
    if (shape.stroke > 0) {
        // A box without height is a level rule and gets just its top border; one without width
        // gets just its left border. So 50 by 0 gives "border-top". A full border would draw such
        // a rule twice, once for each side.
        const char* side = shape.box.height() == 0 ? "-top" : shape.box.width() == 0 ? "-left" : "";
        style += QString(";border%1:%2 %3 %4")
                     .arg(side, length(shape.stroke), shape.dashed ? "dashed" : "solid", QColor(shape.colour).name());
    }
    return QString("<div style=\"%1\"></div>\n").arg(style);
}

QString pictureTag(const PlacedPicture& picture)
{
    return QString("<img alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(position(picture.box), pngOf(picture).toBase64());
}

QString textTag(const PlacedText& text)
{
    // The lines are joined with newlines, which white-space: pre keeps, so the browser breaks the
    // text where lines() did. This arg() fills all seven places at once, so a "%1" inside the text
    // itself stays as it is.
    return QString("<p class=\"%1\" style=\"%2;font-size:%3pt;text-align:%4;color:%5%6\">%7</p>\n")
        .arg(wordFor(FamilyWords, text.font.family), position(text.box), QString::number(text.font.size),
             wordFor(AlignWords, text.align), QColor(text.colour).name(), text.font.bold ? ";font-weight:bold" : "",
             text.lines().join(u'\n').toHtmlEscaped());
}

QString pageTag(const Page& page)
{
    QString html = "<section>\n";
    for (const PlacedShape& shape : page.shapes)
        html += shapeTag(shape);
    for (const PlacedPicture& picture : page.pictures)
        html += pictureTag(picture);
    for (const TextLine& line : textLines(page)) {
        for (const PlacedText* text : line)
            html += textTag(*text);
    }
    return html + "</section>\n";
}

} // namespace

QByteArray toHtml(const Selection& pages)
{
    const Document& document = pages.document;
    QByteArray bytes = QString(Opening)
                           .arg(document.title.toHtmlEscaped(), length(document.pageSize.width()),
                                length(document.pageSize.height()), familyName(Family::Sans), familyName(Family::Serif))
                           .toUtf8();
    pages.forEach([&](const Page& page, bool) { bytes += pageTag(page).toUtf8(); });
    return bytes.append("</body>\n</html>\n");
}

} // namespace kevra
