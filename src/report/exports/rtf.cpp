/*
 * Builds an RTF document by following a vertical position down each page. RtfWriter opens with the
 * fonts and with the colours of the whole document, and add() then appends a page: first a tiny
 * paragraph that carries the floating marks, then table rows for its text lines. m_y holds the
 * bottom of what has been written so far, and addLine() and addRow() measure gaps, heights and
 * borders from it, so lines have to be added from top to bottom. finish() closes the document and
 * takes the text out of the writer.
 */
#include "report/engine/text_lines.h"
#include "report/engine/typesetter.h"
#include "report/exports/formats.h"

namespace kevra {
namespace {

// Each line of a page is a table row, so that the document can be edited. Rules and tints that go with a line become
// the borders and shading of its cells; pictures, boxes and upright rules float at their places.

constexpr double TwipsPerMillimetre = 1440 / MillimetresPerInch;
constexpr double EmuPerMillimetre = 36000;
constexpr double Margin = 4;    // small, so that a page which grows a little still fits its sheet
constexpr double RuleReach = 3; // a rule this near to a line is its border
constexpr double LeastGap = 0.3;
constexpr double SameHeight = 0.01;
constexpr double CellReach = 1.3;
// One point high: \fs counts half points, and \sl-20 sets an exact height of 20 twips, the same 20
// that add() counts into m_y.
constexpr auto TinyParagraph = "\\pard\\plain\\fs2\\sl-20\\slmult0";

QByteArray word(const char* control, int number)
{
    // Nothing ends the number here, so the caller has to let a non-digit follow, and a space
    // before plain text.
    return QByteArray("\\") + control + QByteArray::number(number);
}

int twips(double millimetres)
{
    return qRound(millimetres * TwipsPerMillimetre);
}

QByteArray escaped(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == u'\n')
            bytes += "\\line ";
        else if (c.unicode() > '~')
            bytes += word("u", qint16(c.unicode())) + '?';
        else
            bytes.append(c == u'\\' || c == u'{' || c == u'}' ? "\\" : "").append(c.toLatin1());
    }
    return bytes;
}

