/*
 * Compiles text with expressions in braces, works it out for one row of a sample report and
 * compares the formatted result. filledIn does this in a single pass for both tests, so a mistake
 * may come from compiling or from evaluating.
 */
#include "report/samples.h"

#include "report/engine/expression.h"
#include "report/engine/value_format.h"

using namespace kevra;
using testing::HasSubstr;

namespace {

std::string filledIn(const QString& content)
{
    const Report report = samples::report(6);
    const ReportStyle style = samples::style();
    Names names(report, style);
    // Rows count from 0 and a range excludes its end: the current row is the second, and the scope
    // holds the first four of six. So sum(quantity) is 1 + 2 + 3 + 4 = 10, running(quantity) is 1
    // + 2 = 3 and overall(count()) is 6.
    const Value value = compileContent(content, names)({.row = 1, .scope = {0, 4}, .innermost = {0, 6}});
    return formatValue(value, {}, style).toStdString();
}

} // namespace

TEST(Expression, IsWorkedOutExactly)
{
    // Numbers are decimal, so 0.1 + 0.2 equals 0.3, and halves round away from zero. Two texts
    // compare as text, which puts '10' before '9', while max takes numbers. if works out just the
    // branch it takes, so the 1 / 0 does no harm.
    const std::pair<const char*, const char*> cases[] = {
        {"{0.1 + 0.2 = 0.3}", "是"},
        {"{2 + 3 * -4 - (1 - 2)}", "-9"},
        {"{round(-2.345, 2)} {money(2.5)} {int(2.9)} {mod(7, 4)}", "-2.35 3 2 3"},
        {"{QUANTITY * Cost:amount} {cost:price} {12.55:percent1} {1234.50:number}", "2,469 1,234.50 12.6% 1,234.5"},
        {"{if(quantity = 0, 1 / 0, 'lazy')}{ratio(1, 0)}", "lazy0"},
        {"{not quantity > 5 and (note or unit = '台')}", "是"},
        {"{'1' = 1} {'10' < '9'} {max(3, 10, 2)}", "是 是 10"},
        {"{ldEdayno - LDBDAYNO} {datadate + 27} {rocyear(datadate)}/{zeros(month(datadate), 2)}",
         "30 2024.04.01 113/03"},
        {"{range('', 'Z')};{range('A', 'Z')};{range('', '')}", "Z 止;A ～ Z;"},
        {"{join('、', 'a', note, 3)}{labelled('x', note)}{either(note, '無')}{choose(2, '三聯', '二聯')}",
         "a、3無二聯"},
        {"{mid(ctmname, 3, 2) + ' ' + left(goodno, 2)} {{x}", "營造 00 {x}"},
        {"{sum(quantity)} {count(quantity > 2)} {overall(count())} {running(quantity)}", "10 2 6 3"},
        {"{sumonce(tamount, tradeno)} {countonce(tradeno)}", "2000 2"},
        {"{capital(0)} {capital(10500)} {capital(100010001)}", "零圓整 壹萬零伍佰圓整 壹億零壹萬零壹圓整"},
        {"{capital(100000000.05)} {capital(-20.5)} {capital(7508)}",
         "壹億圓零伍分 ＜負＞貳拾圓伍角整 柒仟伍佰零捌圓整"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(filledIn(content), expected) << content;
}

TEST(Expression, MistakesAreNamed)
{
    // An unknown name is reported even in a branch that is not taken, because names are looked up
    // on compiling. The 5,000 brackets must end in an error before the nesting uses up the stack.
    const std::pair<QString, const char*> cases[] = {{"{if(false, nosuch, 1)}", "nosuch"},
                                                     {"{foo(1)}", "foo"},
                                                     {"{round()}", "round"},
                                                     {"{1 +", "不完整"},
                                                     {"{1 2}", "2}"},
                                                     {"{cost:odd}", "odd"},
                                                     {"{'open}", "不完整"},
                                                     {'{' + QString(5000, u'('), "太深"}};
    for (const auto& [content, expected] : cases)
        EXPECT_THAT(samples::errorOf([&, &content = content] { filledIn(content); }).toStdString(),
                    HasSubstr(expected));
}
