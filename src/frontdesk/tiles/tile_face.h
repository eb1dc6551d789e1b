#pragma once

#include "base/decimal.h"

#include <QString>

// What a tile of the sale family shows: the properties its host sets, and the Refresh rule that turns them into
// visible parts.

namespace kevra {

/// Set by the host before it refreshes the tile.
struct TileShown {
    QString pgoodno; ///< blank: an empty tile
    QString pgoodname;
    QString ppath;
    Decimal pprice;
    bool pshowpic = false;
    bool pshowpri = false;
    bool pshowname = false;
};

/// Which parts of a tile are visible, and the picture it shows.
struct TileFace {
    bool image = true;
    bool label = true;
    bool priceShape = true;
    bool priceText = true;
    bool nameShape = true;
    bool nameText = true;
    QString picture;

    friend bool operator==(const TileFace&, const TileFace&) = default;
};

enum class RefreshRule {
    Family,
    /// The base sale tile makes nothing visible first: a price of 0 leaves its price text as it was.
    KeepsZeroPrice,
};

/// Takes the host's switches into the tile and answers its parts, starting from those it had. The touch area is
/// never hidden.
TileFace refreshTile(TileShown& tile, bool hostShowsPictures, bool hostShowsPrices, TileFace parts,
                     RefreshRule rule = RefreshRule::Family);

} // namespace kevra
