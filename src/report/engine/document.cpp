/*
 * Lays out a report on demand and serves its pages to whatever paints, searches or exports them.
 * The state sits in one Pages object that copies of a Document share: the pages so far and, until
 * the last one is laid out, the paginator with what it reads from. Calls that need a finished page
 * go through layOutThrough(), which repeats Pages::layOutPage() until there is one, while
 * laidOutPage() and the counts beside it only look. Pages are added through ownPages(), which
 * first finishes the layout and parts from other copies.
 */
#include "report/engine/document.h"

#include "report/engine/page_painter.h"
#include "report/engine/paginator.h"
#include "report/engine/text_lines.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace kevra {
namespace {

constexpr double MillimetresPerMetre = 1000;
constexpr int EveryPage = std::numeric_limits<int>::max();

/// Those of the detail band that has the most texts.
std::vector<double> columnEdgesOf(const Layout& layout)
{
    std::vector<double> most;
    for (const Band& band : layout.bands) {
        std::vector<double> edges;
        for (const Element& element : band.elements) {
            if (band.kind == BandKind::Detail && element.hasContent() && !layout.labels)
                edges.push_back(layout.margins.left() + element.box.left());
        }
        // Strictly more, so of two bands with equally many texts the first one counts. Labels, or
        // a layout without detail texts, yield no edges.
        if (edges.size() > most.size())
            most = edges;
    }
    std::ranges::sort(most);
    most.erase(std::unique(most.begin(), most.end()), most.end());
    return most;
}

/// `from` and `to` count in the text without its soft breaks.
QRectF boxOf(const PlacedText& text, qsizetype from, qsizetype to, Typesetter& typesetter)
{
    QRectF box;
    qsizetype start = 0;
    qsizetype consumed = 0;
    int index = 0;
    for (const QString& line : text.lines()) {
        const auto widthUpTo = [&](qsizetype end) {
            return typesetter.width(line.first(std::clamp<qsizetype>(end - start, 0, line.size())), text.font);
        };
        const QRectF whole = typesetter.lineBox(text, line, index++);
        if (from < start + line.size() && to > start)
            box |= QRectF(whole.left() + widthUpTo(from), whole.top(), widthUpTo(to) - widthUpTo(from), whole.height());
        consumed += line.size() + 1;
        // `start` skips a hard break but not a soft one, which the caller's positions leave out.
        // After a first line "abc" the second starts at 3, or at 4 behind a newline. A match from
        // 2 to 4 across a soft break thus covers the last letter of the first line and the first
        // letter of the second.
        start += line.size() + (consumed <= text.text.size() && text.text[consumed - 1] == u'\n');
    }
    return box;
}

} // namespace

struct Document::Pages {
    /// What laying out the rest of a report needs, held until its last page is laid out.
    struct Rest {
        // Members are built in the order of their declaration, each from those above it: names
        // reads the copied report and style, compiled reads names, and countRuns() already uses
        // compiled and filler while the paginator is being made. Reordering the declarations
        // breaks this. Since layout, report and style are copies, the caller's may go before the
        // last page is laid out.
        Rest(Layout layout, const Report& report, const ReportStyle& style, std::vector<Page>& pages,
             const Progress& progress)
            : layout(std::move(layout)), report(report), style(style), names(this->report, this->style),
              compiled(this->layout, names), filler(this->layout.fileName, this->style),
              paginator(compiled, filler, names.rowCount(), pages, countRuns(progress))
        {
        }
        // A copied or moved Rest would hold a compiled layout that still refers to the `layout`
        // member of the old one.
        Q_DISABLE_COPY_MOVE(Rest)

        /// For a layout that reads the number of pages above the foot, which must be known before the first page.
        std::vector<int> countRuns(const Progress& progress)
        {
            if (!compiled.needsPageCount)
                return {};
            // A complete trial run into pages that are thrown away; only the run lengths are kept.
            // `progress` is handed to this pass as well as to the real one.
            std::vector<Page> counted;
            Paginator counter(compiled, filler, names.rowCount(), counted);
            counter.paginate(progress);
            return counter.runLengths();
        }

