#pragma once

#include "report/engine/layout.h"

namespace kevra {

/// Where an element stands in the lists of a layout.
struct Spot {
    int band = 0;
    int element = 0;

    friend auto operator<=>(const Spot&, const Spot&) = default;
};

/// A layout in the making, with what is selected in it. Its bands stand in print order, and there is always one.
struct Design {
    explicit Design(Layout opened);

    Element& at(Spot spot) { return layout.bands[spot.band].elements[spot.element]; }
    const Element& at(Spot spot) const { return layout.bands[spot.band].elements[spot.element]; }
    const Band& currentBand() const { return layout.bands[band]; }
    /// Null for a band that belongs to none.
    const Group* groupOf(const Band& band) const;
    /// The width that elements have: that of a label, or of the page between its margins.
    double widthOf(const Band& band) const;
    bool isChosen(Spot spot) const { return std::ranges::count(chosen, spot) > 0; }
    bool choiceIsInOneBand() const;
    /// Band by band.
    std::vector<Spot> spots() const;

    void chooseBand(int index);
    void choose(Spot spot);
    void toggle(Spot spot);
    void chooseNeighbour(int step);

    /// Into the current band: at that corner, or else where there is room. It becomes the selection.
    void add(Element element, std::optional<QPointF> corner = {});
    void duplicateChosen();
    void removeChosen();
    /// All alike, and only as far as all of them stay inside their bands.
    void moveChosen(QPointF distance);
    /// The chosen elements of one band go into another, keeping their positions.
    void rehomeChosen(int target);
    void resizeChosen(Qt::Edges edges, QPointF distance);

    /// After the current band when that is of its kind. A group band belongs to the current or the innermost group.
    void addBand(BandKind kind);
    /// A new innermost group, with a head and a foot.
    void addGroup(const QString& key);
    /// A group goes with its last band. Throws Refusal for the only band.
    void removeBand();
    /// Never less than its elements need.
    void setBandHeight(int index, double height);

    Layout layout;
    int band = 0;
    std::vector<Spot> chosen;

private:
    void insertBand(Band added);
    QPointF freeCorner(QSizeF size) const;
};

/// What the designer starts from when there is no layout of that name.
Layout newLayout();
/// Of a size and with a content that can be seen at once.
Element newElement(ElementKind kind, const Font& font);

} // namespace kevra
