/*
 * Feeds scripted answers to the weighing code and checks which answer is returned, how many reads
 * it took, and how a text answer splits into a weight and its three unit fields.
 */
#include "support/scripted_scale.h"

#include <gtest/gtest.h>

namespace kevra {

TEST(ScaleReader, TheFirstReadingThatIsNotZeroEndsTheTries)
{
    const std::tuple<QStringList, int, const char*, int> cases[] = {
        {{"0", "0", "2.5"}, 3, "2.5", 3}, // up to three tries, the third answers
        {{"0", "2.5"}, 0, "0", 1},        // 0 tries is one
        {{"1.2", "3"}, 5, "1.2", 1},
        {{"0", "0"}, 2, "0", 2},
    };
    for (const auto& [answers, tries, weight, reads] : cases) {
        ScriptedScale scale(answers);
        EXPECT_EQ(firstWeight(scale, 7, tries), *Decimal::parse(QString(weight))) << answers.join(' ').toStdString();
        // The scale notes the port of each read, so a list of `reads` sevens checks both the count
        // and the port: "0", "0", "2.5" with three tries must leave 7, 7, 7.
        EXPECT_EQ(scale.ports, QList<int>(reads, 7));
    }
}

TEST(ScaleReader, ATextAnswerCarriesTheTraditionalUnits)
{
    ScriptedScale scale({"0,0.0.0", "1.875,3.0.0"});
    const ScaleText read = firstWeightText(scale, 2, 3);
    EXPECT_EQ(read.weight, Decimal::scaled(1875, 3));
    EXPECT_EQ(QStringList({read.catty, read.tael, read.rest}), QStringList({"3", "0", "0"}));

    const ScaleText bare = ScaleText::parse(u"0.5");
    EXPECT_EQ(bare.weight, Decimal::scaled(5, 1));
    EXPECT_TRUE(bare.catty.isEmpty());
    // A weight that is no number reads as zero and does not throw, even with unit fields behind
    // it.
    EXPECT_TRUE(ScaleText::parse(u"x,1.2.3").weight.isZero());
}

} // namespace kevra
