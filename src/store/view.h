#pragma once

#include "store/query.h"

namespace kevra {

/// A named way of reading a table: which rows, in which order. It is no SQL view; Cursor and Lines buffer it.
struct View {
    enum class Match {
        All,   ///< takes no parameter
        From,  ///< the rows at or after a typed key: a search view
        Equal, ///< the rows of one header: a line view. A blank header key has no rows
    };

    std::string_view name;
    /// Source, fields and fixed conditions.
    Query source;
    std::vector<Column> order;
    Match match = Match::All;
    /// The field that the parameter is compared with.
    Column matched;
    /// For a line view: the header's field that gives the parameter.
    Column header;
    bool sendsUpdates = false;

    const Table& table() const { return source.table(); }
    Query query(const Value& parameter = {}) const;
};

} // namespace kevra
