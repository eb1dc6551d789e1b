/*
 * Turns the placed texts of report pages into one running spreadsheet. toWorkbook hands each
 * selected page to a SheetBuilder, which groups the texts into lines, drops those that should not
 * recur, and sets the rest as typed cells in the columns their positions fall in. The row counter
 * and the last page head carry over from page to page, so the pages must come in reading order.
 * The columns are fixed in the constructor, before any cell, since the heights of wrapped rows
 * depend on them.
 */
#include "report/engine/text_lines.h"
#include "report/exports/formats.h"
#include "report/exports/sheet.h"

namespace kevra {
namespace {

constexpr double MillimetresPerCharacter = 1.7;
constexpr double EdgeTolerance = 1;
// Used both as the least width of a column and as the distance below which two left edges count as
// one.
constexpr double NarrowestColumn = 8;
constexpr float SmallestFont = 10;

Value valueOf(const PlacedText& text)
{
    if (text.date.isValid())
        return text.date;
    const bool isPercent = text.text.endsWith(u'%');
    // "12.5%" loses its sign and becomes 0.125, which the percent format shows as 12.5% again.
    // What does not parse stays a text.
    if (const auto number = text.isNumber ? Decimal::parse(text.text.chopped(isPercent)) : std::nullopt)
        return isPercent ? *number / 100 : *number;
    return text.unwrapped();
}

QString numberFormatOf(const QString& shown)
{
    const qsizetype decimals = shown.section(u'.', 1).remove(u'%').size();
    // "1,234.50" gives "#,##0.00" and "1234" gives "0". A whole part of up to three digits cannot
    // show whether it was grouped and is taken as grouped.
    const bool isUngrouped = !shown.contains(u',') && shown.section(u'.', 0, 0).remove(u'-').size() > 3;
    return (isUngrouped ? "0" : "#,##0") + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString())
           + (shown.endsWith(u'%') ? "%" : "");
}

/// The number format that writes the date as the page shows it, so that the cell keeps the report's date order.
QString dateFormatOf(const PlacedText& text)
{
    for (const DateFormat format :
         {DateFormat::Dotted, DateFormat::YearMonthDay, DateFormat::MonthDayYear, DateFormat::DayMonthYear}) {
        if (formatDate(text.date, format) == text.text)
            return sheetDateFormat(format);
    }
    // With no format given, Sheet::set falls back on the sheet's own date order.
    return {};
}

QString numberFormatOf(const PlacedText& text)
{
    return text.date.isValid() ? dateFormatOf(text) : text.isNumber ? numberFormatOf(text.text) : QString();
}

QString fontName(Family family)
{
    return family == Family::Serif ? "Noto Serif CJK TC" : "Noto Sans CJK TC";
}

/// The margins as the page's contents show them; the paper's edge is never nearer than a few millimetres.
QMarginsF marginsOf(const Page& page, QSizeF paper)
{
    QRectF used;
    for (const PlacedText& text : page.texts)
        used |= text.box;
    // A straight rule has no height or no width; the added hundredth keeps a page that holds just
    // one from counting as empty.
    for (const PlacedShape& shape : page.shapes)
        used |= shape.box.normalized().adjusted(0, 0, 0.01, 0.01);
    if (used.isEmpty())
        return {12, 12, 12, 10};
    constexpr double Nearest = 5;
    return {std::max(Nearest, used.left()), std::max(Nearest, used.top()),
            std::max(Nearest, paper.width() - used.right()), std::max(Nearest, paper.height() - used.bottom())};
}

QStringList wordsOf(const TextLine& line)
{
    QStringList words;
    for (const PlacedText* text : line)
        words << text->unwrapped();
    return words;
}

/// Every line of the pages becomes a row, so that the table runs on unbroken: page feet are left out, and so is a
/// page head that only repeats the one before.
class SheetBuilder {
public:
    explicit SheetBuilder(const Document& document) : m_document(document), m_edges(document.columnEdges)
    {
        if (m_edges.empty())
            m_edges = leftEdgesOf(document.page(0));
        std::vector<double> widths;
        for (size_t i = 0; i < m_edges.size(); ++i) {
            // The last column ends as far from the paper's right side as the first begins from its
            // left: edges at 12 and 52 on a width of 210 give columns of 40 and 146 mm, about 23.5
            // and 86 characters.
            const double end = i + 1 < m_edges.size() ? m_edges[i + 1] : document.pageSize.width() - m_edges.front();
            widths.push_back(std::max(end - m_edges[i], NarrowestColumn) / MillimetresPerCharacter);
        }
        m_sheet.setColumnWidths(widths);
    }