QByteArray property(const char* name, const QByteArray& value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

QByteArray floating(const QRectF& box, const QByteArray& properties)
{
    return "{\\shp{\\*\\shpinst" + word("shpleft", twips(box.left())) + word("shptop", twips(box.top()))
           + word("shpright", twips(box.right())) + word("shpbottom", twips(box.bottom()))
           + "\\shpbxpage\\shpbypage\\shpwr3" + property("posrelh", "1") + property("posrelv", "1") + properties + "}}";
}

QByteArray floatingMarks(const Page& page)
{
    QByteArray bytes;
    for (const PlacedShape& shape : page.shapes) {
        // Level rules have no height and are left out, because border() draws them on the cells.
        if (shape.stroke > 0 && shape.box.height() > 0) {
            bytes += floating(shape.box,
                              property("shapeType", shape.isRule() ? "20" : "1") + property("fFilled", "0")
                                  + property("lineWidth", QByteArray::number(qRound(shape.stroke * EmuPerMillimetre))));
        }
    }
    for (const PlacedPicture& picture : page.pictures) {
        const QByteArray data = "{\\pict\\pngblip" + word("picwgoal", twips(picture.box.width()))
                                + word("pichgoal", twips(picture.box.height())) + ' ' + pngOf(picture).toHex() + '}';
        bytes += floating(picture.box, property("shapeType", "75") + property("pib", data));
    }
    return bytes;
}

/// The level rule between two heights that lies nearest to the first; of two at one height, the later.
const PlacedShape* ruleBetween(const Page& page, double from, double to, std::optional<double> x = {})
{
    // `from` may lie below `to`, so the search can run up the page as well as down. From 50 to 47
    // with rules at 48 and 49.2, the one at 49.2 wins.
    const PlacedShape* nearest = nullptr;
    for (const PlacedShape& shape : page.shapes) {
        const double y = shape.box.top();
        if (shape.box.height() > 0 || y < std::min(from, to) || y > std::max(from, to))
            continue;
        if (x && (*x < shape.box.left() || *x > shape.box.right()))
            continue;
        if (!nearest || std::abs(y - from) <= std::abs(nearest->box.top() - from) + SameHeight)
            nearest = &shape;
    }
    return nearest;
}

QList<QRgb> coloursOf(const Document& document)
{
    QSet<QRgb> colours;
    // Goes through the whole document, not just the chosen pages, since the colour table is
    // written before the first page.
    for (const Page& page : document.pages()) {
        for (const PlacedShape& shape : page.shapes)
            colours << shape.colour << shape.fill;
        for (const PlacedText& text : page.texts)
            colours << text.colour;
    }
    return colours.values();
}

QByteArray opening(QSizeF paper, const QList<QRgb>& colours)
{
    QByteArray bytes = "{\\rtf1\\ansi\\ansicpg950\\deff0\\deflangfe1028\\uc1{\\fonttbl";
    for (const Family family : {Family::Sans, Family::Serif})
        bytes += '{' + word("f", int(family)) + "\\fnil\\fcharset136 " + familyName(family).toLatin1() + ";}";
    // The empty entry before the first semicolon is colour 0, the reader's automatic one, so the
    // listed colours count from 1, as in colour().
    bytes += "}{\\colortbl;";
    for (const QRgb rgb : colours)
        bytes += word("red", qRed(rgb)) + word("green", qGreen(rgb)) + word("blue", qBlue(rgb)) + ';';
    bytes += '}' + word("paperw", twips(paper.width())) + word("paperh", twips(paper.height()));
    for (const char* side : {"margl", "margr", "margt", "margb"})
        bytes += word(side, twips(Margin));
    return bytes + (paper.width() > paper.height() ? "\\landscape\n" : "\n");
}

/// Chinese characters take the font of their own slot.
QByteArray fontWords(const PlacedText& text)
{
    const int face = int(text.font.family);
    const bool isAscii = std::ranges::all_of(text.text, [](QChar c) { return c.unicode() <= '~'; });
    return word("f", face)
           + (isAscii ? QByteArray() : word("loch\\af", face) + word("hich\\af", face) + word("dbch\\af", face))
           + word("fs", int(text.font.size * 2)) + (text.font.bold ? "\\b" : "");
}

class RtfWriter {
public:
    explicit RtfWriter(const Document& document)
        : m_colours(coloursOf(document)), m_body(opening(document.pageSize, m_colours))
    {
    }

    void add(const Page& page, bool isFirst)
    {
        m_body += TinyParagraph + QByteArray(isFirst ? " " : "\\pagebb ") + floatingMarks(page) + "\\par\n";
        // The tiny paragraph has used up 20 twips, so the first row starts at about 4.35 mm.
        m_y = Margin + 20 / TwipsPerMillimetre;
        const auto lines = textLines(page);
        for (size_t i = 0; i < lines.size(); ++i)
            addLine(page, lines[i], i + 1 < lines.size() ? extentOf(lines[i + 1]).top() : 1e6);
    }

    // Closes the group that opening() began and moves the bytes out, so it can be called once,
    // after the last page.
    QByteArray finish() { return std::move(m_body.append(TinyParagraph).append("\\par}")); }

private:
    struct Cell {
        double right;
        const PlacedText* text;
    };

    static QRectF extentOf(const TextLine& line)
    {
        QRectF extent;
        for (const PlacedText* text : line)
            extent |= text->box;
        return extent;
    }

    /// Blank cells fill the wide gaps; a narrow one is shared between its neighbours.
    static std::vector<Cell> cellsOf(const TextLine& line, double left, double right)
    {
        // A line from 18.7 to 71.3 with texts at 20 to 40 and 50 to 70 gives cells ending at 18.7
        // (blank), 41.3, 48.7 (blank) and 71.3. `left` moves along as the right edge of the latest
        // cell.
        std::vector<Cell> cells;
        if (left > Margin + 1)
            cells.push_back({left, nullptr});
        for (size_t i = 0; i < line.size(); ++i) {
            const QRectF& box = line[i]->box;
            if (box.left() - left > 3 * CellReach)
                cells.push_back({left = box.left() - CellReach, nullptr});
            const double next = i + 1 < line.size() ? line[i + 1]->box.left() : right;
            // At least 1 mm wide, so that the edges keep rising even where texts overlap.
            cells.push_back({left = std::max(left + 1, std::min(box.right() + CellReach, next)), line[i]});
        }
        if (right - left > 1)
            cells.push_back({right, nullptr});
        return cells;
    }

    int colour(QRgb rgb) const { return int(m_colours.indexOf(rgb)) + 1; }

    QByteArray border(const char* side, const Page& page, double y, double x)
    {
        // The rule has to pass over x, the middle of the cell, so a rule under some columns
        // borders just those. Thin strokes are raised to 5 twips.
        const PlacedShape* rule = ruleBetween(page, y - SameHeight, y + SameHeight, x);
        return rule ? side + QByteArray("\\brdrs") + word("brdrw", std::max(5, twips(rule->stroke)))
                          + word("brdrcf", colour(rule->colour))
                    : QByteArray();
    }

    QByteArray paragraph(const PlacedText& text, double cellLeft, double cellRight)
    {
        const bool isRight = text.align == Align::Right;
        const bool isCentred = text.align == Align::Center;
        // Only the side that the text leans on is indented: the rest is room for a wider font.
        const QByteArray alignment = isCentred ? "\\qc"
                                     : isRight ? "\\qr" + word("ri", twips(std::max(0.0, cellRight - text.box.right())))
                                               : "\\ql" + word("li", twips(std::max(0.0, text.box.left() - cellLeft)));
        // The negative \sl makes the line height exact. The space before the paragraph brings the
        // text down from the top of the row, so m_y must still be that top here.
        return "\\pard\\plain\\intbl" + alignment + word("sb", twips(std::max(0.0, text.box.top() - m_y)))
               + word("sl", -twips(text.font.lineHeight())) + fontWords(text) + word("cf", colour(text.colour)) + ' '
               + escaped(text.unwrapped());
    }

    /// Every row begins at the margin, because word processors indent a table only as a whole.
    void addRow(const Page& page, const std::vector<Cell>& cells, double bottom)
    {
        double left = Margin;
        // RTF wants the cell definitions of a row before the contents, so the contents are
        // collected apart.
        QByteArray contents;
        m_body += "\\trowd\\trgaph0" + word("trrh", twips(bottom - m_y));
        for (const Cell& cell : cells) {
            const QPointF centre((left + cell.right) / 2, (m_y + bottom) / 2);
            const QRgb fill = fillBeneath(page, centre);
            // A rule shared by two rows is drawn once, as the bottom border of the upper one.
            m_body += (m_ruleIsDrawn ? QByteArray() : border("\\clbrdrt", page, m_y, centre.x()))
                      + border("\\clbrdrb", page, bottom, centre.x())
                      + (fill != NoColour ? word("clcbpat", colour(fill)) : QByteArray())
                      + word("cellx", twips(cell.right - Margin));
            contents += (cell.text ? paragraph(*cell.text, left, cell.right) : TinyParagraph + QByteArray("\\intbl"))
                        + "\\cell";
            left = cell.right;
        }
        m_body += contents + "\\row\n";
        m_y = bottom;
        m_ruleIsDrawn = ruleBetween(page, bottom - SameHeight, bottom + SameHeight) != nullptr;
    }

    void addLine(const Page& page, const TextLine& line, double nextTop)
    {
        const QRectF extent = extentOf(line);
        // Looks up from the text by at most 3 mm and no further than the last row; the search
        // below stops at the next line in the same way.
        const PlacedShape* above =
            ruleBetween(page, extent.top(), std::max(m_y - SameHeight, extent.top() - RuleReach));
        const PlacedShape* below = ruleBetween(page, extent.bottom(), std::min(nextTop, extent.bottom() + RuleReach));
        double left = extent.left() - CellReach;
        double right = extent.right() + CellReach;
        for (const PlacedShape* rule : {above, below}) {
            left = rule ? std::min(left, rule->box.left()) : left;
            right = rule ? std::max(right, rule->box.right()) : right;
        }
        // The gap above becomes a blank row. It is given an empty page so that no rule is found
        // for it, which leaves the next row to draw its own top border.
        if (const double top = above ? above->box.top() : extent.top() - 1; top - m_y > LeastGap)
            addRow({}, {{right, nullptr}}, top);
        // With texts from 40 to 45, the next line at 46, m_y at 30 and no rules, the blank row
        // reaches to 39 and this one to 45.5, halfway to the next line. The last term below keeps
        // the full text height where m_y has already passed the top of the text.
        const double bottom = below ? below->box.top() : std::min(extent.bottom() + 1, (extent.bottom() + nextTop) / 2);
        addRow(page, cellsOf(line, left, right), std::max({bottom, extent.bottom(), m_y + extent.height()}));
    }

    // Declared before m_body, because the constructor uses this list to initialise m_body.
    const QList<QRgb> m_colours;
    QByteArray m_body;
    bool m_ruleIsDrawn = false; // at m_y, by the row above
    double m_y = 0;
};

} // namespace

QByteArray toRtf(const Selection& pages)
{
    RtfWriter writer(pages.document);
    pages.forEach([&](const Page& page, bool isFirst) { writer.add(page, isFirst); });
    return writer.finish();
}

} // namespace kevra
