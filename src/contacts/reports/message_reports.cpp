#include "contacts/reports/message_reports.h"

#include "shell/context.h"

namespace kevra {

namespace {

/// Every field of the messages, with the names of the staff they were passed to and recorded by.
Query messages(const Expr& wanted)
{
    return from(svevent::table)
        .selectAll(svevent::table)
        .select({lookup(sales::salesname, sales::salesno, svevent::salesno),
                 lookup(sales::salesname, sales::salesno, svevent::tsalesno).as(sales::salesname.as("tsalesname"))})
        .where(wanted);
}

} // namespace

Report messagePrint(Context& context, const Row& criteria)
{
    return {"rpsvevent", context.db().rows(messages(svevent::tradeno == criteria[messagePeriod::number]))};
}

Report messagesOfPeriod(Context& context, const Row& criteria)
{
    using namespace messagePeriod;
    Expr wanted = between(svevent::tradedate, criteria[firstDay], criteria[lastDay]);
    // Stored texts are compared without their trailing blanks, which the store never keeps.
    if (const QString caller = criteria[name].trimmed(); !caller.isEmpty())
        wanted = wanted && svevent::ctmname == caller;
    if (const QString code = criteria[staff].trimmed(); !code.isEmpty())
        wanted = wanted && svevent::salesno == code;
    if (const auto kept = State(criteria[state]); kept == State::Closed)
        wanted = wanted && svevent::clsmark != 0;
    else if (kept == State::Open)
        wanted = wanted && svevent::clsmark != 1;
    return {"rpdaymsg", context.db().rows(messages(wanted).orderBy({svevent::tradedate}))};
}

} // namespace kevra
