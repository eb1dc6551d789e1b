/*
 * Turns the stored label settings into typed values once, at construction, so that the printing
 * code need not handle blank or out-of-range entries for the lengths.
 */
#include "catalogue/rules/barcode/barcode_settings.h"

#include "base/text.h"

namespace kevra {

namespace {

// With the range 5 to 25, "3" gives 5 and "30" gives 25. Text that is not a number reads as 0 and
// so gives 25 too.
int lengthAt(const Settings& settings, const Position& position, int least, int most)
{
    const int length = settings.get(position).toInt();
    return length == 0 ? most : std::clamp(length, least, most);
}

// A blank setting reads as 0, which is `Font`; a number above 7, the value of `Brother`, falls
// back to it as well.
BarcodeService serviceOf(const Settings& settings)
{
    const int digit = settings.get(pos::barcodeService).toInt();
    return digit <= int(BarcodeService::Brother) ? BarcodeService(digit) : BarcodeService::Font;
}

} // namespace

BarcodeSettings::BarcodeSettings(const Settings& settings)
    : content(settings.is(pos::barcodeContent, u"1") ? BarcodeContent::BarcodeNumber : BarcodeContent::ItemCode),
      service(serviceOf(settings)), barcodeLength(lengthAt(settings, pos::barcodeLabelLength, 5, 25)),
      nameLength(lengthAt(settings, pos::nameLabelLength, 10, 40)),
      priceWidth(lengthAt(settings, pos::priceLabelLength, 1, 14)), priceDecimals(settings.decimals().price),
      usesOwnProgram(settings.is(pos::barcodeOwnProgram, u"1")),
      printerName(withoutTrailingBlanks(settings.get(pos::labelPrinter)))
{
}

} // namespace kevra
