/*
 * Runs the customer screen and its side windows through the station driver and checks the stored
 * row, the text shown or the widgets themselves. The tests work on the customers C1, C2 and C3
 * that the fixture provides, or on ones they add. Side pages hand their entries to the customer
 * screen, whose save writes them and whose undo drops them. Where a button leads to a window of
 * another area, standIn takes its place and the test reads the call from requested. The last tests
 * hold the supplier screen to the same rules.
 */
#include "driver/layout_faults.h"
#include "framework/controls/picture_box.h"
#include "partners_test.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

namespace kevra {

// open goes through the menu, while openOn passes a customer code as the screen's argument. stored
// reads the database on each call, so it shows what was saved and not what the screen holds; the
// customer must exist.
class Customers : public PartnersTest {
protected:
    Window open() { return station.open("客戶管理", "客戶資料管理系統"); }
    Window openOn(const QString& code) { return station.ask("ctm", {.arguments = {code}}); }
    Row stored(const QString& code) { return db.find(ctm::ctmno, code).value(); }
};
ON_BOTH_ENGINES(Customers);

TEST_P(Customers, AreCreatedChangedAndDeletedByKeyboard)
{
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier).keys("A大安機電工程行\n");
    // Read from the screen, as the test does not choose the code itself and needs it for the
    // lookups below.
    const QString code = screen.text("客戶代號");
    save(screen);
    // Nobody typed the short name: it is the first four characters of the name. Once set, it stays
    // when the name changes, as the next save shows.
    EXPECT_EQ(stored(code)[ctm::shortname], "A大安機");
    EXPECT_EQ(stored(code)[ctm::paytrem], "期票");
    EXPECT_EQ(stored(code)[ctm::datadate], QDate(2024, 3, 5));

    screen.key(Qt::Key_E, Qt::AltModifier).fill("客戶名稱", "ABC 會展企劃").keys("\n");
    // A name already held by C1 brings a notice, not a refusal: the save after it goes through.
    station.expectMessage("有相同之客戶名稱,客戶代號為 C1").ok();
    save(screen);
    EXPECT_EQ(stored(code)[ctm::ctmname], "ABC 會展企劃");
    EXPECT_EQ(stored(code)[ctm::shortname], "A大安機");

    screen.key(Qt::Key_D, Qt::AltModifier);
    station.expectMessage("是否確定刪除?").answer(Answer::Yes);
    EXPECT_FALSE(db.exists(ctm::ctmno, code));
}

TEST_P(Customers, LoseAnEntryThatAnotherStationChangedAnyFieldOfAndShowTheLastCustomer)
{
    // Not blank, as both saves would otherwise fill it in alike.
    db.save(stored("C2").set(ctm::paytrem, "現金"));
    Window screen = openOn("C2");
    screen.press("修改").fill("電話(一)", "04-1111");
    Station other(scratch);
    // The other station changes a field this one has not touched, and that is enough to make the
    // save below fail. The telephone number typed here is then lost.
    other.ask("ctm", {.arguments = {"C2"}}).press("修改").fill("聯絡人", "王小明").key(Qt::Key_F3);
    other.expectMessage("存檔完畢!是否繼續").answer(Answer::No);

    screen.key(Qt::Key_F3);
    station.expectMessage("存檔不成功!請檢查及重新輸入!(01111111111)").ok();
    EXPECT_EQ(stored("C2")[ctm::tel1], "02-2755-6600");
    EXPECT_EQ(stored("C2")[ctm::attention], "王小明");
    EXPECT_EQ(screen.screen().mode(), Mode::Browse);
    EXPECT_EQ(screen.text("客戶代號"), "C3");
}

TEST_P(Customers, KeepTheDaysTypedOrWhatTheyHeldOnceASignOrCommaIsRefused)
{
    Window screen = open();
    screen.key(Qt::Key_A, Qt::AltModifier).keys("A大安機電工程行\n");
    const QString code = screen.text("客戶代號");
    // 1,5 must end as 1 and not as 15, and -1 as 0 and not as 1.
    screen.fill("結帳日", "").keys("1,5").fill("收款天數", "").keys("-1");
    save(screen);
    EXPECT_EQ(stored(code)[ctm::debtday], 1);
    EXPECT_EQ(stored(code)[ctm::paymday], 0);
}

