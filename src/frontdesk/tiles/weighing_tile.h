#pragma once

#include "frontdesk/tiles/rental_tile.h"
#include "store/table.h"

namespace kevra {

class ScaleReader;

/// The host's goods table as a weighing screen needs it: the weighing unit and price beside the item's own fields.
namespace weighgoods {
extern const Table table;
constexpr Field<QString> goodno{{&table, "goodno", Type::Text, 20}};
constexpr Field<QString> gbarcode{{&table, "gbarcode", Type::Text, 25}};
constexpr Field<QString> goodname{{&table, "goodname", Type::Text, 98}};
constexpr Field<QString> spec{{&table, "spec", Type::Text, 98}};
constexpr Field<QString> unit{{&table, "unit", Type::Text, 4}};
constexpr Field<QString> wunit{{&table, "wunit", Type::Text, 4}};
constexpr Field<Decimal> wgprice{{&table, "wgprice", Type::Number, 14, 4}};
} // namespace weighgoods

/// The scale of a weighing screen. The host keeps these in a place of its own: the positions that name them
/// elsewhere mean other things here.
struct WeighingScale {
    ScaleReader* reader = nullptr; ///< none: no scale is connected and every weight is 1
    int port = 0;
    int tries = 1; ///< 0 counts as 1
};

/// A tile of a weighing entry screen. A touch writes no line: it fills the host's entry with the item and its
/// weight and hands the focus back to the entry box, whose field the host lays out as `Entry`.
class WeighingTile : public RentalTile {
public:
    // The host's fields that a touch fills.
    static constexpr auto Code = textField("goodno", 20);
    static constexpr auto Name = textField("goodname", 98);
    static constexpr auto Spec = textField("spec", 98);
    static constexpr auto Unit = textField("unit", 4);
    static constexpr auto WeighingUnit = textField("wunit", 4);
    static constexpr auto WeighingPrice = numberField("wgprice", 14, 4);
    static constexpr auto Count = numberField("count", 13, 3);
    static constexpr auto Weight = numberField("weight", 13, 3);
    static constexpr auto Entry = textField("entry", 25);
    static constexpr auto Status = textField("status", 10);

    WeighingTile(Screen& screen, WeighingScale scale);

private:
    void touched();

    Screen& m_host;
    WeighingScale m_scale;
};

} // namespace kevra
