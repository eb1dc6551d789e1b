/*
 * Builds the table: column heads, detail lines, group heads and total lines. These take their
 * column positions from cellsOf(), which is what keeps captions, values and totals beneath one
 * another; a change to the grid belongs there. Lines without columns add nothing to the table. The
 * total lines are built first and then given a label, bold type, tint and rules, in that order.
 */
#include "report/engine/house_parts.h"

namespace kevra::house {
namespace {

using Item = ShortForm::Item;
using Line = ShortForm::Line;

constexpr double PictureRowHeight = 14;
constexpr double GroupIndent = 3;
// A first total that starts further left than this leaves too little room for a label before it.
constexpr double NarrowestLabel = 14;

double sharesOf(const Line& line)
{
    double shares = 0;
    for (const Item& column : line.columns)
        shares += column.width;
    return shares;
}

/// The box of each column's text. The lines of a row share the grid of the first: a line with fewer shares starts
/// each column under the one above it, and its last column reaches the edge.
std::vector<QRectF> cellsOf(const HouseSheet& sheet, const Line& line, double height)
{
    double shares = sharesOf(line);
    const auto first = std::ranges::find_if(sheet.form.lines, [](const Line& each) { return !each.columns.empty(); });
    // With 186 of width and a first line of 2, 1 and 1 shares, a second line of 1 and 1 gets cells
    // of 46.5 and 139.5. A line with as many shares as the first, or more, is divided by its own
    // sum.
    const bool onFirstsGrid = first != sheet.form.lines.end() && sharesOf(*first) > shares;
    if (onFirstsGrid)
        shares = sharesOf(*first);
    std::vector<QRectF> cells;
    double x = 0;
    for (const Item& column : line.columns) {
        // Compares addresses, which works because `column` refers into the list itself.
        const bool reachesEdge = onFirstsGrid && &column == &line.columns.back();
        const double width = reachesEdge ? sheet.width - x : sheet.width * column.width / shares;
        // Columns narrower than 13 give up a tenth on each side instead of the full padding, so
        // text keeps four fifths of the width.
        const double padding = std::min(CellPadding, width / 10);
        cells.emplace_back(x + padding, 0, width - 2 * padding, height);
        x += width;
    }
    return cells;
}

bool hasTotal(const Item& column)
{
    return !column.total.isEmpty();
}

bool hasTable(const HouseSheet& sheet)
{
    return std::ranges::any_of(sheet.form.lines, [](const Line& line) { return !line.columns.empty(); });
}

Band ruleBand(const HouseSheet& sheet, double stroke, QRgb colour)
{
    // The band has no height, so the rule takes no room of its own.
    return {.elements = {sheet.rule(0, stroke, colour)}};
}

Band captionLine(const HouseSheet& sheet, const Line& line)
{
    Band band{.height = sheet.rowHeight() + 0.4};
    band.elements.push_back(tint({0, 0, sheet.width, band.height}));
    const auto cells = cellsOf(sheet, line, band.height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Item& column = line.columns[i];
        Element caption = sheet.caption(cells[i], column.caption, column.value.line);
        caption.font.bold = true;
        caption.colour = Accent;
        caption.align = column.value.align;
        caption.fit = Fit::Grow;
        // Only the element is left out; the cell still holds its place, so later captions stay
        // above their columns.
        if (!column.caption.isEmpty())
            band.elements.push_back(caption);
    }
    return band;
}

Band detailLine(const HouseSheet& sheet, const Line& line, bool isFirst)
{
    // Further lines of a row get half the usual extra height: in a document 1.3 over the line
    // height instead of 2.6, which holds the row together.
    const double height = isFirst ? sheet.rowHeight() : (sheet.rowHeight() + sheet.font.lineHeight()) / 2;
    Band band{.height = height, .skipBlank = !isFirst, .when = line.when, .line = line.line};
    const auto cells = cellsOf(sheet, line, height);
    for (size_t i = 0; i < cells.size(); ++i) {
        Element value = line.columns[i].value;
        value.box = cells[i];
        // Anything but text makes the whole band 14 high, and its box runs from 1.3 to 12.7. Text
        // in the same line keeps its ordinary box at the top.
        if (value.kind != ElementKind::Text) {
            band.height = PictureRowHeight;
            value.box.setTop(CellPadding);
            value.box.setBottom(PictureRowHeight - CellPadding);
        } else if (!isFirst) {
            // A box just one line high keeps the text near the line above and leaves the spare
            // height beneath.
            value.box.setHeight(sheet.font.lineHeight());
        }
        if (!value.content.isEmpty())
            band.elements.push_back(value);
    }
    return band;
}

Band totalLine(const HouseSheet& sheet, const Line& line)
{
    Band band{.height = sheet.rowHeight() + 0.4};
    const auto cells = cellsOf(sheet, line, band.height);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Item& column = line.columns[i];
        if (!hasTotal(column))
            continue;
        // The total is a bare expression, so it needs braces to be worked out as content. Format,
        // alignment and blankWhenZero come from the column, so that the sum looks like the values
        // above it.
        band.elements.push_back(sheet.text(cells[i], u'{' + column.total + u'}', column.value.line));
        band.elements.back().format = column.value.format;
        band.elements.back().align = column.value.align;
        band.elements.back().blankWhenZero = column.value.blankWhenZero;
    }
    return band;
}

/// Before the first total, or on a line of its own where there is no room.
void addLabel(Bands& bands, const HouseSheet& sheet, const QString& label, int line)
{
    // Relies on the first band holding at least one total; totalLines() builds bands only from
    // lines that have one. Elements follow the columns, so the first is the leftmost.
    if (bands.empty() || bands.front().elements.front().box.left() < NarrowestLabel)
        bands.insert(bands.begin(), {.height = sheet.rowHeight() + 0.4});
    Band& band = bands.front();
    // A first total at 47.8 leaves the label 1.3 to 46.5. On a line of its own, it gets the
    // sheet's width less the padding.
    const double right = band.elements.empty() ? sheet.width : band.elements.front().box.left();
    band.elements.insert(band.elements.begin(),
                         sheet.text({CellPadding, 0, right - 2 * CellPadding, band.height}, label, line));
}

} // namespace

