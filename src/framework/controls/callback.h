#pragma once

#include "base/error.h"
#include "store/row.h"

#include <functional>

namespace kevra {

class Screen;

/// Code that a screen hangs on a control. It takes what it needs: nothing, the row (the record, or the line in a
/// grid), the screen, or the screen and the row. A hook of a grid's line may instead take the lines and the line's
/// index, with or without the screen: that form is the one for a hook that adds or removes lines, since a reference
/// into the lines would not outlive the change.
template <class Result, class RowType>
class Callback {
    /// Only a hook may change the lines; a condition or a computation reads its row.
    static constexpr bool takesLines = !std::is_const_v<RowType>;

    /// Where it runs: the record or a bare row, or a line of a grid by its place.
    struct Place {
        RowType* row;
        Rows* lines;
        int index;

        RowType& current() const { return row ? *row : (*lines)[index]; }
        Rows& allLines() const
        {
            if (!lines)
                throw Error("A hook of a grid's line is hung on a field of the record");
            return *lines;
        }
    };

public:
    Callback() = default;
    template <class Function>
    requires(!std::same_as<Function, Callback>) Callback(Function function)
        : m_call([function](Screen& screen, const Place& place) -> Result {
              if constexpr (takesLines && std::invocable<Function, Screen&, Rows&, int>)
                  return Result(function(screen, place.allLines(), place.index));
              else if constexpr (takesLines && std::invocable<Function, Rows&, int>)
                  return Result(function(place.allLines(), place.index));
              else if constexpr (std::invocable<Function, Screen&, RowType&>)
                  return Result(function(screen, place.current()));
              else if constexpr (std::invocable<Function, RowType&>)
                  return Result(function(place.current()));
              else if constexpr (std::invocable<Function, Screen&>)
                  return Result(function(screen));
              else
                  return Result(function());
          })
    {
    }

    explicit operator bool() const { return bool(m_call); }
    Result operator()(Screen& screen, RowType& row) const { return m_call(screen, Place{&row, nullptr, -1}); }
    /// For the line at `index` of a grid's lines.
    Result operator()(Screen& screen, Rows& lines, int index) const
    {
        return m_call(screen, Place{nullptr, &lines, index});
    }

private:
    std::function<Result(Screen&, const Place&)> m_call;
};

/// What it throws is shown; the screen is refreshed afterwards.
using Hook = Callback<void, Row>;
using Condition = Callback<bool, const Row>;
using Computation = Callback<Value, const Row>;

} // namespace kevra
