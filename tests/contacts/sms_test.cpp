/*
 * Sends text messages from the single and the batch window to a local HTTP listener that stands in
 * for the gateway. The fixture points the settings at the listener and stores three customers, one
 * of them without a mobile number. Tests compare the request targets the listener received with
 * the ones built by request(), so the encoding is checked byte by byte, and an empty list of
 * targets proves that nothing was sent.
 */
#include "driver/station.h"
#include "schema/tables.h"
#include "support/files.h"
#include "support/http_listener.h"

namespace kevra {

using testing::ElementsAre;

class Sms : public StationTest {
protected:
    void SetUp() override
    {
        station.settings().setValue(setting::smsHost, gateway.host());
        station.settings().set(pos::smsAccount, "kevra");
        // The "&" would split the query if it went out unencoded; it must arrive as %26.
        station.settings().setSecret(setting::smsPassword, "p&ss");
        for (const auto& [code, mobile] : {std::pair("C1", "0912-345-678"), {"C2", ""}, {"C3", "0933111222"}})
            db.save(Row(ctm::table, {{ctm::ctmno, code}, {ctm::ctmname, "客戶"}, {ctm::mobtel, mobile}}));
    }

    // Number and text go in as they are, so callers pass them already percent-encoded.
    static QString request(const QString& mobile, const QString& body)
    {
        return "/SmSendGet.asp?username=kevra&password=p%26ss&dstaddr=" + mobile
               + "&DestName=&dlvtime=&vldtime=&smbody=" + body + "&response=";
    }

    // Created anew with each test, so the list of targets starts out empty.
    const HttpListener gateway{"OK"};

