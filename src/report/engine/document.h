#pragma once

#include "report/engine/page.h"
#include "report/engine/report.h"

class QPainter;

namespace kevra {

struct Layout;

/// The finished pages of a report, counted from 0. Printer, preview and every export draw from these.
struct Document {
    struct Match {
        int page;
        QRectF box; ///< In millimetres; of a match that runs over two lines, the rectangle around both parts.
    };

    QString name;
    /// The report's own title, for window captions and file titles; the layout's name where it has none.
    QString title;
    QSizeF pageSize; ///< In millimetres.
    /// The left edges of the table's columns, for the exports that are made of cells.
    std::vector<double> columnEdges;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    /// One unit of the painter is a millimetre, and its origin the top left corner of the paper.
    void paint(QPainter& painter, int page) const;
    QImage pageImage(int page, int dpi) const;
    /// In reading order, with a tab between neighbours and wrapped texts in one piece.
    QString pageText(int page) const;
    /// Every match in reading order, without regard to case.
    std::vector<Match> find(const QString& wanted) const;
    /// Adds the pages of another run on the same paper.
    void append(Document other);
};

// Both throw Error with the file and line of what is wrong in the layout. `progress` counts rows; it may throw to stop.

Document render(const Report& report, const ReportStyle& style, const Progress& progress = {});
/// With this layout in place of the one that the report names.
Document render(const Layout& layout, const Report& report, const ReportStyle& style, const Progress& progress = {});

} // namespace kevra
