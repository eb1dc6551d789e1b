#pragma once

#include "report/engine/layout.h"
#include "report/engine/names.h"

namespace kevra {

// A layout's expressions, bound to one report. A formula that fails throws LayoutError; one that the layout leaves
// out is null.

struct CompiledElement {
    const Element* element;
    Formula content;
    Formula when;
    Formula onceKey;
    bool hasExpression;
};

struct CompiledBand {
    const Band* band;
    Formula when;
    std::vector<CompiledElement> elements; ///< From the top down.
};

struct CompiledLayout {
    CompiledLayout(const Layout& layout, Names& names);

    const Layout& layout;
    Formulas groupKeys;
    std::vector<CompiledBand> bands;
    /// Something other than a page foot reads the number of pages, which must then be counted beforehand.
    bool needsPageCount = false;
};

} // namespace kevra
