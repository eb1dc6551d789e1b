/*
 * Turns a touch on an item tile into a filled entry on the host screen. The tile's code is
 * resolved to a goods number, that row's fields are copied into the host's record, and the weight
 * comes from the scale when a reader is given. The constructor hands touched() to the base class
 * as its callback. The focus returns to the entry box whether or not a goods row was found.
 */
#include "frontdesk/tiles/weighing_tile.h"

#include "framework/forms/screen.h"
#include "platform/scale_reader.h"

namespace kevra {

namespace weighgoods {
constexpr const Column* columns[] = {&goodno, &gbarcode, &goodname, &spec, &unit, &wunit, &wgprice};
const Table table{"goods", columns};
} // namespace weighgoods

WeighingTile::WeighingTile(Screen& screen, WeighingScale scale)
    : RentalTile(screen, [this] { touched(); }), m_host(screen), m_scale(scale)
{
}

void WeighingTile::touched()
{
    const QString code = item().code.trimmed();
    if (code.isEmpty())
        return;
    Database& db = m_host.db();
    // A code that is no item's number may be another item's barcode.
    QString goodno = db.lookup(weighgoods::goodno, weighgoods::goodno == code);
    if (goodno.isEmpty())
        goodno = db.lookup(weighgoods::goodno, weighgoods::gbarcode == code);
    // A code that matched neither column is kept, so the query below finds no row and the item
    // fields hold what they held before.
    if (goodno.isEmpty())
        goodno = code;

    Row& entry = m_host.record();
    if (const auto found = db.first(Query(weighgoods::table).where(weighgoods::goodno == goodno))) {
        entry.set(Code, (*found)[weighgoods::goodno]);
        entry.set(Name, (*found)[weighgoods::goodname]);
        entry.set(Spec, (*found)[weighgoods::spec]);
        entry.set(Unit, (*found)[weighgoods::unit]);
        entry.set(WeighingUnit, (*found)[weighgoods::wunit]);
        entry.set(WeighingPrice, (*found)[weighgoods::wgprice]);
        entry.set(Count, 1);
        Decimal weight = 1;
        if (m_scale.reader) {
            weight = firstWeight(*m_scale.reader, m_scale.port, m_scale.tries);
            if (weight.isZero())
                m_host.inform("讀取重量為0,請重試!");
        }
        entry.set(Weight, weight);
    }
    entry.set(Entry, QString());
    entry.set(Status, "商品");
    m_host.focusOn(Entry);
}

} // namespace kevra
