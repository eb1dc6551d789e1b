#pragma once

#include "shell/context.h"

namespace kevra {

// One field of one row is Database::lookup(), with any number of keys.

/// The `fields` of the first rows whose key begins with `wanted`, run together. When more
/// than one row may be taken, a comma follows each. Of a number field it answers the last value read.
Value getbfldname(Context& context, const Column& key, const QString& wanted, const std::vector<Column>& fields,
                  int mostRows);

} // namespace kevra
