#pragma once

#include "report/engine/report.h"
#include "shell/settings.h"

// The receipts of a stored sale: up to four, each on its printer by layout or through the site's program on its
// serial port; or, as the till is set, the front desk's rental contract form in their place.

namespace kevra {

class Context;

inline constexpr char ContractFormLayout[] = "rprentm";
/// The contract form's rows a page.
inline constexpr int ContractFormRows = 10;

/// A receipt that is switched on with copies to print.
struct ReceiptCopies {
    int receipt; ///< 1 to 4
    QString layout;
    QString program;
    QString printer;
    int port; ///< 0: on the printer by layout
    int copies;
};

std::vector<ReceiptCopies> receiptsToPrint(const Settings& settings);
bool printsContractForm(const Settings& settings);
/// Refuses, saying why, where the till is set to print no receipt at all.
void checkReceiptPrinter(const Settings& settings);

/// The stored sale's lines, one for each item, remark and price with their quantities summed, in that order; and
/// the receipt's named values.
Report receiptReport(Context& context, const QString& contract);
/// The same lines filled up to whole pages of the contract form.
Report contractFormReport(Report receipt);

} // namespace kevra
