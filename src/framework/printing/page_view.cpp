/*
 * Shows a document as a column of sheets and lays out its remaining pages while the user reads. A
 * timer asks for one page at a time, while a jump or a search lays out as far as it needs at once;
 * both go through the same guarded step, which then compares page counts and refreshes ranges and
 * picture. Positions are computed from the zoom, the pitch of the sheets and the scroll bars, so a
 * change of zoom has to reset the ranges before it moves the bars. Listeners learn of a new page,
 * zoom or match through one signal.
 */
#include "framework/printing/page_view.h"

#include "framework/printing/progress_note.h"
#include "framework/printing/zoom.h"

#include <QtWidgets>

namespace kevra {

namespace {

constexpr int Gap = 16;
constexpr int ScrollStep = 40;
constexpr QColor MatchMark{0xff, 0xe0, 0x00, 0x60};
constexpr QColor CurrentMatchMark{0xff, 0x80, 0x00, 0x80};

} // namespace

PageView::PageView(const Document& document, const Messages& window, std::function<bool()> inTurn)
    : m_document(&document), m_window(window), m_inTurn(std::move(inTurn))
{
    setAccessibleName("報表內容");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(ScrollStep);
    verticalScrollBar()->setSingleStep(ScrollStep);
    // A page a turn, with a pause between, in which the window waits for keys and clicks as if it had nothing to do.
    m_layingOut.setInterval(1);
    m_layingOut.setTimerType(Qt::PreciseTimer);
    connect(&m_layingOut, &QTimer::timeout, this, &PageView::layOutInTurn);
    followDocument();
}

void PageView::setDocument(const Document& document)
{
    // Only the address is kept. The old search goes with the old document, since its matches are
    // indexed by that document's pages.
    m_document = &document;
    m_wanted.clear();
    m_matches.clear();
    followDocument();
    setZoom(fittedZoom());
    showPage(0);
}

// Takes the present counts as already shown, so that showLaidOut() compares against this document
// and not the one before.
void PageView::followDocument()
{
    m_shownPages = pageCount();
    m_shownFinished = m_document->finishedPages();
    if (isLaidOut())
        m_layingOut.stop();
    else
        m_layingOut.start();
}

void PageView::layOutInTurn()
{
    // Whoever met a fault has shown it.
    if (m_document->hasFailed())
        m_layingOut.stop();
    else if (m_inTurn())
        layOut([this] { m_document->layOutPage(); });
}

void PageView::reach(int page)
{
    // Leaves before the progress note is made, so turning to a page that exists shows none.
    if (page < pageCount() || isLaidOut())
        return;
    ProgressNote note(m_window, compilingText(m_window));
    layOut([&, progress = note.progress()] {
        // For the largest int the count never passes the page, and the loop ends when layOutPage()
        // returns false.
        while (pageCount() <= page && m_document->layOutPage(progress)) {
        }
    });
}

void PageView::layOut(const std::function<void()>& work)
{
    // Not in turn while a failure is shown, which would be shown again, or while the work is under way.
    m_layingOut.stop();
    // The timer starts again only if the work went through and pages remain; after a failure it
    // stays off until another call succeeds.
    if (m_window.guarded(work) && !isLaidOut())
        m_layingOut.start();
    showLaidOut();
}

/// Whatever was laid out since the last look, by this view or by another road.
void PageView::showLaidOut()
{
    const int pages = pageCount();
    const int finished = m_document->finishedPages();
    if (pages == m_shownPages && finished == m_shownFinished)
        return;
    const int top = verticalScrollBar()->value();
    const int first = std::max(0, top - Gap) / pitch();
    const int last = (top + viewport()->height()) / pitch();
    // The new pages run from `from` up to but not including `to`. With pages 0 and 1 in view,
    // growth from 3 to 4 repaints nothing, though the ranges still grow.
    const auto inView = [&](int from, int to) { return from <= last && to > first; };
    if (inView(m_shownPages, pages) || inView(m_shownFinished, finished))
        viewport()->update();
    m_shownPages = pages;
    m_shownFinished = finished;
    setRanges();
    Q_EMIT changed();
}

double PageView::scale() const
{
    return m_zoom * logicalDpiX() / MillimetresPerInch;
}

int PageView::pitch() const
{
    // One sheet and the gap above it. A4 at zoom 1 and 96 dots per inch is 1123 + 16 = 1139
    // pixels. The gap also keeps the pitch above zero, so dividing by it is possible for a
    // document without a size.
    return std::max(0, qRound(m_document->pageSize.height() * scale())) + Gap;
}

QRect PageView::sheetRect(int page) const
{
    const QSize size = (m_document->pageSize * scale()).toSize();
    // Centred when there is room, otherwise a gap from the left edge, from where the bar scrolls.
    const int left = std::max(Gap, (viewport()->width() - size.width()) / 2);
    return {QPoint(left - horizontalScrollBar()->value(), Gap + page * pitch() - verticalScrollBar()->value()), size};
}

void PageView::showPage(int page)
{
    reach(page);
    // The upper bound comes first and 0 last, so a document without pages gives 0 and not -1.
    page = std::max(0, std::min(page, pageCount() - 1));
    verticalScrollBar()->setValue(page * pitch());
    // Short pages at the end cannot be scrolled to the top.
    m_page = page;
    Q_EMIT changed();
}

void PageView::scrollContentsBy(int, int dy)
{
    viewport()->update();
    if (dy == 0)
        return;
    // The current page is the one at half a window below the top, or half a sheet if that is less.
    // With a pitch of 1139 and a window 800 high, a top of 900 gives 1300 / 1139, page 1.
    const int eye = verticalScrollBar()->value() + std::min(viewport()->height(), pitch()) / 2;
    m_page = std::max(0, std::min(eye / pitch(), pageCount() - 1));
    Q_EMIT changed();
}

void PageView::zoomBy(int steps)
{
    // Otherwise the next resize would fit the page again and undo the user's zoom.
    m_fitting = Fitting::None;
    setZoom(zoomed(m_zoom, steps));
}

void PageView::fit(Fitting fitting)
{
    // Kept aside because setZoom() may scroll, and scrolling sets m_page anew.
    const int page = m_page;
    m_fitting = fitting;
    setZoom(fittedZoom());
    if (fitting == Fitting::Page)
        showPage(page);
}

double PageView::fittedZoom() const
{
    if (m_fitting == Fitting::None || pageCount() == 0)
        return m_zoom;
    // Dividing by the zoom gives the pixels at zoom 1. A sheet of 794 pixels in a window 1032 wide
    // fits at (1032 - 32) / 794, about 1.26.
    const QSizeF page = m_document->pageSize * scale() / m_zoom;
    const double across = (viewport()->width() - 2 * Gap) / page.width();
    const double down = (viewport()->height() - 2 * Gap) / page.height();
    return std::clamp(m_fitting == Fitting::Width ? across : std::min(across, down), LeastZoom, MostZoom);
}

void PageView::setRanges()
{
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, sheetRect(0).width() + 2 * Gap - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, pageCount() * pitch() + Gap - room.height()));
    verticalScrollBar()->setPageStep(room.height());
}

