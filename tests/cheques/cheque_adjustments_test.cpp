/*
 * Drives the adjustment windows of the cheque screens, where the user picks what to adjust: a
 * report layout, a screen program or an export program. For layouts the designer is replaced by a
 * screen that notes its argument and closes. For programs the test reads the message that the
 * program doesn't exist.
 */
#include "driver/station.h"

namespace kevra {

using testing::HasSubstr;

class ChequeAdjustments : public StationTest {
protected:
    /// The layout that the window's Report choice hands the designer, which is stood in for here.
    QString designedLayout(const QString& window, const QString& variant)
    {
        // Closes itself while opening, so the press that opened it returns with the layout's name
        // already noted.
        struct StandIn : Screen {
            StandIn(const Opening& opening, QString* noted) : Screen(opening)
            {
                *noted = argument(0).text();
                dismiss();
            }
        };
        QString noted;
        Registry spare;
        const Registration& added = spare.add<StandIn>("designer", &noted);
        const_cast<Registration&>(*station.registry().find("designer")) = added;
        // Dropping the four characters of "scr_" gives the argument: scr_pckin is opened with
        // pckin.
        Window adjustment = station.ask(window, {.arguments = {window.mid(4)}});
        if (!variant.isEmpty())
            adjustment.choose({}, variant);
        // The Report choice comes first, and is chosen on opening.
        adjustment.press("確定");
        adjustment.press("取消");
        return noted;
    }
};
ON_BOTH_ENGINES(ChequeAdjustments);

// scr_pchksign2 serves three layouts, so its cases differ by variant. The other windows have a
// single layout and leave the variant blank.
TEST_P(ChequeAdjustments, EachPrintWindowDesignsTheLayoutItPrints)
{
    const struct {
        const char* window;
        const char* variant;
        const char* layout;
    } cases[] = {
        {"scr_pckin", "", "rpckin"},
        {"scr_pckout", "", "rpckout"},
        {"scr_pckage", "", "rpckage"},
        {"scr_pckcasha", "", "rpckcasha"},
        {"scr_pchksign2", "一般", "rpchksign2"},
        {"scr_pchksign2", "2張", "rpchksign3"},
        {"scr_pchksign2", "支票套印", "rpcheckout"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(designedLayout(each.window, each.variant), each.layout) << each.window << " " << each.variant;
}

TEST_P(ChequeAdjustments, TheCollectionListsWindowHasNoWayToTheExportProgram)
{
    Window collection = station.ask("scr_pckcasha", {.arguments = {"pckcasha"}});
    EXPECT_FALSE(collection.offers("匯出程式調整(Export)"));
    collection.choose({}, "欄位名稱調整(Screen)").press("確定");
    // The message is looked up twice: first to read its text, then to close it.
    EXPECT_THAT(station.expectMessage("scr_pckcasha").text().toStdString(), HasSubstr("),不存在"));
    station.expectMessage("scr_pckcasha").ok();
    collection.press("取消");
}

// These windows are opened without arguments and without a Report choice, so confirming at once
// goes to the screen program.
TEST_P(ChequeAdjustments, TheDataScreensEditTheirOwnScreenProgramWithoutBeingTold)
{
    for (const char* screen : {"account", "checkin", "checkout"}) {
        Window adjustment = station.ask(QString("scr_") + screen);
        EXPECT_FALSE(adjustment.offers("報表格式調整(Report)"));
        adjustment.press("確定");
        EXPECT_THAT(station.expectMessage(QString("scr_") + screen).text().toStdString(), HasSubstr("),不存在"));
        station.expectMessage("不存在").ok();
        adjustment.press("取消");
    }
}

} // namespace kevra
