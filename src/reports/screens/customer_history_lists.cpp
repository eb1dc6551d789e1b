/*
 * Lists one customer's payments and the lent items still to come back. Both lists load on opening
 * through `showRows`, with the customer as the sole condition, so a customer without history gets
 * an empty list. The query button goes through `showFound` with the other criteria added, and
 * refuses when nothing matches. `HistoryList` supplies the common criteria; the derived classes
 * add columns and queries.
 */
#include "framework/screens.h"
#include "reports/rules/outstanding.h"
#include "reports/screens/counter_list.h"
#include "reports/screens/screens.h"

namespace kevra {

namespace {

constexpr auto contract = rent::tradeno.as("lcTradeno");

/// Opens on everything of the customer it is given; only a query heeds the other criteria.
class HistoryList : public CounterList {
protected:
    using CounterList::CounterList;

    // The customer is shown, not entered, so the list stays with the code it was opened for.
    // `narrower` is the one box that differs: a contract for payments, an item for unreturned
    // lines.
    Item criteria(const Entry& narrower, const QString& dates) const
    {
        return Form{shown("客戶代號", customer), shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, customer), br, narrower,
                    periodBoxes(dates)};
    }
};

// The rows mix fields of `recashin` and `recashtra`, so the `collections` query has to deliver
// both. The customer's name and the contract's total are looked up from codes in the row.
class CollectionList : public HistoryList {
public:
    explicit CollectionList(const Opening& opening) : HistoryList(opening, "收款記錄資料瀏覽")
    {
        // clang-format off
        setList(criteria(fgetkey("租賃單號", contract).lookup(rent::tradeno).search("seekrent"), "沖帳日期 從"),
                {{"沖帳日期", recashin::datadate},
                 {"沖帳單號", recashtra::cashino},
                 {"客戶代號", recashin::ctmno},
                 shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, recashin::ctmno).width(22),
                 {"租賃單號", recashtra::tradeno},
                 shown("金額合計", rent::tamount).by(rent::tradeno, recashtra::tradeno).mask(Mask::Amount),
                 {"本次沖帳", recashtra::tpay, Mask::Amount},
                 getkey("備註", recashtra::rem).width(24)},
                Clearing::Offered);
        // clang-format on
        onColumn(recashtra::cashino,
                 [this](const Row& line) { openDocument("recashin", ReceiptCell, line[recashtra::cashino]); });
        // The same row opens a receipt or a contract, depending on the column. The result of
        // `openDocument` is ignored, so the rows are not queried again afterwards.
        onColumn(recashtra::tradeno,
                 [this](const Row& line) { openDocument("rent", ContractCell, line[recashtra::tradeno]); });
    }

private:
    // Leaves out contract and period even though their boxes are on the form.
    void opened() override { showRows(collections(record()[customer])); }
    void query() override { showFound(collections(record()[customer], record()[contract], period())); }
};

class UnreturnedList : public HistoryList {
public:
    explicit UnreturnedList(const Opening& opening) : HistoryList(opening, "未還記錄資料瀏覽")
    {
        // Worked out per row for display: 10 lent and 4 returned shows 6.
        const auto stillOut = [](const Row& line) { return line[rtopitem::tradeqty] - line[rtopitem::retqty]; };
        // clang-format off
        setList(criteria(itemBox(), "預計歸還日 從"),
                {{"預計歸還日", rtopitem::pretdate},
                 getkey("出借單號", rtopitem::tradeno).width(11),
                 {"出借序", rtopitem::pkno},
                 getkey("客戶代號", rtopitem::ctmno).width(7),
                 shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, rtopitem::ctmno).width(20),
                 getkey("品項代號", rtopitem::goodno).width(10),
                 shown("品項名稱", goods::goodname).by(goods::goodno, rtopitem::goodno).width(24),
                 getkey("借出數量", rtopitem::tradeqty).mask(Mask::Quantity).width(7),
                 getkey("已還數量", rtopitem::retqty).mask(Mask::Quantity).width(7),
                 shown("未還數量", nqty, stillOut).mask(Mask::Quantity).width(7),
                 getkey("租賃單號", rtopitem::rtradeno).width(11),
                 getkey("業務代號", rtopitem::salesno).width(7),
                 shown("業務名稱", sales::salesname).by(sales::salesno, rtopitem::salesno).width(8)},
                Clearing::Offered);
        // clang-format on
    }

private:
    void opened() override { showRows(unreturnedLines(record()[customer])); }
    // The item and the period come from `itemBox` and `periodBoxes`, which write to the record
    // fields read here.
    void query() override { showFound(unreturnedLines(record()[customer], record()[item], period())); }
};

} // namespace

// The counter desk opens both names through `openOwnList`, which refuses without a customer.
void registerCustomerHistoryLists(Registry& registry)
{
    registry.add<CollectionList>("paylist").modal();
    registry.add<UnreturnedList>("unbacklist").modal();
}

} // namespace kevra
