#include "contacts/screens/message_fields.h"

#include "contacts/rules/phone_messages.h"
#include "contacts/screens/contact_fields.h"

namespace kevra::message_fields {

namespace {

Hook callerOf(const Column& code)
{
    return [code](Screen& screen, Row& message) { takeCallerData(screen.db(), message, code); };
}

} // namespace

Item caller()
{
    // clang-format off
    return Form{
        fgetkey("客戶代號", svevent::ctmno).lookup(ctm::ctmno).search("seekctm").pick("ctmsfmt", "按此鈕可查詢客戶資料")
            .onLeave(callerOf(svevent::ctmno)),
        fgetkey("廠商代號", svevent::supno).lookup(sup::supno).search("seeksup").onLeave(callerOf(svevent::supno)), br,
        getkey("名　　稱", svevent::ctmname).span(2), br,
        getkey("公司地址", svevent::address).span(2), br,
        getkey("聯   絡  人", svevent::attention), getkey("E-MAIL", svevent::email), br,
        getkey("電        話", svevent::tel), getkey("傳        真", svevent::fax)};
    // clang-format on
}

Item handling()
{
    const Hook closingDate = [](Screen& screen, Row& message) {
        if (message[svevent::clsmark] == 1 && !message[svevent::clsdate].isValid())
            message.set(svevent::clsdate, screen.context().today());
    };
    // clang-format off
    return Form{
        contact_fields::staff("建檔人員", svevent::tsalesno), contact_fields::staff("轉交人員", svevent::salesno), br,
        contact_fields::date("預計回覆日期", svevent::svokdate), contact_fields::date("結案日期", svevent::clsdate), br,
        chkbox("已結案", svevent::clsmark).onChange(closingDate), getkey({}, svevent::clsdata)};
    // clang-format on
}

Item texts()
{
    // clang-format off
    return Form{
        textget("留        言", svevent::askmemo).phrases().lines(4),
        textget("回　　覆", svevent::wksos).phrases().lines(4)};
    // clang-format on
}

void showHistory(Screen& screen, const Row& message)
{
    const Rows found = screen.db().rows(messagesOfCaller(message[svevent::ctmname]));
    if (found.empty())
        throw Refusal("無此留言記錄");
    screen.ask("looksvev1", {.rows = found});
}

} // namespace kevra::message_fields
