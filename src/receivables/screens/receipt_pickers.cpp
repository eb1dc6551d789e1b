/*
 * Registers the windows in which a receipt is looked for: a search, an inquiry by criteria with
 * its pick list, and a browse list. The inquiry turns its criteria into a query with
 * receiptsMatching and offers the result in the pick list; its number box in turn opens the
 * search. The receipt screen refers to the search, the inquiry and the browse list by the names
 * given here.
 */
#include "receivables/rules/named_rows.h"
#include "receivables/screens/document_inquiry.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace document_inquiry;
using namespace money_fields;

// The search and the pick list show the same columns and differ only in what they call the number
// and the total.
std::vector<Entry> listColumns(const QString& numberCaption, const QString& totalCaption)
{
    return {{numberCaption, recashin::cashino},
            {"沖帳日期", recashin::datadate},
            {"客戶代號", recashin::ctmno},
            getkey("客  戶  名  稱", ctm::ctmname).width(30),
            {totalCaption, recashin::totpay, Mask::Amount}};
}

Query receiptsMatching(const Row& criteria)
{
    return documentsMatching(recashin::table, criteria, CustomerMatch::Whole).orderBy({recashin::cashino});
}

} // namespace

void registerReceiptPickers(Registry& registry)
{
    // clang-format off
    registry.add("seekrecashin", Seek{
        .title = "收款沖帳查詢", .view = &views::recashin_sv, .columns = listColumns("沖款單號", "沖抵帳款額")});

    registry.add("lookrecashin", Pick{.title = "收款沖帳瀏覽視窗", .columns = listColumns("收款單號", "沖帳金額")});

    // A number already singles out one receipt, so the customer box is open only while the number
    // is blank.
    registry.add("recashinsfmt", Inquiry{
        .title = "收款沖帳查詢處理",
        .criteria = Form{
            fgetkey("沖帳單號", recashin::cashino).lookup(recashin::cashino).search("seekrecashin"), br,
            dateRange("查詢沖帳日期範圍"), br,
            customerBox(SoughtCustomer, "客戶資料查詢").enabledWhen(allBlank({recashin::cashino})), br,
            customerName(SoughtCustomer)},
        .key = recashin::cashino,
        .find = receiptsMatching,
        .pickWindow = "lookrecashin"});

    // The names come with the rows, which lets the list be sorted by customer name as well as by
    // the receipt's own fields. The remark is trimmed because it is typed in a box of two lines,
    // and a leading line break would push its text out of sight.
    registry.add("lookrecashibrs", Browse{
        .title = "應收沖帳資料瀏覽",
        .rows = withNames(recashin::table),
        .columns = {{"沖帳序號", recashin::cashino}, {"沖帳日期", recashin::datadate}, {"客戶代號", recashin::ctmno},
                    customerName(recashin::ctmno).width(22), {"幣別", recashin::curtype}, {"沖帳總計", recashin::totpay, Mask::Amount},
                    shown("備註", recashin::remark, [](const Row& row) { return row[recashin::remark].trimmed(); }).width(16),
                    getkey("部門代號", recashin::deptno).width(6), getkey("部門名稱", dept::deptname).width(10),
                    {"業務代號", recashin::salesno}, {"業務名稱", sales::salesname}},
        .sorts = {{"沖帳序號", recashin::cashino}, {"沖帳日期", recashin::datadate}, {"客戶代號", recashin::ctmno},
                  {"客戶名稱", ctm::ctmname}},
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