void PageView::setZoom(double zoom)
{
    // The position is held in pages, since pixels change with the zoom. At a pitch of 1139 a top
    // of 2278 is 2 pages; at zoom 2 the pitch is 2261 and the top 4522. The ranges must be set
    // before the bar, which would cut the value to its old range.
    const double pagesAbove = double(verticalScrollBar()->value()) / pitch();
    m_zoom = zoom;
    setRanges();
    verticalScrollBar()->setValue(qRound(pagesAbove * pitch()));
    viewport()->update();
    Q_EMIT changed();
}

bool PageView::find(const QString& text, bool forward)
{
    // Matches are counted over the whole document, so all of it has to be laid out first.
    reach(std::numeric_limits<int>::max());
    if (!isLaidOut())
        return false;
    if (std::exchange(m_wanted, text) != text) {
        m_matches = m_document->find(text);
        const auto ahead = std::ranges::lower_bound(m_matches, m_page, {}, &Document::Match::page);
        // Set so that the step below lands right. If the first match from this page on is number 3
        // of 7, forward starts at 2 and goes to 3, while backward starts at 3 and goes to (3 + 6)
        // % 7 = 2.
        m_match = int(ahead - m_matches.begin()) - forward;
    }
    viewport()->update();
    const int count = int(m_matches.size());
    if (count == 0)
        return false;
    m_match = (m_match + (forward ? 1 : count - 1)) % count;
    const Document::Match& match = m_matches[m_match];
    const QPoint spot = sheetRect(match.page).topLeft() + (match.box.center() * scale()).toPoint();
    // A match well inside the window leaves the view where it is; any other is brought to the
    // middle as far as the bars allow.
    if (!viewport()->rect().adjusted(Gap, Gap, -Gap, -Gap).contains(spot)) {
        const QPoint shift = spot - viewport()->rect().center();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
    }
    // After the scrolling, which may have taken a neighbouring page for the current one.
    m_page = match.page;
    Q_EMIT changed();
    return true;
}

QString PageView::matchPosition() const
{
    return m_matches.empty() ? QString() : QString("%1 / %2").arg(m_match + 1).arg(m_matches.size());
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), DeskColour);
    const int top = verticalScrollBar()->value();
    const int last = std::min(pageCount() - 1, (top + event->rect().bottom()) / pitch());
    for (int page = std::max(0, top + event->rect().top() - Gap) / pitch(); page <= last; ++page)
        paintPage(painter, page);
}

void PageView::paintPage(QPainter& painter, int page)
{
    const QRect sheet = sheetRect(page);
    painter.fillRect(sheet.translated(2, 2), DeskColour.darker(125));
    painter.fillRect(sheet, Qt::white);
    painter.save();
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    painter.scale(scale(), scale());
    m_painter.paint(painter, m_document->laidOutPage(page));
    // The matches must be sorted by page for this search. Their boxes are in millimetres, like the
    // page, and are drawn under the same scale.
    for (auto match = std::ranges::lower_bound(m_matches, page, {}, &Document::Match::page);
         match != m_matches.end() && match->page == page; ++match)
        painter.fillRect(match->box, match - m_matches.begin() == m_match ? CurrentMatchMark : MatchMark);
    painter.restore();
}

void PageView::resizeEvent(QResizeEvent*)
{
    // Without a fitting the zoom stays, but the ranges still have to follow the new window size.
    setZoom(fittedZoom());
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (const int steps = zoomSteps(*event))
        zoomBy(steps);
    else
        QAbstractScrollArea::wheelEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        return showPage(0);
    case Qt::Key_End:
        return showPage(std::numeric_limits<int>::max());
    case Qt::Key_PageUp:
        return showPage(m_page - 1);
    case Qt::Key_PageDown:
        return showPage(m_page + 1);
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace kevra
