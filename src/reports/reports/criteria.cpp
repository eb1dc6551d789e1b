/*
 * Turns the three class boxes of a criteria row into one condition on goods, either by the start
 * of each code or by the whole code, each trimmed first.
 */
#include "reports/reports/criteria.h"

namespace kevra {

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
