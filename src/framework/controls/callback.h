#pragma once

#include "store/row.h"

#include <functional>

namespace kevra {

class Screen;

/// Code that a screen hangs on a control. It takes what it needs: nothing, the row (the record, or the line in a
/// grid), the screen, or the screen and the row.
template <class Result, class RowType>
class Callback {
public:
    Callback() = default;
    template <class Function>
    requires(!std::same_as<Function, Callback>) Callback(Function function)
        : m_call([function](Screen& screen, RowType& row) -> Result {
              if constexpr (std::invocable<Function, Screen&, RowType&>)
                  return Result(function(screen, row));
              else if constexpr (std::invocable<Function, RowType&>)
                  return Result(function(row));
              else if constexpr (std::invocable<Function, Screen&>)
                  return Result(function(screen));
              else
                  return Result(function());
          })
    {
    }

    explicit operator bool() const { return bool(m_call); }
    Result operator()(Screen& screen, RowType& row) const { return m_call(screen, row); }

private:
    std::function<Result(Screen&, RowType&)> m_call;
};

/// What it throws is shown; the screen is refreshed afterwards.
using Hook = Callback<void, Row>;
using Condition = Callback<bool, const Row>;
using Computation = Callback<Value, const Row>;

} // namespace kevra
