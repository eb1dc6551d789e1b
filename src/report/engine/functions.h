#pragma once

#include "report/engine/names.h"

namespace kevra {

/// Throws Error for an unknown function or a wrong number of arguments.
Formula callFunction(const QString& name, const Formulas& arguments, const Names& names);

/// As dates if either is one, else as texts if both are, else as numbers.
std::partial_ordering compareValues(const Value& a, const Value& b);

} // namespace kevra