TEST_P(Customers, StandWholeInTheProgramWindowOfASmallDisplayAndBringEachFieldIntoSightAsItIsEntered)
{
    station.resizeProgram(1024, 740);
    Window screen = open();
    Screen& window = screen.screen();
    EXPECT_LE(window.width(), 1024 - 16);
    EXPECT_THAT(layoutFaults(window), testing::IsEmpty());
    for (const char* button : {"留言", "撥號", "日曆"})
        EXPECT_TRUE(screen.isEnabled(button)) << button;

    const auto* body = window.findChild<QScrollArea*>("body");
    ASSERT_TRUE(body);
    // Maps the focused widget into the viewport's coordinates and wants its whole rectangle
    // inside, so a half-hidden field counts as out of sight, as does having no focus.
    const auto inSight = [&] {
        const QWidget* focused = QApplication::focusWidget();
        return focused
               && body->viewport()->rect().contains(QRect(focused->mapTo(body->viewport(), QPoint()), focused->size()));
    };
    screen.press("新增");
    QStringList walked;
    // The limit of 60 steps ends the walk if Return does not reach 區域別; the check after the loop
    // then reports it, where the test would otherwise hang.
    for (int step = 0; step < 60 && !walked.contains("區域別"); ++step) {
        walked << withoutBlanks(screen.focused());
        EXPECT_TRUE(inSight()) << walked.back().toStdString();
        screen.key(Qt::Key_Return);
    }
    for (const char* field : {"結帳日", "區域別"})
        EXPECT_TRUE(walked.contains(field)) << field;
}

TEST_P(Customers, EscapeClosesEveryLookupWindowWithoutAnAnswer)
{
    for (const char* name : {"seekctm", "lookctm", "ctmsfmt", "lookctmbrs"}) {
        Window lookup = station.ask(name);
        // Closing may delete the screen. A QPointer turns null then, where a plain pointer would
        // dangle in the check below.
        const QPointer<Screen> screen = &lookup.screen();
        lookup.key(Qt::Key_Escape);
        EXPECT_FALSE(station.answered()) << name;
        EXPECT_TRUE(!screen || !screen->isVisible()) << name;
    }
}

