/*
 * Keeps a refund and the deposit it names pointing at each other: the refund holds the deposit
 * number, and the deposit's `bgrtno` holds the refund number, empty while there is none. The
 * checks search the refunds themselves, whereas unrefundedDeposits() goes by that mark on the
 * deposit. Saving locks first, then checks, stores and marks, so the order of its steps matters.
 */
#include "receivables/rules/refund.h"

#include "receivables/rules/payment_total.h"
#include "schema/tables.h"

namespace kevra {

namespace {

const char* const DepositRefunded = "此押金單已經退過款，請確認。";

// The refund's own row is left out by its row id; otherwise a stored refund would be refused on
// its next save.
bool anotherNames(Database& database, const Row& refund, const Field<QString>& link)
{
    return database.exists(from(bguart::table).where(link == refund[link] && rowId(bguart::table) != refund.id()));
}

// An empty deposit row blanks the same fields, which is how loadDeposit() clears them.
void copyDeposit(Row& refund, const Row& deposit)
{
    refund.copy(deposit, {bguart::ctmno, bguart::tradeno, bguart::salesno, bguart::deptno, bguart::curtype});
    refund.set(bguart::depcash, deposit[guart::totpay]);
}

void markDeposit(Database& database, const Row& refund, const QString& number)
{
    database.update(guart::grtno == refund[bguart::grtno], {{guart::bgrtno, number}});
}

} // namespace

bool depositIsRefunded(Database& database, const Row& refund)
{
    return anotherNames(database, refund, bguart::grtno);
}

bool contractIsRefunded(Database& database, const Row& refund)
{
    // Where no contract is named, the deposit is the better explanation.
    if (refund[bguart::tradeno].isEmpty() && depositIsRefunded(database, refund))
        return false;
    return refund.isNew() && anotherNames(database, refund, bguart::tradeno);
}

void checkRefund(Database& database, const Row& refund)
{
    if (contractIsRefunded(database, refund))
        throw Refusal("此租賃單號已退過款，請確認。");
    if (depositIsRefunded(database, refund))
        throw Refusal(DepositRefunded);
}

void loadDeposit(Database& database, Row& refund)
{
    const Row nothing(guart::table);
    if (depositIsRefunded(database, refund)) {
        // The entry is blanked before the refusal is thrown, so the caller is left with the
        // cleared row.
        copyDeposit(refund.set(bguart::grtno, {}), nothing);
        throw Refusal(DepositRefunded);
    }
    copyDeposit(refund, database.find(guart::grtno, refund[bguart::grtno]).value_or(nothing));
}

Query unrefundedDeposits(const QString& customer)
{
    return from(guart::table).where(guart::bgrtno == "" && equalsUnlessBlank(guart::ctmno, customer));
}

Row saveDocument(Posting& posting, const Refund& refund)
{
    Database& database = posting.db();
    if (refund.header.isNew())
        claimKey(database, bguart::bgrtno, refund.header[bguart::bgrtno]);
    const std::optional<Row> before = posting.lockStored(refund.header);
    // What the save will leave in the row: another workstation may have moved it to another deposit.
    Row merged = refund.header;
    if (before && !refund.header.isChanged(bguart::grtno))
        merged.copy(*before, {bguart::grtno});
    // Locked before the check, so that two saves naming the same deposit or contract cannot both
    // pass it and then both store.
    database.lockKey(bguart::grtno, merged[bguart::grtno]);
    database.lockKey(bguart::tradeno, merged[bguart::tradeno]);
    checkRefund(database, merged);

    const Row stored = refundSplit().save(posting, merged);
    // The old deposit is released before the new one is marked. If R1 moves from D1 to D2, D1 is
    // emptied and D2 gets R1; if it stays with D1, the reverse order would leave D1 empty.
    if (before)
        markDeposit(database, *before, {});
    markDeposit(database, stored, stored[bguart::bgrtno]);
    return stored;
}

void deleteDocument(Posting& posting, const Refund& refund)
{
    if (const std::optional<Row> stored = posting.lockStored(refund.header)) {
        // Goes by the stored row, since the entry may already name a different deposit. When the
        // row is gone, nothing is changed.
        markDeposit(posting.db(), *stored, {});
        posting.db().remove(*stored);
    }
}

} // namespace kevra
