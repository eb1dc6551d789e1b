#pragma once

#include "frontdesk/tiles/tile_pipeline.h"

// The process-goods tile `thobjpr`: goods made to order get one line and a part line for each option the cashier
// chooses; other goods go as on every sale tile.

namespace kevra {

/// The further columns of the option rows that the chooser sees, beside those of `prbitem` and `mkname`.
namespace option {
inline constexpr Field<int> chomk = intField("chomk", 1); ///< 1: chosen
inline constexpr Field<Decimal> saleprice = numberField("saleprice", 14, 4);
inline constexpr Field<QString> mkspec2 = textField("mkspec2", 250);
inline constexpr Field<QString> pklist2 = textField("pklist2", 250);
inline constexpr Field<QString> pklist3 = textField("pklist3", 250);
} // namespace option

const SaleTileProfile& thobjpr();

/// The keys of the chosen options in order, each followed by a comma: "12,15,".
QString optionKeys(const Rows& chosen);

} // namespace kevra
