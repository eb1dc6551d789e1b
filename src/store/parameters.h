#pragma once

#include "store/table.h"

#include <functional>

namespace kevra {

/// Of the values that one statement's condition takes: well within either engine's count of parameters.
constexpr size_t MostValuesInCondition = 500;

/// Calls `read` with the values in the order given, a condition's worth at a time. Besides keeping within the engines'
/// counts, this keeps a long list quick: SQLite's driver binds one in a time that grows with its square.
inline void inBatches(const std::vector<Value>& values, const std::function<void(const std::vector<Value>&)>& read)
{
    for (size_t start = 0; start < values.size(); start += MostValuesInCondition)
        read({values.begin() + qsizetype(start),
              values.begin() + qsizetype(std::min(start + MostValuesInCondition, values.size()))});
}

/// A value as a condition's parameter holds it, so that what is found here matches as it does in SQL.
inline Value asParameter(const Value& value)
{
    return value.isText() ? textField("value").kept(value) : value;
}

} // namespace kevra
