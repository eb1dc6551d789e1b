/*
 * Keeps user accounts, their rights rows and the matching staff record in step, and refuses a
 * change that would leave nobody able to log in. Saving and deleting both lock the user table
 * first, change the rows inside one transaction and call refuseLockOut() last, so that it judges
 * the data as changed.
 */
#include "maintenance/rules/accounts.h"

#include "base/text.h"
#include "maintenance/rules/rights_rows.h"

namespace kevra {

namespace {

bool someoneCanLogIn(const Settings& settings, Database& database)
{
    // With a single account the user table plays no part; only the stored hash counts.
    if (settings.usesSingleAccount())
        return !settings.value(setting::singleAccountHash).isEmpty();
    // A user counts only with an id, a logid and at least one rights row.
    const Expr hasRights = from(useritem::table).where(useritem::logno == usermark::logno).exists();
    return database.exists(from(usermark::table).where(usermark::logno != "" && usermark::logid != "" && hasRights));
}

void updateStaff(Database& database, const Row& user)
{
    const QString id = user[usermark::logno].trimmed();
    database.lockKey(sales::salesno, id);
    // The query is only a coarse filter that tolerates blanks around a stored number. For id A1 it
    // also brings A10, which the trimmed comparison then drops.
    Rows staff = database.rows(from(sales::table).where(contains(sales::salesno, id)));
    std::erase_if(staff, [&](const Row& member) { return member[sales::salesno].trimmed() != id; });
    if (staff.empty())
        staff.push_back(Row(sales::table, {{sales::salesno, id}}));
    for (Row& member : staff)
        database.save(member.set(sales::salesname, user[usermark::logname]));
}

} // namespace

void refuseLockOut(const Settings& settings, Database& database)
{
    if (!settings.loginOn() || someoneCanLogIn(settings, database))
        return;
    throw Refusal(settings.usesSingleAccount()
                      ? "盤商自訂(C1)的名稱以 0 開頭時改用單一帳號登入,但單一帳號尚未設定密碼,將無人能進入系統"
                      : "密碼檢查啟動時,至少要有一位可登入的使用者,否則將無人能進入系統",
                  Refusal::Tone::Stop);
}

void checkUserId(const QString& id)
{
    if (textWidth(id) > LongestUserId)
        throw Refusal(QString("使用識別碼最長為 %1 個字元").arg(LongestUserId), Refusal::Tone::Stop);
    // A blank at either end is refused, since trimmed() cuts both.
    if (id != id.trimmed())
        throw Refusal("使用識別碼不可以空白開頭", Refusal::Tone::Stop);
}

Row saveUser(Context& context, const Row& user, const Rows& rights, bool updatesStaff)
{
    Database& database = context.db();
    return database.transaction([&] {
        database.lock(usermark::table);
        const Row stored = database.save(user);
        // All anew: two workstations that both rebuilt the rows would otherwise leave two of each.
        database.remove(useritem::table, useritem::logno == user[usermark::logno]);
        // The rights are sealed with the row as stored, so the user must be saved first.
        database.insert(sealedRights(rights, stored));
        if (updatesStaff)
            updateStaff(database, stored);
        // A refusal thrown here leaves the transaction by exception, which undoes the user, rights
        // and staff changes together.
        refuseLockOut(context.settings, database);
        return stored;
    });
}

void deleteUser(Context& context, const Row& user)
{
    Database& database = context.db();
    database.transaction([&] {
        // Or two workstations could each delete one of the last two users.
        database.lock(usermark::table);
        // The rights go only when the user row was really removed.
        if (database.remove(user))
            database.remove(useritem::table, useritem::logno == user[usermark::logno]);
        refuseLockOut(context.settings, database);
    });
}

} // namespace kevra
