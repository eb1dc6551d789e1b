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
    TaxEntry taxOnChoosingKind() const { return taxEntry(m_settings.get(pos::taxOnChoosingKind)); }
    TaxEntry taxOnTotalling() const { return taxEntry(m_settings.get(pos::taxIsTyped)); }
    bool taxIsTyped() const
    {
        return m_settings.is(pos::taxOnChoosingKind, u"1") || m_settings.is(pos::taxIsTyped, u"1");
    }

    bool showsAvailability() const { return m_settings.is(pos::showsAvailability, u"1"); }
    std::optional<BookingPeriod> bookingPeriod() const;

    QString attachmentDrive() const { return m_settings.get(pos::attachmentDrive); }

    /// Stands between the group and the size in an item code.
    QString sizeSeparator() const { return m_settings.get(pos::sizeSeparator); }
    /// One for each slot; an unused slot is blank.
    QStringList sizeCodes() const;

private:
    static TaxEntry taxEntry(const QString& mark) { return mark == "0" ? TaxEntry::Computed : TaxEntry::Stands; }

    const Settings& m_settings;
};

} // namespace kevra
