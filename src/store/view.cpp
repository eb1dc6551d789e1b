/*
 * Turns a view's settings and a parameter into one ordered query.
 */
#include "store/view.h"

namespace kevra {

Query View::query(const Value& parameter) const
{
    const Query ordered = source.orderBy({order.begin(), order.end()});
    switch (match) {
    case Match::From:
        return parameter.isEmpty() ? ordered : ordered.where(matched >= parameter);
    case Match::Equal:
        // The parameter is cut or rounded as the field keeps it, so that it equals the stored key.
        return ordered.where(parameter.isEmpty() ? !Expr() : matched == matched.kept(parameter));
    case Match::All:
        break;
    }
    return ordered;
}

} // namespace kevra
