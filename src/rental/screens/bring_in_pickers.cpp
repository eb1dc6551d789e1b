/*
 * Registers the windows through which lines of contracts and issues are brought into another
 * document. One asks for a contract number; the other two are TickWindows, which get their rows
 * with the request, add a tick column and answer the ticked rows. They query nothing themselves,
 * so the opener decides which lines are on offer.
 */
#include "rental/screens/document_fields.h"
#include "rental/screens/screens.h"

namespace kevra {

namespace {

constexpr auto Ticked = intField("chkmk", 1);

/// Lists the rows it is handed, and answers those that the user ticks.
class TickWindow : public Screen {
public:
    TickWindow(const Opening& opening, const QString& title, std::vector<Entry> columns) : Screen(opening)
    {
        if (const auto* offered = std::get_if<Rows>(&request().rows))
            m_rows = *offered;
        // Each row starts unticked, whatever it carried before, and has the column before the grid
        // is built on it.
        for (Row& row : m_rows)
            row.put(Ticked, 0);
        columns.insert(columns.begin(), chkbox("選擇", Ticked));
        setTitle(title);
        setBody(
            Stack{xbrowse(m_rows, columns).visibleRows(14), Strip{stretch, okButton([this] { closeRequested(); })}});
    }

private:
    void closeRequested() override
    {
        // The OK button comes through here too. With nothing ticked the answer is an empty list of
        // rows, not a missing answer.
        Rows ticked = m_rows;
        std::erase_if(ticked, [](const Row& row) { return row[Ticked] != 1; });
        answer({.rows = ticked});
    }

    Rows m_rows;
};

Entry quantity(const QString& caption, const Column& field)
{
    return shown(caption, field).mask(Mask::Quantity);
}

} // namespace

void registerBringInPickers(Registry& registry)
{
    // clang-format off
    registry.add("rentchoice", Prompt{
        .title = "租賃單選擇視窗",
        .body = Form{fgetkey("租賃單號", rent::tradeno).lookup(rent::tradeno).search("seekrent")},
        .answer = [](Row& row) { return Choice{row[rent::tradeno]}; }});

    registry.add<TickWindow>("lookunout", QString("未出品項代入選擇視窗"), std::vector{
        shown("租賃單號", rentitem::tradeno), shown("品項代號", rentitem::goodno).width(14), rental::itemName(rentitem::goodno),
        quantity("出庫數量", rentitem::tradeqty), quantity("已借出數", rentitem::brqty), shown("序", rentitem::pkno)});

    registry.add<TickWindow>("lookunin", QString("未還品項代入選擇視窗"), std::vector{
        shown("出借單號", rtopitem::tradeno), shown("品項代號", rtopitem::goodno).width(14), rental::itemName(rtopitem::goodno),
        quantity("已借出數", rtopitem::tradeqty), quantity("已還數量", rtopitem::retqty), shown("序", rtopitem::pkno)});
    // clang-format on
}

} // namespace kevra
