/*
 * Builds the two rows of the customer display for several layouts and widths with poleLine, cuts
 * the bytes apart at the expected row length and compares them as text.
 */
#include "base/text.h"
#include "frontdesk/rules/cashier_display.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

TEST(PoleRows, EachLayoutAndWidthGetsItsRows)
{
    const QChar Blank(0x3000);
    // The amount of 30 differs from the total of 31 passed below, so swapped rows would be
    // noticed.
    const ShownLine line{.name = "茶", .quantity = 2, .price = 15, .amount = 30};
    struct Case {
        PoleFormat format;
        QString first;
        QString second;
    };
    const Case cases[] = {
        {{'0', false, 20}, "茶    X    2      30", "小計:             31"},
        {{'1', false, 30},
         "茶" + QString(14, Blank) + "Ｘ" + QString(4, Blank) + "２" + QString(7, Blank) + "３０",
         "小計：" + QString(10, Blank) + "３１"},
        {{'0', true, 20}, "PRICE:            30", "TOTAL:            31"},
        {{'1', true, 20}, "PRICE:            30", "TOTAL:  31"},
        {{'2', true, 10}, "PRICE:  30", "TOTAL:  31"},
    };
    for (const Case& each : cases) {
        const QByteArray bytes = poleLine(each.format, line, 31, {});
        const int n = each.format.width;
        // Widths are in bytes. Full-width characters take two each in CP950, so 30 of them fill 60
        // bytes, and layout '2' pads its first row to three times the width.
        const int firstWidth = each.format.layout == '0'   ? n
                               : each.format.layout == '2' ? 3 * n
                               : each.format.priceRows     ? n
                                                           : 2 * n;
        ASSERT_EQ(bytes.front(), '\x0c');
        EXPECT_EQ(fromCp950(bytes.mid(1, firstWidth)).trimmed(), each.first.trimmed()) << n;
        EXPECT_EQ(fromCp950(bytes.mid(1 + firstWidth)), each.second) << n;
    }
    // An unknown layout yields no bytes at all, not even the leading form feed.
    EXPECT_TRUE(poleLine({'3', false, 30}, line, 31, {}).isEmpty());
}

} // namespace
} // namespace kevra
