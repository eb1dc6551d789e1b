/*
 * Gives received and issued cheques one common shape, so that the same queries and updates serve
 * both. receivedCheques() and issuedCheques() name the columns, and functions that take a
 * ChequeBook reach the cheque table through it. Collection concerns received cheques alone:
 * unsentCheques() lists them and sendForCollection() marks them. Clearing works on either book,
 * with dueCheques() to list and clearCheques() to mark. The closing date guard stands apart and
 * refuses changes to cheques of a closed period.
 */
#include "cheques/rules/cheque_book.h"

#include "shell/positions.h"
#include "shell/settings.h"

namespace kevra {

namespace {

Expr ofRows(const Table& table, const std::vector<RowId>& ids)
{
    std::vector<Value> values(ids.begin(), ids.end());
    return isOneOf(rowId(table), values);
}

} // namespace

const ChequeBook& receivedCheques()
{
    using namespace checkin;
    // The values are positional, so their order must match ChequeBook's members. The object is
    // static so that every call returns the same one, whose address the reports compare.
    static const ChequeBook book{table,   checkno, cashino, amount, datadate,   cashdate,     pcashdate,
                                 cashday, outchk,  accno,   ctmno,  ctm::ctmno, ctm::ctmname, "退票"};
    return book;
}

const ChequeBook& issuedCheques()
{
    using namespace checkout;
    static const ChequeBook book{table,   checkno, cashino, amount, datadate,   cashdate,     pcashdate,
                                 cashday, outchk,  accno,   supno,  sup::supno, sup::supname, "作廢"};
    return book;
}

QString stateCaption(const ChequeBook& book, int state)
{
    switch (state) {
    case Uncleared:
        return "未兌";
    case Cleared:
        return "兌現";
    case Bounced:
        return book.thirdState;
    default:
        return {};
    }
}

Query withNames(const ChequeBook& book)
{
    return from(book.table)
        .selectAll(book.table)
        .select({lookup(book.partnerName, book.partnerKey, book.partner),
                 lookup(account::accname, account::accno, book.accno)});
}

void expectClearing(const ChequeBook& book, Row& cheque)
{
    const QDate due = cheque[book.cashdate];
    // Due on 30 March with a cashday of 3 gives 2 April; without a valid due date the expected
    // date is emptied, not left as it was.
    cheque.set(book.pcashdate, due.isValid() ? due.addDays(cheque[book.cashday]) : QDate());
}

QDate closingDate(const Settings& settings)
{
    const QString text = settings.get(pos::closingDate);
    bool numbers[3];
    const int year = text.mid(0, 4).toInt(&numbers[0]);
    const int month = text.mid(5, 2).toInt(&numbers[1]);
    const int day = text.mid(8, 2).toInt(&numbers[2]);
    // Text without numbers in these three places yields an invalid date, which turns the guard
    // below off. The year counts from 1911: 0113-02-28 is read as 28 February 2024.
    if (!numbers[0] || !numbers[1] || !numbers[2])
        return {};
    return QDate(year + 1911, month, day);
}

void guardClosingDate(const Settings& settings, QDate chequeDate, Guarded what)
{
    const QDate closing = closingDate(settings);
    // A cheque dated on the closing day itself is refused, as is one without a valid date.
    if (!closing.isValid() || (chequeDate.isValid() && chequeDate > closing))
        return;
    // Indexed by the numeric value of Guarded, so the order must follow that enum.
    const char* const refused[] = {")無法修改", ")無法刪除", ")無法存檔"};
    throw Refusal("日期小於關帳日(" + formatDate(closing, settings.dateFormat()) + refused[int(what)]);
}

Query unsentCheques()
{
    using namespace checkin;
    // sendForCollection() writes both columns; a cheque with either one filled is off this list.
    return withNames(receivedCheques()).where(wdatadate == QDate() && accno == QString());
}

Query collectionList(const std::vector<RowId>& cheques)
{
    return withNames(receivedCheques()).where(ofRows(checkin::table, cheques)).orderBy({checkin::cashdate});
}

void sendForCollection(Database& database, const std::vector<RowId>& cheques, const QString& account, QDate date)
{
    if (cheques.empty())
        return;
    database.transaction([&] {
        database.update(ofRows(checkin::table, cheques), {{checkin::accno, account}, {checkin::wdatadate, date}});
    });
}

Query dueCheques(const ChequeBook& book, QDate date)
{
    // Cheques due on the given date itself are included.
    return withNames(book).where(book.cashdate <= date && book.outchk == int(Uncleared));
}

void clearCheques(Database& database, const ChequeBook& book, const std::vector<RowId>& cheques)
{
    if (cheques.empty())
        return;
    database.transaction([&] { database.update(ofRows(book.table, cheques), {{book.outchk, int(Cleared)}}); });
}

} // namespace kevra