        const Layout layout;
        const Report report;
        const ReportStyle style;
        Names names;
        const CompiledLayout compiled;
        BandFiller filler;
        Paginator paginator;
    };

    std::vector<Page> pages;
    std::unique_ptr<Rest> rest;
    /// A layout that failed half-way fails again for whatever needs more than the pages it gave.
    std::exception_ptr failure;
    /// A progress report may let a window go on laying out, which must wait.
    bool isBusy = false;

    /// One page more, if there is any.
    void layOutPage(const Progress& progress)
    {
        if (failure)
            std::rethrow_exception(failure);
        if (!rest || isBusy)
            return;
        const QScopedValueRollback busy(isBusy, true);
        try {
            rest->paginator.layOutPage(progress);
        } catch (...) {
            failure = std::current_exception();
            // The paginator knows how many pages to keep, so it is asked before it is destroyed.
            // An exception that `progress` throws to stop counts as a failure too once it leaves
            // the paginator, and the layout does not resume.
            pages.resize(rest->paginator.setPages());
            rest.reset();
            throw;
        }
        if (rest->paginator.isDone())
            rest.reset();
    }

    // After a failure this is false for any page, which sends layOutThrough() on to layOutPage()
    // and its rethrow.
    bool isFinished(int page) const { return !rest ? !failure : page < rest->paginator.finishedPages(); }
};

Document::Document() : m_pages(std::make_shared<Pages>()) {}

Document::Document(QString name, QString title, QSizeF pageSize, std::vector<double> columnEdges,
                   std::vector<Page> pages)
    : name(std::move(name)), title(std::move(title)), pageSize(pageSize), columnEdges(std::move(columnEdges)),
      m_pages(std::make_shared<Pages>())
{
    m_pages->pages = std::move(pages);
}

int Document::pageCount() const
{
    return int(pages().size());
}

const std::vector<Page>& Document::pages() const
{
    layOutThrough(EveryPage);
    return m_pages->pages;
}

const Page& Document::page(int index) const
{
    // An index past the last page lays out everything, and then at() throws std::out_of_range.
    layOutThrough(index);
    return m_pages->pages.at(index);
}

void Document::paint(QPainter& painter, int index) const
{
    PagePainter().paint(painter, page(index));
}

QImage Document::pageImage(int page, int dpi) const
{
    // Pixels per millimetre: 300 dpi give about 11.81, so paper 210 mm wide becomes 2480 pixels,
    // and the image is marked with 11811 dots per metre.
    const double scale = dpi / MillimetresPerInch;
    QImage image((pageSize * scale).toSize(), QImage::Format_RGB32);
    // QImage is null if its size is empty or the memory for it cannot be had.
    if (image.isNull())
        throw Error("頁面太大,無法轉成圖片");
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter, page);
    painter.end();
    image.setDotsPerMeterX(qRound(scale * MillimetresPerMetre));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

QString Document::pageText(int index) const
{
    QString result;
    for (const TextLine& line : textLines(page(index))) {
        for (const PlacedText* text : line)
            result += text->unwrapped() + (text == line.back() ? u'\n' : u'\t');
    }
    return result;
}

std::vector<Document::Match> Document::find(const QString& wanted) const
{
    std::vector<Match> matches;
    Typesetter typesetter;
    const std::vector<Page>& all = pages();
    // indexOf() finds an empty text anywhere and `at` would then never move on, so the loop is not
    // entered for one.
    for (int page = 0; page < int(all.size()) && !wanted.isEmpty(); ++page) {
        for (const TextLine& line : textLines(all[page])) {
            for (const PlacedText* text : line) {
                const QString words = text->unwrapped();
                // Moves on by a whole match, so matches in one text do not overlap: "aa" is found
                // twice in "aaaa", at 0 and 2.
                for (qsizetype at = 0; (at = words.indexOf(wanted, at, Qt::CaseInsensitive)) >= 0; at += wanted.size())
                    matches.push_back({page, boxOf(*text, at, at + wanted.size(), typesetter)});
            }
        }
    }
    return matches;
}

