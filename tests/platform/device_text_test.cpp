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

TEST(DeviceText, DataCarriesNoControlCharacterAndALineBreakIsABlank)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"\x1bp0\x19\xfa\x1b@AB", u"p0\xfa@AB"},    // a drawer kick and a reset lose their escapes
        {u"\x07\x7f\x08\t\x0c\x0b\x1d\x1f", u""},    // bell, delete, backspace, tab, feeds, separators
        {u"A\u0080B\u009bC\u0085D\u009f", u"ABC D"}, // the C1 range, whose next line is a line break
        {u"A\r\nB", u"A B"},                         // one break, one blank
        {u"A\rB\nC\n\nD", u"A B C  D"},
        {u"A\u2028B\u2029C", u"A B C"},
        {u"中文\xa0 ~", u"中文\xa0 ~"}, // anything printable stays
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString expected = QString::fromUtf16(c.expected);
        EXPECT_EQ(deviceText(text), expected) << text.toStdString();
        EXPECT_EQ(deviceBytes(text), deviceBytes(expected)) << text.toStdString();
    }
    // A line break keeps its column, so a row stays as wide as its layout says.
    EXPECT_EQ(deviceBytes(u"12\n34\x1b", 6), "12 34 ");
    EXPECT_EQ(deviceBytes(u"\x1b@", 3, Justify::Right, u"\x1b"), "  @");
}

TEST(DeviceText, TurnsAsciiIntoFullWidthForms)
{
    EXPECT_EQ(toFullWidth(u"X 12:a"), u"Ｘ\u3000１２：ａ");
    EXPECT_EQ(toFullWidth(u"小計"), u"小計");
    EXPECT_EQ(deviceBytes(toFullWidth(u"X1")).size(), 4);
    EXPECT_EQ(deviceBytes(u"中文"), QByteArray("\xa4\xa4\xa4\xe5"));
}

} // namespace kevra
