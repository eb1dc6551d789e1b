#pragma once

#include "store/database.h"
#include "store/view.h"

namespace kevra {

/// Rows of one table that are edited together and saved together: the lines of a document, a whole code table.
/// Change `rows` freely; save() works out what was added, changed and removed.
class Lines {
public:
    /// None yet: the lines of a new document.
    explicit Lines(const Table& table) : m_table(&table) {}
    Lines(Database& database, const Query& query);
    /// `key` is the header's key for a line view.
    Lines(Database& database, const View& view, const Value& key = {}) : Lines(database, view.query(key)) {}

    const Table& table() const { return *m_table; }

    Row& append() { return rows.emplace_back(*m_table); }
    void removeIf(const std::function<bool(const Row&)>& unwanted) { std::erase_if(rows, unwanted); }
    /// Sets a field of every line.
    void stamp(const Column& field, const Value& value);
    /// 1, 2, 3 … in the present order.
    void renumber(const Column& field);

    /// Writes the changes, overwriting. Rows that another workstation added meanwhile are left alone.
    /// The object stays as it is, since a transaction may run twice; read it anew afterwards.
    /// `progress` is told how many of the lines are written.
    void save(Database& database, const std::function<void(int done, int total)>& progress = {}) const;
    /// As save(), for rows that several workstations keep at once: it fails, writing nothing, on a row that it
    /// changes or removes and that another workstation deleted, or changed in `key` or in a field changed here too.
    /// The key is compared as it was read, so that a row renumbered here still finds its own.
    void saveUnlessChangedElsewhere(Database& database, const std::vector<Column>& key) const;

    auto begin() { return rows.begin(); }
    auto end() { return rows.end(); }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
    int size() const { return int(rows.size()); }
    /// The rows read that are gone from `rows`, which a save removes.
    Rows removed() const;
    bool empty() const { return rows.empty(); }

    Rows rows;

private:
    /// Null `key`: overwriting.
    void write(Database& database, const std::vector<Column>* key,
               const std::function<void(int done, int total)>& progress) const;

    const Table* m_table;
    /// As they were read, for what another workstation may have changed since.
    Rows m_read;
};

/// How the lines of a table get their permanent keys: each new one takes the next value of its header's counter.
/// Each such table states its pair once, and the grid, the rules that add lines and the save all take it from there.
struct LineKeys {
    Field<int> key;
    Field<int> counter;

    /// Raises the header's counter for one new line.
    int next(Row& header) const;
    /// Gives each line whose key is 0 the next value.
    void handOut(Row& header, Lines& lines) const;
};

} // namespace kevra
