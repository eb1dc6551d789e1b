/*
 * Checks the on-screen keypads from the keys pressed to the entry shown and the answer their
 * caller receives. It covers how amounts add up, where the keypads open, which of them lack a
 * title bar and what Escape does. Two tests go through the cashier window instead, because a shift
 * change and a discount must also leave the till behind them in the right state.
 */
#include "driver/station.h"
#include "framework/controls/input.h"
#include "platform/secrets.h"
#include "rental/documents.h"
#include "schema/tables.h"

namespace kevra {
namespace {

class Keypads : public StationTest {};
ON_BOTH_ENGINES(Keypads);

// The box is read as a number, the key's amount is added and the sum is rounded: 12.5 and 5 make
// 17.5, shown as 18, and -3.4 and 1000 make 996.6, shown as 997. An empty box counts as zero, and
// the thousands comma and the unit after the 9 do not disturb the reading.
TEST_P(Keypads, TheAmountKeysAddTheirAmountAndLeaveAWholeNumber)
{
    struct Case {
        const char* typed;
        std::vector<const char*> keys;
        const char* entry;
    };
    const Case cases[] = {
        {"", {"+100"}, "100"},   {"", {"+100", "+100"}, "200"}, {"12.5", {"+5"}, "18"},
        {"9 元", {"+10"}, "19"}, {"-3.4", {"+1000"}, "997"},    {"1,000", {"+100"}, "1100"},
    };
    for (const Case& c : cases) {
        Window keypad = station.ask("priceadd");
        if (*c.typed)
            keypad.type("輸入", c.typed);
        for (const char* key : c.keys)
            keypad.press(key);
        EXPECT_EQ(keypad.text("輸入"), c.entry) << c.typed;
        keypad.press("確定");
        EXPECT_EQ(station.answered().value().key, c.entry) << c.typed;
    }
}

TEST_P(Keypads, TheAmountKeysTakeTheSettingsAmountsAboveZero)
{
    // Only a number above zero replaces a key's amount. 2000 takes the place of 1000, and " 200"
    // that of 100 in spite of its space; the word and the 0 leave +50 and +5 as they were.
    station.settings().set(pos::slot(pos::priceKeypadSteps, 0, 5), "2000");
    station.settings().set(pos::slot(pos::priceKeypadSteps, 2, 5), " 200");
    station.settings().set(pos::slot(pos::priceKeypadSteps, 3, 5), "尺寸");
    station.settings().set(pos::slot(pos::priceKeypadSteps, 5, 5), "0");
    Window keypad = station.ask("priceadd");
    for (const char* shown : {"+2000", "+500", "+200", "+50", "+10", "+5"})
        EXPECT_TRUE(keypad.offers(shown)) << shown;
    EXPECT_FALSE(keypad.offers("+1000"));
    EXPECT_FALSE(keypad.offers("+100"));
    keypad.press("+2000").press("+200").press("+5");
    // The keys add what they show: 2000 + 200 + 5.
    EXPECT_EQ(keypad.text("輸入"), "2205");
    keypad.press("取消");
}

TEST_P(Keypads, TheQuantityAndCardKeypadsOpenWhereTheirCallerPutsThem)
{
    for (const char* name : {"qtyadd", "idnoadd"}) {
        Window keypad = station.ask(name, {.arguments = {1}, .at = QPoint(30, 40)});
        EXPECT_EQ(keypad.screen().pos(), QPoint(30, 40)) << name;
        keypad.press("取消");
    }
    // However near the edge, the whole keypad stays on the display.
    Window keypad = station.ask("qtyadd", {.arguments = {1}, .at = QPoint(5000, 5000)});
    // Measured with the frame and against the area free for windows, so no edge of the keypad may
    // be cut off.
    const QRect display = keypad.screen().screen()->availableGeometry();
    const QRect frame = keypad.screen().frameGeometry();
    EXPECT_TRUE(display.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " in " << display.width() << "x" << display.height();
    keypad.press("取消");
}

TEST_P(Keypads, TheRentalPeriodOpensTheDayKeypadBesideItsKey)
{
    Window period = station.ask("rsetdate");
    period.type("租借起日", "20240305");
    period.press("鍵盤");
    Window keypad = station.window("qtyadd");
    const QWidget& key = period.screen().button("keypad");
    // The keypad's top left corner meets the key's top right one, so the key stays uncovered.
    EXPECT_EQ(keypad.screen().pos(), key.mapToGlobal(QPoint(key.width(), 0)));
    keypad.press("取消");
    period.press("確定");
}

TEST_P(Keypads, AShiftChangeTakesTheShiftAsTypedWhetherTheShiftTableHoldsItOrNot)
{
    addMasterData(db);
    station.settings().set(pos::frontDeskStore, "S1");
    db.save(Row(usermark::table,
                {{usermark::logno, "AMY"}, {usermark::logid, hashPassword("1")}, {usermark::salesno, "E07"}}));
    Window cashier = station.open("選購精靈", "前檯收銀管理系統");
    // The leading space must survive: the shift is taken over exactly as typed, not trimmed or
    // looked up.
    for (const char* shift : {" N9", "N9"}) {
        cashier.press("換班");
        station.window("class2").type("人員帳號", "AMY").type("人員密碼", "1").type("班別", shift).press("確定");
        EXPECT_EQ(cashier.text("班別"), shift);
    }
    cashier.press("換班");
    station.window("class2").type("人員帳號", "AMY").type("人員密碼", "1").type("班別", "  ").press("確定");
    station.expectMessage("請輸入正確的登入資訊或班別有誤,無法換班").ok();
    // A shift of blanks alone is refused, and the one from the last successful change stays.
    EXPECT_EQ(cashier.text("班別"), "N9");
}

TEST_P(Keypads, TheRollKeyboardHasNoTitleBar)
{
    Window keyboard = station.ask("recpadd");
    EXPECT_TRUE(keyboard.screen().windowFlags().testFlag(Qt::FramelessWindowHint));
    keyboard.press("取消");
    Window management = station.ask("recpall");
    // The management window is the counterpart: it keeps its title bar, so the missing one belongs
    // to the keyboard window alone.
    EXPECT_FALSE(management.screen().windowFlags().testFlag(Qt::FramelessWindowHint));
    management.press("取消");
}

TEST_P(Keypads, TheCardKeypadHasNoTitleBar)
{
    Window keypad = station.ask("idnoadd", {.at = QPoint(30, 40)});
    EXPECT_TRUE(keypad.screen().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(keypad.screen().pos(), QPoint(30, 40));
    keypad.press("取消");
}

TEST_P(Keypads, EscClosesTheDiscountKeypadAsItClosesTheOtherKeypads)
{
    addMasterData(db);
    station.settings().set(pos::frontDeskStore, "S1");
    Window cashier = station.open("選購精靈", "前檯收銀管理系統");
    cashier.keys("A\n");
    const QString price = cashier.cell(0, "單價");
    cashier.press("折扣");
    Window discount = station.window("disadd");
    // The 5 is typed but not confirmed, so Escape has an entry to throw away.
    discount.press("5").key(Qt::Key_Escape);
    EXPECT_FALSE(discount.isOpen());
    // Once: the till under it stays, and nothing was discounted.
    EXPECT_TRUE(cashier.isOpen());
    EXPECT_EQ(cashier.cell(0, "單價"), price);
    EXPECT_EQ(cashier.lineCount(), 1);
    EXPECT_EQ(station.message(), "");
    for (const char* name : {"priceadd", "idnoadd"}) {
        Window keypad = station.ask(name);
        keypad.press("5").key(Qt::Key_Escape);
        EXPECT_FALSE(keypad.isOpen()) << name;
        // Escape gives the caller no answer at all, not even the 5 already typed.
        EXPECT_FALSE(station.answered().has_value()) << name;
    }
}

} // namespace
} // namespace kevra
