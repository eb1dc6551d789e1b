/*
 * Follows calls in both directions between the windows, the partner tables and the files of a
 * telephony host in a temporary folder. A caller's number is matched against those of customers
 * and suppliers. An unknown one opens tunknow, from which it can join a partner's numbers, start a
 * new partner or go into a message. In the other direction phonecall and callout write dial
 * requests, which the cases read back from the host's files. The windows share the flag telstatus
 * through the workspace: opening tunknow sets it, and leaving the windows clears it.
 */
#include "contacts/rules/caller_id.h"
#include "driver/station.h"
#include "framework/controls/button.h"
#include "partners/rules/calls.h"
#include "schema/tables.h"
#include "support/telephony_host.h"

#include <QProcess>

namespace kevra {

using testing::ElementsAre;

/// The windows that a call or a dial request goes through, against a scripted telephony host.
class CallWindows : public StationTest {
protected:
    // C2 and V1 have the same telephone number in two spellings, 02-2700-1234 and (02)2700-1234,
    // which the matching depends on. C3 has no number at all, and a tellist ends each of its
    // numbers with a comma.
    CallWindows()
    {
        // clang-format off
        db.save(Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永豐營造"}, {ctm::tel1, "02-2700-1234"},
                                 {ctm::mobtel, "0912-345678"}, {ctm::fax1, "02-2700-1235"}, {ctm::email, "mei@yf.example"},
                                 {ctm::addressc, "台北市信義路四段 100 號"}, {ctm::tellist, "0933-111,0944-222,"}}));
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大安工程"}, {ctm::tel2, "04-2326-1200"},
                                 {ctm::tellist, "0911-222-333,"}}));
        db.save(Row(ctm::table, {{ctm::ctmno, "C3"}, {ctm::ctmname, "無電話工作室"}}));
        db.save(Row(sup::table, {{sup::supno, "V1"}, {sup::supname, "大同機電"}, {sup::tel1, "(02)2700-1234"},
                                 {sup::mobtel, "0955-666-777"}, {sup::addressc, "台北市中山北路 22 號"}}));
        db.save(Row(sales::table, {{sales::salesno, "E1"}, {sales::salesname, "林小華"}}));
        // clang-format on
        station.settings().set(pos::telephonyFolder, m_share.path() + "/");
        // Messages can be stored under this numbering. With "1" a new one is refused, as the last
        // case shows.
        station.settings().set(pos::phoneMessageNumbering, "0");
        station.context().user.extension = "101";
    }

    // Returns the flags that the windows themselves use, so a case can set one as well as read it.
    CallFlags& calls() { return station.mainWindow().workspace().shared<CallFlags>(); }
    // Reads the host's file anew at each call, so the numbers include requests written a moment
    // before, in the order of the file.
    QStringList dialled()
    {
        QStringList numbers;
        for (const HostRow& row : host.rows(host.calls()))
            numbers << row.callid;
        return numbers;
    }
    Window unknown(const QString& number, const QString& message = {})
    {
        act([&] { station.mainWindow().workspace().open("tunknow", {.arguments = {number, message}}); });
        return station.window("tunknow");
    }
    // Leaves the message that follows to the caller, since the save may be accepted or refused.
    void leaveMessage(Window& window) { window.type("轉交業務", "E1").type("留        言", "請回電").press("留言"); }

    QTemporaryDir m_share;
    // Must stay below m_share: members are built in the order of declaration, and the host takes
    // the folder's path.
    TelephonyHost host{m_share.path()};
};
ON_BOTH_ENGINES(CallWindows);

