/*
 * Lists stock per item and store with the item's total stock and loans, and lets the user open the
 * text that says who holds it. `query` stores the found rows in `m_rows` and the list shows them
 * from there, so a row number in the list is also an index into `m_rows`. The class boxes keep a
 * second state, `m_picked`, which decides between an exact and a partial match.
 */
#include "framework/forms/class_boxes.h"
#include "framework/screens.h"
#include "reports/reports/nothing_found.h"
#include "reports/rules/stock_with_loans.h"
#include "reports/screens/counter_list.h"
#include "reports/screens/screens.h"

namespace kevra {

namespace {

using criterion::classes;
using criterion::store;
constexpr auto supplier = sup::supno.as("lcSupno");

/// Is given the text, and answers it as the user leaves it.
class OpenLoansWindow : public Screen {
public:
    explicit OpenLoansWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("未還備註");
        setMinimumWidth(520);
        setBody(Stack{Card(textget({}, openLoans).lines(10).initially(argument(0))),
                      Strip{note("※此數量為該客戶的未還數"), stretch,
                            scmdbtn("清除", [this] { closeRequested(); }).key('C').icon("window-close")}});
    }

private:
    // There is no way to cancel: the button answers with the text as it stands, edited or not.
    void closeRequested() override { answer({record()[openLoans]}); }
};

class StockList : public CounterList {
public:
    explicit StockList(const Opening& opening) : CounterList(opening, "庫存明細資料瀏覽")
    {
        // The callback records a code chosen from the class list, which the text in the box alone
        // would not reveal.
        auto boxes = classBoxes(classes, ParentClass::Beginning, {},
                                [this](const Column& box, const QString& code) { m_picked.put(box, code); });
        // The column is captured by value, because `boxes` is gone once the constructor ends.
        for (Entry& box : boxes)
            box.onChange([this, field = box.column] { forgetPickOnceTyped(field); });
        const auto& [top, middle, sub] = boxes;
        // clang-format off
        setList(Form{itemBox(), fgetkey("庫別代號", store).lookup(stock::stno).search("seekstock"),
                     fgetkey("主供應商", supplier).lookup(sup::supno).search("seeksup"), br,
                     shown("品項名稱", goods::goodname).by(goods::goodno, item).width(29),
                     shown("庫別名稱", stock::stname).by(stock::stno, store), br,
                     top, middle, sub},
                {getkey("品項代號", dgoods::goodno).width(16),
                 {"品項名稱", goods::goodname},
                 getkey("品項規格", goods::spec).width(20),
                 {"目前庫存總數", onHand, Mask::Quantity},
                 {"總借出未還數", loanTotal, Mask::Quantity},
                 {"庫別代號", dgoods::stno},
                 getkey("庫別名稱", stock::stname).width(14),
                 {"目前庫存數", dgoods::quantity, Mask::Quantity}},
                Clearing::Offered);
        // clang-format on
        onColumn(loanTotal, [this](const Row&) { showOpenLoans(m_rows[list().currentRow()]); });
    }

private:
    void query() override
    {
        const Row& criteria = record();
        Rows found = stockWithLoans(
            context(), equalsUnlessBlank(dgoods::goodno, criteria[item])
                           && equalsUnlessBlank(dgoods::stno, criteria[store])
                           && equalsUnlessBlank(goods::supno, criteria[supplier]) && ofClass(goods::kindno, classes.top)
                           && ofClass(goods::mkindno, classes.middle) && ofClass(goods::skindno, classes.sub));
        // Checked before `m_rows` is replaced, so a refused query leaves the old rows and their
        // list intact.
        if (found.empty())
            throw nothingFound();
        // The rows must be in place before the source is made, since `BorrowedRows` works on
        // `m_rows` itself.
        m_rows = std::move(found);
        list().setSource(std::make_unique<BorrowedRows>(m_rows));
    }

    /// A picked class means itself, a typed text every class that contains it.
    Expr ofClass(const Column& code, const Field<QString>& box) const
    {
        // With "A1" picked only class "A1" matches; with "A1" typed, "BA12" does too.
        const QString text = record()[box];
        return m_picked.has(box) && !m_picked[box].isEmpty() ? code == text : contains(code, text);
    }

    // A change that leaves box and pick equal keeps the pick. Picking "A1" and then typing "A12"
    // empties it, and typing "A1" again does not bring it back.
    void forgetPickOnceTyped(const Column& box)
    {
        if (m_picked.has(box) && m_picked.value(box) != record().value(box))
            m_picked.setValue(box, {});
    }

    // `row` refers into `m_rows`, so the edited text is there when the window is opened again,
    // until the next successful query replaces the rows.
    void showOpenLoans(Row& row)
    {
        if (const auto edited = ask("unbackmemo", {.arguments = {row[openLoans]}}))
            row.set(openLoans, edited->key);
    }

    // Must live as long as the list shows them.
    Rows m_rows;
    Row m_picked;
};

} // namespace

void registerStockList(Registry& registry)
{
    registry.add<StockList>("stocklist").modal();
    // `showOpenLoans` opens the window by this name.
    registry.add<OpenLoansWindow>("unbackmemo").modal();
}

} // namespace kevra
