/*
 * Sorts a page's texts by the middle of their first line, cuts them into lines where the level
 * drops, and orders each line from left to right; it also finds the fill showing at a point.
 */
#include "report/engine/text_lines.h"

namespace kevra {
namespace {

constexpr double LevelWithin = 1.5;

double level(const PlacedText* text)
{
    return text->box.top() + text->font.lineHeight() / 2;
}

} // namespace

// The lines point into page.texts, so the page must outlive them unchanged.
std::vector<TextLine> textLines(const Page& page)
{
    TextLine all;
    for (const PlacedText& text : page.texts)
        all.push_back(&text);
    std::ranges::stable_sort(all, {}, level);

    std::vector<TextLine> lines;
    for (const PlacedText* text : all) {
        // Measured from the first text of the line, so small steps cannot add up: levels 10, 11
        // and 12 give one line of 10 and 11, and a new one for 12.
        if (lines.empty() || level(text) - level(lines.back().front()) > LevelWithin)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (TextLine& line : lines)
        std::ranges::stable_sort(line, {}, [](const PlacedText* text) { return text->box.left(); });
    return lines;
}

QRgb fillBeneath(const Page& page, QPointF point)
{
    const auto found = std::find_if(page.shapes.rbegin(), page.shapes.rend(), [&](const PlacedShape& shape) {
        return shape.fill != NoColour && shape.box.contains(point);
    });
    return found == page.shapes.rend() ? NoColour : found->fill;
}

} // namespace kevra
