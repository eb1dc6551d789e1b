#pragma once

#include "framework/forms/commands.h"
#include "framework/forms/opening.h"
#include "store/cursor.h"

namespace kevra {

class Screen;

/// The record pointer of a screen: the first, previous, next and last record of a table in key order, one index
/// seek a step, with the framework's word at either end. It only finds rows; the screen shows them.
class RecordPointer {
public:
    enum class Move { First, Previous, Next, Last };
    using Show = std::function<void(const std::optional<Row>&)>;

    RecordPointer(Screen& screen, const Query& source, std::vector<Column> order, Show show);

    const Cursor& cursor() const { return m_cursor; }

    /// Shows the row, or none; the pointer stands between the ends again.
    void show(const std::optional<Row>& row);
    /// One step from the row shown, which is new when none is.
    void move(Move step, const Row& shown);
    /// The row with that key, else the first (or the last).
    void goTo(const Column& key, const Value& wanted, Move otherwise = Move::First);
    /// The row that a query or browse window chose, by identity where it gave one, since keys can repeat.
    void goTo(const Column& key, const std::optional<Choice>& choice, Move otherwise = Move::First);
    /// From here on the pointer moves in that order.
    void orderBy(std::vector<Column> order);
    /// After a delete: whether the row shown is the last, so that next and last have nowhere to go.
    void standAtLast(bool isLast);

    /// "首筆" … "尾筆", enabled while browsing; `move` is handed the step.
    BarParts buttons(std::function<void(Move)> move) const;

private:
    enum class Place { Between, AtFirst, AtLast };

    Screen* m_screen;
    Query m_source;
    Cursor m_cursor;
    Show m_show;
    Place m_place = Place::Between;
};

} // namespace kevra
