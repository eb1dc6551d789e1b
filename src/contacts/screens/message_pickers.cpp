#include "contacts/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr auto SoughtNumber = textField("lcTradeno", 10);
constexpr auto SoughtName = textField("lcCtmname", 40);
constexpr auto SoughtCustomer = svevent::ctmno.as("lcCtmno");
constexpr auto SoughtTel = textField("lcTel", 40);
constexpr auto StaffName = sales::salesname.as("salesname");

/// Every criterion given narrows the messages; the window lets only one be typed.
Query messagesMatching(const Row& criteria)
{
    Expr wanted;
    if (const QString customer = criteria[SoughtCustomer].trimmed(); !customer.isEmpty())
        wanted = wanted && svevent::ctmno == customer;
    if (const QString name = criteria[SoughtName].trimmed(); !name.isEmpty())
        wanted = wanted && contains(svevent::ctmname, name);
    if (const QString tel = criteria[SoughtTel].trimmed(); !tel.isEmpty())
        wanted = wanted && contains(svevent::tel, tel);
    return from(svevent::table).where(wanted).orderBy({svevent::tradeno});
}

Entry firstOf(const QString& caption, const Field<QString>& memo, int length)
{
    return shown(caption, memo, [memo, length](const Row& row) { return row[memo].trimmed().left(length); });
}

} // namespace

void registerPhoneMessagePickers(Registry& registry)
{
    const std::vector<Column> criteria{SoughtNumber, SoughtName, SoughtCustomer, SoughtTel};
    const auto exceptFor = [&](const Column& kept) { return allBlankBut(criteria, kept); };

    // clang-format off
    registry.add("seeksvevent", Seek{
        .title = "留言記錄選擇視窗",
        .view = &views::svevent_sv,
        .columns = {{"留言單號", svevent::tradeno}, {"留言日期", svevent::tradedate}, {"名稱", svevent::ctmname}}});

    registry.add("svevsfmt", Inquiry{
        .title = "留言記錄查詢視窗",
        .criteria = Form{
            fgetkey("留言單號", SoughtNumber).lookup(svevent::tradeno).search("seeksvevent")
                .enabledWhen(exceptFor(SoughtNumber)), br,
            getkey("客戶名稱", SoughtName).enabledWhen(exceptFor(SoughtName)), br,
            fgetkey("客戶代號", SoughtCustomer).lookup(ctm::ctmno).search("seekctm")
                .enabledWhen(exceptFor(SoughtCustomer)), br,
            getkey("電　　話", SoughtTel).enabledWhen(exceptFor(SoughtTel))},
        .key = SoughtNumber,
        .find = messagesMatching,
        .pickWindow = "looksvev"});

    registry.add("looksvev", Pick{
        .title = "留言記錄資料瀏覽視窗",
        .columns = {{"留言單號", svevent::tradeno}, {"留言日期", svevent::tradedate}, {"留言時間", svevent::tradetime},
                    {"學員名稱", svevent::ctmname}, {"電話", svevent::tel}, {"轉交人員", svevent::salesno},
                    firstOf("問題", svevent::askmemo, 100)}});

    registry.add("looksvev1", Pick{
        .title = "歷史客服記錄瀏覽視窗",
        .columns = {{"留言日期", svevent::tradedate}, {"留言時間", svevent::tradetime},
                    firstOf("留言", svevent::askmemo, 150), {"回覆日期", svevent::svokdate},
                    {"轉交人員", svevent::salesno}, firstOf("回覆", svevent::wksos, 150)}});

    registry.add("looksvevbrs", Browse{
        .title = "留言記錄資料瀏覽",
        .rows = from(svevent::table).selectAll(svevent::table)
                    .select({lookup(sales::salesname, sales::salesno, svevent::salesno).as(StaffName)}),
        .columns = {{"留言單號", svevent::tradeno}, {"留言日期", svevent::tradedate}, {"客戶名稱", svevent::ctmname},
                    {"電話", svevent::tel}, {"轉交人員", svevent::salesno}, {"人員名稱", StaffName}},
        .sorts = {{"留言單號", svevent::tradeno}, {"留言日期", svevent::tradedate}, {"客戶名稱", svevent::ctmname},
                  {"電話", svevent::tel}, {"轉交人員", svevent::salesno}}});
    // clang-format on
}

} // namespace kevra
