#include "driver/station.h"
#include "framework/controls/input.h"
#include "platform/secrets.h"
#include "rental/documents.h"
#include "schema/tables.h"

namespace kevra {
namespace {

class Keypads : public StationTest {};
ON_BOTH_ENGINES(Keypads);

TEST_P(Keypads, TheAmountKeysAddTheirAmountAndLeaveAWholeNumber)
{
    struct Case {
        const char* typed;
        std::vector<const char*> keys;
        const char* entry;
    };
    const Case cases[] = {
        {"", {"+100"}, "100"},   {"", {"+100", "+100"}, "200"}, {"12.5", {"+5"}, "18"},
        {"9 元", {"+10"}, "19"}, {"-3.4", {"+1000"}, "997"},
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
    EXPECT_EQ(keypad.text("輸入"), "2205");
    keypad.press("取消");
}

} // namespace
} // namespace kevra
