/*
 * Proves who a user is and collects what that user may do. checkLogin compares with the single
 * account of the settings, or else finds the user's row, checks its password and only then reads
 * the rights; a step that fails throws Refusal. confirmedUser searches the same table but answers
 * nothing instead of throwing. Both compare ids by significantPart().
 */
#include "shell/login.h"

#include "base/text.h"
#include "platform/secrets.h"
#include "schema/tables.h"
#include "shell/context.h"

namespace kevra {

namespace {

constexpr int IdWidth = 10;

QString significantPart(const QString& id)
{
    return withoutTrailingBlanks(cutToWidth(id, IdWidth));
}

Refusal wrongPassword()
{
    return Refusal("密碼不符;請重新輸入", Refusal::Tone::Stop);
}

Row userRecord(Database& database, const QString& id)
{
    // The query only narrows the rows, since beginsWith "A" also finds "A1"; the comparison below
    // settles which one is meant.
    for (const Row& row : database.rows(from(usermark::table).where(beginsWith(usermark::logno, id)))) {
        if (significantPart(row[usermark::logno]) == id)
            return row;
    }
    throw Refusal("無此使用識別碼,請重新輸入", Refusal::Tone::Stop);
}

std::map<Cell, Rights> rightsOf(Database& database, const Row& record)
{
    const Rows items = database.rows(from(useritem::table).where(useritem::logno == record[usermark::logno]));
    if (items.empty())
        throw Refusal("使用等級未建立,請洽系統管理員", Refusal::Tone::Stop);
    std::map<Cell, Rights> rights;
    for (const Row& item : items) {
        // An item whose code names no cell is passed over, and of two for the same cell the later
        // one counts.
        if (const std::optional<Cell> cell = Cell::fromCode(item[useritem::funno]))
            rights[*cell] = Rights(item[useritem::usright]);
    }
    return rights;
}

} // namespace

User checkLogin(Context& context, const QString& id, const QString& password)
{
    const Settings& settings = context.settings;
    User user{.id = significantPart(id.trimmed()), .extension = settings.stationExtension()};
    if (settings.usesSingleAccount()) {
        const bool matches = verifyPassword(password, settings.value(setting::singleAccountHash));
        if (!matches || user.id != settings.singleAccountId())
            throw wrongPassword();
        // The single account has no row in `usermark`, so its name, rights and flags keep the
        // defaults of User.
        return user;
    }

    const Row record = userRecord(context.db(), user.id);
    if (!verifyPassword(password, record[usermark::logid]))
        throw wrongPassword();
    user.name = record[usermark::logname].trimmed();
    user.rights = rightsOf(context.db(), record);
    user.seesCosts = record.value(usermark::costmark).flag();
    user.changesPrices = record.value(usermark::pricemark).flag();
    user.discountsRestricted = record.value(usermark::disrmark).flag();
    if (settings.extensionFollowsUser())
        user.extension = record[usermark::telidno].trimmed();
    return user;
}

std::optional<Row> confirmedUser(Database& database, const QString& id, const std::optional<QString>& password)
{
    const QString wanted = significantPart(id);
    for (Row& user : database.rows(from(usermark::table).where(beginsWith(usermark::logno, wanted)))) {
        // A wrong password does not end the search: a later user with the same ten characters may
        // still match, whereas checkLogin tries the first one alone.
        if (significantPart(user[usermark::logno]) == wanted
            && (!password || verifyPassword(*password, user[usermark::logid])))
            return std::move(user);
    }
    return std::nullopt;
}

} // namespace kevra
