/*
 * Defines the window for staff records, registered as "sales". The constructor gives RecordScreen
 * the key, the numbering and the query and browse windows, then places the personal and employment
 * cards beside the photo. Activating the photo opens the zoom window, which reads the path from
 * this screen's record.
 */
#include "framework/screens.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

class StaffScreen : public RecordScreen {
public:
    // The settings are taken from the opening because these arguments are evaluated before the
    // base class exists, when the screen's own members cannot yet be used.
    explicit StaffScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "業務基本資料建立系統",
                                    .key = sales::salesno,
                                    .numbering = staffNumbering(opening.workspace.context().settings),
                                    .queryWindow = "salessfmt",
                                    .browseWindow = "looksalesbrs",
                                    .helpTopic = "CH04",
                                    .blankKeyMessage = "員工代號無法為空白,故不可存檔",
                                })
    {
        // clang-format off
        const Form person{
            fgetkey("業務代號", sales::salesno).mainKey().search("seeksales"), getkey("業務名稱", sales::salesname), br,
            getkey("電        話", sales::tel), getkey("手        機", sales::mobile), br,
            getkey("地        址", sales::saddr).addressButton().span(2)};
        const Form employment{
            getkey("到職日期", sales::startdate), getkey("離職日期", sales::leftdate), br,
            getkey("聘用方式", sales::emptype).span(2), br,
            textget("職務說明", sales::rem).lines(5).span(2)};
        // clang-format on
        setBody(Strip{Stack{Card("基本資料", person), Card("任職資料", employment)},
                      Card("照片", getimage(sales::photopath, {240, 260}, [this] { zoomPhoto(); }))});
    }

private:
    // Passes the field's label and not the path. PictureZoom looks that label up in the shared
    // record and would fall back to the same photo field if it were missing.
    void zoomPhoto() { ask("photospg", {.arguments = {sales::photopath.label()}}); }
};

} // namespace

void registerStaffScreen(Registry& registry)
{
    registry.add<StaffScreen>("sales");
    registry.add("scr_sales", screenAdjustment("員工資料調整劃面", {"欄位名稱調整", "欄位名稱調整(Screen)"}));
}

} // namespace kevra
