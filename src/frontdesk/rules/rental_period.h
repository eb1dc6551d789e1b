#pragma once

#include <QDate>
#include <QStringList>

#include <QString>
#include <map>

namespace kevra {

class Database;

/// Rental days of a period, both ends counted: 0 when either date is empty, 0 or less when the end comes first.
int getrentqty(QDate start, QDate end);

/// The start, the end and the day count of a rental period, as the period window shows them.
struct RentalPeriod {
    QDate start;
    QDate end;
    int days = 0;

    bool operator==(const RentalPeriod&) const = default;
};

/// Which of the three gives way when the other two are known.
enum class PeriodOrder {
    DatesFirst,       ///< a box was left or a start date picked: both dates set the count
    EndAndCountFirst, ///< an end date was picked or a count given on the keypad: the start moves
};

/// The period with its missing part computed by the first case of that order that applies. A date beyond the
/// calendar leaves the period as it was.
RentalPeriod reconciled(const RentalPeriod& period, PeriodOrder order);

enum class RentalDate { Start = 1, End = 2 };

/// The period of the contract behind an item's latest rental.
struct LastRental {
    QDate start;
    QDate end;
};
/// getrentdate() of several items at once, by code; an item without one has no entry.
std::map<QString, LastRental> lastRentals(Database& database, const QStringList& items);

/// The start or end date of the contract that holds the item's line with the latest end date; empty when the item
/// was never rented or that contract is gone. Of lines with the same end date, the latest contract's is taken.
QDate getrentdate(Database& database, const QString& goodno, RentalDate kind);

} // namespace kevra
