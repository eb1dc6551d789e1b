/*
 * Defines the menu tables and gives two ways to reach them: a list of all the table descriptors,
 * and the columns that belong to one numbered slot of slot_tstable. The definitions come from the
 * .def file that KEVRA_TABLES names for the include. The slot lookup finds its columns by name, so
 * those names must keep their pattern of stem and number.
 */
#include "frontdesk/menu/menu_tables.h"

namespace kevra {

#define KEVRA_TABLES "frontdesk/menu/menu_tables.def"
#include "schema/define_tables.inc"

std::span<const Table* const> menuTables()
{
    // Static, so that the array outlives the call and the returned span stays valid.
    static constexpr const Table* tables[] = {
        &tsmenu::table,        &tsmmk::table,        &tsmmg::table,      &tsmmgs::table,        &tsmmgt::table,
        &tsmmkt::table,        &tstst::table,        &tststm::table,     &tsmmgp::table,        &tststgi::table,
        &tsmenui::table,       &taste::table,        &tstable::table,    &tsarea::table,        &toutp::table,
        &psusermark::table,    &slot_tstable::table, &scr2_data::table,  &outp::table,          &opitem::table,
        &tststg_choice::table, &promotion1::table,   &promotion2::table, &promotion3::table,    &promotion4::table,
        &promotion5::table,    &holitem::table,      &tsfset::table,     &tststg_simple::table, &promo::table,
        &scr2_datai::table};
    return tables;
}

const TableSlot& tableSlot(int number)
{
    // Built once, at the first call. If a field is missing the error leaves it unbuilt, and the
    // next call tries again.
    static const std::array<TableSlot, SlotsPerArea> slots = [] {
        std::array<TableSlot, SlotsPerArea> made;
        const auto field = [](const char* stem, int slot) {
            // The number follows the stem without padding: slot 3 gives "tabno3".
            const std::string name = stem + std::to_string(slot);
            for (const Column* column : slot_tstable::table.columns) {
                if (column->name == name)
                    return *column;
            }
            throw Error(QString("no field %1").arg(QString::fromStdString(name)));
        };
        for (int slot = 1; slot <= SlotsPerArea; ++slot) {
            made[slot - 1] = {field("tabno", slot), field("ttime", slot),    field("tmqty", slot), field("tamo", slot),
                              field("btrem", slot), field("tabcolor", slot), field("opuser", slot)};
        }
        return made;
    }();
    // Slots count from 1, so number 1 reads index 0. For 0, or a number above SlotsPerArea, at()
    // throws std::out_of_range.
    return slots.at(number - 1);
}

} // namespace kevra
