/*
 * Turns the criteria entered for a report into query conditions, where a blank entry leads to an
 * empty Expr or to one that takes every code.
 */
#include "shell/criteria.h"

namespace kevra {

namespace {

constexpr int BuyOutMark = 1;

Expr atLeast(const Expr& code, const QString& bound)
{
    return bound.isEmpty() ? Expr() : code >= bound;
}

Expr atMost(const Expr& code, const QString& bound)
{
    return bound.isEmpty() ? Expr() : code <= bound;
}

} // namespace

Expr CodeRange::holds(const Row& criteria, const Expr& code) const
{
    return inCodeRangeUpToPrefix(code, criteria[first], criteria[last]);
}

// Compares the code as it stands: up to "B" takes "A1" and "B" but not "B1", which sorts after
// "B". An empty bound leaves its side open.
Expr CodeRange::holdsWhole(const Row& criteria, const Expr& code) const
{
    return atLeast(code, criteria[first]) && atMost(code, criteria[last]);
}

Expr DateRange::holds(const Row& criteria, const Expr& date) const
{
    return between(date, criteria[first], criteria[last]);
}

// All, like a number that the enum does not have, leaves the switch and gives the empty condition.
Expr isOfDataType(const Row& criteria, const Column& buyout)
{
    switch (DataType(criteria[criterion::dataType])) {
    case DataType::Rental:
        return buyout != BuyOutMark;
    case DataType::BuyOut:
        return buyout == BuyOutMark;
    case DataType::All:
        break;
    }
    return {};
}

Expr ClassBoxes::begin(const Row& criteria) const
{
    return beginsWith(goods::kindno, criteria[top].trimmed()) && beginsWith(goods::mkindno, criteria[middle].trimmed())
           && beginsWith(goods::skindno, criteria[sub].trimmed());
}

Expr ClassBoxes::equal(const Row& criteria) const
{
    return equalsUnlessBlank(goods::kindno, criteria[top].trimmed())
           && equalsUnlessBlank(goods::mkindno, criteria[middle].trimmed())
           && equalsUnlessBlank(goods::skindno, criteria[sub].trimmed());
}

} // namespace kevra