// The scroll bar that more customers than the list shows bring takes its room from the widest column, so that
// the names stay whole without a bar across.
TEST_P(Customers, FillTheSearchListWithoutRunningPastItsEdge)
{
    // Adds 30 customers, C10 to C39, to bring up the vertical scroll bar. Asserting that bar keeps
    // the test from passing on a list short enough to need none.
    for (int number = 10; number < 40; ++number)
        add(ctm::table, {{ctm::ctmno, QString("C%1").arg(number)}, {ctm::ctmname, "聯信活動整合有限公司"}});
    Window lookup = station.ask("seekctm");
    const auto* list = lookup.screen().findChild<QTableView*>();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_P(Customers, NeedACodeOfTheirOwnAndAValidTaxId)
{
    set(pos::customerNumbering, "1");
    set(pos::checksTaxIds, "1");
    Window screen = open();
    // 新增 is pressed once, in the loop's initializer; both buttons are then tried on the same blank
    // entry.
    for (screen.press("新增"); const char* button : {"存檔", "複製"}) {
        screen.press(button);
        station.expectMessage("客戶代號無法為空白").ok();
    }
    screen.type("客戶代號", "C1");
    station.expectMessage("此編號已存在檔內").ok();
    screen.type("客戶代號", "C9").type("統一編號", "00000001");
    station.expectMessage("統一編號有錯").ok();
    EXPECT_EQ(screen.focused(), "統一編號");
    // The two letters after the eight digits do not fail the check and are stored with them.
    save(screen.type("統一編號", "00000079XY"));
    EXPECT_EQ(stored("C9")[ctm::idno], "00000079XY");
}

TEST_P(Customers, CopyTheTermsOfAnotherButNotItsInvoiceTitle)
{
    Window screen = open();
    // The copy passes through three windows: Alt+Q opens ctmcopy, F2 there opens seekctm to pick
    // C2, and Ctrl+Return takes the terms over into the entry for C1.
    screen.press("修改").key(Qt::Key_Q, Qt::AltModifier);
    station.window("ctmcopy").key(Qt::Key_F2);
    station.window("seekctm").shot("seekctm").pick("C2");
    station.window("ctmcopy").shot("ctmcopy").key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(screen.shot("ctm_editing").text("業務名稱"), "林志豪");
    save(screen);
    EXPECT_EQ(stored("C1")[ctm::credit], 500000);
    EXPECT_EQ(stored("C1")[ctm::ctmnamer], "");
    EXPECT_EQ(stored("C1")[ctm::crareano], "01");
}

TEST_P(Customers, HavePagesThatAreSavedAndUndoneWithTheRecord)
{
    set(pos::slot(pos::customerFieldsShown, 0, 1), "1");
    set(pos::consignmentDealers, "1");
    // Makes 3 + 80 + 4 = 87 characters, to show that a long path is stored uncut.
    const QString longPath = "C:\\" + QString(80, u'p') + ".jpg";
    Window screen = openOn("C2");
    screen.shot("ctm").press("MORE");
    EXPECT_FALSE(station.window("ctmm").isEnabled("英文名稱"));
    EXPECT_FALSE(station.window("ctmm").offers("點數客戶"));
    const Screen& page = station.window("ctmm").screen();
    EXPECT_EQ(page.height(), page.sizeHint().height());
    station.window("ctmm").press("確定");

    screen.press("修改").press("MORE");
    // 確定 hands the page's entry to the record being edited, not to the database. F4 on the main
    // screen drops it, so ectmname must still be empty at the end.
    station.window("ctmm").type("英文名稱", "Dropped").press("確定");
    screen.key(Qt::Key_F4).press("修改").press("MORE");
    station.window("ctmm").choose("血型", "AB").type("最高學歷", "專科").shot("ctmm").press("確定");
    screen.press("聯絡人");
    station.window("attention").type("attention1", "第九位").type("atel10", "0999").shot("attention").press("確定");
    screen.press("自定頁");
    EXPECT_FALSE(station.window("ctmsusr").offers("自定(C2)"));
    station.window("ctmsusr").type("自定(C1)", "銀卡").shot("ctmsusr").press("確定");
    screen.press("照片");
    act([&] { station.window("ctmpict").screen().ask("photospg", {.arguments = {"photo03"}}); });
    station.window("photospg").type("照片檔名", longPath).shot("photospg").press("確定");
    station.window("ctmpict").shot("ctmpict").press("確定");
    save(screen);

    const Row row = stored("C2");
    const Values expected{{ctm::ectmname, ""},         {ctm::blood, 3},       {ctm::aceseundem, "專科"},
                          {ctm::attention1, "第九位"}, {ctm::atel10, "0999"}, {ctm::udcname1, "銀卡"},
                          {ctm::photo03, longPath}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(row.value(field), value) << field.name;
}

// An empty photo shows a camera in its place, whole: its outline stands on its right as on its left.
TEST_P(Customers, AnEmptyPhotoShowsAWholeCamera)
{
    Window screen = openOn("C2");
    screen.press("照片");
    auto* box = station.window("ctmpict").screen().findChild<PictureBox*>();
    ASSERT_NE(box, nullptr);
    QImage image;
    act([&] { image = box->grab().toImage(); });
    // The camera stands at the middle, far from the box's frame.
    const QRect middle = QRect(0, 0, 64, 64).translated(image.rect().center() - QPoint(32, 32));
    // The corner of the square is taken as background, so the camera must leave that corner free.
    const int background = qGray(image.pixel(middle.topLeft()));
    // How many of each column's pixels stand out from the box.
    std::vector<int> drawn(middle.width());
    // Both start at the opposite end, so the first pixel found sets top and bottom alike.
    int top = middle.bottom();
    int bottom = middle.top();
    for (int x = middle.left(); x <= middle.right(); ++x) {
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            if (std::abs(qGray(image.pixel(x, y)) - background) > 40) {
                ++drawn[x - middle.left()];
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const auto first = std::ranges::find_if(drawn, [](int count) { return count > 0; });
    // The assertion on first covers this search too, as one drawn column is enough for both to
    // succeed.
    const auto last = std::find_if(drawn.rbegin(), drawn.rend(), [](int count) { return count > 0; });
    ASSERT_NE(first, drawn.end()) << "no camera drawn";
    const int height = bottom - top + 1;
    // Asks in whole numbers for three quarters of the height: a camera 20 pixels high needs 15 in
    // its outermost column. With a side cut off, that column would hold little more than the ends
    // of the top and bottom lines.
    EXPECT_GE(*first * 4, height * 3) << "its left side";
    EXPECT_GE(*last * 4, height * 3) << "its right side";
    station.window("ctmpict").press("確定");
}

TEST_P(Customers, AreQueriedByOneCriterionAtATime)
{
    set(pos::slot(pos::customerFieldsShown, 0, 1), "1");
    // No criterion lists C2, C1, C3, which is not the order of the codes. A blank before ABC does
    // no harm, and 55 is found inside 02-2755-6600.
    const std::pair<Cells, QStringList> cases[] = {
        {{}, {"C2", "C1", "C3"}},       {{{"客戶名稱", " ABC"}}, {"C1"}},
        {{{"電話", "55"}}, {"C2"}},     {{{"業務代號", "S1"}}, {"C2"}},
        {{{"自定(C1)", "卡"}}, {"C1"}}, {{{"自定(C1)", "卡"}, {"統一編號", "0459"}}, {}},
    };
    for (const auto& [criteria, found] : cases) {
        Window query = station.ask("ctmsfmt");
        for (const auto& [field, text] : criteria)
            query.fill(field, text);
        // With two criteria the later one, 統一編號, locks the name and also 自定(C1), although that was
        // filled first.
        if (criteria.size() == 2) {
            EXPECT_FALSE(query.isEnabled("客戶名稱") || query.isEnabled("自定(C1)"));
        }
        query.shot("ctmsfmt").press("確定");
        EXPECT_EQ(station.window("lookctm").column("客戶代號"), found);
        station.window("lookctm").press("取消");
        EXPECT_FALSE(station.answered());
    }
}

TEST_P(Customers, StayOnTheScreenUnlessASearchEndsWithoutAChoice)
{
    Window screen = open();
    screen.press("瀏灠");
    Window list = station.window("lookctmbrs").shot("lookctmbrs");
    EXPECT_EQ(list.cell(1, "付款方式"), "月結30期票");
    list.pick("C2");
    screen.press("查詢");
    // Cancelling the criteria leaves the screen on C2. Cancelling the list of results, further
    // down, moves it to C1 instead.
    station.window("ctmsfmt").press("取消");
    EXPECT_EQ(screen.text("客戶代號"), "C2");

    screen.press("查詢");
    station.window("ctmsfmt").press("確定");
    station.window("lookctm").shot("lookctm").press("取消");
    EXPECT_EQ(screen.text("客戶代號"), "C1");
}

TEST_P(Customers, AreReachedByMailMessageAndTelephone)
{
    for (const char* window : {"addmail", "addmsg", "callout"})
        standIn(window);
    // Opened through the workspace and not with station.ask, and so expected not to be modal. The
    // second argument, M00007, must reach the message window as its fourth.
    act([&] { workspace().open("ctm", {.arguments = {"C2", "M00007"}}); });
    Window screen = station.window("ctm");
    EXPECT_FALSE(screen.screen().isModal());

    screen.press("傳郵件");
    EXPECT_THAT(requested.arguments, ElementsAre("客戶", "C2", "永豐營造股份有限公司", "mei@yf.example"));
    screen.press("留言");
    EXPECT_EQ(requested.arguments.value(3), "M00007");
    screen.press("撥號");
    QStringList numbers;
    for (const Row& row : std::get<Rows>(requested.rows))
        numbers << row[dial::tel];
    EXPECT_THAT(numbers, ElementsAre("02-2755-6600", "0912-345678", "0933"));

    screen.press("下筆").press("留言");
    // The message number came with C2, so it must not follow the screen to the next customer.
    EXPECT_TRUE(requested.arguments.value(3).isEmpty());
    screen.press("撥號");
    station.expectMessage("未輸入任何電話可以撥號").ok();
}

TEST_P(Customers, AndSuppliersOfferMailSmsMessagesAndDiallingOnlyOnceThoseWindowsExist)
{
    const std::pair<QString, QString> buttons[] = {
        {"傳郵件", "addmail"}, {"傳簡訊", "addmsg2"}, {"留言", "addmsg"}, {"撥號", "callout"}};
    for (const char* name : {"ctm", "sup"}) {
        Window screen = station.ask(name);
        // Compares with the registry rather than with false, so the loop still holds when one of
        // these windows gets registered.
        for (const auto& [button, window] : buttons)
            EXPECT_EQ(screen.isEnabled(button), station.registry().find(window) != nullptr)
                << name << ' ' << button.toStdString();
        screen.press("離開");
    }
    for (const auto& [button, window] : buttons)
        standIn(window);
    Window screen = station.ask("sup");
    for (const auto& [button, window] : buttons)
        EXPECT_TRUE(screen.isEnabled(button)) << button.toStdString();
}

TEST_P(Customers, AndSuppliersHoldTheCallsUntilClosedOrDenied)
{
    for (const auto& [name, cell] : {std::pair("ctm", Cell{3, 4}), std::pair("sup", Cell{1, 4})}) {
        calls().callids[1] = true;
        Window screen = station.ask(name, {.arguments = {"X"}, .cell = cell});
        EXPECT_TRUE(calls().telstatus);
        screen.press("離開");
        EXPECT_FALSE(calls().telstatus || calls().callids[1]);

        calls() = {true, {true, true, true, true}};
        // The leading 0 takes away the right to open the screen, whatever the nine digits after it
        // allow.
        station.grant(cell, "0111111111");
        // The bindings are copied in by name, as a lambda cannot capture structured bindings
        // directly before C++20.
        act([&, name = name, cell = cell] { workspace().open(name, {.arguments = {"X", "M1"}, .cell = cell}); });
        station.expectMessage("使用權限不足,不可使用此功能").ok();
        // A screen refused for lack of rights must let go of the call as well. With a second
        // argument the flag at index 3 is cleared, where the call with one argument cleared index
        // 1.
        EXPECT_FALSE(station.isOpen(name) || calls().telstatus || calls().callids[3]);
    }
}

} // namespace kevra
