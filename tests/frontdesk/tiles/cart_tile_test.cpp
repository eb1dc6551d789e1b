/*
 * Tests the cart of picked items, first as plain data through addToCart, then through tiles
 * clicked on a host screen. Both halves compare the cart as one line of text made by slots. The
 * screen tests open the host first, because building it fills the list of tiles that touch clicks.
 * The tiles write into the fixture's own cart, where the tests read the result.
 */
#include "driver/station.h"
#include "framework/screens.h"
#include "frontdesk/tiles/cart_tile.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {
namespace {

// An empty slot reads "-", so a gap between items stays visible. Trailing dashes are cut while
// more than one entry is left, so an empty cart still reads "-".
QString slots(const SelectionCart& cart)
{
    QStringList shown;
    for (const CartSlot& slot : cart)
        shown << (slot.goodno.isEmpty() ? "-" : slot.goodno + "×" + slot.quantity.toString(0));
    while (shown.size() > 1 && shown.back() == "-")
        shown.removeLast();
    return shown.join(' ');
}

SelectionCart cartOf(std::initializer_list<std::pair<const char*, int>> filled)
{
    SelectionCart cart;
    int n = 0;
    for (const auto& [code, quantity] : filled) {
        // An empty code fills nothing, yet n still advances: A, "", C puts C in slot 2 and leaves
        // slot 1 as a gap.
        if (*code)
            cart[n] = {code, QString(code) + "名", "", quantity};
        ++n;
    }
    return cart;
}

TEST(SelectionCart, ItemsArePackedFromTheFirstSlotAndTheNewOneGoesLast)
{
    const std::tuple<SelectionCart, bool, const char*> cases[] = {
        {cartOf({}), true, "N×1"},
        {cartOf({{"A", 1}, {"", 0}, {"C", 1}}), true, "A×1 C×1 N×1"}, // the gap closes
        {cartOf({{"A", 3}}), true, "A×3 N×1"},                        // a quantity the host set survives
        {cartOf({{"N", 1}}), true, "N×1 N×1"},                        // the same item takes a further slot
        {cartOf({{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"", 0}, {"9", 1}}),
         true, "1×1 2×1 3×1 4×1 5×1 6×1 7×1 8×1 9×1 N×1"},
        {cartOf({{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}, {"0", 2}}),
         false, "1×1 2×1 3×1 4×1 5×1 6×1 7×1 8×1 9×1 0×2"},
    };
    // The cart is copied out of the const table because addToCart changes the one it is given.
    for (auto [cart, added, after] : cases) {
        const QString before = slots(cart);
        EXPECT_EQ(addToCart(cart, {"N", "新品", "n.png", 5}), added) << before.toStdString();
        EXPECT_EQ(slots(cart), after) << before.toStdString();
    }
    // Slot 0 has no goodno, so it counts as empty in spite of its stale name. B moves down to slot
    // 0, the new item takes slot 1, and slot 2 must be left without B's old name.
    SelectionCart cart = cartOf({{"", 0}, {"B", 1}});
    cart[0].goodname = "stale";
    addToCart(cart, {"N", "新品", "n.png", 5});
    EXPECT_EQ(cart[1].goodname, "新品");
    EXPECT_EQ(cart[1].photopath, "n.png");
    EXPECT_TRUE(cart[2].goodname.isEmpty());
}

// A host screen with three cart tiles.
class CartTiles : public StationTest {
protected:
    Window host()
    {
        station.registry().add("picking",
                               Prompt{"選購", Item([this](Screen& screen) {
                                          auto* row = new QWidget;
                                          auto* layout = new QHBoxLayout(row);
                                          // B's price of 0 is there for the price label, which
                                          // must then be blank.
                                          for (const auto& [code, price] : {std::pair{"A", 120}, {"B", 0}, {"C", 5}}) {
                                              auto* tile = new CartTile(screen, cart);
                                              tile->setItem({code, QString(code) + "名", price, {}}, 0);
                                              layout->addWidget(tile);
                                              tiles << tile;
                                          }
                                          return row;
                                      })});
        return station.ask("picking");
    }
    void touch(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        act([&] { QTest::mouseClick(tiles[n], button); });
    }

    SelectionCart cart;
    QList<CartTile*> tiles;
};
ON_BOTH_ENGINES(CartTiles);

TEST_P(CartTiles, TouchesFillTheCartUntilItIsFull)
{
    Window window = host().shot("tiles/cart");
    EXPECT_EQ(tiles[0]->findChildren<QLabel*>()[0]->text(), "$120");
    EXPECT_EQ(tiles[1]->findChildren<QLabel*>()[0]->text(), "");
    for (int n : {0, 1, 2})
        touch(n);
    EXPECT_EQ(slots(cart), "A×1 B×1 C×1");
    // Three slots are taken, so seven more touches of A fill the tenth and last. The touch of B
    // after them must be refused with a message and leave the cart as it was.
    for (int n = 0; n < 7; ++n)
        touch(0);
    touch(1);
    station.expectMessage("選購暫存已滿").ok();
    EXPECT_EQ(slots(cart), "A×1 B×1 C×1 A×1 A×1 A×1 A×1 A×1 A×1 A×1");
    window.press("取消");
}

TEST_P(CartTiles, ARightClickOpensTheGoodsMasterWithTheRightsOfItsOwnCell)
{
    Window window = host();
    // The cells of a variant's menu that does not exist here grant nothing.
    station.grant({11, 7}, "1111111111");
    station.grant({12, 7}, "1111111111");
    // This differs from the later grant in its first digit alone, so that digit of cell {2, 4}
    // decides whether the goods master opens.
    station.grant({2, 4}, "0111111111");
    touch(0, Qt::RightButton);
    station.expectMessage("使用權限不足,不可使用此功能").ok();
    EXPECT_FALSE(station.isOpen("goods"));

    station.grant({2, 4}, "1111111111");
    touch(0, Qt::RightButton);
    EXPECT_TRUE(station.isOpen("goods"));
    // The right click must not also pick the item.
    EXPECT_TRUE(cart[0].goodno.isEmpty());
    station.closeAll();
}

} // namespace
} // namespace kevra
