#pragma once

#include "report/engine/band_filler.h"

namespace kevra {

/// Walks the rows once and sets their bands on pages, all at once or a page at a time. A *run* is the pages from one
/// page 1 to the next; the feet of a run's pages come when it ends, since they may tell how many there are.
class Paginator {
public:
    /// Adds to `pages`, which must outlive it. `runLengths` are those of an earlier pass, for a layout that reads the
    /// number of pages above the foot.
    Paginator(const CompiledLayout& compiled, BandFiller& filler, int rowCount, std::vector<Page>& pages,
              std::vector<int> runLengths = {});

    void paginate(const Progress& progress);
    /// Sets rows until one more page has all its bands, or to the end. False once every page is finished.
    bool layOutPage(const Progress& progress = {});
    bool isDone() const { return m_isDone; }
    /// Pages whose bands are all set, though their feet may be still to come.
    int setPages() const { return int(m_pages.size()) - (m_isDone ? 0 : 1); }
    /// Pages with their feet.
    int finishedPages() const { return int(m_pages.size() - m_footPlaces.size()); }
    const std::vector<int>& runLengths() const { return m_runLengths; }

private:
    using Bands = std::vector<const CompiledBand*>;
    enum class Flow { Row, Closing };

    /// Where the last row began on its page, and the bands set since: its own, then the closing bands after it.
    struct LastRow {
        size_t page = 0;
        size_t shapes = 0, pictures = 0, texts = 0;
        double y = 0;
        bool beginsPage = false;
        std::vector<std::pair<Bands, int>> flows; ///< with the groups whose heads were printed
    };

    Bands bandsOf(BandKind kind, int group = 0) const;
    int firstChangedGroup(int row) const;
    void openGroups(int from);
    void closeGroups(int downTo);
    void setRow(int firstNewGroup);
    void setLabel();
    void endLabelLine();

    Place placeFor(const Band& band) const;
    std::vector<Block> fill(const Bands& bands, bool continued = false);
    void flow(const Bands& bands, Flow kind);
    bool takeLastRowAlong(double closingHeight);
    void markLastRow();
    void set(std::vector<Block> blocks);
    void put(Block block);
    void add(Block block);

    void beginPage();
    void endRun();
    double room() const { return m_bottom - m_y; }
    int groupCount() const { return int(m_groups.size()); }

    const CompiledLayout& m_compiled;
    const Layout& m_layout;
    BandFiller& m_filler;
    const RowSpan m_all;
    const Bands m_details;
    double m_bottom;

    int m_row = 0;
    int m_nextRow = 0;
    int m_changedGroup = 0; // the outermost group that the next row opens
    bool m_isDone = false;
    std::vector<RowSpan> m_groups;
    int m_headedGroups = 0; // whose heads are printed, and so come again on a new page
    RowSpan m_runRows;

    std::vector<Page>& m_pages;
    std::vector<Place> m_footPlaces; // one for each page of this run
    std::vector<int> m_runLengths;
    size_t m_run = 0;
    double m_y = 0;
    double m_freshRoom = 0;
    bool m_pageIsFresh = true;
    int m_labelsInLine = 0;
    std::optional<LastRow> m_lastRow;
};

} // namespace kevra
