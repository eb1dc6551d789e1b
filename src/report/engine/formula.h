#pragma once

#include "base/value.h"

#include <functional>

namespace kevra {

/// The rows from `begin` up to, but without, `end`.
struct RowSpan {
    int begin = 0;
    int end = 0;

    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

/// Where in the report an expression is worked out.
struct Place {
    int row = 0;
    RowSpan scope;      ///< What sum() and its kin cover.
    RowSpan innermost;  ///< The innermost group around the row.
    int firstOfRun = 0; ///< The row at which the page numbers last restarted.
    int page = 1;
    int pages = 1;
    bool continued = false; ///< A group head that is printed again.
    bool topOfPage = false;

    Place at(int otherRow) const
    {
        Place other = *this;
        other.row = otherRow;
        return other;
    }
};

/// A compiled expression.
using Formula = std::function<Value(const Place&)>;
using Formulas = std::vector<Formula>;

inline Formula constant(const Value& value)
{
    return [value](const Place&) { return value; };
}

} // namespace kevra
