#pragma once

#include "store/database.h"

#include <map>

namespace kevra {

/// The rows that a screen shows of other tables, read once for all the fields and lines that show them: several
/// shown fields of one customer, the contract line of each issue line.
///
/// A row stays until the screen forgets it all (a record saved or read anew, another window closed), or until the
/// field that found it takes another value; so typing in a field that finds nothing costs no query.
class RowCache {
public:
    explicit RowCache(std::function<Database&()> database) : m_database(std::move(database)) {}

    /// The first row of the query.
    std::optional<Row> remembered(const Query& query);
    bool remembers(const Query& query) const;
    /// For a caller that has read the rows of many such queries at once.
    void remember(const Query& query, std::optional<Row> row);

    /// The first row whose key has the value. `finder`, where given, is the field whose value it is, in the row
    /// `holder`: when it changes, the row found by the old value is read anew.
    std::optional<Row> row(const Column& key, const Value& value, const Column* finder = nullptr,
                           const Row* holder = nullptr);
    /// Reads the rows of all these values that are not remembered yet in one query, as for the lines of a grid.
    void rememberRows(const Column& key, const std::vector<Value>& values);

    void forget();

private:
    using RowKey = std::tuple<const Table*, std::string_view, Value>;

    void followFinder(const Column& key, const Value& value, const Column& finder, const Row* holder);

    std::function<Database&()> m_database;
    std::map<std::pair<QString, QStringList>, std::optional<Row>> m_queries;
    std::map<RowKey, std::optional<Row>> m_rows;
    /// The value that each finder last had, by the row that holds it and the key that it finds.
    std::map<std::tuple<const Row*, const Table*, std::string_view, std::string_view>, Value> m_finders;
};

} // namespace kevra
