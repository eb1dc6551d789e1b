/*
 * Works out which parts of a sale tile show, from the host's switches, the goods number, the
 * picture file and the parts shown before.
 */
#include "frontdesk/tiles/tile_face.h"

#include <QFileInfo>

namespace kevra {

TileFace refreshTile(TileShown& tile, bool hostShowsPictures, bool hostShowsPrices, TileFace parts, RefreshRule rule)
{
    tile.pshowpic = hostShowsPictures;
    tile.pshowpri = hostShowsPrices;
    tile.pshowname = hostShowsPictures;
    // A blank tile hides its parts but still hands back the earlier picture path.
    if (tile.pgoodno.trimmed().isEmpty())
        return {false, false, false, false, false, false, parts.picture};
    // Saved ahead of the reset, since KeepsZeroPrice puts it back for a price of 0.
    const bool priceTextBefore = parts.priceText;
    if (rule == RefreshRule::Family)
        parts = {.picture = parts.picture};
    const QString path = tile.ppath.trimmed();
    const bool hasPicture = tile.pshowpic && !path.isEmpty() && QFileInfo::exists(path);
    parts.label = !tile.pshowpic;
    parts.image = hasPicture;
    parts.picture = hasPicture ? path : QString();
    parts.priceShape = tile.pshowpri;
    parts.priceText = tile.pshowpri;
    if (rule == RefreshRule::KeepsZeroPrice && tile.pshowpri && tile.pprice.isZero())
        parts.priceText = priceTextBefore;
    parts.nameShape = tile.pshowname;
    parts.nameText = tile.pshowname;
    return parts;
}

} // namespace kevra
