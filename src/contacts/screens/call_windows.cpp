#include "contacts/rules/caller_id.h"
#include "contacts/rules/phone_messages.h"
#include "contacts/screens/contact_fields.h"
#include "contacts/screens/screens.h"
#include "framework/screens.h"
#include "framework/touch/touch_key.h"
#include "partners/rules/calls.h"

#include <QTimer>

namespace kevra {

namespace {

namespace call {
constexpr auto number = svevent::tel.as("lcCallid");
constexpr auto kind = textField("lcKind", 8);
constexpr auto code = textField("lcCode", 10);
constexpr auto name = svevent::ctmname.as("lcName");
constexpr auto address = svevent::address.as("lcAddress");
constexpr auto contact = svevent::attention.as("lcAttention");
} // namespace call

/// When the numbering last refused a missed call: the refusal is shown once a day, not at every call.
struct NumberingRefused {
    QDate day;
};

/// The partner that the user picks among those the criteria find; nothing when the pick is cancelled.
std::optional<Row> pickPartner(Screen& screen, bool suppliers, const PartnerCriteria& criteria)
{
    const Rows found = findPartners(screen.db(), suppliers, criteria);
    if (found.empty())
        throw Refusal("查無資料");
    const std::optional<Choice> chosen = screen.ask(suppliers ? "looksup" : "lookctm", {.rows = found});
    if (!chosen || isBlank(chosen->key) || chosen->key == "NOSHOW")
        return {};
    return suppliers ? screen.db().find(sup::supno, chosen->key) : screen.db().find(ctm::ctmno, chosen->key);
}

/// `opentel1` to `opentel4`: a call that the box reports on one line, logged at once as a missed call.
class IncomingCallWindow : public Screen {
public:
    IncomingCallWindow(const Opening& opening, int line) : Screen(opening), m_line(line)
    {
        setTitle("來電(一)視窗");
        record()
            .put(call::kind, argument(2))
            .put(call::code, argument(3))
            .put(call::number, argument(4))
            .put(call::name, argument(5))
            .put(call::address, argument(6))
            .put(call::contact, argument(7));
        const QString lineLabel = QString("L%1").arg(line);
        // clang-format off
        const Form fields{
            shown({}, call::number), br,
            shown("來電類別", call::kind), shown("來電代號", call::code), br,
            shown("來電名稱", call::name).span(2), br,
            shown("公司地址", call::address).span(2), br,
            shown("聯  絡  人", call::contact)};
        setBody(Stack{Card(lineLabel, fields),
                      Bar({scmdbtn(QString("接聽電話%1").arg(line), [this] { takeCall(); }).icon("call-start"),
                           stretch,
                           scmdbtn(lineLabel, [this] { letRing(); }).icon("window-close").skipsChecks()})});
        // clang-format on
    }

private:
    void opened() override
    {
        logCall();
        const int seconds = settings().get(pos::callWindowSeconds).trimmed().toInt();
        if (seconds > 0) {
            auto* hold = new QTimer(this);
            hold->setObjectName("Timer1");
            hold->setSingleShot(true);
            connect(hold, &QTimer::timeout, this, [this] { letRing(); });
            hold->start(std::chrono::seconds(seconds));
        }
    }

    void closeRequested() override {}

    void logCall()
    {
        const Caller caller{record()[call::kind], record()[call::code], record()[call::name], record()[call::address],
                            record()[call::contact]};
        // The call is shown whatever becomes of its message; a used-up day of numbers is told once a day.
        guarded([&] {
            try {
                m_message = logMissedCall(context(), caller, record()[call::number]);
            } catch (const Refusal&) {
                QDate& refused = workspace().shared<NumberingRefused>().day;
                if (std::exchange(refused, context().today()) != context().today())
                    throw;
            }
        });
    }

    bool& busy() { return workspace().shared<CallFlags>().callids[m_line - 1]; }

