/*
 * Creates one item per size of a group from a shared template row. The codes are built and checked
 * before the transaction starts, so a refusal leaves the database untouched; then they are locked,
 * and only the missing ones are inserted.
 */
#include "catalogue/rules/item_group.h"

#include "base/text.h"
#include "catalogue/rules/catalogue_settings.h"
#include "schema/tables.h"

#include <QRegularExpression>

#include <set>

namespace kevra {

namespace {

// Prefix "A1-" with sizes "S, M,,S" gives "A1-S" and "A1-M". Repeats must go, because the later
// check sees only stored items and would let both through.
QStringList codesOf(const QString& prefix, const QString& sizes)
{
    QStringList codes;
    for (const QString& size : sizes.split(QRegularExpression("[,\r\n]"))) {
        if (isBlank(size))
            continue;
        codes << prefix + size.trimmed();
        if (textWidth(codes.last()) > goods::goodno.width)
            throw Refusal(GroupNotSaved);
    }
    codes.removeDuplicates();
    return codes;
}

} // namespace

int createItemGroup(Context& context, const QString& group, const QString& sizes, const Row& shared)
{
    const QStringList codes = codesOf(group.trimmed() + sizeSeparator(context.settings), sizes);
    Database& database = context.db();
    return database.transaction([&] {
        // The set sorts the codes, so workstations that create overlapping groups lock them in the
        // same order and do not wait for each other in a circle. Locking precedes the check for
        // existing codes, so that the answer still holds at the insert.
        for (const QString& code : std::set(codes.begin(), codes.end()))
            database.lockKey(goods::goodno, code);
        Rows items;
        for (const QString& code : codes) {
            if (!database.exists(goods::goodno, code))
                items.push_back(shared.asNew().set(goods::goodno, code).set(goods::datadate, context.today()));
        }
        database.insert(items);
        return int(items.size());
    });
}

} // namespace kevra
