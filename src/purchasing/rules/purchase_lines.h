#pragma once

#include "purchasing/rules/purchase_settings.h"
#include "shell/context.h"
#include "store/lines.h"

// Each of these serves goods received and purchase returns alike.

namespace kevra {

/// No item or no quantity: a save drops such a line.
bool movesNothing(const Row& line);

/// Fills those of the line's units and pack sizes that are still empty from its `goods` row.
void fillPacking(Row& line, const Row& item);
/// Packs times their sizes, plus the loose units.
Decimal packedQuantity(const Row& line, const Decimals& decimals);

/// The lines on which the item was bought from the supplier, newest first, with the supplier's name.
Query pastPrices(const QString& supplier, const QString& item);
/// In the document's currency; 0 when the source knows none.
Decimal defaultPurchasePrice(Context& context, PriceSource source, const Row& header, const QString& item);
/// Gives a line its default price, unless it has one.
void fillPrice(Context& context, PriceSource source, const Row& header, Row& line);

/// Adds a line for each picked `goods` row, which also carries a `tradeqty`, in place of the unused lines.
void appendBatch(Context& context, const Row& header, Lines& lines, const Rows& picked);
/// Replaces the lines of a return by those of a goods-received document.
void copyPurchaseLines(Context& context, const QString& purchase, Lines& lines);

} // namespace kevra