Bands columnHeads(const HouseSheet& sheet)
{
    // A form with fields but no table gets a single light rule to close off the fields.
    if (!hasTable(sheet) && !sheet.form.fields.empty())
        return {ruleBand(sheet, MediumStroke, Hairline)};
    Bands bands;
    for (const Line& line : sheet.form.lines) {
        if (std::ranges::any_of(line.columns, [](const Item& column) { return !column.caption.isEmpty(); }))
            bands.push_back(captionLine(sheet, line));
    }
    if (!bands.empty())
        bands.back().elements.push_back(sheet.rule(bands.back().height, MediumStroke, Accent));
    return bands;
}

Bands detailLines(const HouseSheet& sheet)
{
    Bands bands;
    for (const Line& line : sheet.form.lines) {
        // The first line with columns counts as the row's first, even when lines without columns
        // come before it.
        if (!line.columns.empty())
            bands.push_back(detailLine(sheet, line, bands.empty()));
    }
    // A single line carries the rule at its own foot. With several, the last may be left out as
    // blank or by its condition, so the rule gets a band that prints regardless.
    if (bands.size() == 1)
        bands.back().elements.push_back(sheet.rule(bands.back().height, ThinStroke, Hairline));
    else if (!bands.empty())
        bands.push_back(ruleBand(sheet, ThinStroke, Hairline));
    return bands;
}

Band groupHead(const HouseSheet& sheet, const QString& head, int depth, int line)
{
    const double top = depth == 0 ? 1.6 : 0.4;
    // Each level moves in by 3: depth 0 starts at 1.3 and depth 2 at 7.3.
    const double left = CellPadding + depth * GroupIndent;
    Element text = sheet.text({left, top, sheet.width - left - CellPadding, sheet.rowHeight()},
                              head + R"({if(continued, "（續）", "")})", line);
    text.font.bold = true;
    text.colour = depth == 0 ? Accent : Black;
    text.fit = Fit::Grow;
    const double height = text.box.bottom();
    return {.height = height, .repeats = true, .elements = {text, sheet.rule(height, ThinStroke, Muted)}, .line = line};
}

Bands totalLines(const HouseSheet& sheet, const QString& label, TotalRank rank, int line)
{
    const bool isGrand = rank == TotalRank::Grand;
    Bands bands;
    for (const Line& columns : sheet.form.lines) {
        if (std::ranges::any_of(columns.columns, hasTotal))
            bands.push_back(totalLine(sheet, columns));
    }
    // Without any column totals, a subtotal prints nothing, and neither does a grand total without
    // a table. With a table, a document closes with a plain rule, while a listing goes on to print
    // the label alone.
    if (bands.empty() && (!isGrand || !hasTable(sheet)))
        return {};
    if (bands.empty() && sheet.isDocument())
        return {ruleBand(sheet, MediumStroke, Accent)};

    // Comes before the styling, so that a label on its own line is also made bold and gets the top
    // rule.
    addLabel(bands, sheet, label, line);
    for (Band& band : bands) {
        for (Element& element : band.elements)
            element.font.bold = true;
        if (isGrand && !sheet.isDocument())
            band.elements.push_back(tint({0, 0, sheet.width, band.height}));
    }
    bands.front().elements.push_back(isGrand ? sheet.rule(0, MediumStroke, Accent) : sheet.rule(0, ThinStroke, Muted));
    if (isGrand)
        bands.back().elements.push_back(sheet.rule(bands.back().height, MediumStroke, Accent));
    return bands;
}

} // namespace kevra::house
