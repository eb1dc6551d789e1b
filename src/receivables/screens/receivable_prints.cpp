/*
 * Registers the windows that print deposits, refunds, receipts and instalments. A window joins a
 * form of criteria to a function that builds a report from the row filled in there. Plain lists
 * run a single query through listing, while the customer statements first find their customers and
 * then build one statement for each. Forms and queries meet in shared criterion columns, so a
 * field on a form has an effect only if the query behind it reads the same column.
 */
#include "receivables/reports/billing_statement.h"
#include "receivables/reports/instalment_reports.h"
#include "receivables/reports/receivable_reports.h"
#include "receivables/reports/report_criteria.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;
using namespace criterion;

const char* const BlankMeansAll = "( 空白表全部 )";

Item customerRange(RangeStart start = RangeStart::Blank)
{
    return pchoice_w("客戶代號 從", customers.first, customers.last, ctm::ctmno, "seekctm", start);
}

Item dates(const QString& caption, const DateRange& period)
{
    return pchoice_x(caption, period.first, period.last);
}

auto listing(const QString& layout, std::function<Query(const Row&)> query)
{
    // The layout and the query function are copied into the result, because it is called when the
    // user prints, long after this function has returned.
    return [=](Context& context, const Row& criteria) { return Report{layout, context.db().rows(query(criteria))}; };
}

Rows someCustomers(Database& database, const Query& customers, const QString& refusal)
{
    Rows rows = database.rows(customers);
    // Refusing here ends the run before a statement is begun. The caller supplies the message, as
    // the windows word it differently.
    if (rows.empty())
        throw Refusal(refusal);
    return rows;
}

/// Each report window comes with its adjustment window, and prints the layout named after it.
class ReportWindows {
public:
    ReportWindows(Registry& registry) : m_registry(registry) {}

    Registration& add(const QString& name, const auto& form, const QString& adjustmentTitle = "調整處理視窗")
    {
        // For "ptrent" this registers "scr_ptrent", which adjusts the layout "rptrent". A window's
        // build function must therefore use the layout with this very name, or the adjustments
        // would go to a different one.
        m_registry.add("scr_" + name, printAdjustment(adjustmentTitle, "r" + name));
        // The registration is returned so that the caller can add to it, as the customer
        // statistics do with modal().
        return m_registry.add(name, form);
    }

private:
    Registry& m_registry;
};

ReportForm documentPrint(const QString& title, const QString& caption, const Column& key, const QString& layout)
{
    // The key is not typed but comes from the screen that opened the window, so exactly the
    // document shown there is printed. The build function reads it back from the criteria under
    // the same column.
    return {.title = title,
            .criteria = Form{shown(caption, key).initiallyFrom(openedKey)},
            .build = listing(layout,
                             [key](const Row& criteria) { return printedDocument(key, criteria.value(key).text()); }),
            .emptyMessage = ""};
}

// clang-format off
void addDepositReports(ReportWindows& windows)
{
    windows.add("pguart", documentPrint("押金單資料列印", "押金單號", guart::grtno, "rpguart"));
    windows.add("pbguart", documentPrint("退款單資料列印", "退款單號", bguart::bgrtno, "rpbguart"));

    windows.add("ptrent", ReportForm{
        .title = "期間押金未繳明細表",
        .criteria = Form{
            customerRange(), br,
            staffBox(staffMember).note(BlankMeansAll), br,
            kindBox(documentKind).note(BlankMeansAll), br,
            departmentBox(department).note(BlankMeansAll), br,
            dates("查詢期間 從", lendingDates), br,
            opkey("日  期  別", contractDate, {"下單日期", "租借止日"}).initially(1)},
        .build = listing("rptrent", contractsWithoutDeposit)});

    // The range documentDays appears under several captions: here it is the day of the deposit,
    // elsewhere that of a refund, a receipt or an order. Which date it limits is decided by the
    // query alone.
    windows.add("ptguart", ReportForm{
        .title = "期間押金繳款明細",
        .criteria = Form{customerRange(), br, staffBox(staffMember).note(BlankMeansAll), br,
                         departmentBox(department).note(BlankMeansAll), br, dates("收款日期 從", documentDays)},
        .build = listing("rptguart", depositsOfPeriod)});

    windows.add("ptbguart", ReportForm{
        .title = "期間押金退款明細",
        .criteria = Form{customerRange(), br, staffBox(staffMember).note(BlankMeansAll), br,
                         departmentBox(department).note(BlankMeansAll), br, dates("退款日期 從", documentDays)},
        .build = listing("rptbguart", refundsOfPeriod)});
}