TEST_P(CallWindows, MatchCallersByAnyPartOfTheirNumbersWithoutHyphensCustomersFirst)
{
    db.save(Row(ctm::table, {{ctm::ctmno, "C0"}, {ctm::ctmname, "舊號客戶"}, {ctm::tel1, "07-123-4567"}}));
    const CallerIndex index = CallerIndex::read(db);
    // A number changed since the index was read no longer belongs to its former holder.
    db.update(ctm::ctmno == "C0", {{ctm::tel1, "07-765-4321"}});
    const std::pair<QString, QString> cases[] = {
        {"0227001234", "C2"},
        {"27001234", "C2"},
        {"2700-1234", ""},
        {"0911222333", "C1"},
        {"23261200", "C1"},
        {"0912345678", "C2"},
        {"0955666777", "V1"},
        {"(02)27001234", "V1"},
        {"0712345678", ""},
        {"0999", ""},
        {"", ""},
    };
    // Hyphens are dropped from the stored number but not from the caller's, so 2700-1234 finds
    // nobody. Brackets stay, which is why (02)27001234 finds V1 and 0227001234 finds C2. 27001234
    // is part of both, and the customer goes first. An empty number matches none.
    for (const auto& [number, code] : cases) {
        const Caller caller = matchCaller(db, index, number);
        EXPECT_EQ(caller.code, code) << number.toStdString();
        EXPECT_EQ(caller.isKnown(), !code.isEmpty()) << number.toStdString();
    }
    const Caller customer = matchCaller(db, index, "27001234");
    EXPECT_EQ(customer.kind, "客戶");
    EXPECT_EQ(customer.name, "永豐營造");
    EXPECT_EQ(customer.address, "台北市信義路四段 100 號");
    EXPECT_EQ(matchCaller(db, index, "0955666777").kind, "廠商");
    EXPECT_EQ(boxNumber(" 0227001234A "), "0227001234");
    EXPECT_EQ(boxNumber("0227001234#*"), "0227001234#");
    // A part of the extension is enough, as 10 is for 101, and an empty value on either side rings
    // everywhere. Two different full extensions do not match.
    EXPECT_TRUE(ringsAt("101", "10") && ringsAt("", "101") && ringsAt("101", "") && !ringsAt("102", "101"));
}

TEST_P(CallWindows, TheKeypadAndTheNumberListWriteDialRequests)
{
    Window dial = station.ask("phonecall").shot("phonecall");
    EXPECT_EQ(dial.focused(), "撥出號碼");
    // The number is still empty, so this press must write no request. The count of two further
    // down would otherwise be three.
    dial.press("撥號");
    for (const char* key : {"0", "2", "*", "#"})
        dial.press(key);
    EXPECT_EQ(dial.text("撥出號碼"), "02*#");
    // Blanks and hyphens are dropped on the way to the host, and pressing twice makes two
    // requests.
    dial.fill("撥出號碼", " 02-2700-1234 ").press("撥號").press("撥號");
    EXPECT_THAT(dialled(), ElementsAre("0227001234", "0227001234"));
    const HostRow copy = host.rows(host.copies()).back();
    EXPECT_EQ(copy.telidno, "101");
    EXPECT_EQ(copy.wstatus, "2");
    EXPECT_EQ(copy.ttime, "10:00");

    dial.type("電話", "0933").press("查客戶");
    station.window("lookctm").pick("C2");
    // The mobile number is put in the field ahead of the first telephone. The list holds both and
    // the two group numbers, but not the fax.
    EXPECT_EQ(dial.text("撥出號碼"), "0912-345678");
    EXPECT_THAT(dial.column("電話"), ElementsAre("02-2700-1234", "0912-345678", "0933-111", "0944-222"));
    dial.clickCell(3, "撥號");
    EXPECT_EQ(dialled().back(), "0944222");

    dial.press("清除").type("名稱", "無電話").press("查客戶");
    station.window("lookctm").pick("C3");
    EXPECT_EQ(dial.text("撥出號碼"), "");
    dial.press("清除").type("代號", "ZZ").press("查廠商");
    station.expectMessage("查無資料").ok();

    // The host's copies file is gone while its calls file remains. The dial is refused as a whole:
    // the calls stay at three.
    QFile::remove(host.copies());
    dial.fill("撥出號碼", "---").press("撥號");
    station.expectMessage("撥號主機設定錯誤,請檢查").ok();
    EXPECT_EQ(dialled().size(), 3);
    calls().telstatus = true;
    dial.press("離開");
    EXPECT_FALSE(calls().telstatus);
}

