#pragma once

#include "report/engine/page.h"
#include "report/engine/report.h"

#include <memory>

class QPainter;

namespace kevra {

struct Layout;
class Document;

/// As render() below, but only the first page is laid out yet; the document lays out the rest as they are asked for.
Document renderFirstPage(const Layout& layout, const Report& report, const ReportStyle& style,
                         const Progress& progress = {});

/// The pages of a report, counted from 0. Printer, preview and every export draw from these.
///
/// A report may be laid out a page at a time, so that a preview shows its first page at once: whatever asks for a
/// page, for the number of pages or for every page lays out as far as that needs, and no page is laid out twice.
/// Copies share the pages, and what one of them lays out serves all.
class Document {
public:
    struct Match {
        int page;
        QRectF box; ///< In millimetres; of a match that runs over two lines, the rectangle around both parts.
    };

    Document();
    Document(QString name, QString title, QSizeF pageSize, std::vector<double> columnEdges = {},
             std::vector<Page> pages = {});

    QString name;
    /// The report's own title, for window captions and file titles; the layout's name where it has none.
    QString title;
    QSizeF pageSize; ///< In millimetres.
    /// The left edges of the table's columns, for the exports that are made of cells.
    std::vector<double> columnEdges;

    // These lay out whatever they need and throw Error for a fault of the layout, again at each call.

    int pageCount() const;
    const std::vector<Page>& pages() const;
    /// With its foot, which is known once the pages of its run are laid out.
    const Page& page(int index) const;
    /// One unit of the painter is a millimetre, and its origin the top left corner of the paper.
    void paint(QPainter& painter, int page) const;
    QImage pageImage(int page, int dpi) const;
    /// In reading order, with a tab between neighbours and wrapped texts in one piece.
    QString pageText(int page) const;
    /// Every match in reading order, without regard to case.
    std::vector<Match> find(const QString& wanted) const;

    /// Adds the pages of another run on the same paper, once both are laid out.
    void append(Document other);
    void addPage(Page page);

    // For a window that shows pages while the rest are laid out.

    bool isLaidOut() const;
    /// A fault of the layout stopped it; whatever needs more pages throws it.
    bool hasFailed() const;
    /// How many pages can be shown without laying out more; the feet of some may still be to come.
    int laidOutPages() const;
    /// Those of them that have their feet.
    int finishedPages() const;
    /// As it stands; from 0 to laidOutPages() - 1.
    const Page& laidOutPage(int index) const;
    /// Lays out one page more. False once every page is laid out. Called from the progress of another, it lays out
    /// nothing. `progress` counts rows; it may throw to stop.
    bool layOutPage(const Progress& progress = {}) const;
    /// Lays out pages until that one has its foot, or to the end.
    void layOutThrough(int page, const Progress& progress = {}) const;

private:
    friend Document renderFirstPage(const Layout&, const Report&, const ReportStyle&, const Progress&);
    struct Pages;

    /// Its own pages, not shared with another copy.
    std::vector<Page>& ownPages();

    std::shared_ptr<Pages> m_pages;
};

// Both throw Error with the file and line of what is wrong in the layout. `progress` counts rows; it may throw to stop.

Document render(const Report& report, const ReportStyle& style, const Progress& progress = {});
/// With this layout in place of the one that the report names.
Document render(const Layout& layout, const Report& report, const ReportStyle& style, const Progress& progress = {});

/// Of the layout that the report names.
Document renderFirstPage(const Report& report, const ReportStyle& style, const Progress& progress = {});

} // namespace kevra
