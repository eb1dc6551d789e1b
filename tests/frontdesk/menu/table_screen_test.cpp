/*
 * Drives the table map as a screen in a station's window: a test presses captions, answers the
 * messages in the order they come, and then checks the database and the button views. The fixture
 * fills area A and registers the screen with a shared setup, through which a test receives the
 * orders and hands in the parts of a split. A last test checks the colour of a single button view
 * without station or database.
 */
#include "menu_host.h"
#include "table_map_host.h"

namespace kevra {
namespace {

/// The table map of area A on a station, at 12:30.
class TableScreen : public StationTest {
protected:
    // The rows, the clock and the registration must be ready before a test asks for the screen.
    void SetUp() override
    {
        createMenuTables(db);
        station.context().clock = [] { return QDateTime({2024, 3, 5}, {12, 30}); };
        // Tables are 150 wide and start at 20, 200 and 380, which leaves 30 between neighbours.
        const auto add = [&](int key, const QString& number, int left,
                             std::initializer_list<std::pair<Column, Value>> values) {
            Row row(tstable::table, {{tstable::areano, "A"},
                                     {tstable::pkno, key},
                                     {tstable::line_no, key},
                                     {tstable::tableno, number},
                                     {tstable::tablename, "桌"},
                                     {tstable::tbtype, 20},
                                     {tstable::tbleft, left},
                                     {tstable::tbtop, 20},
                                     {tstable::tbwidth, 150},
                                     {tstable::tbheight, 110},
                                     {tstable::usetime, 120}});
            for (const auto& [field, value] : values)
                row.setValue(field, value);
            db.save(row);
        };
        add(1, "A1", 20,
            {{tstable::nowcond, Dining},
             {tstable::intime, "10:50"},
             {tstable::inpeople, 4},
             {tstable::tamount, 1200},
             {tstable::prncond, 1}});
        add(2, "A2", 200, {});
        add(3, "A3", 380, {{tstable::nowcond, Reserved}});
        db.save(Row(toutp::table, {{toutp::tradeno, "T001"}, {toutp::deskno, "A1"}}));
        db.save(Row(tsarea::table, {{tsarea::areano, "A"}, {tsarea::imaxno, 3}}));
        setup->options.showsAmount = true;
        // Records the opening and returns at once, so a touched table needs no order screen to be
        // closed.
        setup->order = [this](const OrderOpening& opening) { orders.push_back(opening); };
        // The screen gets a view of the setup it cannot change, while the test keeps the same
        // object and can still alter it with the screen open.
        station.registry().add<TableMapScreen>(TableMapScreen::Name, std::shared_ptr<const TableHostSetup>(setup));
    }
    // The cast is unchecked, so the window must be one opened under TableMapScreen::Name.
    TableMapScreen& screen(Window& window) { return static_cast<TableMapScreen&>(window.screen()); }

    std::shared_ptr<TableHostSetup> setup = std::make_shared<TableHostSetup>();
    std::vector<OrderOpening> orders;
};
ON_BOTH_ENGINES(TableScreen);

TEST_P(TableScreen, ATableIsOrderedMovedSplitAndUnsplitByTouch)
{
    Window map = station.ask(TableMapScreen::Name);
    map.shot("tstablehost");
    // A caption is the table's number followed by its name.
    map.press("A2桌");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.front().table, "A2");

    map.press("換桌").press("A1桌").press("A2桌");
    station.expectMessage("確定換桌至A2?").answer(Answer::Yes);
    station.expectMessage("換桌完成!").ok();
    EXPECT_EQ(db.lookup(toutp::deskno, toutp::tradeno == "T001"), "A2");
    EXPECT_EQ(db.lookup(tstable::nowcond, tstable::tableno == "A2"), Dining);
    EXPECT_EQ(db.lookup(tstable::nowcond, tstable::tableno == "A1"), "");
    EXPECT_TRUE(screen(map).isRefreshing());
    EXPECT_EQ(screen(map).button(2)->face.state, Dining);

    // The two parts fill the old width: 20 to 90 and 100 to 170, where the whole table ran from 20
    // to 170. The order has moved to A2, so A1 is free for the later undo.
    setup->parts = [] {
        return Rows{Row(tstable::table, {{tstable::tableno, "A1"},
                                         {tstable::tbleft, 20},
                                         {tstable::tbtop, 20},
                                         {tstable::tbwidth, 70},
                                         {tstable::tbheight, 110}}),
                    Row(tstable::table, {{tstable::tableno, "A1-1"},
                                         {tstable::tbleft, 100},
                                         {tstable::tbtop, 20},
                                         {tstable::tbwidth, 70},
                                         {tstable::tbheight, 110}})};
    };
    map.press("拆桌").press("A1桌");
    station.expectMessage("A1拆桌作業完成!").ok();
    // The new table's key is imaxno 3 plus 1.
    ASSERT_TRUE(screen(map).view(4));
    EXPECT_EQ(screen(map).view(4)->geometry(), QRect(100, 20, 70, 110));
    map.shot("tstablehost-split");

    map.press("拆桌").press("A1");
    station.expectMessage("確定執行還原拆桌處理?").answer(Answer::Yes);
    station.expectMessage("桌位併桌已取消完成!").ok();
    EXPECT_FALSE(screen(map).view(4));
    EXPECT_EQ(db.count(from(tstable::table)), 3);
    EXPECT_EQ(screen(map).view(1)->geometry(), QRect(20, 20, 150, 110));
}

TEST(TableButtonViews, AClickShowsAPaidStateInGreenAndAnyOtherInBlack)
{
    const TableColours colours;
    TableButton button{.key = 1, .number = "A1", .face = {.state = Paid}};
    TableButtonView view(button, colours);
    // The state is already Paid, but the colour changes on a click and not when the view is built.
    EXPECT_EQ(view.stateColour(), QColor(Qt::black));
    // Green and black take turns, so each click has to replace the colour of the one before. A
    // trailing blank after the paid state makes no difference.
    for (const auto& [state, colour] :
         {std::pair{QString(Paid) + " ", QColor(0, 255, 0)}, std::pair{QString(Dining), QColor(Qt::black)},
          std::pair{QString(Paid), QColor(0, 255, 0)}, std::pair{QString(), QColor(Qt::black)}}) {
        button.face.state = state;
        view.click();
        EXPECT_EQ(view.stateColour(), colour) << state.toStdString();
    }
}

} // namespace
} // namespace kevra
