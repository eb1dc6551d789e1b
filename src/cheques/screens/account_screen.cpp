/*
 * Builds the window in which a bank account's record is edited, and registers it with the windows
 * it opens. RecordScreen gets the key field and the names of the query and browse windows, so
 * those names must match the ones registered below. The query window turns a typed code into a row
 * of the account table, and the currency field fills in the exchange rate through takeDefaultRate.
 */
#include "cheques/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

/// A new currency brings its rate along, but never replaces a rate already given.
void takeDefaultRate(Screen& screen, Row& bank)
{
    // A rate of zero counts as not given: with 0 in the field the currency's rate is taken, with
    // 30 it stays 30 even when another currency is chosen.
    if (!bank[account::exrate].isZero())
        return;
    // A currency that is not on file leaves the rate at zero.
    if (const std::optional<Row> currency = screen.db().find(currency::curtype, bank[account::curtype]))
        bank.set(account::exrate, (*currency)[currency::exrate]);
}

class AccountScreen : public RecordScreen {
public:
    explicit AccountScreen(const Opening& opening)
        : RecordScreen(opening, {.title = "銀行基本資料管理系統",
                                 .key = account::accno,
                                 .queryWindow = "accousfmt",
                                 .browseWindow = "lookaccountbrs",
                                 .blankKeyMessage = {},
                                 .browseAnswersBlankOnCancel = true})
    {
        using namespace account;
        // clang-format off
        const Form bank{
            fgetkey("帳戶代號", accno).mainKey().search("seekaccount"), getkey("帳       號", bkaccno), br,
            getkey("銀行全稱", accname), getkey("銀行簡稱", baabbr), br,
            getkey("類      別", kindno), getkey("聯  絡  人", contact), br,
            getkey("電       話", tel), br,
            getkey("銀行地址", address).span(2), br,
            combo("幣　　別", curtype, from(currency::table).select({currency::curtype, currency::exrate}))
                .width(6).onChange(takeDefaultRate).onLeave(takeDefaultRate),
            getkey("匯率=NT$", exrate), br,
            textget("備       註", remark).phrases().span(2)};
        // clang-format on
        setBody(Card(bank));
    }
};

} // namespace

// The window seekaccount is also opened by the collection screen and the cheque reports, so
// renaming it here means changing it there.
void registerAccountScreen(Registry& registry)
{
    registry.add<AccountScreen>("account").modal();
    registry.add("scr_account", screenAdjustment("調整視窗"));

    // clang-format off
    registry.add("seekaccount", Seek{
        .title = "銀行查詢視窗",
        .view = &views::account_sv,
        .columns = {{"銀行代號", account::accno}, {"銀   行  名  稱", account::accname}, {"帳號", account::bkaccno}}});

    registry.add("accousfmt", Prompt{
        .title = "帳戶主檔查詢視窗",
        .body = Form{fgetkey("帳戶代號", account::accno).lookup(account::accno).search("seekaccount")},
        .answer = [](Screen& screen, Row& typed) -> std::optional<Choice> {
            const std::optional<Row> found = screen.db().find(account::accno, typed[account::accno]);
            // A code without an account gives a warning and no choice, so this window never
            // answers with a key that has no row.
            if (!found) {
                screen.warn("資料不在檔內");
                return std::nullopt;
            }
            return Choice{typed[account::accno], *found};
        }});

    // Lists the whole account table; 科目代號 appears here although the form above has no field for
    // it.
    registry.add("lookaccountbrs", Browse{
        .title = "帳戶資料瀏覽",
        .rows = from(account::table),
        .columns = {{"帳戶代號", account::accno}, {"帳　　號", account::bkaccno}, {"類別", account::kindno},
                    {"銀行全稱", account::accname}, {"銀行簡稱", account::baabbr}, {"科目代號", account::itemno},
                    {"銀行地址", account::address}, {"電話", account::tel}},
        .sorts = {{"帳戶代號", account::accno}, {"帳號", account::bkaccno}, {"類別", account::kindno},
                  {"銀行全稱", account::accname}, {"銀行簡稱", account::baabbr}, {"科目代號", account::itemno},
                  {"銀行地址", account::address}, {"電話", account::tel}},
        .findCaption = "速        查"});
    // clang-format on
}

} // namespace kevra
