/*
 * Builds the list of properties that can be edited for the current band. ofBand() and ofGroup()
 * turn a pointer to a member into a getter and a setter, which look the band up through the Design
 * at each call, so one list serves whichever band is current. Group properties are written to
 * layout.groups and so apply to every band that shares the group.
 */
#include "framework/designer/property.h"

namespace kevra {

namespace {

template <class T>
Property ofBand(Entry entry, T Band::*part)
{
    return {entry.span(2), [part](const Design& design) { return Value(design.currentBand().*part); },
            [part](Design& design, const Value& value) { design.layout.bands[design.band].*part = value.as<T>(); }};
}

template <class T>
Property ofGroup(Entry entry, T Group::*part)
{
    // The getter dereferences groupOf() unchecked, so it may run only where the last function,
    // which tests for nullptr, returns true.
    return {entry.span(2), [part](const Design& design) { return Value(design.groupOf(design.currentBand())->*part); },
            [part](Design& design, const Value& value) {
                design.layout.groups[design.currentBand().group].*part = value.as<T>();
            },
            [](const Design& design) { return design.groupOf(design.currentBand()) != nullptr; }};
}

} // namespace

Properties bandProperties()
{
    Property repeats = ofBand(chkbox("換頁後重印", intField("repeats")), &Band::repeats);
    repeats.applies = [](const Design& design) { return design.currentBand().kind == BandKind::GroupHead; };
    // Set through setBandHeight(), so a height too small for the band's elements is raised to the
    // lowest bottom edge.
    return {{lengthField("區段高度", "bandheight").note("mm").span(2),
             [](const Design& design) { return lengthValue(design.currentBand().height); },
             [](Design& design, const Value& value) { design.setBandHeight(design.band, lengthOf(value)); }},
            ofBand(getkey("列印條件", textField("bandwhen")).tip("運算式成立時才印,如 page = 1"), &Band::when),
            ofBand(chkbox("沒有內容時不印", intField("skipblank")), &Band::skipBlank),
            ofBand(chkbox("印在頁面底部", intField("atbottom")), &Band::atBottom),
            repeats,
            ofGroup(getkey("分組依據", textField("groupkey")).tip("其值改變時,開始新的一組"), &Group::key),
            ofGroup(chkbox("每組換頁", intField("newpage")), &Group::newPage),
            ofGroup(chkbox("每組重編頁次", intField("restart")), &Group::restartsPages)};
}

} // namespace kevra
