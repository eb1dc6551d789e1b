#pragma once

#include "base/error.h"
#include "store/table.h"

namespace kevra {

/// A number too wide for its field, in words that name the field by its caption and give the largest value it holds,
/// or the smallest for a negative one.
Refusal tooWide(const QString& caption, const Column& column, const Value& value);

/// Throws tooWide() when the column cannot hold the value: for a number that reaches a field otherwise than typed into
/// its own box, such as from a keypad or worked out from what was typed, before anything further is worked out from
/// it. Here rather than beside the boxes, so that a rule refuses in the same words.
void checkWidth(const QString& caption, const Column& column, const Value& value);

/// The figure typed as text, such as on a keypad, for the column; blank is 0. What is no number, a comma that groups
/// no thousands too, is refused in words that show it, and a figure the column cannot hold as checkWidth() does.
Decimal typedFigure(const QString& caption, const Column& column, const QString& typed);

} // namespace kevra
