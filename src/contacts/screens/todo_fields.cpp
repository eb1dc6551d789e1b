#include "contacts/screens/todo_fields.h"

#include "contacts/screens/contact_fields.h"

namespace kevra::todo_fields {

using namespace contact_fields;

Item handling()
{
    // clang-format off
    return Form{
        staff("處理人員", wkmsg::salesno), staff("轉交人員", wkmsg::chsalesno), br,
        date("預計完成", wkmsg::pshipdate), time("預計時間", wkmsg::pshiptime), br,
        spin("急迫度", wkmsg::impmark, 0, 9).note("(0~9)"), getkey("處理狀況", wkmsg::msgtype), br,
        date("接單日期", wkmsg::rcdate), time("接單時間", wkmsg::rctime), br,
        chkbox("已結案", wkmsg::okmark), getkey("處理時數", wkmsg::wkhour).decimals(0).width(8).note("(分)")
            .check([](const Row& record) { return record[wkmsg::wkhour] < 1000000; }), br,
        date("結案日期", wkmsg::okdate), time("結案時間", wkmsg::oktime)};
    // clang-format on
}

Item notes(int across)
{
    const Entry memos[] = {
        textget("待辦內容", wkmsg::wkmemo).phrases().lines(4), textget("通知人員", wkmsg::ntflister).phrases().lines(2),
        textget("處理說明", wkmsg::keepmemo).phrases().lines(3), textget("結案說明", wkmsg::okmemo).phrases().lines(3)};
    Items form;
    for (int count = 1; const Entry& memo : memos) {
        // Side by side, each as tall as the others, and wider than alone.
        form.push_back(across == 1 ? Item(memo).span(2) : Item(Entry(memo).lines(3)));
        if (count++ % across == 0)
            form.push_back(br);
    }
    return Form(form);
}

} // namespace kevra::todo_fields
