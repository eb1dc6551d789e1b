#include "rental/rules/rental_settings.h"

namespace kevra {

TaxKind RentalSettings::defaultTaxKind() const
{
    return TaxKind(QStringList{"0", "1", "2"}.indexOf(m_settings.getmark(320)) + 1);
}

std::optional<BookingPeriod> RentalSettings::bookingPeriod() const
{
    const qsizetype choice = QStringList{"0", "1", "2"}.indexOf(m_settings.getnmark('3', 134));
    return choice < 0 ? std::nullopt : std::optional(BookingPeriod(choice));
}

QStringList RentalSettings::sizeCodes() const
{
    constexpr int FirstPosition = 91;
    constexpr int Width = 3;
    QStringList codes;
    for (int slot = 0; slot < SizeSlots; ++slot)
        codes << m_settings.getnmark('3', FirstPosition + Width * slot, Width).trimmed();
    return codes;
}

} // namespace kevra
