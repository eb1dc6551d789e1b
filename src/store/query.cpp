/*
 * Builds queries as values and turns them into SQL expressions; nothing here runs them. Each
 * building method passes an edit to changed(), which applies it to a copy, so a query can be the
 * base of several others. The private statement() joins the clauses in SQL order and leaves out
 * the empty ones, with order() supplying the sort keys. scalar(), exists() and holds() wrap such a
 * statement as an expression for use in another query.
 */
#include "store/query.h"

namespace kevra {

namespace {

struct FieldList {
    std::vector<Expr> each;
    Expr joined;
};

/// Kept, since most statements read whole rows and some tables have over a hundred fields.
const FieldList& allFields(const Table& table)
{
    // One map per thread needs no lock. The key is the table's address, so a table must stay in
    // place while queries use it.
    thread_local std::unordered_map<const Table*, FieldList> lists;
    FieldList& list = lists[&table];
    if (list.each.empty()) {
        for (const Column* column : table.columns)
            list.each.emplace_back(*column);
        list.joined = Expr::joined(list.each, ", ");
    }
    return list;
}

} // namespace

Query Query::changed(const std::function<void(Query&)>& change) const
{
    Query query = *this;
    change(query);
    return query;
}

Query Query::select(const std::vector<Expr>& values) const
{
    return changed([&](Query& query) { query.m_values.insert(query.m_values.end(), values.begin(), values.end()); });
}

Query Query::selectAll(const Table& table) const
{
    // A fresh query has nothing selected, so its values() are all fields of that table.
    return select(Query(table).values());
}

Query Query::selectOnly(const std::vector<Expr>& values) const
{
    return changed([&](Query& query) { query.m_values = values; });
}

Query Query::join(const Table& table, const Expr& on) const
{
    return changed([&](Query& query) { query.m_joins.push_back({&table, on, false}); });
}

Query Query::leftJoin(const Table& table, const Expr& on) const
{
    return changed([&](Query& query) { query.m_joins.push_back({&table, on, true}); });
}

Query Query::where(const Expr& condition) const
{
    return changed([&](Query& query) { query.m_condition = m_condition && condition; });
}

Query Query::groupBy(const std::vector<Expr>& keys) const
{
    return changed([&](Query& query) { query.m_groups = keys; });
}

Query Query::having(const Expr& condition) const
{
    return changed([&](Query& query) { query.m_having = m_having && condition; });
}

Query Query::orderBy(const std::vector<Expr>& keys) const
{
    return changed([&](Query& query) {
        for (const Expr& key : keys)
            query.m_order.push_back({key, false});
    });
}

Query Query::orderByDescending(const std::vector<Expr>& keys) const
{
    return changed([&](Query& query) {
        for (const Expr& key : keys)
            query.m_order.push_back({key, true});
    });
}

Query Query::reversed() const
{
    // Flips the flag, so reversing twice restores the first order.
    return changed([](Query& query) { query.m_reversed = !query.m_reversed; });
}

Query Query::limit(int rows, int skipped) const
{
    return changed([&](Query& query) {
        query.m_limit = rows;
        query.m_skipped = skipped;
    });
}

Query Query::unordered() const
{
    return changed([](Query& query) { query.m_ordered = false; });
}

Query Query::locked() const
{
    return changed([](Query& query) { query.m_locked = true; });
}

Expr Query::scalar() const
{
    const Expr value = values().front();
    // The order is kept, since it decides which row supplies the value. Finding no row gives NULL,
    // hence orEmpty().
    Expr inner = Expr::compose(value.result(), "({})", {limit(1).statement({value}, true)});
    // An aggregate inside the subselect must not make the outer query count as grouped in
    // isGrouped().
    inner.m_aggregate = false;
    return orEmpty(inner);
}

Expr Query::exists() const
{
    const Expr one = Expr::compose({}, "1", {});
    // Neither the fields nor the order affect whether a row exists, so a constant is selected,
    // unordered.
    Expr inner = Expr::compose(flagField("found"), "EXISTS ({})", {statement({one}, false)});
    inner.m_aggregate = false;
    return inner;
}

Expr Query::holds(const Expr& value) const
{
    Expr inner = Expr::compose(flagField("found"), "({} IN ({}))", {value, statement({values().front()}, false)});
    inner.m_aggregate = false;
    return inner;
}

std::vector<Expr> Query::values() const
{
    return m_values.empty() ? allFields(*m_table).each : m_values;
}

bool Query::isGrouped() const
{
    // An aggregate without keys counts too: its single total belongs to no stored row.
    return !m_groups.empty() || std::ranges::any_of(m_values, &Expr::isAggregate);
}

std::optional<std::vector<Column>> Query::plainOrder() const
{
    if (isGrouped() || !m_joins.empty())
        return {};
    std::vector<Column> keys;
    for (const auto& [key, descending] : m_order) {
        // A computed key has other SQL than the bare field it results in, and so is turned down.
        // No order at all gives an empty list, not nullopt.
        if (descending || key.sql() != Expr(key.result()).sql())
            return {};
        keys.push_back(key.result());
    }
    return keys;
}

Expr Query::statement() const
{
    std::vector<Expr> selected = m_values.empty() ? std::vector{allFields(*m_table).joined} : m_values;
    // The row id comes after the values, so their positions are the same with or without it.
    if (!isGrouped())
        selected.push_back(rowId(*m_table));
    return statement(selected, m_ordered);
}

Expr Query::valuesStatement() const
{
    return statement(m_values.empty() ? std::vector{allFields(*m_table).joined} : m_values, m_ordered);
}

Expr Query::statement(const std::vector<Expr>& selected, bool ordered) const
{
    std::vector<Expr> clauses;
    const auto add = [&](std::string_view pattern, const std::vector<Expr>& parts) {
        // The last part decides: an empty condition or list drops its whole clause.
        if (!parts.back().isNothing())
            clauses.push_back(Expr::compose({}, pattern, parts));
    };
    add("SELECT {} FROM {}", {Expr::joined(selected, ", "), Expr::name(m_table->name)});
    for (const Join& join : m_joins)
        add(join.keepsUnmatched ? "LEFT JOIN {} ON {}" : "JOIN {} ON {}", {Expr::name(join.table->name), join.on});
    add("WHERE {}", {m_condition});
    add("GROUP BY {}", {Expr::joined(m_groups, ", ")});
    add("HAVING {}", {m_having});
    if (ordered)
        add("ORDER BY {}", {order()});
    if (hasLimit())
        clauses.push_back(
            Expr::compose({}, "LIMIT " + std::to_string(m_limit) + " OFFSET " + std::to_string(m_skipped), {}));
    return Expr::joined(clauses, " ");
}

Expr Query::order() const
{
    // Only a left join brings NULL, and asking for its place would keep PostgreSQL from using an index.
    const bool hasNulls = std::ranges::any_of(m_joins, &Join::keepsUnmatched);
    std::vector<Expr> keys;
    const auto add = [&](const Expr& key, bool isDescending) {
        // Reversing turns each key round, the tie-breaking ones included.
        const bool descending = isDescending != m_reversed;
        // NULL sorts below every value in both directions. It has to be spelled out because
        // PostgreSQL by default puts NULL last when ascending, and SQLite first.
        const char* pattern =
            descending ? (hasNulls ? "{} DESC NULLS LAST" : "{} DESC") : (hasNulls ? "{} NULLS FIRST" : "{}");
        keys.push_back(Expr::compose({}, pattern, {key}));
    };
    for (const auto& [key, descending] : m_order)
        add(key, descending);
    // Groups that tie on the keys asked for fall back on their grouping keys.
    for (const Expr& key : m_groups)
        add(key, false);
    if (!isGrouped()) {
        // The row id settles ties, unless the order already ends with it.
        if (m_order.empty() || m_order.back().key.sql() != rowId(*m_table).sql())
            add(rowId(*m_table), false);
        // One row may match several joined rows, so their ids are needed to settle the order
        // fully.
        for (const Join& join : m_joins)
            add(rowId(*join.table), false);
    }
    return Expr::joined(keys, ", ");
}

} // namespace kevra
