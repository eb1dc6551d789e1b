#include "contacts/rules/phone_messages.h"
#include "contacts/screens/contact_fields.h"
#include "contacts/screens/message_fields.h"
#include "contacts/screens/open_items.h"
#include "contacts/screens/screens.h"

namespace kevra {

namespace {

using namespace message_fields;

class PhoneMessageScreen : public RecordScreen {
public:
    explicit PhoneMessageScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "留言記錄管理系統",
                                    .key = svevent::tradeno,
                                    .numbering = phoneMessageNumbering(opening.workspace.context().settings),
                                    .numberDate = svevent::tradedate,
                                    .queryWindow = "svevsfmt",
                                    .browseWindow = "looksvevbrs",
                                    .printWindow = "psvevent",
                                })
    {
        // clang-format off
        const Form message{
            fgetkey("留言單號", svevent::tradeno).mainKey().search("seeksvevent"), br,
            contact_fields::date("留言日期", svevent::tradedate).check([this] { return acceptsMessageDate(); }),
            contact_fields::time("留言時間", svevent::tradetime)};
        // clang-format on
        // The memos under the message rather than beside it, which the caller's address leaves no room for.
        setBody(
            Stack{Card("留言", message), Card("來電者", caller()), Card("處理", handling()), Card("內容", texts())});
    }

private:
    void startNew() override
    {
        record().set(svevent::tradedate, context().today());
        record().set(svevent::tradetime, context().clock().toString("HH:mm:ss"));
    }

    /// A period's number needs its date; OK goes back to the box, Cancel goes on without it.
    bool acceptsMessageDate()
    {
        const bool isNeeded = mode() == Mode::New && phoneMessageNumbering(settings()).followsDate();
        return !isNeeded || record()[svevent::tradedate].isValid()
               || msgbox(MessageKind::StopOrCancel, "服務日期未輸入") == Answer::Cancel;
    }
};

/// Follows one open message of the inquiry up, and closes it.
class PhoneMessageDialog : public Screen {
public:
    explicit PhoneMessageDialog(const Opening& opening) : Screen(opening)
    {
        setTitle("客服記錄單建立系統");
        if (const auto* messages = std::get_if<Rows>(&request().rows); messages && !messages->empty())
            record() = messages->front();
        // clang-format off
        const Form message{
            shown("服務單號", svevent::tradeno), br,
            contact_fields::date("留言日期", svevent::tradedate),
            shown("留言時間", svevent::tradetime)};
        // clang-format on
        setBody(Stack{Card(message), Card(caller()), Card(handling()), Card(texts()),
                      Bar({scmdbtn("留言記錄", [this] { showHistory(*this, record()); })
                               .key('H')
                               .icon("view-history")
                               .tip("依客戶名稱參考服務記錄")
                               .opens("looksvev1"),
                           stretch, scmdbtn("存檔", [this] { save(); }).key('S').icon("document-save"),
                           scmdbtn("取消", [this] { dismiss(); }).key('C').icon("dialog-cancel").skipsChecks()})});
    }

private:
    void save() { storeFollowUp(*this, svevent::tradeno, messageHandling(record())); }
};

} // namespace

void registerPhoneMessageScreens(Registry& registry)
{
    registry.add<PhoneMessageScreen>("svevent");
    registry.add<PhoneMessageDialog>("newsvevent").childOf("registry");
    // clang-format off
    registry.add("registry", OpenItems{
        .title = "電話留言查詢系統",
        .columns = {chkbox("結案", svevent::clsmark), {"處理狀況", svevent::datatype}, {"日    期", svevent::tradedate},
                    {"時間", svevent::tradetime}, {"留言單號", svevent::tradeno},
                    shown("建檔人員", sales::salesname).by(sales::salesno, svevent::tsalesno),
                    shown("留言業務", sales::salesname).by(sales::salesno, svevent::psalesno),
                    {"來電客戶/廠商名稱", svevent::ctmname}, {"來電電話", svevent::tel},
                    shown("留  言  內  容", svevent::askmemo,
                          [](const Row& row) { return row[svevent::askmemo].left(100); })},
        .urgency = svevent::impmark,
        .filters = Form{
            combo("業務人員", messageFilters::staff, from(sales::table).select({sales::salesno, sales::salesname})
                                                      .orderBy({sales::salesno})).width(12),
            getkey("電話號碼", messageFilters::tel).width(20), br,
            getkey("客戶名稱", messageFilters::name).width(24),
            getkey("查詢天數", messageFilters::days).width(6), br,
            shown("今天日期", messageFilters::today, [](Screen& screen) { return screen.context().today(); })},
        .find = openPhoneMessages,
        .followWindow = "newsvevent",
        .buttons = {scmdbtn("撥電話", [](Screen& screen) { screen.ask("phonecall"); }).key('D').icon("call-start")
                        .opens("phonecall")},
        .adjustmentWindow = "scr_registry"}).modal();
    // clang-format on
    registry.add("scr_svevent", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)", "欄位名稱調整(Screen)"}));
    registry.add("scr_registry", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)", "欄位名稱調整(Screen)"}));
}

} // namespace kevra
