/*
 * Turns the text of the settings into yes/no answers and a count file's column layout, reading the
 * given settings anew on each call.
 */
#include "stock/rules/stock_settings.h"

#include "stock/rules/count_file.h"

namespace kevra {

bool sheetsMatchBarcodes(const Settings& settings)
{
    // Only "0" says no; any other value counts as yes, the reverse of the tests against "1" below.
    return !settings.is(pos::itemMatching, u"0");
}

bool sheetsMayAddItems(const Settings& settings)
{
    return !settings.is(pos::purchaseAddsItems, u"0");
}

bool sheetsCostAverage(const Settings& settings)
{
    return settings.is(pos::reportRules, u"1");
}

bool sheetStaffIsLocked(const Settings& settings)
{
    // Either flag alone leaves the field open.
    return settings.is(pos::sheetStaffLockedA, u"1") && settings.is(pos::sheetStaffLockedB, u"1");
}

bool countFilesCarryBarcodes(const Settings& settings)
{
    return settings.is(pos::barcodeContent, u"1");
}

namespace {

CountFileLayout::Field field(const Settings& settings, pos::CountField which)
{
    // The enumerator's number is the index, so the table must keep the order of CountField.
    const pos::CountColumn& column = pos::countColumns[int(which)];
    // Text that is no whole number, blank included, gives 0 and no error.
    return {settings.get(column.start).trimmed().toInt(), settings.get(column.length).trimmed().toInt(),
            settings.is(column.taken, u"1")};
}

} // namespace

CountFileLayout countFileLayout(const Settings& settings)
{
    using enum pos::CountField;
    return {.goods = field(settings, Goods),
            .quantity = field(settings, Quantity),
            .lot = field(settings, Lot),
            .store = field(settings, Store)};
}

} // namespace kevra
