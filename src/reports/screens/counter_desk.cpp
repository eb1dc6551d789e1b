/*
 * Finds a customer by name, phone, address, code, contract or item, shows that customer's data and
 * balances, and opens documents and lists from there. Leaving a search box runs `findBy`, which
 * searches, lets the user choose among several matches and hands one code to `showCustomer`. The
 * screen's record is the state they share: the search boxes and the customer card are fields of
 * the same row. The list buttons pass on the `ctm::ctmno` found there, so what they open depends
 * on the last customer shown.
 */
#include "framework/screens.h"
#include "reports/rules/customer_balances.h"
#include "reports/rules/customer_search.h"
#include "reports/screens/counter_list.h"
#include "reports/screens/screens.h"

namespace kevra {

namespace {

// The aliases keep what is typed apart from what is shown. Without them the name box and the
// customer card would both be `ctm::ctmname` in the one record, and typing a search would
// overwrite the customer on display.
constexpr auto soughtName = ctm::ctmname.as("soughtName");
constexpr auto soughtMobile = ctm::mobtel.as("soughtMobile");
constexpr auto soughtPhone = ctm::tel1.as("soughtPhone");
constexpr auto soughtAddress = ctm::addressc.as("soughtAddress");
constexpr auto soughtCustomer = ctm::ctmno.as("soughtCustomer");
constexpr auto soughtContract = rent::tradeno.as("soughtContract");
constexpr auto soughtItem = goods::goodno.as("soughtItem");
// Neither figure is a column of `ctm`; `showCustomer` computes both.
constexpr auto unpaid = numberField("unpaid");
constexpr auto depositsHeld = numberField("depositsHeld");
constexpr auto today = dateField("today");

class CounterDesk : public Screen {
public:
    explicit CounterDesk(const Opening& opening) : Screen(opening)
    {
        setTitle("櫃檯作業");
        setBody(Stack{Strip{Card("查詢資料輸入視窗", findBoxes()), Card("客戶資料", customerBoxes())}, buttons()});
    }

private:
    using Search = std::function<Rows(Database&, const QString&)>;

    // clang-format off
    Item findBoxes()
    {
        // The phone box searches two columns, `tel1` and `tel2`, the other text boxes one. The
        // three code boxes search when left as well, but with their own functions instead of a
        // search for contained text.
        return Form{textBox("客戶名稱", soughtName, {ctm::ctmname}).chinese(), br,
                    textBox("行動電話", soughtMobile, {ctm::mobtel}), br,
                    textBox("電　　話", soughtPhone, {ctm::tel1, ctm::tel2}), br,
                    textBox("公司地址", soughtAddress, {ctm::addressc}).chinese().addressButton(), br,
                    fgetkey("客戶代號", soughtCustomer).lookup(ctm::ctmno).onDoubleClick([this] { pickCustomer(); })
                        .onLeave([this] { findBy(soughtCustomer, customersCoded); }), br,
                    fgetkey("租賃單號", soughtContract).lookup(rent::tradeno).search("seekrent")
                        .onLeave([this] { findBy(soughtContract, customersOfContract); }), br,
                    fgetkey("品項代號", soughtItem).lookup(goods::goodno).onDoubleClick([this] { pickItem(); })
                        .onLeave([this] { findByItem(); }), br,
                    shown("品項名稱", goods::goodname).width(FindWidth), br,
                    // Pressing it leaves the box, which is what searches.
                    Strip{scmdbtn("查詢", [] {}).icon("edit-find")}};
    }

    Item customerBoxes()
    {
        // Apart from today's date, these boxes are filled by `showCustomer`. A field added here
        // must also be copied or set there, or it stays empty.
        return Form{shown("目前作業客戶代號", ctm::ctmno).width(14), shown("今天日期", today).today(), br,
                    shown("客戶名稱", ctm::ctmname).span(2), br,
                    shown("聯絡人", ctm::attention).width(20), shown("等　　級", ctm::crgradeno), br,
                    shown("電　　話", ctm::tel1), shown("行動電話", ctm::mobtel), br,
                    shown("電子郵件", ctm::email).span(2), br,
                    shown("公司地址", ctm::addressc).span(2), br,
                    Strip{shown("業務代號", ctm::salesno), shown({}, sales::salesname)}.span(2), br,
                    shown("目前未收", unpaid).mask(Mask::Amount).width(20),
                    shown("未退押金", depositsHeld).mask(Mask::Amount).width(20)};
    }

