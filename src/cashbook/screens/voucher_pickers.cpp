#include "cashbook/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr auto SoughtNumber = cash::tradeno.as("number");
constexpr auto FirstDate = dateField("first");
constexpr auto LastDate = dateField("last");

/// A number is the answer; without one, the lines of the vouchers dated within the range lead to a pick list. A
/// list left without a pick answers a blank number, which takes the screen to its first voucher.
Choice chooseVoucher(Screen& screen, const Row& criteria)
{
    if (!criteria[SoughtNumber].isEmpty())
        return {criteria[SoughtNumber]};
    using namespace cashi;
    const Query found = from(cash::table)
                            .leftJoin(cashi::table, tradeno == cash::tradeno)
                            .select({cash::tradeno, cash::datadate, rem, amount, cashdate, paybank, checkno})
                            .where(between(cash::datadate, criteria[FirstDate], criteria[LastDate]))
                            .orderBy({cash::tradeno, line_no});
    return screen.ask("lookcash", {.rows = found}).value_or(Choice());
}

Entry itemName()
{
    return shown("科目名稱", costi::itemname).by(costi::itemno, cashi::itemno);
}

} // namespace

void registerVoucherPickers(Registry& registry)
{
    using namespace cashi;
    // clang-format off
    registry.add("seekcash", Seek{"收支帳款單號瀏覽視窗", &views::cash_sv,
                                  {{"收支單號", cash::tradeno}, {"傳票日期", cash::datadate}}});

    const Condition withoutNumber = allBlank({SoughtNumber});
    registry.add("cashsfmt", Prompt{
        .title = "收支帳款查詢處理",
        .body = Form{fgetkey("收支單號數支", SoughtNumber).lookup(cash::tradeno).search("seekcash"), br,
                     Strip{getkey("查詢傳票日期範圍 從:", FirstDate).today().enabledWhen(withoutNumber),
                           getkey("至:", LastDate).today().enabledWhen(withoutNumber)}},
        .answer = chooseVoucher});
    registry.add("lookcash", Pick{
        .title = "收支帳款資料瀏覽",
        .columns = {{"收支單號", cash::tradeno}, {"傳票日期", cash::datadate}, Entry("摘要說明", rem).width(24),
                    {"票面金額", amount, Mask::Amount}, {"兌現日期", cashdate}, {"付款銀行", paybank},
                    {"支票號碼", checkno}},
        .key = cash::tradeno});
    registry.add("lookcashbrs", Browse{
        .title = "收支帳款資料瀏覽",
        .rows = from(table),
        .columns = {{"收支單號", tradeno}, {"傳票日期", datadate}, {"科目代號", itemno}, itemName(),
                    {"客戶代號", ctmno}, shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, ctmno),
                    {"品項代號", goodno}, shown("品項名稱", goods::goodname).by(goods::goodno, goodno)},
        .sorts = {{"收支單號", tradeno}, {"傳票日期", datadate}, {"科目代號", itemno}, {"科目名稱", costi::itemname},
                  {"客戶代號", ctmno}, {"客戶名稱", ctm::ctmname}, {"品項代號", goodno}, {"品項名稱", goods::goodname}},
        .key = tradeno,
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
