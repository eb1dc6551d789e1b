/*
 * Drives the module settings screen through a station and checks what it leaves in sysinit.ovl,
 * where options are characters at numbered positions in several sets. Tests open the screen from a
 * menu bar, change controls, confirm with save and read the file afresh through stored, so a value
 * that changed only in memory does not pass. The member settings is the running program's copy and
 * serves to prepare values before the screen opens. PrinterCheck answers for the invoice printer
 * and an HttpListener for the message gateway, so neither has to be there.
 */
#include "driver/station.h"
#include "framework/screens.h"
#include "installation.h"
#include "support/http_listener.h"

#include <QLabel>
#include <QTabWidget>

namespace kevra {

namespace {

/// The invoice module's printer check as a peer: it answers the status code it was given for the port.
class PrinterCheck : public Screen {
public:
    explicit PrinterCheck(const Opening& opening) : Screen(opening)
    {
        setTitle("發票機偵測");
        setBody(okCancel([this] { answer({.key = answers.value(argument(0).number().toInt(), "0")}); }));
    }

    // Static, because the station builds the screen itself and the test has no object to hand the
    // answers to. A port that is not in the map answers "0".
    static inline QMap<int, QString> answers;
};

bool showsTouchChoice(Window& window)
{
    // isVisibleTo asks whether the label would show along with the screen, so the result does not
    // depend on the screen itself being on display.
    for (const QLabel* label : window.screen().findChildren<QLabel*>()) {
        if (label->text() == "點商品秀")
            return label->isVisibleTo(&window.screen());
    }
    return false;
}

int shownPage(Window& window)
{
    return window.screen().findChild<QTabWidget*>()->currentIndex() + 1;
}

} // namespace

class ModuleSettings : public StationTest {
protected:
    Window open(const QString& bar = "精靈參數設定") { return station.open("選購精靈", bar); }
    void save(Window& screen)
    {
        screen.press("確定");
        station.expectMessage("進階參數更新完成,請關閉本系統,重新進入").ok();
        EXPECT_FALSE(screen.isOpen());
    }
    Settings stored() { return Settings(station.context().home.path("sysinit.ovl")); }
    /// Set, position and width as "5/146"; what the file holds there.
    QString storedAt(char set, int at, int width = 1) { return stored().getnmark(set, at, width); }

