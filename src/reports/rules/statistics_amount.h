#pragma once

#include "rental/rules/rental_settings.h"
#include "shell/settings.h"
#include "store/row.h"

namespace kevra {

/// Makes amounts comparable: in local currency, all with tax or all without as the settings say, rounded once.
/// Each comes with its contract's `exrate` and `taxmark`.
class StatisticsAmount {
public:
    explicit StatisticsAmount(const Settings& settings);

    /// Of `rentqty` times `saleprice`.
    Decimal ofLine(const Decimal& quantity, const Decimal& price, const Decimal& exrate, TaxKind tax) const;
    /// Of `tamount`.
    Decimal ofContract(const Decimal& amount, const Decimal& exrate, TaxKind tax) const;

private:
    bool m_includesTax;
    int m_decimals;
};

} // namespace kevra