    Item buttons()
    {
        // The window names must match those in the registry, such as "unbacklist". The two rental
        // lists accept an empty customer code; the unreturned and payment lists go through
        // `openOwnList`, which does not. The stock list is not given a customer.
        return Bar({document("租賃單", "rent", ContractCell).key('1').icon("document-sign"),
                    document("租借出庫", "rtoutp", {4, 2}).key('2').icon("document-export"),
                    document("歸還入庫", "rtoutpb", {4, 3}).key('3').icon("document-import"),
                    document("押金繳款", "guart", {5, 1}).key('4').icon("wallet-open"),
                    document("收款沖帳", "recashin", ReceiptCell).key('5').icon("view-financial-account-cash"),
                    scmdbtn("客戶檔", [this] { openCustomer(); }).opens("ctm").key('6').icon("user-identity"),
                    br,
                    scmdbtn("租賃記錄", [this] { openList("rentlist"); }).key('R').icon("view-history"),
                    scmdbtn("應收記錄", [this] { openList("rentlist2"); }).key('A').icon("view-financial-list"),
                    scmdbtn("未還記錄", [this] { openOwnList("unbacklist"); }).key('U').icon("view-calendar-upcoming-days"),
                    scmdbtn("收款記錄", [this] { openOwnList("paylist"); }).key('P').icon("view-list-details"),
                    scmdbtn("庫存明細", [this] { ask("stocklist"); }).key('S').icon("package"),
                    stretch,
                    scmdbtn("結束作業", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()});
    }
    // clang-format on

    Entry textBox(const QString& caption, const Field<QString>& box, const std::vector<Column>& fields)
    {
        // The lambda keeps its own copy of the columns, because it runs when the box is left, long
        // after the vector passed to `textBox` is gone.
        const auto search = [fields](Database& database, const QString& text) {
            return customersContaining(database, fields, text);
        };
        return getkey(caption, box).width(FindWidth).onLeave([this, box, search] { findBy(box, search); });
    }

    Command document(const QString& caption, const QString& window, Cell cell)
    {
        // Passes the cell but no arguments, so the document is not told which customer is on the
        // desk.
        return scmdbtn(caption, [this, window, cell] { ask(window, {.cell = cell}); }).opens(window);
    }

    // A blank box changes nothing, so tabbing through the boxes keeps the customer shown. No match
    // gives a message, one match is shown at once, and several, say three, go to "lookctm" as rows
    // to choose from. Cancelling that choice leaves the desk as it was.
    void findBy(const Field<QString>& box, const Search& search)
    {
        const QString sought = record()[box];
        if (isBlank(sought))
            return;
        const Rows customers = search(db(), sought);
        if (customers.empty())
            inform("查無資料");
        else if (customers.size() == 1)
            showCustomer(customers.front()[ctm::ctmno]);
        else if (const auto choice = ask("lookctm", {.rows = customers}); choice && !isBlank(choice->key))
            showCustomer(choice->key);
        // Reached after a hit, a miss and a cancelled choice alike. The emptied box makes the next
        // leave return early instead of searching again.
        record().set(box, {});
    }

    // The name beside the item box belongs to the code in it, so it goes when `findBy` has emptied
    // the box.
    void findByItem()
    {
        findBy(soughtItem, customersOfItem);
        record().set(goods::goodname, {});
    }

    // The window starts from the text already in the box; cancelling it keeps that text.
    void seek(const QString& window, const Field<QString>& box)
    {
        if (const auto choice = ask(window, {.arguments = {record()[box]}}))
            record().set(box, choice->key);
    }

    // Searches at once, without waiting for the box to be left. After a cancelled choice it still
    // searches for a code typed before. `findBy` empties the box, so leaving it later does not
    // search twice.
    void pickCustomer()
    {
        seek("seekctm", soughtCustomer);
        findBy(soughtCustomer, customersCoded);
    }

    // Unlike `pickCustomer` this only fills in the code and its name, so the user can check the
    // item first. The search follows when the box is left.
    void pickItem()
    {
        seek("seekgood", soughtItem);
        record().set(goods::goodname, db().lookup(goods::goodname, goods::goodno == record()[soughtItem]));
    }

    /// The figures stay as they are now until the customer is found again.
    void showCustomer(const QString& code)
    {
        // A code without a row in `ctm` still gets a row holding just the code, so the balances
        // can be worked out and shown under it.
        const Row customer = db().find(ctm::ctmno, code).value_or(Row(ctm::table, {{ctm::ctmno, code}}));
        // On a copy, so that a failing query cannot leave one customer's name beside another's figures.
        Row desk = record();
        // The copy starts from the whole record, so the search boxes keep their contents until
        // `findBy` clears them.
        desk.copy(customer, {ctm::ctmno, ctm::ctmname, ctm::tel1, ctm::mobtel, ctm::crgradeno, ctm::salesno,
                             ctm::attention, ctm::email, ctm::addressc});
        desk.set(sales::salesname, db().lookup(sales::salesname, sales::salesno == customer[ctm::salesno]));
        desk.set(unpaid, getunpay(context(), code)).set(depositsHeld, getmoneyback(db(), code));
        record() = desk;
    }

    void openCustomer() { ask("ctm", {.arguments = {record()[ctm::ctmno]}, .cell = Cell{3, 4}}); }
    // With no customer on the desk the code is empty, which the opened list takes as all
    // customers.
    void openList(const QString& window) { ask(window, {.arguments = {record()[ctm::ctmno]}}); }

    // Stops an empty code here, before it could open a list over all customers.
    void openOwnList(const QString& window)
    {
        if (record()[ctm::ctmno].isEmpty())
            throw Refusal("客戶代號不可為空白");
        openList(window);
    }

    // Shared by the four text boxes and the item name.
    static constexpr int FindWidth = 28;
};

} // namespace

void registerCounterDesk(Registry& registry)
{
    registry.add<CounterDesk>("counter").modal();
}

} // namespace kevra
