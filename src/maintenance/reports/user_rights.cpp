/*
 * Builds the report of one user: the usermark row fills the named heading fields, and the useritem
 * rows with the same logno become the lines, sorted by funno.
 */
#include "maintenance/reports/user_rights.h"

namespace kevra {

Report userRights(Context& context, const Row& criteria)
{
    const QString id = criteria[user_rights::user];
    // Columns are chosen by exclusion: one added to useritem later reaches the report by itself,
    // while logid stays out.
    std::vector<Expr> fields;
    for (const Column* column : useritem::table.columns) {
        if (!column->is(useritem::logid))
            fields.emplace_back(*column);
    }
    // An unknown id gives a blank row, so the report is still built.
    const Row user = context.db().find(usermark::logno, id).value_or(Row(usermark::table));
    return {
        "rpumark",
        context.db().rows(from(useritem::table).select(fields).where(useritem::logno == id).orderBy({useritem::funno})),
        {{textField("cLogname"), user[usermark::logname]},
         {textField("cDeptno"), user[usermark::deptno]},
         {textField("cAddress"), user[usermark::address]},
         {textField("cTel"), user[usermark::tel]},
         {textField("cLogname2"), user[usermark::logname2]},
         {textField("cLogname3"), user[usermark::logname3]},
         {textField("cLogname4"), user[usermark::logname4]},
         {textField("cLogname5"), user[usermark::logname5]},
         {textField("cRem"), user[usermark::rem]}}};
}

} // namespace kevra
