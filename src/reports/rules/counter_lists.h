#pragma once

#include "store/query.h"

#include <QDate>

namespace kevra {

// What the lists of the counter show. Codes match whole, and a blank one is no condition.

struct ListPeriod {
    QDate first;
    QDate last;
};

// Both go from the newest order to the oldest. A line carries its contract's `datadate`.
Query rentalLines(const QString& customer, const QString& item, const ListPeriod& ordered);
Query rentalContracts(const QString& customer, const ListPeriod& ordered);

// Write-off lines with the `ctmno` and `datadate` of their receipts: all by receipt, or some by contract.
Query collections(const QString& customer);
Query collections(const QString& customer, const QString& contract, const ListPeriod& received);

/// The issue lines that the customer still holds; without a customer, every issue line there is.
Query unreturnedLines(const QString& customer);
/// These include the lines of which more came back than went out.
Query unreturnedLines(const QString& customer, const QString& item, const ListPeriod& due);

} // namespace kevra
