#include "catalogue/rules/barcode/barcode_settings.h"

#include "base/text.h"

namespace kevra {

namespace {

int lengthAt(const Settings& settings, int position, int least, int most)
{
    const int length = settings.getnmark('3', position, 2).toInt();
    return length == 0 ? most : std::clamp(length, least, most);
}

BarcodeService serviceOf(const Settings& settings)
{
    const int digit = settings.getnmark('3', 28).toInt();
    return digit <= int(BarcodeService::Brother) ? BarcodeService(digit) : BarcodeService::Font;
}

} // namespace

BarcodeSettings::BarcodeSettings(const Settings& settings)
    : content(settings.getnmark('3', 27) == "1" ? BarcodeContent::BarcodeNumber : BarcodeContent::ItemCode),
      service(serviceOf(settings)), barcodeLength(lengthAt(settings, 29, 5, 25)),
      nameLength(lengthAt(settings, 31, 10, 40)), priceWidth(lengthAt(settings, 33, 1, 14)),
      priceDecimals(settings.decimals().price), usesOwnProgram(settings.getnmark('3', 39) == "1"),
      printerName(withoutTrailingBlanks(settings.getnmark('3', 40, 50)))
{
}

} // namespace kevra
