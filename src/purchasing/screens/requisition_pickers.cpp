/*
 * Registers a window that asks for a requisition number and the list from which one can be picked.
 * Both the list and the check on the typed number use the same helper, which cuts the caller's
 * rows down to those from that number on.
 */
#include "framework/screens.h"
#include "purchasing/screens/screens.h"

// No table holds requisitions, so both windows work on the rows that their caller hands them.

namespace kevra {

namespace {

constexpr auto Requisition = textField("prepono", 10);

Rows requisitionsFrom(const Screen& screen, const QString& number)
{
    // The request can hold something other than finished rows; the list is then empty.
    const auto* handed = std::get_if<Rows>(&screen.request().rows);
    Rows rows = handed ? *handed : Rows();
    // Compares as text: with A01, A03 and A05 on hand, A02 leaves A03 and A05, and a blank number
    // keeps them all.
    std::erase_if(rows, [&](const Row& row) { return row[Requisition] < number; });
    sortBy(rows, {Requisition});
    return rows;
}

void seekRequisition(Screen& screen, Row& typed)
{
    if (const auto chosen = screen.ask("lookprepo1", {.rows = requisitionsFrom(screen, typed[Requisition])}))
        typed.set(Requisition, chosen->key);
}

void checkRequisition(Screen& screen, Row& typed)
{
    const QString number = typed[Requisition];
    const Rows rows = requisitionsFrom(screen, number);
    // The rows are sorted and start no lower than the number, so if it exists it comes first. A02
    // would find A03 in front and be refused; a blank number passes.
    if (!number.isEmpty() && (rows.empty() || rows.front()[Requisition] != number))
        throw Refusal(NotOnFile, Refusal::Tone::Stop);
}

} // namespace

void registerRequisitionPickers(Registry& registry)
{
    // clang-format off
    registry.add("lookprepo1", Pick{
        .title = "廠商請購單瀏覽",
        .columns = {{"請購單號", Requisition}, {"下單日期", dateField("datadate")}, {"廠商代號", sup::supno},
                    getkey("廠商名稱", sup::supname).width(26), {"請購金額", inp::tamount, Mask::Amount},
                    {"業務代號", sales::salesno}},
        .pickingCells = NumberOrDate});
    registry.add("choiceprepo", Prompt{
        .title = "請購單資料選擇視窗",
        .body = fgetkey("請購單號", Requisition).onDoubleClick(seekRequisition).onLeave(checkRequisition),
        .answer = [](Row& typed) { return Choice{typed[Requisition]}; }});
    // clang-format on
}

} // namespace kevra
