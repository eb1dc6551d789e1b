/*
 * Holds the colours, strokes and small element factories shared by the two halves of the house
 * style, and declares the band builders of both. A HouseSheet carries the form, the usable width
 * and the base font into each builder. The bands come back without a kind or group, which
 * house_style.cpp stamps on them.
 */
#pragma once

#include "report/engine/short_form.h"

namespace kevra::house {

// Dark and light enough to survive a fax and a black-and-white printer.
inline constexpr QRgb Accent = 0xff1d3a5c;
inline constexpr QRgb Muted = 0xff555d68;
inline constexpr QRgb Hairline = 0xffc9ced6;
inline constexpr QRgb Tint = 0xffe9eef4;

inline constexpr double ThinStroke = 0.1;
inline constexpr double MediumStroke = 0.25;
inline constexpr double ThickStroke = 0.5;
// Used by fields and table cells alike, which keeps their text on the same left edge.
inline constexpr double CellPadding = 1.3;

/// What every piece of the house style is drawn from.
struct HouseSheet {
    // Held by reference, so the form must outlive the sheet.
    const ShortForm& form;
    double width;
    Font font;

    bool isDocument() const { return form.kind == ShortForm::Kind::Document; }
    double rowHeight() const { return font.lineHeight() + (isDocument() ? 2.6 : 1.3); }

    Element text(const QRectF& box, const QString& content, int line) const
    {
        return {.box = box, .content = content, .font = font, .align = Align::Left, .line = line};
    }
    Element caption(const QRectF& box, const QString& content, int line) const
    {
        Element element = text(box, content, line);
        // Relative to the sheet's font, so captions follow a layout that sets another size.
        element.font.size -= 0.5f;
        element.colour = Muted;
        return element;
    }
    Element rule(double y, double stroke, QRgb colour) const
    {
        // A box without height at `y`, across the whole sheet; a caller that wants a shorter rule
        // replaces the box.
        return {.kind = ElementKind::Rule, .box = {0, y, width, 0}, .colour = colour, .stroke = stroke};
    }
};

inline Element tint(const QRectF& box)
{
    // The stroke is set to 0 because an Element starts with 0.2.
    return {.kind = ElementKind::Box, .box = box, .fill = Tint, .stroke = 0};
}

using Bands = std::vector<Band>;

// Above and below the table: house_frame.cpp.
Band letterhead(const HouseSheet& sheet);
Bands fieldGrid(const HouseSheet& sheet);
Bands totalsBlock(const HouseSheet& sheet);
Bands remarks(const HouseSheet& sheet);
Bands signatures(const HouseSheet& sheet);
Band pageFoot(const HouseSheet& sheet);

// The table: house_table.cpp.
enum class TotalRank { Subtotal, Grand };
Bands columnHeads(const HouseSheet& sheet);
Bands detailLines(const HouseSheet& sheet);
Band groupHead(const HouseSheet& sheet, const QString& head, int depth, int line);
Bands totalLines(const HouseSheet& sheet, const QString& label, TotalRank rank, int line);

} // namespace kevra::house
