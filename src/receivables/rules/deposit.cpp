/*
 * Saves and deletes deposits and keeps the copy of a deposit's number and total in its contract in
 * step. A save stores the deposit, refuses a contract that already has another one, takes the
 * stamp off the contract it named before and puts it on the one it names now; the cheque register
 * is written on request. The contract screen's functions put their own check in front of the same
 * save.
 */
#include "receivables/rules/deposit.h"

#include "receivables/rules/payment_total.h"
#include "schema/tables.h"

namespace kevra {

namespace {

bool contractHasAnother(Database& database, const Row& deposit)
{
    // The row's own id is excluded, so a stored deposit does not stand in the way of its own next
    // save.
    return database.exists(
        from(guart::table).where(guart::tradeno == deposit[guart::tradeno] && rowId(guart::table) != deposit.id()));
}

void stampContract(Database& database, const QString& contract, const QString& deposit, const Decimal& total)
{
    if (!contract.isEmpty())
        database.update(rent::tradeno == contract, {{rent::grtno, deposit}, {rent::depcash, total}});
}

void freeContract(Database& database, const Row& deposit)
{
    stampContract(database, deposit[guart::tradeno], {}, 0);
}

// The cheque number alone ties the two, so a row that came with a receipt is overwritten too.
void registerCheque(Database& database, const Row& deposit)
{
    const QString number = deposit[guart::checkno];
    if (number.isEmpty())
        return;
    // Locked before the search, so that two deposits with the same new cheque number do not both
    // insert it.
    database.lockKey(checkin::checkno, number);
    Row cheque = database.first(from(checkin::table).where(checkin::checkno == number).orderBy({checkin::cashino}))
                     .value_or(Row(checkin::table));
    if (cheque.isNew())
        cheque.set(checkin::outchk, 1);
    database.save(
        cheque.copy(deposit, {checkin::checkno, checkin::amount, checkin::cashdate, checkin::paybank, checkin::bkaccno,
                              checkin::accno, checkin::outplace, checkin::ctmno, checkin::datadate}));
}

} // namespace

void checkDeposit(Database& database, const Row& deposit)
{
    if (contractHasAnother(database, deposit))
        throw Refusal("此租賃單號已收過押金，請確認。");
}

Row saveDocument(Posting& posting, const Deposit& deposit)
{
    depositSplit().refuseBelowZero(deposit.header);
    Database& database = posting.db();
    if (deposit.header.isNew())
        claimKey(database, guart::grtno, deposit.header[guart::grtno]);
    const std::optional<Row> before = posting.lockStored(deposit.header);
    const Row stored = depositSplit().save(posting, deposit.header);
    // The check follows the lock and uses the stored row, so of two deposits saved at once for one
    // contract, the second finds the first.
    database.lockKey(guart::tradeno, stored[guart::tradeno]);
    checkDeposit(database, stored);

    // Freeing must precede stamping. A deposit moved from contract A to B empties A and fills B;
    // one that stays on A would lose its stamp if the order were reversed.
    if (before)
        freeContract(database, *before);
    stampContract(database, stored[guart::tradeno], stored[guart::grtno], stored[guart::totpay]);
    if (deposit.cheque == DepositCheque::Register)
        registerCheque(database, stored);
    return stored;
}

void deleteDocument(Posting& posting, const Deposit& deposit)
{
    Database& database = posting.db();
    // A refund being saved holds this key until it has stamped the deposit; waiting for it lets the test below see
    // it.
    database.lockKey(bguart::grtno, deposit.header[guart::grtno]);
    const std::optional<Row> stored = posting.lockStored(deposit.header);
    if (!stored)
        return;
    // Asked of the stored row, since a refund may have been stamped after the caller read the
    // deposit.
    if (const QString refund = (*stored)[guart::bgrtno]; !refund.isEmpty())
        throw Refusal(QString("此押金單已經退過款，請先刪除退款單 %1。").arg(refund));
    freeContract(database, *stored);
    database.remove(*stored);
}

Row depositFor(const Row& contract, QDate date)
{
    return Row(guart::table, {{guart::datadate, date}})
        .copy(contract, {guart::tradeno, guart::ctmno, guart::curtype, guart::exrate, guart::salesno, guart::deptno});
}

void checkContractDeposit(Database& database, const Row& deposit)
{
    depositSplit().refuseBelowZero(deposit);
    if (contractHasAnother(database, deposit))
        throw Refusal("此租賃單已收過押金，請確認。");
}

Row saveContractDeposit(Posting& posting, const Deposit& deposit)
{
    posting.db().lockKey(guart::tradeno, deposit.header[guart::tradeno]);
    // Checking here, under the lock, brings the contract screen's wording before saveDocument()
    // can refuse with its own.
    checkContractDeposit(posting.db(), deposit.header);
    return saveDocument(posting, deposit);
}

} // namespace kevra
