/*
 * Puts the bands of a short form together in printing order and stores them as the layout's bands.
 * Assembly asks the builders in house_parts.h for the house style's pieces, stamps each with its
 * kind and group, and slips in copies of the layout's own bands. Bands of one kind print in list
 * order, so the order of the calls here is the order on paper.
 */
#include "report/engine/house_style.h"

#include "report/engine/house_parts.h"

namespace kevra {
namespace {

using namespace house;

// Refers to the form and layout it was given, so both must outlive it. Group numbers index the
// form's groups and the layout's groups alike, so the two lists must match. assemble() appends to
// m_bands and is meant to run once.
class Assembly {
public:
    Assembly(const ShortForm& form, const Layout& layout)
        : m_layout(layout), m_sheet{form, layout.bodyWidth(), layout.font},
          m_hasEach(!form.groups.empty() && form.groups.front().isEach)
    {
    }

    Bands assemble()
    {
        const int groups = int(m_layout.groups.size());
        addPageHead();
        for (int group = 0; group < groups; ++group)
            addGroupHead(group);
        add(BandKind::Detail, 0, detailLines(m_sheet));
        addOwn(BandKind::Detail);
        // Feet close from the innermost group outwards. With an "each" group and groups 0 to 2,
        // the feet are 2 and 1, and group 0 is closed by addClosing().
        for (int group = groups - 1; group >= (m_hasEach ? 1 : 0); --group)
            addGroupFoot(group);
        addClosing(m_hasEach ? BandKind::GroupFoot : BandKind::Summary);
        // Without an "each" group, addClosing() has already added the layout's own summary bands.
        if (m_hasEach)
            addOwn(BandKind::Summary);
        addOwn(BandKind::PageFoot);
        add(BandKind::PageFoot, 0, {pageFoot(m_sheet)});
        return m_bands;
    }

private:
    void add(BandKind kind, int group, Bands bands)
    {
        for (Band& band : bands) {
            band.kind = kind;
            band.group = group;
            m_bands.push_back(std::move(band));
        }
    }

    void addOwn(BandKind kind, int group = 0)
    {
        std::ranges::copy_if(m_layout.bands, std::back_inserter(m_bands),
                             [&](const Band& band) { return band.kind == kind && band.group == group; });
    }

    void addPageHead()
    {
        add(BandKind::PageHead, 0, {letterhead(m_sheet)});
        add(BandKind::PageHead, 0, fieldGrid(m_sheet));
        addOwn(BandKind::PageHead);
        add(BandKind::PageHead, 0, columnHeads(m_sheet));
    }

    void addGroupHead(int group)
    {
        const QString& head = m_sheet.form.groups[group].head;
        // An "each" group does not count as a level: with it, group 1 has depth 0 and looks
        // outermost.
        const int depth = group - (m_hasEach ? 1 : 0);
        if (!head.isEmpty())
            add(BandKind::GroupHead, group, {groupHead(m_sheet, head, depth, m_layout.groups[group].line)});
        addOwn(BandKind::GroupHead, group);
    }

    void addGroupFoot(int group)
    {
        const auto& texts = m_sheet.form.groups[group];
        if (texts.hasSubtotal) {
            add(BandKind::GroupFoot, group,
                totalLines(m_sheet, texts.subtotal, TotalRank::Subtotal, m_layout.groups[group].line));
        }
        addOwn(BandKind::GroupFoot, group);
    }

    void addClosing(BandKind kind)
    {
        QString label = m_sheet.form.grandTotal;
        if (label.isEmpty())
            label = m_sheet.isDocument() ? "合計" : "總計（共 {count(" + countedRows() + "):number} 筆）";
        add(kind, 0, totalLines(m_sheet, label, TotalRank::Grand, m_sheet.form.line));
        add(kind, 0, totalsBlock(m_sheet));
        add(kind, 0, remarks(m_sheet));
        addOwn(kind);
        add(kind, 0, signatures(m_sheet));
    }

    /// Rows that print their first line; rows of other lines (such as a supplier's sums) are not counted.
    QString countedRows() const
    {
        for (const ShortForm::Line& line : m_sheet.form.lines) {
            // An empty condition makes the label's expression {count():number}.
            if (!line.columns.empty())
                return line.when;
        }
        return {};
    }

    const Layout& m_layout;
    const HouseSheet m_sheet;
    const bool m_hasEach;
    Bands m_bands;
};

} // namespace

void applyHouseStyle(const ShortForm& form, Layout& layout)
{
    // The new list is complete before it is assigned, since Assembly reads the layout's old bands
    // while it works.
    layout.bands = Assembly(form, layout).assemble();
}

} // namespace kevra
