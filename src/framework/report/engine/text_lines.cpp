#include "framework/report/engine/text_lines.h"

namespace kevra {
namespace {

constexpr double LevelWithin = 1.5;

double level(const PlacedText* text)
{
    return text->box.top() + text->font.lineHeight() / 2;
}

} // namespace

std::vector<TextLine> textLines(const Page& page)
{
    TextLine all;
    for (const PlacedText& text : page.texts)
        all.push_back(&text);
    std::ranges::stable_sort(all, {}, level);

    std::vector<TextLine> lines;
    for (const PlacedText* text : all) {
        if (lines.empty() || level(text) - level(lines.back().front()) > LevelWithin)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (TextLine& line : lines)
        std::ranges::stable_sort(line, {}, [](const PlacedText* text) { return text->box.left(); });
    return lines;
}

} // namespace kevra
