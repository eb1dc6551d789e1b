#pragma once

#include "shell/settings.h"
#include "store/row.h"

namespace kevra {

/// Makes amounts comparable: in local currency, all with tax or all without as the settings say, rounded once.
/// Each row brings its contract's `exrate` and `taxmark`.
class StatisticsAmount {
public:
    explicit StatisticsAmount(const Settings& settings);

    /// Of `rentqty` times `saleprice`.
    Decimal ofLine(const Row& line) const;
    /// Of `tamount`.
    Decimal ofContract(const Row& contract) const;

private:
    bool m_includesTax;
    int m_decimals;
};

} // namespace kevra
