#pragma once

#include <QStringList>

class QWidget;

namespace kevra {

/// What a clerk would see as crooked in a shown window: a caption, heading, option or value cut short, a caption of
/// several lines given the height of fewer, a field narrower than its width, a widget that reaches past its window or
/// lies over one beside it in the same layout, and columns that run past a list's edge unseen. Lists and scrolled
/// forms may hold more than they show; what scrolls is not counted. A window's body that scrolls because the window
/// is small is seen whole: what it holds must lie within it, and a bar must bring into sight what the window has no
/// room for.
QStringList layoutFaults(const QWidget& window);

} // namespace kevra
