#pragma once

#include "frontdesk/rules/cashier_sale.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "report/engine/report.h"

#include <functional>

// The uniform invoice of a sale in the standard format: a layout on the invoice printer, or the site's program on
// the invoice port, over the sale's lines and the invoice's named values.

namespace kevra {

inline constexpr char StandardInvoiceLayout[] = "rprecps";
inline constexpr char StandardInvoiceProgram[] = "udf_recppr3";
inline constexpr char BlankBelow[] = "--- 以下空白 ---";

using GoodsNames = std::function<QString(const QString&)>;

/// Items a page, as the settings say; 8 when they say 0.
int standardInvoiceItems(const Settings& settings);

/// The invoice of the sale under numbers already taken: one for each page, or one for all.
Report standardInvoiceReport(Context& context, const Sale& sale, const QStringList& numbers, bool eachPage,
                             const GoodsNames& name);

/// Takes the sale's contract number, then its invoice numbers from the roll in use, one a page on a triplicate or
/// merged roll and one in all on a duplicate one; answers the invoice to print. A zero-tax sale only gets its contract
/// number, and nothing to print. Refuses, taking nothing, when the roll cannot invoice the stamped date; when the
/// roll runs out on the way the numbers already taken stay taken, the last of them in the sale. `held` is a take
/// of the till whose commit was cut off, which the first number resolves; `lapsed` gets a held number to record
/// void, as the take lets it go.
std::optional<Report> prepareStandardInvoice(Context& context, Sale& sale, const GoodsNames& name,
                                             std::optional<HeldInvoiceNumber>& held, QStringList& lapsed);

} // namespace kevra