TEST_P(CallWindows, AShareThatStopsAnsweringHoldsTheDialOnlySoLong)
{
    // The host holds the byte that appending writers agree on until the window has given up.
    QProcess writer;
    writer.start("python3", {"-c",
                             "import fcntl, sys\n"
                             "f = open(sys.argv[1], 'r+b')\n"
                             "fcntl.lockf(f, fcntl.LOCK_EX, 1, 0x7FFFFFFE)\n"
                             "print('locked', flush=True)\n"
                             "sys.stdin.readline()\n",
                             host.calls()});
    // The script prints only once it holds the lock, so waiting for its output makes sure that the
    // dial meets a locked file.
    ASSERT_TRUE(writer.waitForReadyRead(60'000));
    EXPECT_THAT([&] { requestDial(station.context(), "0227001234", std::chrono::milliseconds(200)); },
                testing::ThrowsMessage<Refusal>(testing::HasSubstr("撥號主機沒有回應")));
    // Closing its input ends the script's readline. The process then exits, and the lock goes with
    // it.
    writer.closeWriteChannel();
    writer.waitForFinished();
}

TEST_P(CallWindows, ThePartnersNumberListDialsEachRow)
{
    Window customer = station.ask("ctm", {.arguments = {"C2"}});
    customer.press("撥號");
    Window list = station.window("callout");
    EXPECT_THAT(list.column("電話"), ElementsAre("02-2700-1234", "0912-345678", "0933-111", "0944-222"));
    list.clickCell(1, "撥號").clickCell(1, "撥號");
    EXPECT_THAT(dialled(), ElementsAre("0912345678", "0912345678"));
    // Its way out is captioned as every window's is, in the smallest program's window too.
    station.resizeProgram(1024, 740);
    const QList<Button*> buttons = list.screen().findChildren<Button*>();
    // Looks for the button by its icon, because the caption is what is being tested. The & that
    // marks the shortcut key is removed before comparing.
    const auto leave =
        std::ranges::find(buttons, "application-exit", [](const Button* button) { return button->icon().name(); });
    ASSERT_NE(leave, buttons.end());
    EXPECT_EQ((*leave)->text().remove(u'&'), "離開(X)");
    EXPECT_NE((*leave)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    list.press("離開");
    customer.press("離開");
}

TEST_P(CallWindows, AnUnknownCallerIsFoundAndTheNumberJoinsThePartnersGroup)
{
    Window window = unknown("0988777666").shot("tunknow");
    EXPECT_TRUE(calls().telstatus);
    window.press("加入電話群組");
    station.expectMessage("未輸入客戶或廠商資料,故無法加入電話群組").ok();
    window.press("查客戶");
    station.expectMessage("查無資料").ok();
    window.type("電話", "0911").press("查客戶");
    station.window("lookctm").press("取消");
    EXPECT_EQ(window.text("代號"), "");
    window.press("查客戶");
    station.window("lookctm").pick("C1");
    EXPECT_EQ(window.text("名稱"), "大安工程");

    // C9 belongs to nobody, so two messages follow, first that no customer was found and then that
    // no partner is entered. They have to be answered in this order.
    window.type("代號", "C9").press("加入電話群組");
    station.expectMessage("找不到任何客戶可以加入電話群組").ok();
    station.expectMessage("未輸入客戶或廠商資料,故無法加入電話群組").ok();
    window.type("代號", "C1").press("加入電話群組");
    Window customer = station.window("ctm");
    EXPECT_EQ(customer.text("客戶代號"), "C1");
    // The number is added behind the existing ones with a comma of its own, and the old entry
    // stays as it was.
    EXPECT_EQ(db.find(ctm::ctmno, "C1")->value(ctm::tellist).text(), "0911-222-333,0988777666,");
    customer.press("離開");
    EXPECT_FALSE(calls().telstatus);
}

TEST_P(CallWindows, AnUnknownCallerBecomesAPartnerOnlyUnderAFreeCode)
{
    Window window = unknown("0988777666");
    window.type("代號", "V1").press("新增廠商");
    station.expectMessage("此廠商已存在,請改點加入電話群組").ok();
    window.type("代號", "C7").type("名稱", "新來的客戶").type("公司地址", "高雄市").press("新增客戶");
    station.expectMessage("新增完成").ok();
    station.window("ctm").press("離開");
    const Row added = *db.find(ctm::ctmno, "C7");
    EXPECT_EQ(added[ctm::ctmname], "新來的客戶");
    // The caller's number becomes the new customer's first telephone without being typed.
    EXPECT_EQ(added[ctm::tel1], "0988777666");
    EXPECT_EQ(added[ctm::addressc], "高雄市");
}

TEST_P(CallWindows, AnUnknownCallersMessageKeepsTheNumberUnlessAPartnerTakesIt)
{
    // A search that finds nobody leaves no partner to take the caller's number.
    Window window = unknown("0988777666");
    window.type("代號", "C9").press("查客戶");
    station.expectMessage("查無資料").ok();
    window.type("名稱", "王先生").type("公司地址", "台南市");
    window.press("留言");
    station.expectMessage("未輸入留言內容").ok();
    leaveMessage(window);
    station.expectMessage("留言完成!").ok();
    EXPECT_FALSE(station.isOpen("tunknow"));
    const Row message = db.rows(from(svevent::table)).at(0);
    // The code C9 was typed but found nobody, so the message names no customer and keeps the
    // caller's number.
    EXPECT_EQ(message[svevent::ctmno], "");
    EXPECT_EQ(message[svevent::tel], "0988777666");
    EXPECT_EQ(message[svevent::ctmname], "王先生");
    EXPECT_EQ(message[svevent::address], "台南市");
    EXPECT_EQ(message[svevent::salesno], "E1");

    window = unknown("0988777666");
    window.type("代號", "V1").press("查廠商");
    station.window("looksup").pick("V1");
    leaveMessage(window);
    station.expectMessage("留言完成!").ok();
    const Row forSupplier = db.rows(from(svevent::table).where(svevent::supno == "V1")).at(0);
    // Once a supplier is picked, the message takes the telephone and address from its record in
    // place of the caller's number.
    EXPECT_EQ(forSupplier[svevent::tel], "(02)2700-1234");
    EXPECT_EQ(forSupplier[svevent::address], "台北市中山北路 22 號");
}

TEST_P(CallWindows, AnUnknownCallersMessageCompletesItsLoggedCallOrStaysToBeSavedAgain)
{
    db.save(Row(svevent::table,
                {{svevent::tradeno, "L00001"}, {svevent::askmemo, "未接來電"}, {svevent::tel, "0988777666"}}));
    Window window = unknown("0988777666", "L00001");
    EXPECT_FALSE(window.screen().isModal());
    window.type("名稱", "王先生");
    // The logged call disappears while the window is open. The save must then fail without writing
    // a new row, and the text stays for another try.
    db.remove(svevent::table, svevent::tradeno == "L00001");
    leaveMessage(window);
    station.expectMessage("存檔不成功!請重存!").ok();
    EXPECT_EQ(window.text("留言"), "請回電");
    EXPECT_TRUE(db.rows(from(svevent::table)).empty());

    db.save(Row(svevent::table, {{svevent::tradeno, "L00001"}, {svevent::askmemo, "未接來電"}}));
    window.press("留言");
    station.expectMessage("留言完成!").ok();
    const Row message = *db.find(svevent::tradeno, "L00001");
    EXPECT_EQ(message[svevent::askmemo], "請回電");
    EXPECT_EQ(message[svevent::tel], "0988777666");
    EXPECT_EQ(message[svevent::tradedate], QDate(2024, 3, 5));
    // The message was written into the logged row, not beside it, so there is still one.
    EXPECT_EQ(db.rows(from(svevent::table)).size(), 1u);

    // This applies to a message that needs a new number. The window stays open after the refusal
    // and has to be left by its button.
    station.settings().set(pos::phoneMessageNumbering, "1");
    window = unknown("0988777666");
    leaveMessage(window);
    station.expectMessage("留言單號要設定為流水號").ok();
    window.press("離開");
}

} // namespace kevra
