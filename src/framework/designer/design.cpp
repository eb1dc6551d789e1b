/*
 * Holds a layout while it is edited, with the current band and the chosen elements, and carries
 * out the edits. Boxes are in millimetres from the top left corner of their band. A Spot is a pair
 * of indexes, so a method that inserts or removes bands or elements also has to renew band and
 * chosen. Bands stay in the order of printOrder(), which the constructor sets up and insertBand()
 * keeps. add() and resizeChosen() deepen a band to hold its elements, and setBandHeight() doesn't
 * go below them.
 */
#include "framework/designer/design.h"

namespace kevra {

namespace {

constexpr double NewBandHeight = 8;
constexpr double LeastSide = 1;
constexpr double Spacing = 2;

/// Group feet close from the inside out.
std::pair<BandKind, int> printOrder(const Band& band)
{
    // With two groups the heads rank 0, 1 and the feet -1, 0, so group 1, the inner one, closes
    // first.
    return {band.kind, band.kind == BandKind::GroupFoot ? -band.group : band.group};
}

/// Unlike std::clamp it never forces a move: what is outside already may stay there.
double limited(double distance, double least, double most)
{
    // For a box 14 mm past the right edge `most` is -14 and becomes 0: it can't go further out,
    // but isn't pulled in. This also keeps the lower bound from exceeding the upper, which
    // std::clamp requires.
    return std::clamp(distance, std::min(least, 0.0), std::max(most, 0.0));
}

QRectF resized(QRectF box, Qt::Edges edges, QPointF by, double width)
{
    // A side stops LeastSide short of the opposite one. For a box from 10 to 40 mm, moving the
    // left edge by -15 stops at 0, and by 40 stops at 39. The bottom has no lower limit, as
    // resizeChosen() deepens the band.
    if (edges & Qt::LeftEdge)
        box.setLeft(box.left() + limited(by.x(), -box.left(), box.width() - LeastSide));
    if (edges & Qt::RightEdge)
        box.setRight(box.right() + limited(by.x(), LeastSide - box.width(), width - box.right()));
    if (edges & Qt::TopEdge)
        box.setTop(box.top() + limited(by.y(), -box.top(), box.height() - LeastSide));
    if (edges & Qt::BottomEdge)
        box.setBottom(box.bottom() + limited(by.y(), LeastSide - box.height(), qInf()));
    return box;
}

} // namespace

Design::Design(Layout opened) : layout(std::move(opened))
{
    // Stable, so that bands of the same rank keep their order.
    std::ranges::stable_sort(layout.bands, {}, printOrder);
}

const Group* Design::groupOf(const Band& of) const
{
    // A negative number becomes a huge size_t and fails the range check, so it gives nullptr just
    // as one past the end does.
    return of.belongsToGroup() && size_t(of.group) < layout.groups.size() ? &layout.groups[of.group] : nullptr;
}

double Design::widthOf(const Band& of) const
{
    return layout.labels && of.kind == BandKind::Detail ? layout.labels->size.width() : layout.bodyWidth();
}

bool Design::choiceIsInOneBand() const
{
    // An empty choice gives true without reaching front().
    return std::ranges::all_of(chosen, [this](Spot spot) { return spot.band == chosen.front().band; });
}

std::vector<Spot> Design::spots() const
{
    std::vector<Spot> all;
    for (int index = 0; index < std::ssize(layout.bands); ++index) {
        for (int element = 0; element < std::ssize(layout.bands[index].elements); ++element)
            all.push_back({index, element});
    }
    return all;
}

void Design::chooseBand(int index)
{
    band = std::clamp(index, 0, int(layout.bands.size()) - 1);
    chosen.clear();
}

void Design::choose(Spot spot)
{
    band = spot.band;
    chosen = {spot};
}

void Design::toggle(Spot spot)
{
    band = spot.band;
    if (std::erase(chosen, spot) == 0)
        chosen.push_back(spot);
}

void Design::chooseNeighbour(int step)
{
    const std::vector<Spot> all = spots();
    if (all.empty())
        return;
    const Spot from = chosen.empty() ? Spot{band, 0} : chosen.back();
    // Counts on spots() being in ascending order. With nothing chosen the search begins at the
    // current band, and a step forward takes the element found there. Adding the size before %
    // wraps at both ends: of 5 elements, -1 becomes 4 and 5 becomes 0.
    const auto index = std::ranges::lower_bound(all, from) - all.begin() + (chosen.empty() && step > 0 ? 0 : step);
    choose(all[(index + all.size()) % all.size()]);
}

QPointF Design::freeCorner(QSizeF size) const
{
    const auto isFree = [&](QPointF corner) {
        // Shapes don't count as taken, so text may land inside a box. The size is at least 1 by 1
        // mm, because the empty rectangle of a rule would intersect nothing.
        return std::ranges::none_of(currentBand().elements, [&](const Element& other) {
            return other.hasContent() && other.box.intersects({corner, size.expandedTo({LeastSide, LeastSide})});
        });
    };
    for (double y = 0; y + size.height() <= currentBand().height; y += Spacing) {
        for (double x = 0; x + size.width() <= widthOf(currentBand()); x += Spacing) {
            if (isFree({x, y}))
                return {x, y};
        }
    }
    // Without room the corner is the band's lower edge, and add() then deepens the band.
    return {0, currentBand().elements.empty() ? 0 : currentBand().height};
}

void Design::add(Element element, std::optional<QPointF> corner)
{
    Band& home = layout.bands[band];
    const double width = std::max(LeastSide, widthOf(home));
    const QSizeF size = element.box.size().boundedTo({width, qInf()});
    const QPointF wanted = corner ? *corner : freeCorner(size);
    // A given corner is pulled up to fit the band: in one of 8 mm, an element 5 mm high dropped at
    // 6 goes to 3. The height from freeCorner() stands, even at the lower edge.
    const double lowest = corner ? std::max(0.0, home.height - size.height()) : wanted.y();
    element.box = {{std::clamp(wanted.x(), 0.0, width - size.width()), std::clamp(wanted.y(), 0.0, lowest)}, size};
    home.elements.push_back(std::move(element));
    setBandHeight(band, home.height);
    choose({band, int(home.elements.size()) - 1});
}

void Design::duplicateChosen()
{
    for (Spot& spot : chosen) {
        std::vector<Element>& elements = layout.bands[spot.band].elements;
        elements.push_back(Element(at(spot)));
        // Copies go to the end, so the other chosen indexes stay valid, and the selection passes
        // to the copies.
        spot.element = int(elements.size()) - 1;
    }
    moveChosen({Spacing, Spacing});
}

void Design::removeChosen()
{
    // From the highest index down, since erasing an element shifts those after it.
    std::ranges::sort(chosen, std::greater());
    for (const Spot spot : std::exchange(chosen, {})) {
        std::vector<Element>& elements = layout.bands[spot.band].elements;
        elements.erase(elements.begin() + spot.element);
    }
}

void Design::moveChosen(QPointF distance)
{
    // Each box may shorten the distance further, and as limited() never lengthens it, earlier
    // limits still hold. All boxes then move by the same amount and keep their arrangement.
    for (const Spot spot : chosen) {
        const Band& home = layout.bands[spot.band];
        const QRectF& box = at(spot).box;
        distance = {limited(distance.x(), -box.left(), widthOf(home) - box.right()),
                    limited(distance.y(), -box.top(), home.height - box.bottom())};
    }
    for (const Spot spot : chosen)
        at(spot).box.translate(distance);
}

void Design::rehomeChosen(int target)
{
    std::vector<Element> moved;
    // Copied before removeChosen(), which empties chosen. The boxes keep their old positions, so
    // the caller has to fit them and the band to each other.
    for (const Spot spot : chosen)
        moved.push_back(at(spot));
    removeChosen();
    band = target;
    std::vector<Element>& elements = layout.bands[target].elements;
    for (Element& element : moved) {
        chosen.push_back({target, int(elements.size())});
        elements.push_back(std::move(element));
    }
}

void Design::resizeChosen(Qt::Edges edges, QPointF distance)
{
    for (const Spot spot : chosen) {
        Element& element = at(spot);
        // A rule changes in length alone; one without width is upright and answers to its top and
        // bottom edges.
        const Qt::Edges along = element.box.width() > 0 ? Qt::LeftEdge | Qt::RightEdge : Qt::TopEdge | Qt::BottomEdge;
        element.box = resized(element.box, element.kind == ElementKind::Rule ? edges & along : edges, distance,
                              widthOf(layout.bands[spot.band]));
        Band& home = layout.bands[spot.band];
        home.height = std::max(home.height, element.box.bottom());
    }
}

void Design::insertBand(Band added)
{
    // A band of the same rank as the current one goes right after it; any other goes behind the
    // last band that doesn't rank above it.
    const auto place = printOrder(currentBand()) == printOrder(added)
                           ? layout.bands.begin() + band + 1
                           : std::ranges::upper_bound(layout.bands, printOrder(added), {}, printOrder);
    // Taken before insert(), which may invalidate the iterator.
    const int index = int(place - layout.bands.begin());
    layout.bands.insert(place, std::move(added));
    chooseBand(index);
}

void Design::addBand(BandKind kind)
{
    Band added{.kind = kind, .height = NewBandHeight};
    if (added.belongsToGroup())
        added.group = currentBand().belongsToGroup() ? currentBand().group : int(layout.groups.size()) - 1;
    insertBand(std::move(added));
}

void Design::addGroup(const QString& key)
{
    layout.groups.push_back({key});
    // The head comes second so that it ends up as the current band. The new group has the highest
    // number, so its head goes below the other heads and its foot above the other feet.
    for (const BandKind kind : {BandKind::GroupFoot, BandKind::GroupHead})
        insertBand({.kind = kind, .group = int(layout.groups.size()) - 1, .height = NewBandHeight});
}

void Design::removeBand()
{
    if (layout.bands.size() == 1)
        throw Refusal("報表至少須有一個區段");
    const Band removed = currentBand();
    layout.bands.erase(layout.bands.begin() + band);
    // The same index now means the following band, or the new last one after clamping.
    chooseBand(band);

    const auto isOfGroup = [&](const Band& other) { return other.belongsToGroup() && other.group == removed.group; };
    if (!groupOf(removed) || std::ranges::any_of(layout.bands, isOfGroup))
        return;
    // Reached when the group's last band is gone. Later groups move down one place and their bands
    // have to follow: without group 1, group 2 becomes 1.
    layout.groups.erase(layout.groups.begin() + removed.group);
    for (Band& other : layout.bands)
        other.group -= other.group > removed.group;
}

void Design::setBandHeight(int index, double height)
{
    Band& changed = layout.bands[index];
    // The elements win over the height asked for: 3 mm for a band with an element that reaches
    // down to 8 mm gives 8.
    changed.height = std::max(0.0, height);
    for (const Element& element : changed.elements)
        changed.height = std::max(changed.height, element.box.bottom());
}

Layout newLayout()
{
    return Layout::parse("pagehead 22\n"
                         "text 0 0 186 8 | {_xtitle} | size=14 bold center\n"
                         "text 0 8 186 7 | 報表名稱 | size=12 center\n"
                         "rule 0 22 186 0\n"
                         "detail 6\n"
                         "pagefoot 6\n"
                         "text 146 0 40 6 | 頁次 {page} / {pages} | right",
                         {});
}

Element newElement(ElementKind kind, const Font& font)
{
    Element element{.kind = kind, .font = font};
    switch (kind) {
    case ElementKind::Text:
        element.box.setSize({28, 5});
        element.content = "文字";
        break;
    case ElementKind::Rule:
        // A height of 0 makes the rule level, since resizeChosen() tells its direction by the
        // width.
        element.box.setSize({40, 0});
        break;
    case ElementKind::Box:
        element.box.setSize({30, 6});
        break;
    case ElementKind::Picture:
        element.box.setSize({24, 18});
        break;
    case ElementKind::Barcode:
        element.box.setSize({40, 10});
        element.content = "12345678";
        break;
    }
    return element;
}

} // namespace kevra
