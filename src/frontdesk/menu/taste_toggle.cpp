/*
 * Each touch changes a set of codes, from which chosenTastes works out names and supplement
 * afresh, so neither is adjusted by difference. toggleTaste writes the result to the current order
 * line, then corrects the main line's price, and only then adds up and shows the order.
 * toggleFlavour keeps the result in a form instead.
 */
#include "frontdesk/menu/taste_toggle.h"

#include "framework/touch/chosen_codes.h"
#include "frontdesk/menu/choice_texts.h"
#include "frontdesk/menu/menu_output.h"
#include "store/database.h"

namespace kevra {

namespace {

constexpr int CodeWidth = 10;

} // namespace

Rows allTastes(Database& tables)
{
    return tables.rows(from(taste::table).orderBy({taste::tasteno}));
}

TasteSum chosenTastes(const Rows& tastes, const QString& codes)
{
    const ChosenCodes chosen(codes, CodeWidth);
    TasteSum sum;
    for (const Row& each : tastes)
        if (chosen.holds(each[taste::tasteno])) {
            sum.names += ',' + each[taste::taname].trimmed();
            sum.supplement += each[taste::taprice];
        }
    // Each name was added with a comma before it, so ",A,B" becomes "A,B".
    sum.names = sum.names.mid(1);
    return sum;
}

std::optional<bool> toggleTaste(MenuStation& station, MenuOrder& order, const QString& taste)
{
    Row* line = order.currentLine();
    if (!line)
        return std::nullopt;
    // The toggle works on a local set and the line is written after the tastes are read, so a
    // failed read changes nothing.
    ChosenCodes codes((*line)[opitem::omemo], CodeWidth);
    const bool chosen = codes.toggle(taste);
    Rows tastes;
    try {
        tastes = allTastes(station.tables());
    } catch (const StoreError&) {
        station.host.inform("無法建立通道,請重新進入系統");
        return std::nullopt;
    }
    const TasteSum sum = chosenTastes(tastes, codes.text());
    line->set(opitem::rem, sum.names).set(opitem::omemo, codes.text()).set(opitem::oaddpri, sum.supplement);

    // A set meal's line carries its own tastes and those of its components, each line's codes telling its own.
    const LineWords words = LineWords::of(station.settings.common);
    const int batch = (*line)[opitem::bpkno];
    int shown = order.current;
    // A component's supplement counts in its set meal, so look for the line of the same bpkno that
    // is not attached; -1 means none.
    if (words.isAttached(*line)) {
        shown = -1;
        for (int i = 0; i < order.lines.size(); ++i)
            if (order.lines.rows[i][opitem::bpkno] == batch && !words.isAttached(order.lines.rows[i])) {
                shown = i;
                break;
            }
    }
    if (shown >= 0) {
        Row& main = order.lines.rows[shown];
        // The main line's stored supplement may already include its components', so it is built
        // anew from its own codes: own 5 and components 10 give 15, and with saleprice2 100 and
        // paddpri 20 the saleprice is 135.
        Decimal supplement = chosenTastes(tastes, main[opitem::omemo]).supplement;
        for (const Row& other : order.lines)
            if (other[opitem::bpkno] == batch && words.isAttached(other))
                supplement += other[opitem::oaddpri];
        main.set(opitem::oaddpri, supplement)
            .set(opitem::saleprice, main[opitem::saleprice2] + supplement + main[opitem::paddpri]);
    }

    const Decimals& decimals = station.settings.common.decimals;
    order.boxes.quantity = toggledQuantity(order.lines, words, decimals);
    totalOrder(order, words, decimals, order.header[outp::taxrate]);
    // The selection moves from a component to its main line, which the display below then shows.
    if (shown >= 0)
        order.current = shown;
    else
        order.toLastLine();
    showSimpleMenuLine(station, order.lines.rows[order.current], order.boxes);
    if (station.settings.simple.secondScreen)
        matchSecondScreenLines(station, order.lines);
    return chosen;
}

// form is assigned last, so a StoreError from the read reaches the caller with the form unchanged.
bool toggleFlavour(Database& tables, FlavourForm& form, const QString& taste)
{
    ChosenCodes codes(form.codes, CodeWidth);
    const bool chosen = codes.toggle(taste);
    const TasteSum sum = chosenTastes(allTastes(tables), codes.text());
    form = {codes.text(), sum.names, sum.supplement};
    return chosen;
}

QString tastePriceText(const Decimal& supplement, const MenuCommon& common)
{
    return supplementText(supplement, common);
}

} // namespace kevra
