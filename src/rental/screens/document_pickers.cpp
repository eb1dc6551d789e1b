/*
 * Registers the windows that find contracts, issues and returns: a seek window, a query window,
 * its result list and a browse list for each. A Listed value describes one kind of document, and
 * columns(), inquiry() and movementBrowse() turn it into windows, so the three kinds look and sort
 * much alike. In the query window a typed number fills in the customer and dates of its document,
 * and the search then runs on those.
 */
#include "rental/screens/document_fields.h"
#include "rental/screens/screens.h"
#include "schema/indexes.h"

namespace kevra {

namespace {

using namespace rental;

constexpr auto FirstDay = dateField("firstday");
constexpr auto LastDay = dateField("lastday");

/// A kind of document as its seek window, query window and result list show it.
struct Listed {
    Entry number;
    Entry date;
    Column customer;
    // Both are names that windows are registered under: inquiry() opens the first from its number
    // field and the second for its results.
    QString seekWindow;
    QString pickWindow;
    /// Which of the table's rows are documents of the kind.
    Expr kept = {};

    std::vector<Entry> columns(std::vector<Entry> more = {}) const
    {
        // The four common columns go in front of the caller's, so a contract list given a total
        // shows five with the total last.
        more.insert(
            more.begin(),
            {Entry(number).width(12), date, {"客戶代號", customer}, ofCustomer("客戶名稱", ctm::ctmname, customer)});
        return more;
    }
};

/// A typed number brings its document's customer and date.
void describeNumber(Screen& screen, Row& criteria, const Listed& kind)
{
    const Column& key = kind.number.column;
    if (criteria.value(key).isEmpty())
        return;
    const Row document = typedDocument(screen, key, criteria.value(key));
    criteria.copy(document, {kind.customer});
    // Both ends get the document's date, so a document of 5 March narrows the range to that single
    // day. A blank number returns earlier and leaves the criteria as typed.
    criteria.setValue(FirstDay, document.value(kind.date.column)).setValue(LastDay, document.value(kind.date.column));
}

Inquiry inquiry(const QString& title, const QString& dateRange, const Listed& kind)
{
    const Column& key = kind.number.column;
    // Customer and dates can be typed only while the number is blank; with a number they come from
    // its document.
    const Condition withoutNumber = allBlank({key});
    // This and the search below hold a copy of the kind, because the Listed they are made from is
    // a local of the registering function and is gone when the window opens.
    const auto describe = [kind](Screen& screen, Row& criteria) { describeNumber(screen, criteria, kind); };
    const auto find = [kind](const Row& criteria) {
        // The customer matches by its beginning: C1 finds C10 and C12 as well. The kept condition
        // is applied here, so rows outside the kind do not turn up in the results.
        return from(*kind.customer.table)
            .where(kind.kept)
            .where(between(kind.date.column, criteria[FirstDay], criteria[LastDay])
                   && beginsWith(kind.customer, criteria.value(kind.customer).text().trimmed()))
            .orderBy({kind.date.column});
    };
    // clang-format off
    return {.title = title,
            .criteria = Form{
                fgetkey(kind.number.caption, key).search(kind.seekWindow).onLeave(describe), br,
                customerCode(kind.customer).enabledWhen(withoutNumber), br,
                ofCustomer("客戶名稱", ctm::ctmname, kind.customer).width(36), br,
                range(getkey(dateRange + " 從:", FirstDay).today().enabledWhen(withoutNumber),
                      getkey("至:", LastDay).today().enabledWhen(withoutNumber))},
            .key = key,
            .find = find,
            .pickWindow = kind.pickWindow};
    // clang-format on
}

/// Issues and returns list alike: each names the document it came from and carries a line of text.
Browse movementBrowse(const Listed& kind, const Entry& date, const Entry& source, const Entry& text,
                      const Column& department, const Column& staff)
{
    // clang-format off
    return {.title = "出借單資料瀏覽",
            .rows = from(*kind.number.column.table),
            .columns = {Entry(kind.number).width(12), date, Entry(source).width(12),
                        {"客戶代號", kind.customer}, ofCustomer("客戶名稱", ctm::ctmname, kind.customer),
                        Entry(text).width(24), Entry("部門代號", department).width(4), departmentName(department),
                        {"業務代號", staff}, staffName(staff)},
            .sorts = {{kind.number.caption, kind.number.column}, {kind.date.caption, kind.date.column},
                      {source.caption, source.column}, {"客戶代號", kind.customer}, {"部門代號", department},
                      {"業務代號", staff}}};
    // clang-format on
}

// clang-format off
void registerContractPickers(Registry& registry)
{
    const Listed contracts{{"租賃單號", rent::tradeno}, {"下單日期", rent::datadate}, rent::ctmno, "seekrent", "lookrent",
                           !isNumbersVoid()};
    registry.add(contracts.seekWindow, Seek{"租賃單選擇視窗", &views::rent_sv, contracts.columns()});
    registry.add("rentsfmt", inquiry("租賃單資料查詢", "查詢下單日期範圍", contracts));
    registry.add(contracts.pickWindow,
                 Pick{"租賃單資料瀏覽", contracts.columns({{"金額總計", rent::tamount, Mask::Amount}})});
    // Built by hand rather than by movementBrowse(), which reads the whole table and pays no heed
    // to the kept condition that contracts carry.
    registry.add("lookrentbrs", Browse{
        .title = "租賃單資料瀏覽",
        .rows = from(rent::table).where(contracts.kept),
        .columns = contracts.columns({
            ofCustomer("客戶電話", ctm::tel1, rent::ctmno).width(14), Entry("客戶地址", rent::addresss).width(24),
            {"租借起日", rent::brdate}, {"租借止日", rent::erdate}, {"業務代號", rent::salesno}, staffName(rent::salesno)}),
        .sorts = {{"租賃單號", rent::tradeno}, {"下單日期", rent::datadate}, {"客戶代號", rent::ctmno},
                  {"租借起日", rent::brdate}, {"租借止日", rent::erdate}, {"業務代號", rent::salesno}}});
}

void registerIssuePickers(Registry& registry)
{
    const Listed issues{{"出借單號", rtoutp::tradeno}, {"出借日期", rtoutp::datadate}, rtoutp::ctmno,
                        "seekrtoutp", "lookrtoutp"};
    registry.add(issues.seekWindow, Seek{"出借單選擇視窗", &views::rtoutp_sv, issues.columns()});
    registry.add("rtoutpsfmt", inquiry("租借出庫單資料查詢", "查詢出借日期範圍", issues));
    registry.add(issues.pickWindow, Pick{"出租單資料瀏覽", issues.columns()});
    // The date column is handed over apart from the kind because this list heads it differently
    // from the other issue windows; the sort choice still uses the kind's own caption.
    Browse browse = movementBrowse(issues, {"借出日期", rtoutp::datadate}, {"租賃單號", rtoutp::rtradeno},
                                   {"送貨地址", rtoutp::addresss}, rtoutp::deptno, rtoutp::salesno);
    browse.findCaption = "速        查";
    registry.add("lookrtoutpbrs", browse);
}

void registerReturnPickers(Registry& registry)
{
    const Listed returns{{"還貨單號", rtoutpb::tradeno}, {"歸還日期", rtoutpb::datadate}, rtoutpb::ctmno,
                         "seekrtoutpb", "lookrtoutpb"};
    registry.add(returns.seekWindow, Seek{"還貨單選擇視窗", &views::rtoutpb_sv, returns.columns()});
    registry.add("rtoutpbsfmt", inquiry("租借歸還入庫單資料查詢", "查詢歸還日期範圍", returns));
    registry.add(returns.pickWindow, Pick{"出租單資料瀏覽", returns.columns()});
    // A return names the issue it came from as its source, where an issue names its contract.
    registry.add("lookrtoutpbbrs", movementBrowse(returns, returns.date, {"出借單號", rtoutpb::otradeno},
                                                  {"說明", rtoutpb::rem}, rtoutpb::deptno, rtoutpb::salesno));
}
// clang-format on

} // namespace

// Screens open these windows by name, as the contract screen does with "rentsfmt" and
// "lookrentbrs", so a name changed here must be changed there too.
void registerDocumentPickers(Registry& registry)
{
    registerContractPickers(registry);
    registerIssuePickers(registry);
    registerReturnPickers(registry);
}

} // namespace kevra