    /// The closing message names the working folder; here it has no drive.
    static QString folderFromRoot() { return QDir::currentPath() + "/"; }
};
ON_BOTH_ENGINES(Sms);

TEST_P(Sms, OneMessageGoesAsCodePage950WithEveryCharacterAsTyped)
{
    Window screen = station.open("客戶管理", "客戶資料管理系統");
    screen.press("傳簡訊");
    Window sms = station.window("addmsg2");
    EXPECT_EQ(sms.text("手機號碼"), "0912-345-678");

    sms.press("傳送");
    station.expectMessage("手機號碼或是簡訊內容未輸入").ok();
    struct Case {
        QString text;
        QString refusal;
    };
    // The limit is 160 bytes in the code page. 161 letters are one over it, and 81 Chinese
    // characters take 162. The emoji has no place in that code page, so the text is refused as a
    // whole.
    const Case refused[] = {
        {QString(161, u'a'), "簡訊長度不可超過70個中文字或160個英數字"},
        {QString(81, u'好'), "簡訊長度不可超過70個中文字或160個英數字"},
        {"笑😀", "簡訊內容有無法傳送的字元"},
    };
    for (const Case& test : refused) {
        sms.fill("簡訊內容", test.text).press("傳送");
        station.expectMessage(test.refusal).ok();
    }
    EXPECT_TRUE(gateway.targets().isEmpty());

    // Outer blanks are dropped and the inner one becomes %20. The signs that have a meaning in a
    // query are all encoded, so the text cannot end its own value.
    sms.fill("簡訊內容", "  您好 a&b=c#d%e+f  ").press("傳送");
    station.expectMessage("已成功傳送").ok();
    EXPECT_FALSE(station.isOpen("addmsg2"));
    // 您 and 好 are B1 7A and A6 6E there; letters and digits stay as they are.
    EXPECT_THAT(gateway.targets(), ElementsAre(request("0912-345-678", "%B1z%A6n%20a%26b%3Dc%23d%25e%2Bf")));
    EXPECT_FALSE(readFile(station.context().trace.file()).contains("p&ss"));
}

TEST_P(Sms, ControlCharactersOfTheNumberOrAPastedTextNeverReachTheGateway)
{
    // Escape sequences, a line break, DEL and BEL in one string. Without the controls, "p0", "@"
    // and one blank for the CR LF pair are left, giving p0%40%20 in the request.
    const QString commands = "\x1bp0\x19\x1b@\r\n\x7f\x07";
    Window sms = station.ask("addmsg2", {.arguments = {"0912" + commands + "34&x=1"}});
    act([&] { QGuiApplication::clipboard()->setText("您好" + commands + "好"); });
    // Goes in through the clipboard with Ctrl+V, so the pasted text meets the box the way a user's
    // would.
    sms.click("簡訊內容").key(Qt::Key_V, Qt::ControlModifier).press("傳送");
    station.expectMessage("已成功傳送").ok();
    // A line break is a blank; every other control is gone, and "&" and "=" stay within their value.
    EXPECT_THAT(gateway.targets(), ElementsAre(request("0912p0%40%2034%26x%3D1", "%B1z%A6np0%40%20%A6n")));
}

TEST_P(Sms, AGatewayThatIsNotThereOrFailsIsNoSend)
{
    // The listener lives only inside the block, so its address is a real one at which nothing
    // answers any more.
    QString gone;
    {
        const HttpListener closed("");
        gone = closed.host();
    }
    station.settings().setValue(setting::smsHost, gone);
    Window sms = station.ask("addmsg2", {.arguments = {"0912"}});
    // Exactly 160 bytes, the most that is allowed, so the error must come from the connection and
    // not from the length check.
    sms.fill("簡訊內容", QString(80, u'好')).press("傳送");
    station.expectMessage("傳送有誤,請檢查").ok();
    EXPECT_EQ(sms.text("簡訊內容"), QString(80, u'好'));

    const HttpListener failing("", "500 Internal Server Error");
    station.settings().setValue(setting::smsHost, failing.host());
    sms.press("傳送");
    station.expectMessage("傳送有誤,請檢查").ok();
    // One press makes one request; a failure is not retried.
    EXPECT_EQ(failing.targets().size(), 1);

    // Providers without a request send nothing and say nothing.
    station.settings().setValue(setting::smsHost, gateway.host());
    // The host is a working one again, so the empty list of targets is due to the provider and not
    // to a dead address.
    station.settings().set(pos::smsProvider, "1");
    sms.press("傳送");
    EXPECT_TRUE(station.message().isEmpty());
    EXPECT_TRUE(gateway.targets().isEmpty());
    sms.press("離開");
}

TEST_P(Sms, ABatchGoesToTheTickedWithAMobileNumber)
{
    Window batch = station.open("選購精靈", "客戶整批簡訊發送");
    batch.press("查詢資料").press("全選/全不選");
    batch.press("發送簡訊");
    station.expectMessage("簡訊內容未輸入").ok();
    // The list keeps only the rows that can be sent to, even though nothing went.
    EXPECT_THAT(batch.column("客戶代號"), ElementsAre("C1", "C3"));

    // Row 1 is C3 now that C2 is gone from the list. The number typed here is the one sent to, but
    // it is not written back to the customer.
    batch.typeCell(1, "行動電話", "0988");
    batch.fill("發送內容", "到期通知").press("發送簡訊");
    station.expectMessage("簡訊傳送完成!" + folderFromRoot()).ok();
    EXPECT_THAT(gateway.targets(), ElementsAre(request("0912-345-678", "%A8%EC%B4%C1%B3q%AA%BE"),
                                               request("0988", "%A8%EC%B4%C1%B3q%AA%BE")));
    EXPECT_EQ(db.lookup(ctm::mobtel, ctm::ctmno == "C3"), "0933111222");

    // Without a request of its own the provider gets none, and the send still ends as done.
    for (const char* provider : {"1", "2"}) {
        station.settings().set(pos::smsProvider, provider);
        batch.press("發送簡訊");
        station.expectMessage("簡訊傳送完成!" + folderFromRoot()).ok();
        // Still the two requests of the first send; neither provider added one.
        EXPECT_EQ(gateway.targets().size(), 2) << provider;
    }
    batch.press("結束作業");
}

} // namespace kevra