    void takeCall()
    {
        busy() = true;
        const QString kind = record()[call::kind];
        const QString code = record()[call::code].left(10);
        Workspace& desk = workspace();
        const QString message = m_message;
        // The screen opened may be modal, and this window goes before it has closed.
        dismiss();
        if (kind == Correspondent::Customer)
            desk.open("ctm", {.arguments = {code, message}, .cell = Cell{3, 4}});
        else if (kind == Correspondent::Supplier)
            desk.open("sup", {.arguments = {code}, .cell = Cell{1, 4}});
        else
            desk.open("tunknow", {.arguments = {record()[call::number], message}});
    }

    void letRing()
    {
        busy() = false;
        dismiss();
    }

    int m_line;
    QString m_message;
};

namespace dialling {
constexpr auto number = textField("lcCallid", 30);
constexpr auto code = textField("lcCode", 10);
constexpr auto name = textField("lcName", 50);
constexpr auto tel = textField("lcTel", 20);
constexpr auto address = textField("lcAddress", 60);
} // namespace dialling

Entry dialButton(Screen& screen)
{
    return lineButton("撥號", "撥號", [&screen](const Row& line) { requestDial(screen.context(), line[dial::tel]); });
}

/// `phonecall`: a keypad, a partner's numbers, and a dial request for any of them.
class DialWindow : public Screen {
public:
    explicit DialWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("電話撥號視窗");
        for (const Field<QString>& field :
             {dialling::number, dialling::code, dialling::name, dialling::tel, dialling::address})
            record().put(field, QString());
        // clang-format off
        // One to a line: a name and an address side by side would not fit beside the keypad at 1024 pixels.
        const Form search{
            getkey("代        號", dialling::code), br,
            getkey("名　　稱", dialling::name), br,
            getkey("電        話", dialling::tel), br,
            getkey("公司地址", dialling::address)};
        const Item keypad([this](Screen&) {
            return keyRows({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"*", "0", "#"}},
                           [this](const QString& key) { press(key); });
        });
        setBody(Stack{
            Strip{Stack{Card(Form{getkey("撥出號碼", dialling::number)}), keypad,
                        Bar({scmdbtn("撥號", [this] { dialBox(); }).key('D').icon("call-start"),
                             scmdbtn("清除", [this] { clear(); }).key('C').icon("edit-clear")})},
                  Stack{Card(search),
                        Bar({scmdbtn("查客戶", [this] { find(false); }).key('A').icon("edit-find-user"),
                             scmdbtn("查廠商", [this] { find(true); }).key('B').icon("edit-find"), stretch,
                             scmdbtn("離開", [this] { leave(); }).key('X').icon("application-exit").skipsChecks()}),
                        xbrowse(m_numbers, {{"電話", dial::tel}, dialButton(*this)}).visibleRows(8)}}});
        // clang-format on
        keepARow();
    }

private:
    void takeFocus() override { focusOn(dialling::number); }
    void closeRequested() override {}

    void press(const QString& key)
    {
        record().set(dialling::number, record()[dialling::number].trimmed() + key);
        refresh();
        focusOn(dialling::number);
    }

    void dialBox()
    {
        if (const QString number = record()[dialling::number].trimmed(); !number.isEmpty())
            requestDial(context(), number);
    }

    /// An empty list keeps one blank row to type a number into.
    void keepARow()
    {
        if (m_numbers.empty())
            m_numbers.push_back(Row{{dial::tel, QString()}, {dial::rem, QString()}});
    }

    void find(bool suppliers)
    {
        const std::optional<Row> partner = pickPartner(
            *this, suppliers,
            {record()[dialling::code], record()[dialling::name], record()[dialling::tel], record()[dialling::address]});
        if (!partner)
            return;
        record().set(dialling::number, (*partner)[ctm::mobtel]);
        try {
            m_numbers = dialList(*partner);
        } catch (const Refusal&) {
            // A partner without a number leaves the list as it was.
        }
    }

    void clear()
    {
        for (const Field<QString>& field :
             {dialling::number, dialling::code, dialling::name, dialling::tel, dialling::address})
            record().set(field, QString());
        m_numbers.clear();
        keepARow();
    }

