#pragma once

#include "shell/settings.h"
#include "store/row.h"

namespace kevra {

/// An item's moving-average cost while the lines of one save or delete are taken out of it and worked into it.
class AverageCost {
public:
    /// `item` is the `goods` row as it stands before the save.
    AverageCost(const Row& item, const Decimals& decimals);

    // `header` gives the line's exchange rate and tax kind.
    void takeOut(const Row& header, const Row& line);
    void workIn(const Row& header, const Row& line);

    /// Never below 0: the cost from before the save stands instead.
    Decimal result() const { return m_cost.isNegative() ? m_costBefore : m_cost; }

private:
    Decimal valueOf(const Row& header, const Row& line) const;

    Decimals m_decimals;
    Decimal m_costBefore;
    Decimal m_cost;
    Decimal m_quantity;
};

} // namespace kevra
