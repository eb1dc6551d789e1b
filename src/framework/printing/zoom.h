#pragma once

#include <QColor>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kevra {

// What the views of paper have in common. A zoom of 1 is true size.

inline constexpr QColor DeskColour{0xb4, 0xbc, 0xc7};
inline constexpr double LeastZoom = 0.25;
inline constexpr double MostZoom = 4;

/// In quarters of true size.
inline double zoomed(double zoom, int steps)
{
    return std::clamp((std::round(zoom / LeastZoom) + steps) * LeastZoom, LeastZoom, MostZoom);
}

/// The wheel zooms while Ctrl is held.
inline int zoomSteps(const QWheelEvent& event)
{
    return event.modifiers() & Qt::ControlModifier ? std::clamp(event.angleDelta().y(), -1, 1) : 0;
}

} // namespace kevra
