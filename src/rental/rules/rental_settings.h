#pragma once

#include "shell/settings.h"

namespace kevra {

/// The values of `taxmark`.
enum class TaxKind { None, Triplicate, Duplicate, ZeroRated };
/// What a recalculation does with the tax that a contract has.
enum class TaxEntry { Computed, Stands };
enum class BookingPeriod { Week, Month, Year };

/// The settings positions of contracts.
class RentalSettings {
public:
    static constexpr int SizeSlots = 14;

    explicit RentalSettings(const Settings& settings) : m_settings(settings) {}

    TaxKind defaultTaxKind() const;
    TaxEntry taxOnChoosingKind() const { return taxEntry(m_settings.get2mark(121)); }
    TaxEntry taxOnTotalling() const { return taxEntry(m_settings.getmark(338)); }
    bool taxIsTyped() const { return m_settings.get2mark(121) == "1" || m_settings.getmark(338) == "1"; }

    bool showsAvailability() const { return m_settings.getnmark('3', 133) == "1"; }
    std::optional<BookingPeriod> bookingPeriod() const;

    QString attachmentDrive() const { return m_settings.getmark(311); }

    /// Stands between the group and the size in an item code.
    QString sizeSeparator() const { return m_settings.getnmark('3', 90); }
    /// One for each slot; an unused slot is blank.
    QStringList sizeCodes() const;

private:
    static TaxEntry taxEntry(const QString& mark) { return mark == "0" ? TaxEntry::Computed : TaxEntry::Stands; }

    const Settings& m_settings;
};

} // namespace kevra