    void leave()
    {
        workspace().shared<CallFlags>().telstatus = false;
        dismiss();
    }

    Rows m_numbers;
};

/// `callout`: the numbers of one customer or supplier, each a dial request away.
class DialGroupWindow : public Screen {
public:
    explicit DialGroupWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("電話撥號群組視窗");
        if (const auto* numbers = std::get_if<Rows>(&request().rows))
            m_numbers = *numbers;
        setBody(Stack{
            xbrowse(m_numbers, {shown("電話", dial::tel), dialButton(*this)}).fixedLines().visibleRows(8),
            Bar({stretch, scmdbtn("離開", [this] { dismiss(); }).key('X').icon("application-exit").skipsChecks()})});
        setMode(Mode::Browse);
    }

private:
    void closeRequested() override {}

    Rows m_numbers;
};

namespace caller {
constexpr auto incoming = svevent::tel.as("lcCallid");
constexpr auto code = textField("lcCode", 10);
constexpr auto name = svevent::ctmname.as("lcName");
constexpr auto tel = textField("lcTel", 20);
constexpr auto address = svevent::address.as("lcAddress");
constexpr auto staff = svevent::salesno.as("lcSalesno");
constexpr auto replyBy = dateField("ldSvokdate");
constexpr auto text = textField("lcAskmemo");
} // namespace caller

/// `tunknow`: a caller whose number matches nobody is found among the partners, added as one, or left a message.
class UnmatchedCallerWindow : public Screen {
public:
    explicit UnmatchedCallerWindow(const Opening& opening) : Screen(opening), m_loggedCall(argument(1).text().trimmed())
    {
        setTitle("未知來電通知視窗");
        record().put(caller::incoming, argument(0).text().trimmed());
        for (const Field<QString>& field :
             {caller::code, caller::name, caller::tel, caller::address, caller::staff, caller::text})
            record().put(field, QString());
        record().put(caller::replyBy, QDate());
        // clang-format off
        const Form fields{
            shown("來電號碼", caller::incoming), br,
            getkey("代        號", caller::code), getkey("名　　稱", caller::name), br,
            getkey("電        話", caller::tel), getkey("公司地址", caller::address), br,
            contact_fields::staff("轉交業務", caller::staff), contact_fields::date("預計回覆日期", caller::replyBy), br,
            textget("留        言", caller::text).phrases().lines(6).span(2)};
        setBody(Stack{Card(fields),
                      Bar({scmdbtn("查客戶", [this] { find(1); }).key('A').icon("edit-find-user"),
                           scmdbtn("查廠商", [this] { find(2); }).key('B').icon("edit-find"),
                           scmdbtn("清除", [this] { clear(); }).key('C').icon("edit-clear"),
                           scmdbtn("新增客戶", [this] { addPartner(1); }).key('N').icon("list-add-user"),
                           scmdbtn("新增廠商", [this] { addPartner(2); }).key('M').icon("list-add"),
                           scmdbtn("加入電話群組", [this] { addToGroup(); }).key('G').icon("contact-new"),
                           scmdbtn("留言", [this] { leaveMessage(); }).key('S').icon("document-save"),
                           stretch,
                           scmdbtn("離開", [this] { leave(); }).key('X').icon("application-exit").skipsChecks()})});
        // clang-format on
    }

private:
    void opened() override { workspace().shared<CallFlags>().telstatus = true; }
    void closeRequested() override {}

    bool isSupplier() const { return m_kind == 2; }
    QString typedCode() const { return record()[caller::code].left(10); }
    std::optional<Row> partner() const
    {
        return isSupplier() ? db().find(sup::supno, typedCode()) : db().find(ctm::ctmno, typedCode());
    }

    void find(int kind)
    {
        m_kind = kind;
        const std::optional<Row> found = pickPartner(
            *this, isSupplier(),
            {record()[caller::code], record()[caller::name], record()[caller::tel], record()[caller::address]});
        if (!found)
            return;
        record().set(caller::code, (*found)[isSupplier() ? sup::supno : ctm::ctmno]);
        record().set(caller::name, (*found)[isSupplier() ? sup::supname : ctm::ctmname]);
        record().set(caller::tel, (*found)[ctm::tel1]);
        record().set(caller::address, (*found)[ctm::addressc]);
    }

