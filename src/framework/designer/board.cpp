/*
 * Turns a design in millimetres into pixels, finds what lies under a point, and paints it all. The
 * constructor stacks the bands downwards and keeps the top of each body in m_tops; bandRect()
 * builds on that, and gripRect(), elementRect() and handles() build on bandRect(), so painting and
 * hit tests share one geometry. A Board refers to its Design without owning it, so the design must
 * outlive it, and m_tops doesn't follow later changes of height: after an edit a new Board is
 * needed.
 */
#include "framework/designer/board.h"

#include "framework/designer/captions.h"
#include "framework/designer/element_sketch.h"
#include "framework/forms/theme.h"

#include <QPainter>

namespace kevra {

namespace {

constexpr int RulerHeight = 22;
constexpr int TitleHeight = 19;
constexpr int GripHeight = 8;
constexpr double HandleSide = 6;
// Pixels around an element without area within which a point still finds it.
constexpr double Reach = 3;
constexpr int GridMillimetres = 5;
constexpr QColor GridLine{0xee, 0xf1, 0xf5};
constexpr QColor TitleBar{0xdd, 0xe3, 0xeb};

QRectF withReach(const QRectF& rect, double reach)
{
    return rect.adjusted(-reach, -reach, reach, reach);
}

void setTextSize(QPainter& painter, int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    painter.setFont(font);
}

QString titleOf(const Band& band, const Group* group)
{
    QString title = wordFor(BandCaptions, band.kind);
    if (group)
        title += QString(" %1:%2").arg(band.group + 1).arg(group->key);
    return band.when.isEmpty() ? title : title + "　條件:" + band.when;
}

} // namespace

Board::Board(const Design& design, double scale) : m_design(design), m_scale(scale)
{
    // m_tops marks where a band's body begins, below its title bar: the first at 14 + 22 + 19 =
    // 55. At 4 pixels to the millimetre a band of 22 mm puts the next at 55 + 88 + 8 + 19 = 170.
    // Heights are rounded here as in bandRect(), so that each grip ends where the next title bar
    // starts.
    double top = Border + RulerHeight + TitleHeight;
    for (const Band& band : design.layout.bands) {
        m_tops.push_back(top);
        top += std::round(band.height * scale) + GripHeight + TitleHeight;
    }
}

QSize Board::size() const
{
    // Needs at least one band; without one the index would be -1.
    const QRectF last = gripRect(int(m_tops.size()) - 1);
    return QSizeF(last.right() + Border, last.bottom() + Border).toSize();
}

QRectF Board::acrossPaper(double top, double height) const
{
    return {Border, top, std::round(m_design.layout.paper.width() * m_scale), height};
}

QRectF Board::bandRect(int index) const
{
    const Band& band = m_design.layout.bands[index];
    return {Border + std::round(m_design.layout.margins.left() * m_scale), m_tops[index],
            m_design.widthOf(band) * m_scale, std::round(band.height * m_scale)};
}

QRectF Board::gripRect(int band) const
{
    return acrossPaper(bandRect(band).bottom(), GripHeight);
}

QRectF Board::elementRect(Spot spot) const
{
    const QRectF& box = m_design.at(spot).box;
    return {bandRect(spot.band).topLeft() + box.topLeft() * m_scale, box.size() * m_scale};
}

int Board::bandAt(QPointF point) const
{
    // Counts the tops at or above the point once it is lowered by a title bar, which gives each
    // bar to the band below it. With tops at 55 and 170, y = 151 becomes 170 and finds band 1,
    // while y = 150 finds band 0. Above the first bar the count is 0, and max() makes that band 0.
    return std::max(0, int(std::ranges::upper_bound(m_tops, point.y() + TitleHeight) - m_tops.begin()) - 1);
}

bool Board::isOnGrip(QPointF point) const
{
    return gripRect(bandAt(point)).contains(point);
}

std::optional<Spot> Board::elementAt(QPointF point) const
{
    std::optional<Spot> found;
    double least = qInf();
    for (const Spot spot : m_design.spots()) {
        const QRectF rect = elementRect(spot);
        const double area = rect.width() * rect.height();
        // A rectangle without width or height contains no point, so a rule gets a margin. Its area
        // of 0 then beats any box around it. Among equal areas <= lets the later spot win.
        if (withReach(rect, area == 0 ? Reach : 0).contains(point) && area <= least) {
            found = spot;
            least = area;
        }
    }
    return found;
}

std::vector<Board::Handle> Board::handles(Spot spot) const
{
    const QRectF rect = elementRect(spot);
    // Three columns by three rows give nine places. The centre moves no edge and is left out, so a
    // box has eight handles; a level rule, whose height is 0, keeps just the left and right ones.
    const std::pair<Qt::Edges, double> across[] = {
        {Qt::LeftEdge, rect.left()}, {{}, rect.center().x()}, {Qt::RightEdge, rect.right()}};
    const std::pair<Qt::Edges, double> down[] = {
        {Qt::TopEdge, rect.top()}, {{}, rect.center().y()}, {Qt::BottomEdge, rect.bottom()}};
    std::vector<Handle> all;
    for (const auto& [side, x] : across) {
        for (const auto& [end, y] : down) {
            // A rule has handles at its two ends only.
            if ((side || end) && (!side || rect.width() > 0) && (!end || rect.height() > 0))
                all.push_back({side | end, withReach({x, y, 0, 0}, HandleSide / 2)});
        }
    }
    return all;
}

Qt::Edges Board::edgesAt(QPointF point) const
{
    for (const Spot spot : m_design.chosen) {
        for (const Handle& handle : handles(spot)) {
            // One pixel more on each side makes the target 8 pixels wide. Where handles overlap on
            // a small element, the left column wins, as handles() lists it first.
            if (withReach(handle.rect, 1).contains(point))
                return handle.edges;
        }
    }
    return {};
}

void Board::paint(QPainter& painter, const QRectF& visible) const
{
    paintRuler(painter, visible);
    for (int band = 0; band < std::ssize(m_tops); ++band) {
        const QRectF bar = acrossPaper(m_tops[band] - TitleHeight, TitleHeight);
        if (!visible.intersects(bar.united(gripRect(band))))
            continue;
        paintTitleBar(painter, band);
        paintBand(painter, band, visible);
    }
    // As on the page, shapes lie beneath everything else.
    for (const bool withContent : {false, true}) {
        for (const Spot spot : m_design.spots()) {
            const Element& element = m_design.at(spot);
            const QRectF rect = elementRect(spot);
            // A rule has no area, and a thick stroke reaches beyond its box.
            const double reach = std::max(HandleSide, element.hasContent() ? 0 : element.stroke * m_scale);
            if (element.hasContent() == withContent && visible.intersects(withReach(rect, reach)))
                sketch(painter, element, rect, m_scale);
        }
    }
    // Last, so that no element covers the handles.
    paintSelection(painter);
}

void Board::paintRuler(QPainter& painter, const QRectF& visible) const
{
    const QRectF ruler = acrossPaper(Border, RulerHeight);
    if (!visible.intersects(ruler))
        return;
    const double zero = bandRect(0).left();
    const double width = m_design.layout.bodyWidth();
    painter.fillRect(ruler, theme::Line);
    painter.fillRect(QRectF(zero, ruler.top(), width * m_scale, RulerHeight), theme::Card);
    painter.setPen(theme::Muted);
    setTextSize(painter, 10);
    // Below 2 pixels to the millimetre, numbers every 10 mm would stand less than 20 pixels apart.
    const int numbered = m_scale < 2 ? 20 : 10;
    const int step = m_scale < 3 ? GridMillimetres : 1;
    // From the last numbered tick before the view, whose number may reach into it, to the first after.
    const auto tickAt = [&](double x) { return int(std::floor((x - zero) / m_scale / numbered)) * numbered; };
    // Ticks have to start on a multiple of `numbered`, or mm % numbered might never be 0. With 4
    // pixels to the millimetre, zero at 50 and a view from 215 to 415, 165 / 4 = 41 mm starts at
    // 40, and 365 / 4 = 91 mm ends at 100, or at the body's width if that is less.
    const int first = std::max(0, tickAt(visible.left()));
    const int last = std::min(width, double(tickAt(visible.right()) + numbered));
    for (int mm = first; mm <= last; mm += step) {
        const double x = zero + mm * m_scale;
        const int tick = mm % 10 == 0 ? 8 : mm % GridMillimetres == 0 ? 5 : 2;
        painter.drawLine(QLineF(x, ruler.bottom() - tick, x, ruler.bottom()));
        if (mm % numbered == 0)
            painter.drawText(QRectF(x - 15, ruler.top(), 30, 14), Qt::AlignCenter, QString::number(mm));
    }
}

void Board::paintTitleBar(QPainter& painter, int index) const
{
    const Band& band = m_design.layout.bands[index];
    const bool isCurrent = index == m_design.band;
    const QRectF bar = acrossPaper(m_tops[index] - TitleHeight, TitleHeight);
    const QRectF words = bar.adjusted(8, 0, -8, 0);
    painter.fillRect(bar, isCurrent ? theme::Accent : TitleBar);
    painter.setPen(isCurrent ? theme::Card : theme::Muted.darker(140));
    setTextSize(painter, 12);
    // Sixty pixels are kept back for the height at the right, so that a long condition is cut
    // short before it.
    painter.drawText(words, Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(titleOf(band, m_design.groupOf(band)), Qt::ElideRight,
                                                      int(words.width()) - 60));
    painter.drawText(words, Qt::AlignVCenter | Qt::AlignRight, QString::number(band.height, 'f', 1) + " mm");
}

void Board::paintBand(QPainter& painter, int band, const QRectF& visible) const
{
    const QRectF body = bandRect(band);
    painter.fillRect(acrossPaper(body.top(), body.height() + GripHeight), theme::ReadOnly);
    painter.fillRect(body, theme::Card);
    painter.setPen(GridLine);
    // The lines keep their places on the band, whatever part of it is in view.
    const double pitch = GridMillimetres * m_scale;
    const QRectF shown = body.intersected(visible);
    // Rounds up to a whole pitch from the band's edge: with a pitch of 20 and a view that starts
    // 45 in, the first line is at 60. If just the title bar or grip is in view, `shown` is a null
    // rectangle that ends at 0, and neither loop draws.
    const auto firstLine = [pitch](double from, double within) { return from + std::ceil(within / pitch) * pitch; };
    for (double x = firstLine(body.left(), shown.left() - body.left()); x < shown.right(); x += pitch)
        painter.drawLine(QLineF(x, body.top(), x, body.bottom()));
    for (double y = firstLine(body.top(), std::max(pitch, shown.top() - body.top())); y < shown.bottom(); y += pitch)
        painter.drawLine(QLineF(body.left(), y, body.right(), y));

    const QPointF middle = gripRect(band).center();
    painter.fillRect(QRectF(middle.x() - 14, middle.y(), 28, 2), theme::Line.darker(115));
}

void Board::paintSelection(QPainter& painter) const
{
    painter.setPen(theme::Accent);
    for (const Spot spot : m_design.chosen) {
        painter.setBrush(QColor(theme::Accent.red(), theme::Accent.green(), theme::Accent.blue(), 28));
        painter.drawRect(elementRect(spot));
        painter.setBrush(theme::Card);
        for (const Handle& handle : handles(spot))
            painter.drawRect(handle.rect);
    }
}

} // namespace kevra
