#pragma once

#include "report/engine/names.h"

namespace kevra {

// Both throw Error for a mistake in the text.

Formula compileExpression(const QString& text, Names& names);
/// Text with {expression} or {expression:format} in it. A lone {expression} keeps its kind of value.
Formula compileContent(const QString& text, Names& names);

} // namespace kevra
