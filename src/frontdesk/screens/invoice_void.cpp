/*
 * Voids the invoice of one rental contract. The user loads the contracts of a day, picks a row,
 * which copies its contract number into a field of the window, and then voids the contract named
 * by that field. The list is read again after a successful void, so it shows the table as it then
 * stands.
 */
#include "framework/controls/row_list.h"
#include "framework/screens.h"
#include "framework/touch/paging_keys.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

constexpr auto TradeDate = dateField("ldDatadate");
constexpr auto Chosen = rent::tradeno.as("cTradeno");

/// `badrecp`: the invoiced contracts of a day that are still valid, and the void of one of them.
class InvoiceVoid : public Screen {
public:
    explicit InvoiceVoid(const Opening& opening) : Screen(opening)
    {
        setTitle("發票作廢處理");
        m_list = new RowList(
            *this,
            {{"租賃單號", rent::tradeno}, {"發票號碼", rent::recpno}, {"發票金額", rent::taxamount, Mask::Amount}}, 10);
        // A click and an activated row both lead to choose(), so either way of picking fills the
        // contract number.
        connect(m_list, &RowList::clicked, this, [this] { perform([this] { choose(); }); });
        m_list->activated = [this](const Row&) { choose(); };
        auto* calendar =
            TouchKey::pictured("view-calendar-day", "選擇日期", [this] { perform([this] { pickDate(); }); });
        // clang-format off
        setBody(Stack{
            Strip{Form{getkey("交易日期", TradeDate)}, Item(calendar),
                  scmdbtn("查　詢", [this] { query(); }).icon("edit-find").named("querybtn").forFinger(), stretch},
            Item(m_list),
            Item(pagingKeys(m_list)),
            Strip{Form{shown("單據單號", Chosen)}, stretch,
                  scmdbtn("作　廢", [this] { voidChosen(); }).icon("edit-delete").named("voidbtn").forFinger(),
                  scmdbtn("離　開", [this] { dismiss(); }).icon("application-exit").skipsChecks().named("exitbtn").forFinger()}});
        // clang-format on
        record().setValue(TradeDate, context().today());
    }

private:
    void pickDate()
    {
        // Closing the calendar without a choice keeps the date as it was. A new date does not
        // reload the list; that takes the query button.
        if (const std::optional<Choice> picked = ask("calendar", {.arguments = {record()[TradeDate]}}))
            record().setValue(TradeDate, Value(picked->key).date());
    }

    void query()
    {
        // Contracts already marked out and those with no invoice number are left out, since
        // neither has an invoice to void.
        m_list->setRows(
            from(rent::table)
                .select({rent::tradeno, rent::recpno, rent::taxamount})
                .where(rent::datadate == record()[TradeDate] && rent::outmark != 1 && rent::recpno != QString()));
    }

    void choose()
    {
        // With no current row there is nothing to copy, and the number chosen before stays.
        if (const Row* row = m_list->current())
            record().setValue(Chosen, (*row)[rent::tradeno]);
    }

    void voidChosen()
    {
        try {
            voidInvoice(db(), record()[Chosen]);
        } catch (const StoreError&) {
            // A failed store becomes a message for the user. The throw also skips the success
            // message and the reload below.
            throw Refusal("作廢不成功,請重存!");
        }
        inform("作廢成功!");
        query();
    }

    RowList* m_list;
};

} // namespace

void registerInvoiceVoid(Registry& registry)
{
    registry.add<InvoiceVoid>("badrecp").modal();
}

} // namespace kevra