    Settings& settings = station.settings();
};
ON_BOTH_ENGINES(ModuleSettings);

TEST_P(ModuleSettings, EachBarOpensItsPage)
{
    const std::pair<const char*, int> bars[] = {
        {"精靈參數設定", 1},     {"分期精靈參數設定", 1}, {"來電精靈設定處理", 2},  {"簡訊精靈參數設定", 3},
        {"郵件精靈參數設定", 4}, {"待辦精靈參數設定", 5}, {"票據精靈參數設定", 6},  {"盤點精靈參數設定", 7},
        {"發票精靈參數設定", 8}, {"前檯精靈參數設定", 9}, {"收支精靈參數設定", 10}, {"序號精靈參數設定", 11},
    };
    Window screen = open();
    for (int page = 1; page <= 18; ++page)
        screen.shot(QString("advmark_%1").arg(page)).key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(screen.screen().findChild<QTabWidget*>()->tabText(17), "預留精靈");
    // This screen has to go before the bars are tried, since the settings cannot be opened a
    // second time while they are open.
    screen.press("取消");
    for (const auto& [bar, page] : bars) {
        Window screen = open(bar);
        EXPECT_EQ(shownPage(screen), page) << bar;
        EXPECT_FALSE(station.canOpen("選購精靈", "精靈參數設定"));
        screen.press("取消");
    }
}

TEST_P(ModuleSettings, BlankPositionsAreWrittenInTheirKindsAndTheRestIsLeftAlone)
{
    // Both sets start blank from end to end. The "x" marks then go to positions that the screen
    // does not write, and the save must carry them over unchanged.
    settings.setmark('5', 1, Settings::StringLength, QString(Settings::StringLength, u' '));
    settings.setmark('6', 1, Settings::StringLength, QString(Settings::StringLength, u' '));
    const std::pair<char, int> outside[] = {{'5', 51}, {'5', 99},  {'5', 182}, {'6', 360}, {'6', 1},
                                            {'6', 14}, {'6', 331}, {'6', 356}, {'0', 172}};
    for (const auto& [set, at] : outside)
        settings.setmark(set, at, 1, "x");
    settings.setmark('5', 93, 1, "y");
    settings.setmark('5', 149, 2, "zz");
    Window screen = open();
    save(screen);

    for (const auto& [set, at] : outside)
        EXPECT_EQ(storedAt(set, at), "x") << set << '/' << at;
    EXPECT_EQ(storedAt('5', 93) + storedAt('5', 149, 2), "yzz");
    // Options and ticks "0", ports " 0", spinner at least "1", text blanks.
    EXPECT_EQ(storedAt('5', 1) + storedAt('5', 48) + storedAt('5', 52) + storedAt('5', 160), "0000");
    // Read as "0", " 0", "0" and " 0": a port takes two positions and stands at the right.
    EXPECT_EQ(storedAt('6', 15) + storedAt('6', 16, 2) + storedAt('6', 83) + storedAt('6', 170, 2), "0 00 0");
    EXPECT_EQ(storedAt('5', 146) + '|' + storedAt('5', 2, 3) + '|' + storedAt('6', 357, 2), "1|   |  ");
    EXPECT_EQ(storedAt('0', 171) + storedAt('6', 342) + storedAt('6', 353) + storedAt('6', 354), "0000");
}

TEST_P(ModuleSettings, ACountOrLengthIsAWholeNumberOrRefused)
{
    const std::tuple<const char*, const char*, Position> counts[] = {
        {"來電精靈設定處理", "[07]顯示版來電視窗保留", pos::callWindowSeconds},
        {"前檯精靈參數設定", "每頁筆數", pos::invoiceLinesPerPage},
        {"序號精靈參數設定", "[02]刷序號比對長度", pos::serialCompareLength}};
    for (const auto& [bar, caption, position] : counts) {
        Window screen = open(bar);
        screen.type(caption, "1,5");
        station.expectMessage("「1,5」不是數字,此欄只能輸入數字").ok();
        screen.fill(caption, "12");
        save(screen);
        EXPECT_EQ(stored().get(position), "12") << caption;
    }
}

TEST_P(ModuleSettings, TheFrontDeskPageNumbersEachOfItsGroupsOnce)
{
    Window screen = open("前檯精靈參數設定");
    // Only the current page is searched, as other pages have numbered captions of their own.
    const QWidget* page = screen.screen().findChild<QTabWidget*>()->currentWidget();
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        texts << button->text();
    static const QRegularExpression numbered(R"(^\[(\d\d)\])");
    QStringList numbers;
    for (const QString& text : texts)
        if (const QRegularExpressionMatch found = numbered.match(text); found.hasMatch())
            numbers << found.captured(1);
    numbers.sort();
    EXPECT_EQ(numbers.size(), 14) << numbers.join(' ').toStdString();
    // removeDuplicates returns how many entries it dropped, so 0 means that no number occurs
    // twice.
    EXPECT_EQ(numbers.removeDuplicates(), 0) << numbers.join(' ').toStdString();
    screen.press("取消");
}

TEST_P(ModuleSettings, EachKindOfControlReachesItsPosition)
{
    Window screen = open("前檯精靈參數設定");
    screen.tick("二聯發票機連接埠").tick("三聯發票機");
    screen.choose("mark6_81", "12")
        .type("[11]前檯折扣代號", "DISCOUNT-CODE-OF-20X")
        .type("mark6_172", "3")
        .type("[13]前檯結帳其它名稱(一)", "禮券很長的名稱");
    EXPECT_FALSE(showsTouchChoice(screen));
    // DISP8 brings up the 點商品秀 choice, and WD-304 takes it away again even after 總額 was chosen in
    // it.
    screen.choose({}, "DISP8");
    EXPECT_TRUE(showsTouchChoice(screen));
    screen.choose("點商品秀", "總額").choose({}, "WD-304");
    EXPECT_FALSE(showsTouchChoice(screen));
    screen.type("[02]刷序號比對長度", "12");
    screen.type("mark5_175", "12").tick("mark5_181");
    screen.type("[04]參數分機號碼", "123456").type("[07]顯示版來電視窗保留", "5");
    save(screen);

    EXPECT_EQ(storedAt('6', 15) + storedAt('6', 29) + storedAt('6', 81, 2), "0112");
    // Text is cut or padded to its width in positions: the code has exactly 20 characters, "3"
    // gets a blank, and 禮券很長 fills 8 positions at two for each character.
    EXPECT_EQ(storedAt('6', 275, 20) + '|' + storedAt('6', 172, 2) + '|' + storedAt('6', 305, 8),
              "DISCOUNT-CODE-OF-20X|3 |禮券很長");
    EXPECT_EQ(storedAt('6', 83) + storedAt('0', 171) + storedAt('6', 357, 2), "0112");
    // In turn "12 ", "1", "12345" and "5 ": the 6 of the extension number falls outside its five
    // positions.
    EXPECT_EQ(storedAt('5', 175, 3) + storedAt('5', 181) + storedAt('5', 43, 5) + storedAt('5', 147, 2), "12 1123455 ");
    EXPECT_TRUE(settings.is(pos::customerDisplayModel, u"0"));
}

TEST_P(ModuleSettings, ACancelledPrinterChoiceEmptiesTheNameAndKeepsThePort)
{
    settings.set(pos::receipts[2].port, " 4");
    settings.set(pos::receipts[2].printer, "舊的印表機");
    Window screen = open("前檯精靈參數設定");
    EXPECT_EQ(screen.text("收據列表機3"), "舊的印表機");
    screen.pressBeside("收據列表機3");
    station.window("getprinter").press("取消");
    save(screen);

    // Cancelling the printer window clears the 40 positions of the name, while the two of the port
    // stay as they were.
    EXPECT_EQ(storedAt('6', 175, 40) + '|' + storedAt('6', 215, 2), QString(40, u' ') + "| 4");
}

TEST_P(ModuleSettings, CountersAndTheCompanyAreWrittenOnLeavingEvenWhenClosed)
{
    // B goes in first, yet the screen shows and changes A, so the order of entry does not decide
    // which company is meant.
    db.insert({Row(company::table, {{company::titleno, "B"}, {company::titlename, "乙"}}),
               Row(company::table, {{company::titleno, "A"}, {company::titlename, "甲"}})});
    Window screen = open("待辦精靈參數設定");
    screen.type("wkmsgno", "W00041");
    EXPECT_EQ(screen.text("公司名稱"), "甲");
    screen.type("公司名稱", "大安設備租賃").type("統一編號", "12345675");
    // The cancel drops the choice for position 6/12, but the counter and the company fields were
    // already written when they were left.
    screen.choose("mark6_12", "自定").press("取消");

    EXPECT_EQ(db.lookup(crseqno::wkmsgno, {}), "W00041");
    EXPECT_EQ(db.lookup(company::titlename, company::titleno == "A")
                  + db.lookup(company::idno, company::titleno == "A"),
              "大安設備租賃12345675");
    EXPECT_EQ(db.lookup(company::titlename, company::titleno == "B"), "乙");
    EXPECT_EQ(storedAt('6', 12), "0");
}

TEST_P(ModuleSettings, DetectionTakesThePrinterStatusOrSaysItFoundNone)
{
    // The printer check itself is tried against a scripted printer where it is built; here it answers as told.
    Registry spare;
    // The registry hands out its entries as const, hence the cast. The entry has to be replaced
    // before the detection button asks for "checkrecp".
    const_cast<Registration&>(*station.registry().find("checkrecp")) = spare.add<PrinterCheck>("checkrecp").modal();
    PrinterCheck::answers = {{3, " 22 "}};

    Window screen = open("前檯精靈參數設定");
    screen.choose("mark6_16", "3").press("偵測");
    station.window("checkrecp").press("確定");
    EXPECT_EQ(screen.text("發票機偵測檢查機碼"), "22");
    // Port 5 has no answer in the map, so the check returns "0", which counts as no printer found.
    screen.choose("mark6_16", "5").press("偵測");
    station.window("checkrecp").press("確定");
    station.expectMessage("偵測不到發票機,請檢查是否有開機或錢櫃未關上").ok();
    EXPECT_EQ(screen.text("發票機偵測檢查機碼"), "0");
    // The settings screen was not confirmed: the 22 reached the file on detection, and the failed
    // try at port 5 did not overwrite it.
    EXPECT_EQ(storedAt('6', 19, 2), "22");
}

TEST_P(ModuleSettings, TheBalanceIsAskedWithTheStoredAccountAndThePasswordStaysSealed)
{
    const HttpListener gateway("<html>Result: AccountPoint=125\r\n6\n</html>");
    settings.setValue(setting::smsHost, gateway.host());
    Window screen = open("簡訊精靈參數設定");
    screen.type("[03]簡訊帳號", "kevra 1").type("簡訊密碼", "p&ss word");
    // The account is typed but not yet saved, so this first query goes out with both values empty.
    screen.press("簡訊餘額查詢");
    station.expectMessage("目前簡訊剩餘").ok();
    save(screen);

    screen = open("簡訊精靈參數設定");
    screen.press("簡訊餘額查詢");
    // The line breaks inside the reply are dropped, which joins 125 and 6 to 1256, and the text
    // behind them is taken along up to the end.
    station.expectMessage("目前簡訊剩餘1256</html>通").ok();
    EXPECT_EQ(gateway.targets(), (QStringList{"/SmQueryGet.asp?username=&password=",
                                              "/SmQueryGet.asp?username=kevra%201&password=p%26ss%20word"}));
    EXPECT_THAT(screen.text("smsanswer").toStdString(), testing::StartsWith("AccountPoint=125"));
    screen.choose({}, "ISP2").press("確定");
    station.expectMessage("進階參數更新完成").ok();

    open("簡訊精靈參數設定").press("簡訊餘額查詢");
    // With ISP2 chosen the button sends no request to this gateway, so the count stays at 2.
    EXPECT_EQ(gateway.targets().size(), 2);
    EXPECT_EQ(stored().secret(setting::smsPassword), "p&ss word");
    // The trace shows the address unescaped and a star for the password; neither file may hold the
    // password as typed.
    const QString log = readFile(station.context().trace.file());
    EXPECT_TRUE(log.contains("SmQueryGet.asp?username=kevra 1&password=*"));
    for (const QString& file : {station.context().home.path("sysinit.ovl"), station.context().trace.file()})
        EXPECT_FALSE(readFile(file).contains("p&ss")) << file.toStdString();
}

TEST_P(ModuleSettings, AGatewayThatCannotBeReadIsReportedOnce)
{
    // The listener is gone at the end of the block, which leaves a well-formed address where
    // nobody answers.
    QString host;
    {
        const HttpListener gone("");
        host = gone.host();
    }
    settings.setValue(setting::smsHost, host);
    Window screen = open("簡訊精靈參數設定");
    screen.press("簡訊餘額查詢");
    station.expectMessage("查詢簡訊主機失敗,請檢查是否可上網或是稍候再查詢").ok();
    EXPECT_TRUE(station.message().isEmpty());

    const HttpListener silent("no balance here");
    settings.setValue(setting::smsHost, silent.host());
    // A reply without a balance is passed over without a message, though the request did go out.
    screen.press("簡訊餘額查詢");
    EXPECT_TRUE(station.message().isEmpty());
    EXPECT_EQ(screen.text("smsanswer"), "");
    EXPECT_EQ(silent.targets().size(), 1);
}

} // namespace kevra
