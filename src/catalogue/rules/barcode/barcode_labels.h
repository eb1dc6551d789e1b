#pragma once

#include "catalogue/rules/barcode/barcode_settings.h"
#include "store/lines.h"

namespace kevra {

/// The lines of the count window: `goodno`, `goodname`, `gbarcode`, `listprice` and the count.
namespace barcodeLine {
extern const Table table;
/// Wider than a printer takes, so that the user sees and can correct too large a count.
inline constexpr Field<Decimal> nw{{&table, "nw", Type::Number, 14}};
} // namespace barcodeLine

/// What the barcode screen asks beside the code range and the classes.
namespace barcodeCriteria {
inline constexpr auto count = intField("npcount");
inline constexpr auto purchase = textField("citradeno", 10);
} // namespace barcodeCriteria

/// One line as the printers take it: the texts cut and without control characters, the numbers known to fit.
struct BarcodeLabel {
    QString code;
    QString name;
    QString barcode;
    QString price;
    int count = 0;
};
using BarcodeLabels = std::vector<BarcodeLabel>;

inline constexpr int CountDigits = 4;

/// The stored lines of the purchase when the criteria name one, else the items of the range and the classes.
/// Refuses an empty purchase and an empty range.
Lines barcodeLines(Database& database, const BarcodeSettings& settings, const Row& criteria);
/// After the count window: drops the lines without a code.
void dropBlankLines(Lines& lines);
/// Makes each barcode the item's code where the settings ask for that.
void settleBarcodes(Lines& lines, const BarcodeSettings& settings);
/// Refuses, naming the item, a price or count that the service has no room for.
BarcodeLabels barcodeLabels(const Lines& lines, const BarcodeSettings& settings);

} // namespace kevra
