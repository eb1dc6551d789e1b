#pragma once

#include "report/engine/page.h"

namespace kevra {

/// A band with its values filled in, not yet on a page. Positions count from its own top left corner.
struct Block {
    Page marks;
    double height = 0;
    bool atBottom = false;

    /// Takes off what fits into that height, between two lines of text; the rest moves up.
    Block cutTop(double room);
    void moveOnto(Page& page, QPointF corner);
};

} // namespace kevra
