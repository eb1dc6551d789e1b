#include "contacts/rules/phone_messages.h"
#include "contacts/screens/contact_fields.h"
#include "contacts/screens/screens.h"
#include "partners/rules/calls.h"

namespace kevra {

namespace {

namespace note {
constexpr auto kind = textField("cTtype", 4);
constexpr auto code = textField("cTno", 10);
constexpr auto caller = svevent::ctmname.as("cTname");
constexpr auto staff = svevent::salesno.as("lcSalesno");
constexpr auto replyBy = dateField("ldSvokdate");
constexpr auto text = textField("lcAskmemo");
} // namespace note

/// A message for the customer or supplier whose screen opened it; given a logged call's number, it completes that call.
class LeaveMessageWindow : public Screen {
public:
    explicit LeaveMessageWindow(const Opening& opening) : Screen(opening), m_loggedCall(argument(3).text().trimmed())
    {
        using namespace note;
        setTitle("留言記錄視窗");
        record().put(kind, argument(0)).put(code, argument(1)).put(caller, argument(2));
        record().put(staff, QString()).put(replyBy, QDate()).put(text, QString());
        // clang-format off
        const Form fields{
            shown("類別", kind), shown("代        號", code), br,
            getkey("名　　稱", caller).span(2), br,
            contact_fields::staff("轉交業務", staff), contact_fields::date("預計回覆日期", replyBy), br,
            textget("留        言", text).phrases().lines(8).span(2)};
        setBody(Stack{Card(fields),
                      Bar({scmdbtn("歷史", [this] { history(); }).key('H').icon("view-history").opens("looksvev1"),
                           scmdbtn("留言", [this] { store(); }).key('S').icon("document-save"),
                           scmdbtn("傳郵件", [this] { mail(); }).key('G').icon("mail-message-new").opens("addmail"),
                           scmdbtn("傳簡訊", [this] { sms(); }).key('V').icon("smartphone").opens("addmsg2"),
                           stretch,
                           scmdbtn("離開", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()})});
        // clang-format on
    }

private:
    bool isCustomer() const { return record()[note::kind] == Correspondent::Customer; }
    Column partnerCode() const { return isCustomer() ? Column(svevent::ctmno) : Column(svevent::supno); }

    void history()
    {
        const Rows found = db().rows(from(svevent::table)
                                         .where(Expr(partnerCode()) == record()[note::code])
                                         .orderByDescending({svevent::tradedate}));
        if (found.empty())
            throw Refusal(isCustomer() ? "無此客戶留言記錄" : "無此廠商留言記錄");
        ask("looksvev1", {.rows = found});
    }

    void store()
    {
        using namespace note;
        const bool isWritten = leaveMessage(context(), {.partnerCode = partnerCode(),
                                                        .code = record()[code],
                                                        .name = record()[caller],
                                                        .staff = record()[staff],
                                                        .replyBy = record()[replyBy],
                                                        .text = record()[text],
                                                        .number = m_loggedCall});
        if (!isWritten)
            throw Refusal("存檔不成功!請重存!");
        m_loggedCall.clear();
        inform("留言完成!");
        dismiss();
    }

    void mail()
    {
        ask("addmail", {.arguments = {record()[note::kind], record()[note::code], record()[note::caller], QString()}});
    }

    void sms()
    {
        const QString code = record()[note::code];
        const std::optional<Row> partner = isCustomer() ? db().find(ctm::ctmno, code) : db().find(sup::supno, code);
        ask("addmsg2", {.arguments = {partner ? correspondent(*partner).mobile : QString()}});
    }

    QString m_loggedCall;
};

} // namespace

void registerLeaveMessageWindow(Registry& registry)
{
    registry.add<LeaveMessageWindow>("addmsg").modal();
}

} // namespace kevra
