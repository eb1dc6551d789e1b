/*
 * Checks what a bar button shows at a given width: its caption whole, or, where that does not fit,
 * the caption without the key in brackets.
 */
#include "framework/controls/bar_caption.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace kevra {

TEST(BarCaption, ASqueezedButtonDropsItsKeyBeforeItsCaption)
{
    QFont font("Noto Sans CJK TC");
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int whole = metrics.horizontalAdvance("新增(A)");
    struct Case {
        QString text;
        int width;
        QString shown;
    };
    // The width of 新增(A) suffices for 新增(&A), as the ampersand is not drawn; 4 pixels less drops
    // the key.
    const Case cases[] = {
        {"新增(&A)", whole, "新增(&A)"},
        {"新增(&A)", whole - 4, "新增"},
        {"新增(&A)", metrics.horizontalAdvance("新"), "新增"},
        {"瀏覽", 1, "瀏覽"},
        {"A&&B(&C)", metrics.horizontalAdvance("A&B(C)"), "A&&B(&C)"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(barCaption(test.text, metrics, test.width), test.shown) << test.text.toStdString() << test.width;
}

} // namespace kevra
