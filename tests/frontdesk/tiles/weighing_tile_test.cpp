/*
 * Drives the weighing tile inside an entry screen: host() opens the prompt with one tile for a
 * code and a scale, touch() clicks it, and the tests read the form's record. The prompt is
 * registered once, but its tile is built when a screen is, from the code and scale that host() has
 * just stored. Each form is closed with 取消 at the end of its case.
 */
#include "driver/station.h"
#include "framework/screens.h"
#include "frontdesk/tiles/weighing_tile.h"
#include "support/scripted_scale.h"

#include <QTest>

namespace kevra {
namespace {

// A weighing entry screen: the fields that a touch fills, and one tile.
class WeighingTiles : public StationTest {
protected:
    WeighingTiles()
    {
        using namespace weighgoods;
        // The station's own goods table gives way to the one the tile reads. The barcode of W2
        // starts with the code W1, so a lookup by the beginning of a code would find the wrong
        // goods.
        db.dropTable("goods");
        db.createTable(table);
        db.insert({Row(table, {{goodno, "W1"},
                               {gbarcode, "4710"},
                               {goodname, "蘋果"},
                               {spec, "大顆"},
                               {unit, "個"},
                               {wunit, "斤"},
                               {wgprice, 80}}),
                   Row(table, {{goodno, "W2"}, {gbarcode, "W1X"}, {goodname, "香蕉"}, {wgprice, 35}})});
        registerHost();
    }

    Window host(const QString& code, WeighingScale scale)
    {
        // Both members are set before the prompt opens, because the Item callback reads them while
        // it builds the tile.
        m_code = code;
        m_scale = scale;
        return station.ask("weighing");
    }

    void registerHost()
    {
        using T = WeighingTile;
        // clang-format off
        station.registry().add("weighing", Prompt{"秤重", Stack{Form{
            getkey("品號", T::Code), getkey("品名", T::Name), getkey("規格", T::Spec), br,
            getkey("單位", T::Unit), getkey("秤重單位", T::WeighingUnit), getkey("秤重單價", T::WeighingPrice), br,
            getkey("數量", T::Count), getkey("重量", T::Weight), getkey("輸入", T::Entry), getkey("狀態", T::Status)},
            Item([this](Screen& screen) {
                // `tile` points to the tile of the screen built last, so touch() needs an open
                // form from host().
                tile = new WeighingTile(screen, m_scale);
                tile->setItem({m_code, "品項", 0, {}}, 0);
                return tile;
            })}});
        // clang-format on
    }

    void touch()
    {
        act([&] { QTest::mouseClick(tile, Qt::LeftButton); });
    }

    WeighingTile* tile = nullptr;

private:
    QString m_code;
    WeighingScale m_scale;
};
ON_BOTH_ENGINES(WeighingTiles);

TEST_P(WeighingTiles, ATouchFillsTheEntryWithTheItemAndItsWeight)
{
    struct Case {
        const char* code;
        bool scale;
        QStringList answers;
        int tries;
        const char* name;
        const char* weight;
        int reads;
    };
    // `tries` limits the readings: with 3, two zeros are passed over and 2.5 counts, while 0 still
    // gives one reading. A weight of 0 is entered all the same, with a count of 1.
    const Case cases[] = {
        {"W1", true, {"0", "0", "2.5"}, 3, "蘋果", "2.5", 3},
        {"W1", true, {"0", "2.5"}, 0, "蘋果", "0", 1}, // 0 tries is one; the message follows
        {"W1", false, {"2.5"}, 3, "蘋果", "1", 0},     // without a scale every weight is 1
        {"W1X", false, {}, 1, "香蕉", "1", 0},         // another item's barcode
        {"4710", true, {"0.75"}, 1, "蘋果", "0.75", 1},
    };
    for (const Case& c : cases) {
        ScriptedScale scale(c.answers);
        Window form = host(c.code, {c.scale ? &scale : nullptr, 12, c.tries});
        form.type("輸入", "x");
        touch();
        // A weight of 0 brings up a message, which is answered here before the form is used again.
        if (QString(c.weight) == "0")
            station.expectMessage("讀取重量為0,請重試!").ok();
        const Row& entry = form.screen().record();
        EXPECT_EQ(entry[WeighingTile::Name], c.name) << c.code;
        EXPECT_EQ(entry[WeighingTile::Count], 1);
        EXPECT_EQ(entry[WeighingTile::Weight], *Decimal::parse(QString(c.weight))) << c.code;
        // One entry for each reading, all on port 12; without a scale the list stays empty.
        EXPECT_EQ(scale.ports, QList<int>(c.reads, 12)) << c.code;
        EXPECT_EQ(entry[WeighingTile::Entry], "");
        EXPECT_EQ(entry[WeighingTile::Status], "商品");
        EXPECT_EQ(form.focused(), "輸入");
        form.press("取消");
    }
}

TEST_P(WeighingTiles, AnItemThatIsNotFoundOnlyClearsTheEntry)
{
    // The scale has an answer ready, so the empty list of ports below shows that it is not asked
    // for goods that are not found.
    ScriptedScale scale({"2"});
    Window form = host("none", {&scale, 1, 1});
    form.type("品名", "舊").type("輸入", "x");
    touch();
    const Row& entry = form.screen().record();
    EXPECT_EQ(entry[WeighingTile::Name], "舊");
    EXPECT_EQ(entry[WeighingTile::Entry], "");
    EXPECT_EQ(entry[WeighingTile::Status], "商品");
    EXPECT_TRUE(scale.ports.isEmpty());
    form.press("取消");
}

TEST_P(WeighingTiles, AllOfTheItemsFieldsArrive)
{
    // The empty WeighingScale has no scale, so the touch needs no answers and shows no message.
    Window form = host("W1", {});
    touch();
    form.shot("tiles/weighing");
    EXPECT_EQ(form.text("品號"), "W1");
    EXPECT_EQ(form.text("規格"), "大顆");
    EXPECT_EQ(form.text("單位"), "個");
    EXPECT_EQ(form.text("秤重單位"), "斤");
    EXPECT_EQ(form.screen().record()[WeighingTile::WeighingPrice], 80);
    form.press("取消");
}

} // namespace
} // namespace kevra
