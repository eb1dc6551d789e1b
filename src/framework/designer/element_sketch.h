#pragma once

#include "report/engine/layout.h"

class QPainter;

namespace kevra {

/// Draws an element in its own look, with its expressions in place of values. `scale` is pixels to the millimetre.
void sketch(QPainter& painter, const Element& element, const QRectF& rect, double scale);

} // namespace kevra
