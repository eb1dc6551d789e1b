/*
 * Compares text, date and number helpers with literal expected strings, then checks a lookup that
 * reads values from stored rows. The first test needs no database. The second runs once per engine
 * on the OfficeTest fixture: it saves two rent rows and reads them back through the fixture's
 * context.
 */
#include "office.h"
#include "schema/tables.h"
#include "shell/formats.h"
#include "shell/lookups.h"

namespace kevra {
namespace {

TEST(Formats, MasksNumbersAndDates)
{
    const auto name = textField("name");
    const auto amount = numberField("amount");
    // The width given to getcomma leaves out the commas: 10 with 2 decimals yields 12 characters.
    // A value too wide for it loses commas and decimals instead of being cut, so 1234567.5 in
    // width 6 becomes "1234568".
    const std::pair<QString, QString> cases[] = {
        {getimk(13, 2), "9999999999.99"},
        {getimk(4, 0), "9999"},
        {getpiccomma(14, 2), "999,999,999.99"},
        {getpiccomma(12, 0), "9,999,999,999"},
        {getcomma(12.5_d, 14, 0), QString(16, u' ') + "13"},
        {getcomma(-0.4_d, 14, 0), QString(17, u' ') + "0"},
        {getcomma(-1234.505_d, 10, 2), "   -1,234.51"},
        {getcomma(1234567.5_d, 6, 2), "1234568"},
        {capdate({2024, 9, 9}), "SEP. 9 ,2024"},
        {capdate({2024, 5, 25}), "MAY 25 ,2024"},
        {getmemotrim(" 甲\r\n乙 丙\n"), "甲乙 丙"},
        {gengraph({Row{{name, "一月"}, {amount, 10.5_d}}}, "租金", name, {amount, amount}),
         " \t租金\r\n一月\t11\t11\r\n"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(getMmaxday(1900, 2), 28);
    EXPECT_EQ(getMmaxday(2021, 13), 31);
}

using Lookups = OfficeTest;
ON_BOTH_ENGINES(Lookups);

TEST_P(Lookups, JoinTheValuesOfSeveralRows)
{
    for (const int day : {1, 2}) {
        db().save(Row(rent::table, {{rent::tradeno, QString("R%1").arg(day)},
                                    {rent::ctmno, QString("C%1").arg(day)},
                                    {rent::datadate, QDate(2024, 3, day)},
                                    {rent::tamount, day}}));
    }
    // "C" matches both rows, so the key works as a prefix, and blanks after it are ignored. With 1
    // the bare value returns; with 2 or 3 each text value gets a comma after it.
    EXPECT_EQ(getbfldname(context, rent::ctmno, "C", {rent::tradeno}, 1), "R1");
    EXPECT_EQ(getbfldname(context, rent::ctmno, "C", {rent::tradeno, rent::ctmno}, 3), "R1C1,R2C2,");
    EXPECT_EQ(getbfldname(context, rent::ctmno, "C2  ", {rent::datadate}, 2), "2024.03.02,");
    EXPECT_EQ(getbfldname(context, rent::ctmno, "C", {rent::tamount}, 2), 2);
    EXPECT_EQ(getbfldname(context, rent::ctmno, " ", {rent::tradeno}, 2), "");
}

} // namespace
} // namespace kevra