void Document::append(Document other)
{
    // An empty document also takes over the name, title, paper and column edges of the other.
    if (pageCount() == 0) {
        *this = std::move(other);
        return;
    }
    // If `other` shares these pages, ownPages() copies them first, so the vector being read is not
    // the one that grows.
    std::ranges::copy(other.pages(), std::back_inserter(ownPages()));
}

void Document::addPage(Page page)
{
    ownPages().push_back(std::move(page));
}

std::vector<Page>& Document::ownPages()
{
    layOutThrough(EveryPage);
    // Only the pages are copied, not `rest`, which is why the layout has to be complete by now.
    // Without the copy, an added page would turn up in each Document that shares them.
    if (m_pages.use_count() > 1) {
        auto own = std::make_shared<Pages>();
        own->pages = m_pages->pages;
        m_pages = std::move(own);
    }
    return m_pages->pages;
}

bool Document::isLaidOut() const
{
    return m_pages->isFinished(EveryPage);
}

bool Document::hasFailed() const
{
    return m_pages->failure != nullptr;
}

int Document::laidOutPages() const
{
    const Pages& pages = *m_pages;
    return pages.rest ? pages.rest->paginator.setPages() : int(pages.pages.size());
}

int Document::finishedPages() const
{
    const Pages& pages = *m_pages;
    return pages.rest ? pages.rest->paginator.finishedPages() : int(pages.pages.size());
}

const Page& Document::laidOutPage(int index) const
{
    return m_pages->pages.at(index);
}

bool Document::layOutPage(const Progress& progress) const
{
    m_pages->layOutPage(progress);
    return m_pages->rest != nullptr;
}

void Document::layOutThrough(int page, const Progress& progress) const
{
    // While another call is laying out, layOutPage() returns at once without a new page, and the
    // loop below would never end.
    if (m_pages->isBusy && !m_pages->isFinished(page))
        throw Error("報表仍在排版中");
    while (!m_pages->isFinished(page))
        m_pages->layOutPage(progress);
}

Document render(const Report& report, const ReportStyle& style, const Progress& progress)
{
    Document document = renderFirstPage(report, style, progress);
    document.layOutThrough(EveryPage, progress);
    return document;
}

Document render(const Layout& layout, const Report& report, const ReportStyle& style, const Progress& progress)
{
    Document document = renderFirstPage(layout, report, style, progress);
    document.layOutThrough(EveryPage, progress);
    return document;
}

Document renderFirstPage(const Report& report, const ReportStyle& style, const Progress& progress)
{
    Document document = renderFirstPage(loadLayout(report.layout, style.layoutFolder), report, style, progress);
    document.name = report.layout;
    if (document.title.isEmpty())
        document.title = report.layout;
    return document;
}

Document renderFirstPage(const Layout& layout, const Report& report, const ReportStyle& style, const Progress& progress)
{
    // A title worked out at print time is no file title.
    const QString title = layout.title.contains(u'{') ? layout.fileName : layout.title;
    Document document(layout.fileName, title.isEmpty() ? layout.fileName : title, layout.paper, columnEdgesOf(layout));
    auto& pages = *document.m_pages;
    // The paginator fills pages.pages through a reference. That vector lives in the shared Pages
    // object, so the Document itself can be copied or moved before the layout is complete. Errors
    // from compiling or from the counting pass are thrown here and not stored in `failure`.
    pages.rest = std::make_unique<Document::Pages::Rest>(layout, report, style, pages.pages, progress);
    pages.layOutPage(progress);
    return document;
}

} // namespace kevra
