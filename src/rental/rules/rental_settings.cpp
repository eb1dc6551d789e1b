/*
 * Turns the stored setting texts into the tax kind, booking period and size codes that contracts
 * work with.
 */
#include "rental/rules/rental_settings.h"

namespace kevra {

TaxKind RentalSettings::defaultTaxKind() const
{
    // indexOf() answers -1 for any other text, which becomes 0, `None`; "0" becomes 1,
    // `Triplicate`.
    return TaxKind(QStringList{"0", "1", "2"}.indexOf(m_settings.get(pos::defaultTaxKind)) + 1);
}

std::optional<BookingPeriod> RentalSettings::bookingPeriod() const
{
    const qsizetype choice = QStringList{"0", "1", "2"}.indexOf(m_settings.get(pos::availabilityPeriod));
    // "0" is `Week`; an unknown text means no period.
    return choice < 0 ? std::nullopt : std::optional(BookingPeriod(choice));
}

QStringList RentalSettings::sizeCodes() const
{
    constexpr int Width = 3;
    QStringList codes;
    // Blank slots are kept, so a code's place in the list is its slot.
    for (int slot = 0; slot < SizeSlots; ++slot)
        codes << m_settings.get(pos::slot(pos::sizeCodes, slot, Width)).trimmed();
    return codes;
}

} // namespace kevra
