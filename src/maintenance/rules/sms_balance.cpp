/*
 * Cuts the balance out of the page by its marker: `AccountPoint=250` gives the count 250, without
 * line breaks, and a page without the marker gives an empty result.
 */
#include "maintenance/rules/sms_balance.h"

namespace kevra {

namespace {

constexpr qsizetype AnswerLength = 100;

} // namespace

SmsBalance readSmsBalance(const QString& page)
{
    const QString mark = "AccountPoint";
    const qsizetype at = page.indexOf(mark);
    if (at < 0)
        return {};
    SmsBalance balance{.answer = page.mid(at, AnswerLength).trimmed()};
    if (const qsizetype count = balance.answer.indexOf(mark + '='); count >= 0)
        balance.count = balance.answer.mid(count + mark.size() + 1).remove(u'\r').remove(u'\n');
    return balance;
}

} // namespace kevra
