#pragma once

#include "schema/tables.h"
#include "store/database.h"

// The cashier's catalogue pages: groups of 18 tiles, three groups to a page.

namespace kevra {

/// What a tile shows; a blank code is an empty tile.
struct TileItem {
    QString code;
    QString name;
    Decimal price;
    QString picture;
};

inline constexpr int TilesPerGroup = 18;
inline constexpr int GroupsPerPage = 3;

/// Pages go by sort key, then code, as a pair: joined as one text they would skip or repeat groups.
class GoodsPages {
public:
    explicit GoodsPages(Database& database) : m_database(database) {}

    /// The groups of the page shown, up to three.
    const Rows& page() const { return m_page; }

    void first();
    /// False, leaving the page, when it is the last.
    bool next();
    /// False when it was the first; the first page is shown then.
    bool previous();
    void last();

    /// The tiles of a group of the page; empty when there is no such group.
    std::vector<TileItem> tilesOf(int group) const;

private:
    /// Every group in page order; the table is small and changed only by its set-up window.
    Rows groups() const;
    void show(const Rows& groups, qsizetype from);
    /// Where the page's first group stands now; 0 when it is gone.
    qsizetype position(const Rows& groups) const;

    Database& m_database;
    Rows m_page;
};

} // namespace kevra
