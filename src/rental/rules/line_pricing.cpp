/*
 * Prices contract lines, tells how much of an item is left around the start of a rental, and turns
 * a scanned code into a contract line. Lines priced through priceLine() follow the customer's
 * price level, while scanned lines start at the list price. Only the lines passed in are changed;
 * items, customers and bookings are just read.
 */
#include "rental/rules/line_pricing.h"

#include "rental/rules/rental_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// Both ends belong to the period.
std::pair<QDate, QDate> periodAround(QDate day, BookingPeriod period)
{
    switch (period) {
    case BookingPeriod::Week:
        // Qt counts Monday as 1 and Sunday as 7, so a Wednesday (3) gives two days back and four
        // days ahead.
        return {day.addDays(Qt::Monday - day.dayOfWeek()), day.addDays(Qt::Sunday - day.dayOfWeek())};
    case BookingPeriod::Month:
        return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    case BookingPeriod::Year:
        break;
    }
    return {QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
}

} // namespace

Decimal priceFor(Database& database, const Row& item, const QString& customer)
{
    constexpr std::array LevelPrices{goods::listprice1, goods::listprice2, goods::listprice3, goods::listprice4,
                                     goods::listprice5};
    const int level = database.lookup(ctm::outside, ctm::ctmno == customer);
    // Levels count from 1 and the array from 0: level 2 picks `listprice2`. A level outside 1 to 5
    // falls back to the list price, which also keeps the index within the array.
    return item[level >= 1 && level <= int(LevelPrices.size()) ? LevelPrices[level - 1] : goods::listprice];
}

void priceLine(Database& database, const Row& contract, Row& line)
{
    // An unknown item gives a blank row, so the line loses the unit and price of the item it had
    // before.
    const Row item = database.find(goods::goodno, line[rentitem::goodno]).value_or(Row(goods::table));
    line.set(rentitem::unitp, item[goods::unitp]);
    line.set(rentitem::saleprice, priceFor(database, item, contract[rent::ctmno]));
}

std::optional<Decimal> availableQuantity(Context& context, const QString& item, QDate rentalStart)
{
    const RentalSettings settings(context.settings);
    if (!settings.showsAvailability() || !settings.bookingPeriod() || rentalStart.isNull())
        return {};
    const auto [first, last] = periodAround(rentalStart, *settings.bookingPeriod());
    // The item is on the lines but the date is on the contract, hence the join. Contracts count by
    // `datadate`, even though the period is laid around the start of the rental.
    const Value booked =
        context.db().value(from(rentitem::table)
                               .join(rent::table, rent::tradeno == rentitem::tradeno)
                               .select({sum(rentitem::tradeqty)})
                               .where(rentitem::goodno == item && between(rent::datadate, first, last)));
    const Decimal usable = context.db().lookup(goods::reqty, goods::goodno == item);
    // Not cut off at 0: with 10 usable and 12 booked the answer is -2.
    return (usable - booked.number()).rounded(context.settings.decimals().quantity);
}

std::optional<Row> findScannedItem(Database& database, const QString& code)
{
    if (std::optional<Row> item = database.find(goods::goodno, code))
        return item;
    // Several items may share a barcode; the order makes the same one win each time.
    return database.first(from(goods::table).where(goods::gbarcode == code).orderBy({goods::goodno}));
}

void addScannedLine(Lines& lines, const Row& item)
{
    // Blank lines go first, so that the number below continues from the last line with an item:
    // after 3 comes 4, and an empty list starts at 1.
    lines.removeIf([](const Row& line) { return line[rentitem::goodno].isEmpty(); });
    const Decimal last = lines.empty() ? Decimal() : lines.rows.back()[rentitem::line_no];
    lines.append()
        .copy(item, {rentitem::goodno, rentitem::unitp})
        .set(rentitem::line_no, last + 1)
        .set(rentitem::rentqty, 1)
        .set(rentitem::saleprice, item[goods::listprice]);
}

} // namespace kevra