    void clear()
    {
        for (const Field<QString>& field : {caller::code, caller::name, caller::tel, caller::address})
            record().set(field, QString());
    }

    void addToGroup()
    {
        const QString incoming = record()[caller::incoming].trimmed();
        if (incoming.isEmpty())
            return;
        constexpr char NoPartner[] = "未輸入客戶或廠商資料,故無法加入電話群組";
        if (m_kind == 0)
            throw Refusal(NoPartner);
        std::optional<Row> found = partner();
        if (!found) {
            inform(isSupplier() ? "找不到任何廠商可以加入電話群組" : "找不到任何客戶可以加入電話群組");
            throw Refusal(NoPartner);
        }
        found->set(ctm::tellist, (*found)[ctm::tellist].trimmed() + incoming + u',');
        db().save(*found);
        openPartner();
    }

    void addPartner(int kind)
    {
        m_kind = kind;
        if (partner())
            throw Refusal(isSupplier() ? "此廠商已存在,請改點加入電話群組" : "此客戶已存在,請改點加入電話群組");
        const QString incoming = record()[caller::incoming].trimmed();
        const QString tel = incoming.isEmpty() ? record()[caller::tel] : incoming;
        Row added(isSupplier() ? sup::table : ctm::table);
        added.set(isSupplier() ? sup::supno : ctm::ctmno, typedCode());
        added.set(isSupplier() ? sup::supname : ctm::ctmname, record()[caller::name]);
        added.set(isSupplier() ? sup::tel1 : ctm::tel1, tel);
        added.set(isSupplier() ? sup::addressc : ctm::addressc, record()[caller::address]);
        db().save(added);
        inform("新增完成");
        openPartner();
    }

    /// The flags stay as they are, for the partner's screen to free.
    void openPartner()
    {
        Workspace& desk = workspace();
        const QString partnerCode = typedCode();
        const QString loggedCall = m_loggedCall;
        const bool supplier = isSupplier();
        dismiss();
        if (supplier)
            desk.open("sup", {.arguments = {partnerCode}, .cell = Cell{1, 4}});
        else
            desk.open("ctm", {.arguments = {partnerCode, loggedCall}, .cell = Cell{3, 4}});
    }

    void leaveMessage()
    {
        const std::optional<Column> partnerCode =
            m_kind == 0 ? std::nullopt : std::optional<Column>(isSupplier() ? svevent::supno : svevent::ctmno);
        const bool isWritten = leaveCallerMessage(context(), {.partnerCode = partnerCode,
                                                              .code = record()[caller::code],
                                                              .name = record()[caller::name],
                                                              .address = record()[caller::address],
                                                              .staff = record()[caller::staff],
                                                              .replyBy = record()[caller::replyBy],
                                                              .text = record()[caller::text],
                                                              .incoming = record()[caller::incoming],
                                                              .number = m_loggedCall});
        if (!isWritten)
            throw Refusal("存檔不成功!請重存!");
        inform("留言完成!");
        leave();
    }

    void leave()
    {
        workspace().shared<CallFlags>() = {};
        dismiss();
    }

    QString m_loggedCall;
    /// Of the last search or addition: 0 none, 1 customers, 2 suppliers.
    int m_kind = 0;
};

} // namespace

void registerCallWindows(Registry& registry)
{
    for (int line = 1; line <= 4; ++line)
        registry.add<IncomingCallWindow>(QString("opentel%1").arg(line), line);
    registry.add<UnmatchedCallerWindow>("tunknow").modalUnless(
        [](const Request& request) { return !request.arguments.value(1).isEmpty(); });
    registry.add<DialWindow>("phonecall").modal();
    registry.add<DialGroupWindow>("callout").modal();
}

} // namespace kevra
