#pragma once

#include "store/database.h"

namespace kevra {

enum class Draw {
    Peek,     ///< the number that a take would give now; above the highest stored one, the counter's next alone
    Take,     ///< in a transaction of its own, under the counter table's lock; a used-up range throws Refusal
    GiveBack, ///< steps back over an unused number, but only while it is the last one taken
};

/// Where the numbers end up, so that none is given that a document has already.
struct NumbersInUse {
    enum class Rule { FirstFree, AboveHighest };

    Column key;
    Rule rule = Rule::FirstFree;
};

/// The letter and five digits, counted in one field of a one-record table. The count goes on across letters.
QString getbotno(Database& database, const Column& counter, const QString& letter, Draw draw,
                 const QString& givenBack = {});
/// The same, passing over the numbers in use.
QString getbno(Database& database, const Column& counter, const QString& letter, Draw draw, const NumbersInUse& inUse,
               const QString& givenBack = {});
/// The letter (or none), the period and that many digits, counted in a table with one record for each period.
QString getbotn(Database& database, const Column& counter, const QString& letter, Draw draw, const QString& period,
                int digits, const std::optional<NumbersInUse>& inUse = {}, const QString& givenBack = {});

/// The record of a one-record counter table; an empty table gets it now.
Row counterRecord(Database& database, const Table& table);

} // namespace kevra
