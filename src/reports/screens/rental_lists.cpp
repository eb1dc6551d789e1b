/*
 * Lists rental lines or whole contracts, for one customer or for all. A derived class supplies the
 * columns and `selection`, which builds its query from the current criteria; `RentalList` runs it
 * on opening, on the query button and after a contract has been opened. An empty result is not
 * refused here but filled with a single bare row.
 */
#include "framework/screens.h"
#include "reports/screens/counter_list.h"
#include "reports/screens/screens.h"

namespace kevra {

namespace {

/// Contracts or their lines, of one customer or of all. It is never without a row.
class RentalList : public CounterList {
protected:
    // `number` is the list's own contract number column. It and the order date both open the
    // contract, whose number is read as `rent::tradeno` in either list.
    RentalList(const Opening& opening, const QString& title, const Column& number) : CounterList(opening, title)
    {
        for (const Column& field : {number, Column(rent::datadate)}) {
            onColumn(field, [this](const Row& row) {
                // The contract may have been changed in its window, so the rows are loaded again.
                // A user without access could change nothing, and keeps the rows as they are.
                // `query` is virtual, but this runs on activation, after the derived object is
                // complete.
                if (openDocument("rent", ContractCell, row[rent::tradeno]))
                    query();
            });
        }
    }

    Item customerBox() const
    {
        return Strip{fgetkey("客戶代號", customer).lookup(ctm::ctmno).search("seekctm"),
                     shown({}, ctm::ctmname).by(ctm::ctmno, customer).width(28)};
    }

    virtual Query selection() const = 0;

private:
    // Goes through the same path as the button, so the criteria count from the start, unlike in
    // `HistoryList`.
    void opened() override { query(); }

    void query() override
    {
        showRows(selection());
        // The second `selection` is not run; it only tells which table the bare row belongs to.
        // That row counts in `rowCount`, so `takeFocus` goes to the list even when nothing was
        // found.
        if (list().rowCount() == 0)
            list().setRows(Rows{Row(selection().table())});
    }
};

class RentalLineList : public RentalList {
public:
    explicit RentalLineList(const Opening& opening) : RentalList(opening, "租賃記錄資料瀏覽", rentitem::tradeno)
    {
        // Quantity times unit price: 3 at 120 shows 360.
        const auto amount = [](const Row& line) { return line[rentitem::rentqty] * line[rentitem::saleprice]; };
        // clang-format off
        setList(Form{customerBox(), br, Strip{itemBox(), periodBoxes("下單日期從")}},
                {{"下單日期", rent::datadate},
                 getkey("租賃單號", rentitem::tradeno).width(13),
                 shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, rentitem::ctmno).width(22),
                 shown("品項名稱", goods::goodname).by(goods::goodno, rentitem::goodno).width(24),
                 shown("單位", goods::unit).by(goods::goodno, rentitem::goodno),
                 {"數量", rentitem::rentqty, Mask::Quantity},
                 getkey("單價", rentitem::saleprice).mask(Mask::Price).width(10),
                 shown("總價", numberField("amount"), amount).mask(Mask::Amount),
                 {"租賃起日", rentitem::brdate},
                 {"租賃止日", rentitem::erdate}},
                Clearing::NotOffered);
        // clang-format on
    }

private:
    // Called anew for each query, so it picks up what the boxes hold at that moment.
    Query selection() const override { return rentalLines(record()[customer], record()[item], period()); }
};

class ContractList : public RentalList {
public:
    explicit ContractList(const Opening& opening) : RentalList(opening, "應收記錄資料瀏覽", rent::tradeno)
    {
        // The discount counts like a payment: a total of 10,000 with 500 discount and 4,000 paid
        // leaves 5,500.
        const auto unpaid = [](const Row& row) {
            return row[rent::tamount] - row[rent::discount] - row[rent::moneypay];
        };
        // clang-format off
        setList(Form{customerBox(), br, periodBoxes("下單日期從")},
                {{"租賃單號", rent::tradeno},
                 {"下單日期", rent::datadate},
                 shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, rent::ctmno).width(24),
                 {"租借起日", rent::brdate},
                 {"租借止日", rent::erdate},
                 {"合計金額", rent::tamount, Mask::Amount},
                 shown("目前未收額", numberField("unpaid"), unpaid).mask(Mask::Amount),
                 {"押金金額", rent::depcash, Mask::Amount},
                 shown("業務名稱", sales::salesname).by(sales::salesno, rent::salesno)},
                Clearing::NotOffered);
        // clang-format on
    }

private:
    // There is no item criterion, because a row here is a whole contract and not a line.
    Query selection() const override { return rentalContracts(record()[customer], period()); }
};

} // namespace

void registerRentalLists(Registry& registry)
{
    registry.add<RentalLineList>("rentlist").modal();
    registry.add<ContractList>("rentlist2").modal();
}

} // namespace kevra
