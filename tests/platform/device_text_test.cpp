#include "platform/device_text.h"

#include <gtest/gtest.h>

namespace kevra {

TEST(DeviceText, FitsTextToBytesWithoutSplittingACharacter)
{
    struct Case {
        QString text;
        int width;
        Justify justify;
        QString fill;
        QByteArray expected;
    };
    const QByteArray zhong = deviceBytes(u"中");
    const QByteArray wen = deviceBytes(u"文");
    const QByteArray blank = deviceBytes(FullWidthBlank);
    const Case cases[] = {
        {"ABC", 5, Justify::Left, " ", "ABC  "},
        {"ABC", 5, Justify::Right, " ", "  ABC"},
        {"ABCDEF", 4, Justify::Left, " ", "ABCD"},
        {"中文", 3, Justify::Left, " ", zhong + " "}, // half of 文 would not fit
        {"A中文", 4, Justify::Right, " ", " A" + zhong},
        {"中", 7, Justify::Left, "\u3000", zhong + blank + blank + " "},
        {"", 0, Justify::Left, " ", ""},
        {"A\tB\x01"
         "C\x7f",
         4, Justify::Left, " ", "ABC "},         // control bytes never reach a device
        {"A𠮷B", 4, Justify::Left, " ", "A?B "}, // outside the code page, one "?" for the whole character
        {"中文", 4, Justify::Left, " ", zhong + wen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceBytes(c.text, c.width, c.justify, c.fill), c.expected)
            << c.text.toStdString() << " " << c.width;
}

TEST(DeviceText, TurnsAsciiIntoFullWidthForms)
{
    EXPECT_EQ(toFullWidth(u"X 12:a"), u"Ｘ\u3000１２：ａ");
    EXPECT_EQ(toFullWidth(u"小計"), u"小計");
    EXPECT_EQ(deviceBytes(toFullWidth(u"X1")).size(), 4);
    EXPECT_EQ(deviceBytes(u"中文"), QByteArray("\xa4\xa4\xa4\xe5"));
}

} // namespace kevra
