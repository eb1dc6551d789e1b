/*
 * Checks the bytes laid out for customer displays and the calls that carry them to a port. The
 * pole tests hand one made-up order line and a total straight to the row builders, then compare
 * byte counts and the text decoded from CP950. The last test puts a ScriptedTill into the station
 * instead, so that the order of calls and the bytes that got through can be read back.
 */
#include "base/text.h"
#include "frontdesk/menu/menu_output.h"
#include "frontdesk/rules/cashier_devices.h"
#include "order_fixture.h"
#include "platform/device_text.h"

namespace kevra {
namespace {

using testing::ElementsAre;

/// Ports that answer as told and keep what they were sent.
class ScriptedTill : public TillDevices {
public:
    // Notes the port before answering, so a refused call still shows in ports, while its bytes are
    // kept only when the port opens.
    bool send(int port, const QByteArray& bytes) override
    {
        ports.push_back(port);
        if (opens)
            sent.push_back(bytes);
        return opens;
    }
    bool hold(int) override { return held = true; }
    // Keeps the bytes whatever opens says, so anything in sent while opens is false came through
    // here.
    bool holdSend(const QByteArray& bytes) override
    {
        sent.push_back(bytes);
        return true;
    }
    bool release() override { return !(held = false); }
    bool isHeld() const override { return held; }
    bool sendToPrinter(const QString&, const QByteArray&) override { return false; }

    bool opens = true, held = false;
    std::vector<int> ports;
    std::vector<QByteArray> sent;
};

Row shownLine(const QString& name, int quantity, int price)
{
    return Row(opitem::table, {{opitem::goodname2, name}, {opitem::tradeqty, quantity}, {opitem::saleprice, price}});
}

TEST(MenuPole, TheTextDisplayCutsTheNameToMakeRoomForQuantityAndAmount)
{
    MenuSettings settings;
    settings.full.rowLength = 0;
    const QByteArray bytes = fullMenuPoleRows(settings, shownLine("牛肉麵加大碗特製版本", 2, 120), 252);
    ASSERT_EQ(bytes.size(), 1 + 30 + 30);
    EXPECT_EQ(bytes[0], '\x0c');
    // The name takes 20 bytes in CP950 and is cut to 16; with 1 for the X, 5 for the quantity and
    // 8 for the amount that makes 30. The amount is 2 × 120 = 240, while 252 below is the total
    // passed in.
    EXPECT_EQ(fromCp950(bytes.mid(1, 30)), "牛肉麵加大碗特製X    2     240");
    EXPECT_EQ(fromCp950(bytes.mid(31)), "小計:                      252");

    settings.full.poleModel = '1';
    settings.full.rowLength = 20;
    // The name gives way to a price row here, and both rows are 20 bytes: 6 of label and 14 for
    // the number.
    EXPECT_EQ(fullMenuPoleRows(settings, shownLine("茶", 1, 30), 30),
              QByteArray("\x0c") + "PRICE:            30" + "TOTAL:            30");
}

TEST(MenuPole, TheDoubleByteDisplaysWidenTheirRows)
{
    MenuSettings settings;
    settings.full.textVariant = '1';
    const QByteArray bytes = fullMenuPoleRows(settings, shownLine("Tea", 1, 30), 30);
    // Three rows follow the control byte, so the total's row starts at 1 + 2 × 30 = 61.
    ASSERT_EQ(bytes.size(), 1 + 3 * 30);
    EXPECT_TRUE(fromCp950(bytes.mid(1, 30)).startsWith("Ｔｅａ"));
    EXPECT_TRUE(fromCp950(bytes.mid(61, 30)).startsWith("小計："));
    settings.full.textVariant = '2';
    EXPECT_EQ(fullMenuPoleRows(settings, shownLine("Tea", 1, 30), 30).size(), 1 + 60 + 30 + 30);
    settings.full.textVariant = '7';
    // Variant '7' yields nothing at all, not even the leading control byte.
    EXPECT_TRUE(fullMenuPoleRows(settings, shownLine("Tea", 1, 30), 30).isEmpty());
}

TEST(MenuPole, TheSimpleMenusRowsAreThirtyOrTwentyBytes)
{
    MenuSettings settings;
    const QByteArray three = simpleMenuPoleRows(settings, shownLine("雞排飯", 2, 90), 189);
    ASSERT_EQ(three.size(), 1 + 90);
    // Full-width characters take two bytes: 3 × 2 for the label and 12 × 2 for the padded number
    // fill the 30.
    EXPECT_EQ(fromCp950(three.mid(61)), "小計：" + toFullWidth(QString("189").rightJustified(12)));
    settings.simple.poleModel = '1';
    EXPECT_EQ(simpleMenuPoleRows(settings, shownLine("雞排飯", 2, 90), 189),
              QByteArray("\x0c") + "PRICE:           180" + "TOTAL:           189");
}

class MenuDisplayTest : public OrderTest {
protected:
    ScriptedTill till;
};
ON_BOTH_ENGINES(MenuDisplayTest);

TEST_P(MenuDisplayTest, APortThatWillNotOpenSkipsTheDisplayAndTheDigitsNeedNoProbe)
{
    station.devices = &till;
    settings.common.displayPort = 3;
    sendToPole(station, "rows");
    // An empty send goes first to learn whether the port opens; the rows follow on the same port.
    EXPECT_THAT(till.ports, ElementsAre(3, 3));
    EXPECT_THAT(till.sent, ElementsAre(QByteArray(), "rows"));

    till.opens = false;
    till.sent.clear();
    sendToPole(station, "rows");
    EXPECT_TRUE(till.sent.empty());

    // The port still refuses plain sends, so the digits below can reach sent only through
    // holdSend.
    till.hold(3);
    const Row line = shownLine("茶", 2, 30);
    sendToDigits(station, digitsFor(settings.common, line, 63));
    settings.common.digitsShowPrice = false;
    sendToDigits(station, digitsFor(settings.common, line, 63));
    // The price 30 ends in s1; with digitsShowPrice off the total 63 is sent instead and ends in
    // s2.
    EXPECT_THAT(till.sent, ElementsAre("\x1bQA30\r\x1bs1", "\x1bQA63\r\x1bs2"));
}

} // namespace
} // namespace kevra
