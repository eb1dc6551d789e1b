/*
 * Plays a clerk at the lessor screen through the station driver, on top of the records that the
 * shared fixture has stored. One test enters a new lessor and reads the saved row back from the
 * database. The other runs queries and checks whether the hit is shown at once or picked from a
 * list.
 */
#include "partners_test.h"

namespace kevra {

class Lessors : public PartnersTest {
protected:
    Window open() { return station.open("基本資料", "出  租  人資料建立系統"); }
};
ON_BOTH_ENGINES(Lessors);

TEST_P(Lessors, MayShareABlankCodeButNoOther)
{
    // This lessor has no code at all, so the save further down makes a second blank one. L1, in
    // contrast, is refused as soon as it is typed.
    add(renter::table, {{renter::renname, "無代號"}});
    add(ctmarea::table, {{ctmarea::areano, "N"}, {ctmarea::areaname, "北區"}});
    Window screen = open();
    screen.press("新增").type("出租人代號", "L1");
    station.expectMessage("此編號已存在檔內").ok();
    screen.type("出租人代號", "").type("出租人名稱", "王大同").type("業務代號", "S1").pressBeside("區域別");
    station.window("lookctmarea").pick("北區");
    save(screen.shot("renter"));

    const Row stored = db.find(renter::renname, "王大同").value();
    // Nobody typed this value: 1 is what a new lessor gets by default.
    EXPECT_EQ(stored[renter::sex], 1);
    EXPECT_EQ(stored[renter::placeno], "N");
    EXPECT_EQ(screen.text("出租人名稱"), "王大同");
    EXPECT_EQ(screen.text("業務名稱"), "林志豪");
}

TEST_P(Lessors, AreListedOnlyWhenSeveralMatch)
{
    Window screen = open();
    // 沒有 matches no lessor, so L2 from the round before has to stay on the screen.
    for (const char* name : {"長榮", "沒有"}) {
        screen.press("查詢");
        station.window("rentersfmt").fill("出租人名稱", name).shot("rentersfmt").press("確定");
        EXPECT_EQ(screen.text("出租人代號"), "L2");
    }
    screen.press("查詢");
    // The criterion S1 also finds L2, whose staff code is S10. With two hits the list opens.
    station.window("rentersfmt").fill("業務代號", "S1").press("確定");
    EXPECT_THAT(station.window("lookrenter").column("出租人代號"), ElementsAre("L1", "L2"));
    station.window("lookrenter").pick("張文雄");
    EXPECT_EQ(screen.text("出租人代號"), "L1");
}

} // namespace kevra
