/*
 * Defines the windows in which deposits and refunds are sought, listed and browsed. One set of
 * builders serves both kinds: a Documents value carries the key column, captions and window name
 * in which they differ, and registerDepositPickers() passes it to each builder. An inquiry turns
 * its criteria into a query and names the pick window for the result, while the browse lists start
 * from the whole table with names joined in.
 */
#include "receivables/rules/named_rows.h"
#include "receivables/screens/document_inquiry.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace document_inquiry;
using namespace money_fields;

/// Deposits and their refunds are found in the same ways. The fields they share go by the deposit's names.
struct Documents {
    // Also decides which table is searched, since table() takes it from this column.
    Column key;
    QString numberCaption;
    QString dateCaption;
    /// Heads the dates of the query window.
    QString periodCaption;
    QString seekWindow;

    const Table& table() const { return *key.table; }
    // Finds the counterpart of a deposit field in the table at hand, so for refunds the deposit's
    // date leads to the refund's date.
    const Column& field(const Column& like) const { return fieldOf(table(), like); }
};

// The date caption is a parameter because one kind can use two: deposits are headed 下單日期 in the
// seek window and 建檔日期 in the result list.
std::vector<Entry> shortColumns(const Documents& documents, const QString& dateCaption)
{
    return {getkey(documents.numberCaption, documents.key).width(14),
            {dateCaption, guart::datadate},
            {"客戶代號", guart::ctmno},
            customerName(guart::ctmno)};
}

Pick resultList(const QString& title, const Documents& documents)
{
    Pick list{.title = title, .columns = shortColumns(documents, documents.dateCaption)};
    // Added behind the shared columns, so the seek windows do without the amount.
    list.columns.emplace_back("金額總計", guart::totpay, Mask::Amount);
    return list;
}

/// A typed number brings its document's customer and date.
void describeTypedNumber(Screen& screen, Row& criteria, const Column& key)
{
    // An emptied number leaves the customer and dates as they are.
    if (criteria.value(key).isEmpty())
        return;
    const Row document = typedDocument(screen, key, criteria.value(key));
    // Both ends get the document's date, which narrows the range to that single day.
    criteria.set(SoughtCustomer, document[guart::ctmno])
        .set(FirstDate, document[guart::datadate])
        .set(LastDate, document[guart::datadate]);
}

Inquiry inquiry(const QString& title, const Documents& documents, const QString& pickWindow, CustomerMatch match)
{
    // Copied out because the callbacks below run long after registration, when the Documents value
    // behind the reference no longer exists. They capture the key and the match by value.
    const Column key = documents.key;
    // Customer and dates can be entered while the number is blank. Once a number is typed they are
    // disabled and show what describeTypedNumber() found.
    const Condition withoutNumber = allBlank({key});
    // clang-format off
    return {.title = title,
            .criteria = Form{
                fgetkey(documents.numberCaption, key).search(documents.seekWindow)
                    .onLeave([key](Screen& screen, Row& criteria) { describeTypedNumber(screen, criteria, key); }), br,
                customerBox(SoughtCustomer).enabledWhen(withoutNumber), br,
                customerName(SoughtCustomer), br,
                dateRange(documents.periodCaption, withoutNumber)},
            .key = key,
            .find = [=](const Row& criteria) { return documentsMatching(*key.table, criteria, match); },
            .pickWindow = pickWindow};
    // clang-format on
}

Browse browseList(const QString& title, const Documents& documents, const std::vector<Entry>& links)
{
    const auto column = [&](const QString& caption, const Column& like) {
        return getkey(caption, documents.field(like));
    };
    Browse list{.title = title, .rows = withNames(documents.table()), .findCaption = "速        查"};
    // Adds the column and a sort order under the same caption, so the two cannot drift apart.
    // Columns pushed directly, such as the amounts and the department name, offer no sorting.
    const auto addSortable = [&](const Entry& entry) {
        list.columns.push_back(entry);
        list.sorts.emplace_back(entry.caption, entry.column);
    };
    addSortable(getkey(documents.numberCaption, documents.key).width(9));
    addSortable(column(documents.dateCaption, guart::datadate));
    // Taken by value, as the width is set on the entry and the list passed in is const.
    for (Entry link : links)
        addSortable(link.width(9));
    addSortable(column("客戶代號", guart::ctmno).width(8));
    // The name is looked up through the document's own customer field, not the deposit's, so that
    // it fits refunds too.
    addSortable(customerName(documents.field(guart::ctmno)).width(20));
    for (const auto& [caption, amount] :
         {std::pair("現　金", guart::cashpay), {"匯　款", guart::ttpay}, {"期　票", guart::checkpay}})
        list.columns.push_back(column(caption, amount).mask(Mask::Price).width(9));
    addSortable(column("部門代號", guart::deptno).width(6));
    list.columns.push_back(getkey("部門名稱", dept::deptname).width(10));
    addSortable(column("業務代號", guart::salesno).width(8));
    list.columns.push_back(getkey("業務名稱", sales::salesname).width(8));
    return list;
}

} // namespace

void registerDepositPickers(Registry& registry)
{
    // The last value names the seek window registered just below; the inquiry opens it from its
    // number field, so the two names have to agree.
    const Documents deposits{guart::grtno, "押金單號", "建檔日期", "查詢建檔日期範圍", "seekguart"};
    registry.add("seekguart", Seek{"押金單選擇視窗", &views::guart_sv, shortColumns(deposits, "下單日期")});
    registry.add("lookunbguart", Pick{"押金未退選擇視窗", shortColumns(deposits, "下單日期")});
    // Deposits are found by the beginning of a customer code, refunds by the whole code; the
    // inquiries otherwise share their form and query.
    registry.add("guartsfmt", inquiry("押金繳款單資料查詢", deposits, "lookguart", CustomerMatch::Beginning));
    registry.add("lookguart", resultList("押金單資料瀏覽", deposits));
    registry.add("lookguartbrs", browseList("押金單資料瀏覽", deposits, {{"租賃單號", guart::tradeno}}));

    const Documents refunds{bguart::bgrtno, "退款單號", "退款日期", "查詢退款日期範圍", "seekbguart"};
    registry.add("seekbguart", Seek{"退款單選擇視窗", &views::bguart_sv, shortColumns(refunds, "退款日期")});
    registry.add("bguartsfmt", inquiry("退款單資料查詢", refunds, "lookbguart", CustomerMatch::Whole));
    registry.add("lookbguart", resultList("退款單資料瀏覽", refunds));
    // A refund links to two documents, its deposit and its contract, where a deposit links to its
    // contract alone.
    registry.add("lookbguartbrs", browseList("押金退款單資料瀏覽", refunds,
                                             {{"押金單號", bguart::grtno}, {"租賃單號", bguart::tradeno}}));
}

} // namespace kevra
