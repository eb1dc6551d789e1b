#pragma once

#include "store/cursor.h"

namespace kevra {

/// Where a list gets its rows.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int size() const = 0;
    virtual const Row& at(int index) = 0;
    virtual bool hasMore() const { return false; }
    virtual void fetchMore() {}
    /// Rows before the first at hand, which a list that went straight to its end has not fetched.
    virtual bool hasEarlier() const { return false; }
    /// Puts the page before them in front of the rows at hand; answers how many came.
    virtual int fetchEarlier() { return 0; }
    /// In place of the rows at hand, those from the first or from the last row when the rows at hand do not reach
    /// it; answers whether they changed.
    virtual bool fetchFirst() { return false; }
    virtual bool fetchLast() { return false; }
    /// Every row is at hand, so that at() costs nothing.
    virtual bool holdsAll() const { return false; }
};

class HeldRows : public RowSource {
public:
    explicit HeldRows(Rows rows) : m_rows(std::move(rows)) {}

    int size() const override { return int(m_rows.size()); }
    const Row& at(int index) override { return m_rows[index]; }
    bool holdsAll() const override { return true; }

protected:
    Rows m_rows;
};

/// Rows that someone else keeps and changes.
class BorrowedRows : public RowSource {
public:
    explicit BorrowedRows(const Rows& rows) : m_rows(rows) {}

    int size() const override { return int(m_rows.size()); }
    const Row& at(int index) override { return m_rows[index]; }
    bool holdsAll() const override { return true; }

private:
    const Rows& m_rows;
};

/// A query, fetched as the list scrolls: down from its first row or, once the list went to its end, up from its
/// last, so that the end costs one page however long the list.
class PagedRows : public HeldRows {
public:
    PagedRows(Database& database, const Query& query);

    bool hasMore() const override { return !m_pager.goesBackward() && !m_pager.atEnd(); }
    void fetchMore() override;
    bool hasEarlier() const override { return m_pager.goesBackward() && !m_pager.atEnd(); }
    int fetchEarlier() override;
    bool fetchFirst() override;
    bool fetchLast() override;

private:
    Database& m_database;
    Query m_query;
    /// From the first row, or from the last once the list went there.
    Pager m_pager;
};

/// A query whose ids are all read at once, so that a list can jump to its end; the rows follow as they are shown.
class CountedRows : public RowSource {
public:
    CountedRows(Database& database, const Query& query);

    int size() const override { return int(m_addresses.size()); }
    const Row& at(int index) override;

protected:
    /// A join may list a row several times.
    struct Address {
        RowId id;
        int repeat;
    };

    CountedRows(Database& database, Query query, std::vector<Address> addresses);
    /// Hands over the address and this value of every row.
    void scan(const Expr& value, const std::function<void(Address, const Value&)>& take) const;

    std::vector<Address> m_addresses;

private:
    Database& m_database;
    Query m_query;
    std::unordered_map<RowId, Rows> m_fetched;
};

/// A query in the order of what one column shows, which the database cannot know: Chinese by strokes, dates by their
/// text. Only that column is read for all rows; the rest follows as the list scrolls.
class SortedRows : public CountedRows {
public:
    using TextOf = std::function<QString(const Value&)>;

    SortedRows(Database& database, const Query& query, const Expr& sorted, const TextOf& textOf);

    /// The first row at or after the text; size() when there is none.
    int seek(const QString& text) const;

private:
    struct Place {
        Decimal number;
        QByteArray key;
        Address address;

        bool operator<(const Place& other) const
        {
            return number != other.number ? number < other.number : key < other.key;
        }
    };

    Place placeOf(const QString& text, Address address = {}) const;

    bool m_isNumeric;
    std::vector<Place> m_order;
};

} // namespace kevra
