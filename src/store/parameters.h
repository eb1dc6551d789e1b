#pragma once

#include "store/table.h"

namespace kevra {

/// Of the values that one statement's condition takes: well within either engine's count of parameters.
constexpr size_t MostValuesInCondition = 500;

/// A value as a condition's parameter holds it, so that what is found here matches as it does in SQL.
inline Value asParameter(const Value& value)
{
    return value.isText() ? textField("value").kept(value) : value;
}

} // namespace kevra
