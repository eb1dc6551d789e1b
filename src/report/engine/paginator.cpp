/*
 * Lays the rows of a report out on pages. Each row opens the groups that begin with it, sets their
 * heads and its details in one flow, and closes the groups that end with it. flow() decides
 * whether bands move to a new page, and put() splits a block that is too high for one. The state
 * they share is m_y, the height reached on the last page, and m_headedGroups, the number of groups
 * whose heads beginPage() repeats; the latter must be set before anything that can break a page.
 * Page feet wait for endRun().
 */
#include "report/engine/paginator.h"

namespace kevra {
namespace {

// Millimetres of tolerance, so that rounding in summed heights does not push out a block that just
// fits.
constexpr double Slack = 0.02;
constexpr double LeastRoomToSplit = 20;
constexpr int RowsBetweenReports = 500;

double heightOf(const std::vector<Block>& blocks)
{
    double sum = 0;
    for (const Block& block : blocks)
        sum += block.height;
    return sum;
}

} // namespace

Paginator::Paginator(const CompiledLayout& compiled, BandFiller& filler, int rowCount, std::vector<Page>& pages,
                     std::vector<int> runLengths)
    : m_compiled(compiled), m_layout(compiled.layout), m_filler(filler), m_all{0, rowCount},
      m_details(bandsOf(BandKind::Detail)), m_bottom(m_layout.paper.height() - m_layout.margins.bottom()),
      m_groups(m_layout.groups.size()), m_runRows(m_all), m_pages(pages), m_runLengths(std::move(runLengths))
{
    // The declared height of each foot is reserved whether or not it will print; endRun() steps
    // down by the same heights.
    for (const CompiledBand* foot : bandsOf(BandKind::PageFoot))
        m_bottom -= foot->band->height;
}

void Paginator::paginate(const Progress& progress)
{
    while (layOutPage(progress)) {
    }
}

bool Paginator::layOutPage(const Progress& progress)
{
    if (m_isDone)
        return false;
    // The first call starts with no pages and runs until a second one is begun. Later calls stop
    // as soon as one more page has been added.
    const size_t begun = m_pages.size();
    // A page has all its bands once the next one is begun.
    while (m_nextRow < m_all.end && m_pages.size() <= begun + (begun == 0 ? 1 : 0)) {
        const int row = m_nextRow++;
        if (progress && row % RowsBetweenReports == 0)
            progress(row, m_all.end);
        m_row = row;
        openGroups(m_changedGroup);
        setRow(m_changedGroup);
        // Looks ahead to the next row: the groups from this index inwards close now and open again
        // in the next turn. After the last row it is 0, so all groups close.
        m_changedGroup = row + 1 < m_all.end ? firstChangedGroup(row + 1) : 0;
        closeGroups(m_changedGroup);
    }
    if (m_nextRow < m_all.end)
        return true;
    // A report without rows still gets a page for its heads, feet and summary.
    if (m_pages.empty())
        beginPage();
    // No group is open any more, so a page begun for the summary repeats no group heads.
    m_headedGroups = 0;
    flow(bandsOf(BandKind::Summary), Flow::Closing);
    endRun();
    m_isDone = true;
    if (progress)
        progress(m_all.end, m_all.end);
    return false;
}

Paginator::Bands Paginator::bandsOf(BandKind kind, int group) const
{
    Bands bands;
    for (const CompiledBand& each : m_compiled.bands) {
        if (each.band->kind == kind && (!each.band->belongsToGroup() || each.band->group == group))
            bands.push_back(&each);
    }
    return bands;
}

int Paginator::firstChangedGroup(int row) const
{
    // Finds the outermost group that ends at this row; the ones inside it end there too. With
    // spans 0-10 and 3-6, row 6 gives 1. When no group ends, the result is the number of groups.
    return int(std::ranges::find(m_groups, row, &RowSpan::end) - m_groups.begin());
}

void Paginator::openGroups(int from)
{
    bool newPage = m_pages.empty();
    for (int group = from; group < groupCount(); ++group) {
        const auto keyAt = [&](int row) { return m_compiled.groupKeys[group]({.row = row, .scope = m_all}); };
        // An inner group may not reach beyond the one around it, even if its key stays the same in
        // the rows that follow.
        const int limit = group == 0 ? m_all.end : m_groups[group - 1].end;
        const Value key = keyAt(m_row);
        int end = m_row + 1;
        while (end < limit && keyAt(end) == key)
            ++end;
        m_groups[group] = {m_row, end};

        const Group& rule = m_layout.groups[group];
        newPage |= rule.newPage || rule.restartsPages;
        if (rule.restartsPages) {
            // The old run ends while its pages are still the last ones. The new run needs a page
            // of its own, which is why restartsPages also sets newPage.
            endRun();
            m_runRows = m_groups[group];
        }
    }
    // Only the groups that stay open have their heads repeated on a new page; setRow() prints the
    // heads of the new ones.
    m_headedGroups = from;
    if (newPage)
        beginPage();
}

void Paginator::closeGroups(int downTo)
{
    // Inner groups close first. While a foot is set, its own group still counts as headed, so a
    // page break there repeats its head.
    for (int group = groupCount() - 1; group >= downTo; --group) {
        m_headedGroups = group + 1;
        flow(bandsOf(BandKind::GroupFoot, group), Flow::Closing);
    }
}

/// The heads of new groups stay on one page with their first row.
void Paginator::setRow(int firstNewGroup)
{
    Bands bands;
    for (int group = firstNewGroup; group < groupCount(); ++group)
        std::ranges::copy(bandsOf(BandKind::GroupHead, group), std::back_inserter(bands));
    if (!m_layout.labels)
        std::ranges::copy(m_details, std::back_inserter(bands));
    flow(bands, Flow::Row);
    // Raised only after the flow. Any earlier, a page break would print the new heads twice, once
    // as repeats and once as themselves.
    m_headedGroups = groupCount();
    if (m_layout.labels)
        setLabel();
}

void Paginator::setLabel()
{
    const Labels& labels = *m_layout.labels;
    // A full line is ended only when another label follows, so the last label does not advance m_y
    // by itself. flow() ends a line that is still open.
    if (m_labelsInLine == labels.across)
        endLabelLine();
    if (labels.size.height() > room() + Slack && !m_pageIsFresh && m_labelsInLine == 0)
        beginPage();
    // With a margin of 5, labels 60 wide and a gap of 3, the third label starts at 5 + 2 * 63 =
    // 131.
    QPointF corner(m_layout.margins.left() + m_labelsInLine * (labels.size.width() + labels.gap.width()), m_y);
    for (Block& block : fill(m_details)) {
        block.moveOnto(m_pages.back(), corner);
        corner.ry() += block.height;
    }
    ++m_labelsInLine;
    m_pageIsFresh = false;
}

void Paginator::endLabelLine()
{
    if (std::exchange(m_labelsInLine, 0) > 0)
        m_y += m_layout.labels->size.height() + m_layout.labels->gap.height();
}

Place Paginator::placeFor(const Band& band) const
{
    // m_footPlaces gets one entry for each page and is emptied by endRun(), so its size is the
    // page number within the run.
    const int page = int(m_footPlaces.size());
    // A group's bands cover the rows of that group, the summary all rows, and the other bands the
    // current run. When the length of the run is not known yet, the current page number stands in
    // for the number of pages.
    return {.row = m_row,
            .scope = band.belongsToGroup()            ? m_groups[band.group]
                     : band.kind == BandKind::Summary ? m_all
                                                      : m_runRows,
            .innermost = m_groups.empty() ? m_all : m_groups.back(),
            .firstOfRun = m_runRows.begin,
            .page = page,
            .pages = m_run < m_runLengths.size() ? m_runLengths[m_run] : page,
            .topOfPage = m_pageIsFresh};
}

std::vector<Block> Paginator::fill(const Bands& bands, bool continued)
{
    std::vector<Block> blocks;
    for (const CompiledBand* each : bands) {
        if (continued && !each->band->repeats)
            continue;
        Place place = placeFor(*each->band);
        place.continued = continued;
        if (auto block = m_filler.fill(*each, place))
            blocks.push_back(std::move(*block));
    }
    return blocks;
}

/// Keeps the bands together if any page can hold them. Closing bands that go on to a new page take the last row
/// with them, so that a total never stands alone at the top of a page.
void Paginator::flow(const Bands& bands, Flow kind)
{
    if (bands.empty())
        return;
    endLabelLine();
    std::vector<Block> blocks = fill(bands);
    const double height = heightOf(blocks);
    // With 30 mm left and 250 on a fresh page, 40 mm of bands move on, while 300 mm start here and
    // are split by put(). A fresh page is not left, since the next would offer no more.
    if (height > room() + Slack && height <= m_freshRoom + Slack && !m_pageIsFresh) {
        if (kind == Flow::Row || !takeLastRowAlong(height))
            beginPage();
        // The bands are filled again because page number and top of page have changed, and with
        // them possibly the contents and heights.
        blocks = fill(bands);
    }
    // Must come after a possible page break and before the blocks are set, because it records what
    // the page held without this row.
    if (kind == Flow::Row)
        markLastRow();
    set(std::move(blocks));
    // Closing bands are added to the row they follow, each with its count of headed groups, so
    // that a later move can replay them all in order.
    if (m_lastRow)
        m_lastRow->flows.emplace_back(bands, m_headedGroups);
}

/// The row is filled anew on the new page, where it may print what it left out as a repeat above.
bool Paginator::takeLastRowAlong(double closingHeight)
{
    // A row that begins its page stays, as moving it would leave the page without rows. The row
    // must also be on the last page and fit on a fresh one together with the closing bands.
    if (!m_lastRow || m_lastRow->beginsPage || m_lastRow->page + 1 != m_pages.size()
        || m_y - m_lastRow->y + closingHeight > m_freshRoom + Slack)
        return false;
    const LastRow taken = *std::exchange(m_lastRow, std::nullopt);
    Page& page = m_pages.back();
    // Items are only ever appended, so cutting back to the recorded counts removes just what came
    // since: with 36 texts recorded and 40 present, the last 4 go.
    page.shapes.erase(page.shapes.begin() + qsizetype(taken.shapes), page.shapes.end());
    page.pictures.erase(page.pictures.begin() + qsizetype(taken.pictures), page.pictures.end());
    page.texts.erase(page.texts.begin() + qsizetype(taken.texts), page.texts.end());
    // The new page repeats the heads that were due before the row. Heads that the row itself
    // opened are printed again by its own flow.
    const int headed = std::exchange(m_headedGroups, taken.flows.front().second);
    beginPage();
    markLastRow();
    for (const auto& [bands, headedThen] : taken.flows) {
        m_headedGroups = headedThen;
        set(fill(bands));
        m_lastRow->flows.emplace_back(bands, headedThen);
    }
    // Back to the count of the closing bands that flow() has yet to set.
    m_headedGroups = headed;
    return true;
}

void Paginator::markLastRow()
{
    // With no last row recorded, takeLastRowAlong() declines for labels, which stay where they
    // are.
    if (m_layout.labels)
        return;
    const Page& page = m_pages.back();
    m_lastRow = LastRow{.page = m_pages.size() - 1,
                        .shapes = page.shapes.size(),
                        .pictures = page.pictures.size(),
                        .texts = page.texts.size(),
                        .y = m_y,
                        .beginsPage = m_pageIsFresh};
}

void Paginator::set(std::vector<Block> blocks)
{
    double toCome = heightOf(blocks);
    for (Block& block : blocks) {
        // Moves down so that this block and those after it end at m_bottom: with the bottom at 280
        // and 30 mm to come, m_y becomes 250. It never moves up over what is already set.
        if (block.atBottom)
            m_y = std::max(m_y, m_bottom - toCome);
        toCome -= block.height;
        put(std::move(block));
    }
}

void Paginator::put(Block block)
{
    const bool fitsNextPage = block.height <= m_freshRoom + Slack;
    // A block too high for the next page as well is split from here, unless so little room is left
    // that a fresh page is the better start.
    if (block.height > room() + Slack && !m_pageIsFresh && (fitsNextPage || room() < LeastRoomToSplit))
        beginPage();
    while (block.height > room() + Slack) {
        // Checked in each turn, because pages whose heads and feet leave no room would otherwise
        // be added without end.
        if (room() < 1)
            throw LayoutError(m_layout.fileName, m_layout.bands.front().line, "頁首與頁尾佔滿紙張,沒有列印資料的空間");
        add(block.cutTop(room()));
        beginPage();
    }
    add(std::move(block));
    m_pageIsFresh = false;
}

void Paginator::add(Block block)
{
    block.moveOnto(m_pages.back(), {m_layout.margins.left(), m_y});
    m_y += block.height;
}

void Paginator::beginPage()
{
    if (!m_pages.empty())
        m_pages.back().texts.shrink_to_fit();
    m_pages.emplace_back();
    // Added before placeFor() is called, which counts the entries to number the page. The foot's
    // place is taken now, so it keeps the row that was current when the page began.
    m_footPlaces.emplace_back();
    m_y = m_layout.margins.top();
    m_pageIsFresh = true;
    m_labelsInLine = 0;
    m_footPlaces.back() = placeFor({.kind = BandKind::PageFoot});
    // Heads go through add() and not put(), so they cannot break the page, and it still counts as
    // fresh afterwards.
    for (Block& block : fill(bandsOf(BandKind::PageHead)))
        add(std::move(block));
    for (int group = 0; group < m_headedGroups; ++group) {
        for (Block& block : fill(bandsOf(BandKind::GroupHead, group), true))
            add(std::move(block));
    }
    // Measured below the heads, so it is the room that bands really get on a fresh page.
    m_freshRoom = room();
}

/// Only now is the number of pages known, so the feet come last.
void Paginator::endRun()
{
    // Nothing to end at the first row, or when a second group restarts the pages at the same row.
    if (m_footPlaces.empty())
        return;
    const int length = int(m_footPlaces.size());
    auto page = m_pages.end() - length;
    // Taking the list leaves it empty, so the next run numbers its pages from 1 again.
    for (Place& place : std::exchange(m_footPlaces, {})) {
        place.pages = length;
        QPointF corner(m_layout.margins.left(), m_bottom);
        for (const CompiledBand* foot : bandsOf(BandKind::PageFoot)) {
            if (auto block = m_filler.fill(*foot, place))
                block->moveOnto(*page, corner);
            // Moves on even when a foot prints nothing, so that the feet below it keep their
            // places.
            corner.ry() += foot->band->height;
        }
        ++page;
    }
    // Grows the list when needed but never shortens it, so lengths given for later runs are kept.
    m_runLengths.resize(std::max(m_runLengths.size(), m_run + 1));
    m_runLengths[m_run++] = length;
}

} // namespace kevra
