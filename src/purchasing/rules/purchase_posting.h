#pragma once

#include "shell/context.h"
#include "store/lines.h"

namespace kevra {

// A save drops the lines without an item or a quantity, works out the totals, replaces the stored lines and moves the
// stock by the difference. It answers the header as stored. A delete takes back what the *stored* lines moved; a
// document that is gone already changes nothing.

/// Goods received (`inp`, `ipitem`). They also move the items' average cost and date of the latest receipt.
Row savePurchase(Context& context, const Row& header, const Lines& lines);
void deletePurchase(Context& context, const QString& number);

/// Goods sent back (`inpback`, `ibitem`). They leave the cost alone.
Row savePurchaseReturn(Context& context, const Row& header, const Lines& lines);
void deletePurchaseReturn(Context& context, const QString& number);

} // namespace kevra