void addReceiptReports(ReportWindows& windows)
{
    windows.add("ptrecashin", ReportForm{
        .title = "期間收款明細表",
        .criteria = Form{customerRange(), br, dates("收款期間 從", documentDays)},
        .build = listing("rptrecashin", receiptsOfPeriod)});

    windows.add("ptctmde", ReportForm{
        .title = "客戶應收帳款統計表",
        .criteria = Form{customerRange(RangeStart::Lowest), br, dates("下單期間 從", documentDays)},
        .build = listing("rptctmde", contractsWithBalance)}).modal();

    windows.add("pctmdel", ReportSeries{
        .title = "請款對帳明細表",
        .criteria = Form{customerRange(RangeStart::Lowest), br, dates("租賃期間 從", billedDays), br, note("(F4中斷查詢)")},
        .subjects = [](Database& database, const Row& criteria) {
            // The customers are found before anything is built, and without one the run ends in
            // this message.
            return someCustomers(database, billedCustomers(criteria), "無資料");
        },
        .build = billingStatement});
}

void addInstalmentReports(ReportWindows& windows)
{
    // One item serves three of the forms below. The write-off list uses the same range under its
    // own caption, since there it means the day of the write-off.
    const Item dueDates = dates("預計收款 從", instalmentDays);
    windows.add("pcoscpay", ReportSeries{
        .title = "分期付款對帳單表",
        .criteria = Form{customerRange(), br, dueDates, br, chkbox("顯示前期明細", listsEarlier)},
        .subjects = [](Database& database, const Row& criteria) {
            // The ending of the message tells whether earlier instalments were asked for: 02 with
            // them, 01 without.
            return someCustomers(database, customersWithInstalmentsDue(criteria),
                                 criteria[listsEarlier] ? "查無資料02" : "查無資料01");
        },
        .build = instalmentStatement});

    // This and the following two windows build their reports with functions of their own instead
    // of going through listing.
    windows.add("pcoscpayt", ReportForm{
        .title = "期間分期付款統計",
        .criteria = Form{customerRange(), br, dueDates},
        .build = instalmentTotals,
        .isSilentWhenEmpty = true}, "調整視窗");

    windows.add("pcoscpayl", ReportForm{
        .title = "期間分期付款明細表",
        .criteria = Form{customerRange(), br, dueDates, br,
                         opkey("資料型態", instalmentState, {"已收", "未收", "全 部"}).initially(1)},
        .build = instalmentsOfPeriod,
        .isSilentWhenEmpty = true}, "調整視窗");

    windows.add("pcoscpayr", ReportForm{
        .title = "期間分期沖帳明細表",
        .criteria = Form{
            customerRange(), br,
            dates("沖帳日期 從", instalmentDays), br,
            range(getkey("發票號碼 從", invoices.first), getkey("至", invoices.last).highest(recashtrd::recpno)), br,
            opkey("排序方式", writeOffOrder, {"依客戶+沖帳日", "依發票號碼"}).initially(1)},
        .build = instalmentWriteOffs,
        .emptyMessage = "查無資料"}, "調整視窗");
}
// clang-format on

} // namespace

void registerReceivablePrints(Registry& registry)
{
    // Needed only while registering: it holds a reference to the registry and no windows of its
    // own.
    ReportWindows windows(registry);
    addDepositReports(windows);
    addReceiptReports(windows);
    addInstalmentReports(windows);
}

} // namespace kevra
