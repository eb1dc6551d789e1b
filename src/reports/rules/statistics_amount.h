#pragma once

#include "rental/rules/rental_settings.h"
#include "shell/settings.h"
#include "store/expr.h"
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

    /// The same, worked out by an engine that computes exactly, from the fields or values given.
    Expr ofLine(const Expr& quantity, const Expr& price, const Expr& exrate, const Expr& tax) const;
    Expr ofContract(const Expr& amount, const Expr& exrate, const Expr& tax) const;

private:
    bool m_includesTax;
    int m_decimals;
};

} // namespace kevra
