/*
 * Pages through the catalogue's groups and fills in their tiles. Each move reads all groups
 * afresh, looks up where the shown page now stands among them and copies up to three into m_page,
 * from which tilesOf() takes its group. Call first() or last() before next(): with no page shown,
 * next() counts from 0 and goes straight to the second page.
 */
#include "frontdesk/rules/cashier_goods_pages.h"

#include <array>

namespace kevra {

namespace {

// The order is that of the tiles on the screen, since tilesOf() returns its items in it.
constexpr std::array<Field<QString>, TilesPerGroup> TileSlots = {
    posgset::goodno1,  posgset::goodno2,  posgset::goodno3,  posgset::goodno4,  posgset::goodno5,  posgset::goodno6,
    posgset::goodno7,  posgset::goodno8,  posgset::goodno9,  posgset::goodno10, posgset::goodno11, posgset::goodno12,
    posgset::goodno13, posgset::goodno14, posgset::goodno15, posgset::goodno16, posgset::goodno17, posgset::goodno18};

// Has to order as groups() does, because position() searches that list with it.
bool before(const Row& a, const Row& b)
{
    return std::pair(a[posgset::tindex], a[posgset::thno]) < std::pair(b[posgset::tindex], b[posgset::thno]);
}

} // namespace

Rows GoodsPages::groups() const
{
    return m_database.rows(from(posgset::table).orderBy({posgset::tindex, posgset::thno}));
}

void GoodsPages::show(const Rows& groups, qsizetype from)
{
    // last() passes -3 when there are no groups; this turns it into 0 and an empty page.
    from = std::clamp<qsizetype>(from, 0, qsizetype(groups.size()));
    const qsizetype to = std::min<qsizetype>(from + GroupsPerPage, qsizetype(groups.size()));
    m_page.assign(groups.begin() + from, groups.begin() + to);
}

qsizetype GoodsPages::position(const Rows& groups) const
{
    if (m_page.empty())
        return 0;
    // The first group at or after the page's first, so that a group removed meanwhile does not lose the place.
    const auto found = std::ranges::find_if(groups, [&](const Row& group) { return !before(group, m_page.front()); });
    // When no group at or after the page's first is left, this is the size of the list: next()
    // then finds no more, and previous() steps back three from the end.
    return found - groups.begin();
}

void GoodsPages::first()
{
    show(groups(), 0);
}

bool GoodsPages::next()
{
    const Rows all = groups();
    // A page that is not full is the last. A full last page is caught below: with 6 groups, the
    // page at 3 leads to 6, which is past the end.
    if (!m_page.empty() && m_page.size() < GroupsPerPage)
        return false;
    const qsizetype from = position(all) + GroupsPerPage;
    if (from >= qsizetype(all.size()))
        return false;
    show(all, from);
    return true;
}

bool GoodsPages::previous()
{
    const Rows all = groups();
    const qsizetype at = position(all);
    if (m_page.empty() || at == 0) {
        show(all, 0);
        return false;
    }
    // Groups removed meanwhile can leave the page at 1 or 2, from where a full step back would be
    // negative.
    show(all, std::max<qsizetype>(at - GroupsPerPage, 0));
    return true;
}

void GoodsPages::last()
{
    const Rows all = groups();
    const qsizetype count = qsizetype(all.size());
    const qsizetype rest = count % GroupsPerPage;
    // With 7 groups the last page starts at 6, with 6 groups at 3.
    show(all, rest > 0 ? count - rest : count - GroupsPerPage);
}

std::vector<TileItem> GoodsPages::tilesOf(int group) const
{
    if (group < 0 || group >= int(m_page.size()))
        return {};
    // The first group of that code, as the group keys always took it.
    const Row row = m_database.first(from(posgset::table).where(posgset::thno == m_page[group][posgset::thno]))
                        .value_or(m_page[group]);
    std::vector<QString> codes;
    std::vector<Value> wanted;
    // codes keeps the blank slots so that each tile stays in its place; wanted leaves them out of
    // the query.
    for (const Field<QString>& slot : TileSlots) {
        codes.push_back(row[slot]);
        if (!row[slot].isEmpty())
            wanted.emplace_back(row[slot]);
    }
    std::map<QString, Row> items;
    if (!wanted.empty()) {
        for (Row& item :
             m_database.rows(from(goods::table)
                                 .select({goods::goodno, goods::goodname, goods::listprice, goods::photopath})
                                 .where(isOneOf(goods::goodno, wanted))))
            items.try_emplace(item[goods::goodno], std::move(item));
    }
    std::vector<TileItem> tiles;
    for (const QString& code : codes) {
        const auto item = items.find(code);
        // A blank slot, or a code that goods no longer has, still gets a tile, with neither name
        // nor price.
        if (item == items.end())
            tiles.push_back({.code = code});
        else
            tiles.push_back({code, item->second[goods::goodname], item->second[goods::listprice],
                             item->second[goods::photopath].trimmed()});
    }
    return tiles;
}

} // namespace kevra
