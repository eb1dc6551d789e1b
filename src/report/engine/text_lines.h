#pragma once

#include "report/engine/page.h"

namespace kevra {

/// Texts whose first lines stand level, from left to right.
using TextLine = std::vector<const PlacedText*>;

/// A page in reading order.
std::vector<TextLine> textLines(const Page& page);
/// The colour of the topmost filled shape there, or NoColour.
QRgb fillBeneath(const Page& page, QPointF point);

} // namespace kevra
