/*
 * Opens a board with a single loan tile and checks its text and colour, and how its state changes
 * when the loan or return window is confirmed or cancelled. The two windows hold just a label and
 * store nothing, so a test saves the loan row with lend before touching the tile. After a
 * confirmed loan the tile reads its details from the board's goods table and the customer table.
 * The last test covers the colour parser and text cell without a station.
 */
#include "driver/station.h"
#include "framework/screens.h"
#include "frontdesk/tiles/loan_board.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {
namespace {

// A loan board of one tile, whose loan and return windows stand in for the installation's.
class LoanBoard : public StationTest {
protected:
    LoanBoard()
    {
        // The board's own goods table takes the place of the usual one, and it must exist before
        // lend saves a row.
        db.dropTable("goods");
        db.createTable(boardgoods::table);
        db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同"}}));
        station.registry().add("borrowadd", Prompt{"借出", slabel("借出")});
        station.registry().add("retboradd", Prompt{"歸還", slabel("歸還")});
        // The tile is built when the board opens, so board sets m_state before asking for the
        // window. The tile pointer then refers to the newest board's tile.
        station.registry().add("board", Prompt{"借用看板", Item([this](Screen& screen) {
                                                   return tile = loanBoardTile(screen, m_state);
                                               })});
    }

    void lend(const char* code, const char* member, const char* document, QDate until)
    {
        using namespace boardgoods;
        db.save(
            Row(table, {{goodno, code}, {goodname, "投影機"}, {ctmno, member}, {btradeno, document}, {bedate, until}}));
    }

    Window board(ItemTile::State state)
    {
        m_state = std::move(state);
        return station.ask("board");
    }

    void touch()
    {
        act([&] { QTest::mouseClick(tile, Qt::LeftButton); });
    }
    QString shown() const { return tile->findChild<QLabel*>()->text(); }

    ItemTile* tile = nullptr;

private:
    ItemTile::State m_state;
};
ON_BOTH_ENGINES(LoanBoard);

TEST_P(LoanBoard, AFreeItemShowsItsCodeAndNameOnItsOwnColour)
{
    // The spaces around the member's code and name must be gone in the text "C1/大同".
    const ItemTile::State lent{.goodno = "P1",
                               .goodname = "投影機",
                               .ctmno = "C1 ",
                               .ctmname = " 大同",
                               .validUntil = QDate(2024, 3, 9),
                               .colour = boardColour(u"184,225,245")};
    // A lent tile adds member and return date unless it is compact. A compact free tile without a
    // code is blank, while a full-size one keeps its captions. The background is filled just for
    // free, full-size tiles.
    const std::tuple<bool, bool, const char*, const char*, bool> cases[] = {
        {true, false, "P1", "貨號:P1\n貨名:投影機", true},
        {false, false, "P1", "貨號:P1\n貨名:投影機\n會員:C1/大同\n預計歸還:%d", false},
        {false, true, "P1", "貨號:P1\n貨名:投影機", false},
        {true, true, "", "", false},
        {true, false, "", "貨號:\n貨名:投影機", true},
    };
    for (const auto& [isFree, isCompact, code, text, opaque] : cases) {
        ItemTile::State state = lent;
        state.isFree = isFree;
        state.isCompact = isCompact;
        state.goodno = code;
        Window window = board(state);
        // The date follows the station's format setting, so the expected text is built with the
        // same setting.
        const QString date = formatDate(QDate(2024, 3, 9), station.settings().dateFormat());
        EXPECT_EQ(shown(), QString(text).replace("%d", date)) << isFree << isCompact << code;
        EXPECT_EQ(tile->autoFillBackground(), opaque) << isFree << isCompact << code;
        // The palette carries the item's colour even where the background is not filled.
        EXPECT_EQ(tile->palette().color(QPalette::Window), QColor(184, 225, 245));
        window.press("取消");
    }
}

TEST_P(LoanBoard, ALoanTakesTheMemberDocumentAndDateFromTheBoardsGoodsTable)
{
    lend("P1", "C1", "B0001", QDate(2024, 3, 9));
    // The old name differs from the one in the table, which shows that a confirmed loan refreshes
    // the name too.
    Window window = board({.goodno = "P1", .goodname = "舊名", .isFree = true});
    touch();
    // Cancelling must leave the item free although its loan row is already in the table.
    station.window("borrowadd").press("取消");
    EXPECT_TRUE(tile->state().isFree);

    touch();
    station.window("borrowadd").press("確定");
    const ItemTile::State& state = tile->state();
    EXPECT_FALSE(state.isFree);
    EXPECT_EQ(QStringList({state.ctmno, state.ctmname, state.tradeno, state.goodname}),
              QStringList({"C1", "大同", "B0001", "投影機"}));
    EXPECT_EQ(state.validUntil, QDate(2024, 3, 9));
    EXPECT_TRUE(shown().contains("會員:C1/大同"));
    window.shot("tiles/loan-board");

    touch();
    station.window("retboradd").press("取消");
    EXPECT_FALSE(tile->state().isFree);
    touch();
    station.window("retboradd").press("確定");
    EXPECT_TRUE(tile->state().isFree);
    EXPECT_EQ(QStringList({tile->state().ctmno, tile->state().ctmname, tile->state().tradeno, tile->state().goodname}),
              QStringList({"", "", "", "投影機"}));
    EXPECT_FALSE(tile->state().validUntil.isValid());
    window.press("取消");
}

TEST_P(LoanBoard, AnItemMissingFromTheBoardKeepsItsMemberButLosesTheDate)
{
    // P9 has no row in the goods table. Member, document and name stay as given, the member's name
    // is looked up from C1, and the old date is dropped because no row confirms it.
    Window window = board({.goodno = "P9",
                           .goodname = "音響",
                           .ctmno = "C1",
                           .tradeno = "B7",
                           .validUntil = QDate(2024, 1, 1),
                           .isFree = true});
    touch();
    station.window("borrowadd").press("確定");
    const ItemTile::State& state = tile->state();
    EXPECT_FALSE(state.isFree);
    EXPECT_EQ(QStringList({state.ctmno, state.ctmname, state.tradeno, state.goodname}),
              QStringList({"C1", "大同", "B7", "音響"}));
    EXPECT_FALSE(state.validUntil.isValid());
    window.press("取消");
}

TEST_P(LoanBoard, AnEmptyTileOpensNothing)
{
    // Without a goodno there is nothing to lend, so even a free tile must not open the loan
    // window.
    Window window = board({.isFree = true});
    touch();
    EXPECT_FALSE(station.isOpen("borrowadd"));
    window.press("取消");
}

TEST(LoanBoardCells, ColoursAndTextCells)
{
    EXPECT_EQ(boardColour(u"255,255,255"), QColor(Qt::white));
    // Spaces are ignored and a missing part counts as 0.
    EXPECT_EQ(boardColour(u" 1, 2"), QColor(1, 2, 0));
    // Parts are limited to 0 to 255, so 300 becomes 255 and -4 becomes 0. Text that is no number
    // also gives 0.
    EXPECT_EQ(boardColour(u"300,x,-4"), QColor(255, 0, 0));
    TextCell cell("合計");
    EXPECT_EQ(cell.text(), "合計");
    EXPECT_EQ(cell.findChild<QLineEdit*>()->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace kevra
