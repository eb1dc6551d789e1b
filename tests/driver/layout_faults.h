#pragma once

#include <QStringList>

class QWidget;

namespace kevra {

/// What a clerk would see as crooked in a shown window: a caption, heading, option or shown value cut short, a widget
/// that reaches past its window or lies over one beside it in the same layout, and columns that run past a list's edge
/// unseen. Lists and scrolled forms may hold more
/// than they show; what scrolls is not counted.
QStringList layoutFaults(const QWidget& window);

} // namespace kevra