    void add(const Page& page)
    {
        const auto lines = textLines(page);
        QStringList head;
        for (const TextLine& line : lines)
            head += line.front()->band == BandKind::PageHead ? wordsOf(line) : QStringList();
        // Swaps in this page's head and compares it with the one before. A changed head starts
        // after an empty row, unless the sheet is still empty.
        const bool isNewHead = std::exchange(m_head, head) != head;
        m_row += isNewHead && m_row > 0;
        if (!m_page)
            m_page = SheetPage{m_document.title, m_document.pageSize, marginsOf(page, m_document.pageSize)};
        for (const TextLine& line : lines) {
            const BandKind band = line.front()->band;
            const bool isRepeat = !isNewHead && (band == BandKind::PageHead || line.front()->isContinued);
            if (band == BandKind::PageFoot || isRepeat)
                continue;
            if (band == BandKind::PageHead && isFieldLine(line))
                addFields(line);
            else
                add(line, page);
            // The first page's head prints again on every page, as it does on paper.
            if (band == BandKind::PageHead && m_page->lastRepeatedRow < 0)
                m_lastHeadRow = m_row - 1;
        }
        // Done after the loop, so that all head lines of the page are counted: three of them at
        // the top of the first page repeat rows 0 to 2. Once set, later heads leave it alone.
        if (m_page->lastRepeatedRow < 0 && m_lastHeadRow >= 0)
            std::tie(m_page->firstRepeatedRow, m_page->lastRepeatedRow) = std::pair(0, m_lastHeadRow);
    }

    const Sheet& sheet()
    {
        if (m_page)
            m_sheet.setPage(*m_page);
        return m_sheet;
    }

private:
    static std::vector<double> leftEdgesOf(const Page& page)
    {
        std::vector<double> edges;
        for (const PlacedText& text : page.texts)
            edges.push_back(text.box.left());
        std::ranges::sort(edges);
        // Each edge is compared with the last one kept: of 10, 15 and 19, the 15 goes and the 19
        // stays.
        edges.erase(std::unique(edges.begin(), edges.end(), [](double a, double b) { return b - a < NarrowestColumn; }),
                    edges.end());
        return edges.empty() ? std::vector{0.0} : edges;
    }

    int columnAt(double x) const
    {
        // The last edge at or before x: with edges 12, 52 and 90, 53 lies in column 1. Anything
        // left of the first edge counts as column 0.
        return std::max(0, int(std::ranges::upper_bound(m_edges, x) - m_edges.begin()) - 1);
    }

    /// Captions and values that do not follow the table's columns, whose cells would cut them off.
    bool isFieldLine(const TextLine& line) const
    {
        const auto isLeft = [](const PlacedText* text) { return text->align == Align::Left; };
        const auto isOnEdge = [this](const PlacedText* text) {
            return std::abs(m_edges[columnAt(text->box.left() + EdgeTolerance)] - text->box.left()) < EdgeTolerance;
        };
        return line.size() > 1 && std::ranges::all_of(line, isLeft) && !std::ranges::all_of(line, isOnEdge);
    }

    /// A caption and its value in cells of their own, each in the column where it begins on the page, or else just
    /// after the one before: a value then runs on over the empty cells up to the next caption.
    void addFields(const TextLine& line)
    {
        int column = -1;
        for (const PlacedText* text : line) {
            // Two texts that begin in the same column would otherwise share a cell, and the later
            // would replace the earlier.
            column = std::max(column + 1, columnAt(text->box.left() + EdgeTolerance));
            m_sheet.set(m_row, column, valueOf(*text),
                        {.font = fontName(text->font.family),
                         .size = SmallestFont,
                         .bold = text->colour != Black,
                         .align = Align::Left,
                         .numberFormat = numberFormatOf(*text)});
        }
        ++m_row;
    }

    void add(const TextLine& line, const Page& page)
    {
        // The shade is set first in every column, including those without a text; the texts below
        // are set later and so take over their cells.
        for (int i = 0; i < std::ssize(m_edges); ++i) {
            if (const QRgb fill = fillBeneath(page, {m_edges[i], line.front()->box.center().y()}); fill != NoColour)
                m_sheet.set(m_row, i, {}, {.fill = fill});
        }
        int column = -1;
        for (const PlacedText* text : line) {
            const int first = columnAt(text->box.left() + EdgeTolerance);
            const int last = columnAt(text->box.right() - EdgeTolerance);
            // By whole division, a centred text over columns 1 to 4 goes to 2.
            const int wanted = text->align == Align::Right    ? last
                               : text->align == Align::Center ? (first + last) / 2
                                                              : first;
            column = std::max(column + 1, wanted);
            // A text with soft breaks wraps if it lies within one column; one that spans several
            // stays unwrapped and can run on over empty cells beside it. Its own line breaks make
            // it wrap in either case.
            m_sheet.set(m_row, column, valueOf(*text),
                        {.font = fontName(text->font.family),
                         .size = std::max(SmallestFont, std::round(text->font.size)),
                         .bold = text->font.bold,
                         .wraps = text->text.contains(u'\n') || (first == last && text->text.contains(SoftBreak)),
                         .atTop = true,
                         .align = text->align,
                         .fill = fillBeneath(page, text->box.center()),
                         .numberFormat = numberFormatOf(*text)});
        }
        ++m_row;
    }

    const Document& m_document;
    std::vector<double> m_edges;
    Sheet m_sheet;
    std::optional<SheetPage> m_page;
    int m_lastHeadRow = -1;
    QStringList m_head;
    // The next free row, counted over all pages.
    int m_row = 0;
};

} // namespace

QByteArray toWorkbook(const Selection& pages)
{
    SheetBuilder builder(pages.document);
    pages.forEach([&](const Page& page, bool) { builder.add(page); });
    return builder.sheet().toXlsx();
}

} // namespace kevra
