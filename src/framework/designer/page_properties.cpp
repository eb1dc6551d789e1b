/*
 * Describes the page settings as a list of properties, each a field with one function that reads
 * its value from the design and one that writes it back. Paper name, orientation, width and height
 * are all views of one paper size, so a write through one shows in the others at the next read.
 * The label fields apply only while the layout holds labels, which the label switch creates and
 * removes.
 */
#include "framework/designer/property.h"
#include "report/engine/layout_words.h"

namespace kevra {

namespace {

constexpr auto OwnSize = "自訂";
constexpr double LeastSide = 1;
constexpr int MostAcross = 20;

// A square paper counts as upright, since the width must exceed the height.
bool isLandscape(const Design& design)
{
    return design.layout.paper.width() > design.layout.paper.height();
}

bool hasLabels(const Design& design)
{
    return design.layout.labels.has_value();
}

Property paperName()
{
    QStringList names;
    for (const auto& word : PaperWords)
        names << word.text;
    return {combo("紙張", textField("paper"), names << OwnSize),
            [](const Design& design) {
                const QSizeF paper = design.layout.paper;
                // The paper is looked up both as it lies and turned, and a miss adds nothing to
                // the name. If the list holds 210 by 297, a sheet of 297 by 210 is found by the
                // second lookup.
                const QString name = wordFor(PaperWords, paper) + wordFor(PaperWords, paper.transposed());
                return name.isEmpty() ? OwnSize : name;
            },
            [](Design& design, const Value& value) {
                // A text without a meaning in PaperWords leaves the paper alone. A landscape page
                // stays landscape under a new size: choosing 210 by 297 then sets 297 by 210.
                if (const auto size = meaningOf(PaperWords, value.text()))
                    design.layout.paper =
                        isLandscape(design) && size->height() > size->width() ? size->transposed() : *size;
            }};
}

Property orientation()
{
    return {chkbox("橫印", intField("landscape")), isLandscape, [](Design& design, const Value& value) {
                // Turns the paper only when the flag differs from how it lies, so that writing the
                // same value twice does not turn it back.
                if (value.flag() != isLandscape(design))
                    design.layout.paper.transpose();
            }};
}

Property margin(const QString& caption, std::string_view name, qreal (QMarginsF::*get)() const,
                void (QMarginsF::*set)(qreal))
{
    // lengthOf gets no least here, so its default of 0 is the floor of a margin.
    return {lengthField(caption, name),
            [get](const Design& design) { return lengthValue((design.layout.margins.*get)()); },
            [set](Design& design, const Value& value) { (design.layout.margins.*set)(lengthOf(value)); }};
}

// `part` returns a reference into the layout it is given, so one accessor serves both reading and
// writing. The least works twice: the write raises smaller values to it, and atLeast lets the
// panel refuse a smaller figure that was typed.
Property length(const QString& caption, std::string_view name, double least, double& (*part)(Layout&))
{
    return Property{lengthField(caption, name),
                    [part](const Design& design) {
                        // The accessor wants a layout it may change, so reading goes through a
                        // copy.
                        Layout layout = design.layout;
                        return lengthValue(part(layout));
                    },
                    [=](Design& design, const Value& value) { part(design.layout) = lengthOf(value, least); }}
        .atLeast([least](const Design&) { return least; });
}

Property labelSwitch()
{
    return {chkbox("標籤:每筆資料印一張", intField("labels")).span(2), hasLabels,
            [](Design& design, const Value& value) {
                // Three labels share the body width: a body of 190 mm gives labels of 63.33 by 40
                // mm. Below a body of 3 mm, LeastSide keeps the width at 1. Switching on starts
                // from these sizes, not from those held before switching off.
                const Labels usual{.across = 3, .size = {std::max(LeastSide, design.layout.bodyWidth() / 3), 40}};
                design.layout.labels = value.flag() ? std::optional(usual) : std::nullopt;
            }};
}

Property labelsAcross()
{
    return {spin("每列張數", intField("across"), 1, MostAcross),
            [](const Design& design) { return design.layout.labels->across; },
            [](Design& design, const Value& value) { design.layout.labels->across = std::max(1, value.as<int>()); }};
}

// The accessors of the label fields dereference `labels` unchecked. This condition must therefore
// be asked before each read or write, as the property panel does.
Property ofLabels(Property property)
{
    property.applies = hasLabels;
    return property;
}

} // namespace

Properties pageProperties()
{
    // clang-format off
    return {
        paperName(), orientation().beside(),
        length("紙寬", "paperwidth", LeastSide, [](Layout& layout) -> auto& { return layout.paper.rwidth(); }),
        length("紙高", "paperheight", LeastSide, [](Layout& layout) -> auto& { return layout.paper.rheight(); }).beside(),
        margin("左邊界", "marginleft", &QMarginsF::left, &QMarginsF::setLeft),
        margin("右邊界", "marginright", &QMarginsF::right, &QMarginsF::setRight).beside(),
        margin("上邊界", "margintop", &QMarginsF::top, &QMarginsF::setTop),
        margin("下邊界", "marginbottom", &QMarginsF::bottom, &QMarginsF::setBottom).beside(),
        labelSwitch(),
        ofLabels(labelsAcross()),
        ofLabels(length("標籤寬", "labelwidth", LeastSide, [](Layout& layout) -> auto& { return layout.labels->size.rwidth(); })),
        ofLabels(length("標籤高", "labelheight", LeastSide, [](Layout& layout) -> auto& { return layout.labels->size.rheight(); })).beside(),
        ofLabels(length("橫間距", "gapacross", 0, [](Layout& layout) -> auto& { return layout.labels->gap.rwidth(); })),
        ofLabels(length("直間距", "gapdown", 0, [](Layout& layout) -> auto& { return layout.labels->gap.rheight(); })).beside()};
    // clang-format on
}

} // namespace kevra
