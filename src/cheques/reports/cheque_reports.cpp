/*
 * Turns the criteria of the cheque lists into reports: a layout name, the rows to print and a row
 * of extra values. The two period lists share one path, in which basisDate() and ofState() shape
 * the query that periodRows() runs, while the ageing list and the sign-off sheets query for
 * themselves. For sign-off, chequesToSign() comes first and signOffSheet() then takes one of its
 * rows. An empty period, ageing or sign-off selection is refused instead of giving a blank report.
 */
#include "cheques/reports/cheque_reports.h"

#include "cheques/rules/cheque_book.h"
#include "shell/positions.h"

namespace kevra::cheque_reports {

namespace {

// These captions follow the numbering of StateChoice and Basis, which starts at 1 and which
// caption() turns into an index; their order must match those enums.
const QStringList StateCaptions{"未兌", "已兌", "全部"};
const QStringList BasisCaptions{"依兌現日期", "依付票日期", "依預估兌現日期"};

constexpr auto StateCaption = textField("cType");
constexpr auto BasisCaption = textField("cType1");
constexpr auto SortCaption = textField("cStore");
constexpr Field<QString> IssueDateParts[3] = {textField("lcYear"), textField("lcMonth"), textField("lcDay")};
constexpr Field<QString> DueDateParts[3] = {textField("lcDYear"), textField("lcDMonth"), textField("lcDDay")};

// Picks the date column by option number, held to 1..3 first, so 0 counts as 1 and 7 as 3, the
// expected clearing date.
const Column& basisDate(const ChequeBook& book, int basis)
{
    static const Column* const received[] = {&checkin::cashdate, &checkin::datadate, &checkin::pcashdate};
    static const Column* const issued[] = {&checkout::cashdate, &checkout::datadate, &checkout::pcashdate};
    const int index = std::clamp(basis, 1, 3) - 1;
    // The book is told by its address, not its contents: a copy of the received book would be
    // given the issued columns.
    return &book == &receivedCheques() ? *received[index] : *issued[index];
}

Expr ofState(const ChequeBook& book, int option)
{
    switch (option) {
    case OnlyUncleared:
        return book.outchk == int(Uncleared);
    case OnlyCleared:
        return book.outchk == int(Cleared);
    // AnyState lands here and adds no state condition, so bounced cheques stay in the list.
    default:
        return {};
    }
}

QString caption(const QStringList& captions, int option)
{
    // Options count from 1 and the list from 0: option 2 of StateCaptions reads index 1, "已兌".
    return captions.value(std::clamp(option, 1, int(captions.size())) - 1);
}

/// The period lists select by the basis date and, for the expected clearing date, print it as the due date.
Rows periodRows(Database& database, const ChequeBook& book, const Row& criteria, const Expr& more,
                const Column& sortedBy)
{
    const Column& date = basisDate(book, criteria[DateBasis]);
    const Query query =
        withNames(book)
            .where(between(date, criteria[FirstDay], criteria[LastDay]) && ofState(book, criteria[StateOption]) && more)
            .orderBy({sortedBy, book.checkno});
    Rows rows = database.rows(query);
    // Done only after the query, so selection and order rest on the columns as stored.
    if (criteria[DateBasis] == ByExpectedDate) {
        for (Row& row : rows)
            row.set(book.cashdate, row[book.pcashdate]);
    }
    if (rows.empty())
        throw Refusal("無此資料", Refusal::Tone::Stop);
    return rows;
}

Row periodValues(const Row& criteria)
{
    return Row{{StateCaption, caption(StateCaptions, criteria[StateOption])},
               {BasisCaption, caption(BasisCaptions, criteria[DateBasis])},
               {intField("nTotpage"), -1}};
}

Expr onFile(const Column& accno)
{
    // Holds only if the accounts table has the cheque's own account, so a list narrowed by account
    // leaves out cheques whose account is not entered there.
    return from(account::table).where(account::accno == accno).exists();
}

} // namespace

Report receivedOfPeriod(Context& context, const Row& criteria)
{
    const ChequeBook& book = receivedCheques();
    Expr more = inCodeRangeUpToPrefix(checkin::ctmno, criteria[FirstCustomer], criteria[LastCustomer]);
    // A blank account adds no condition, so cheques without an account are listed too.
    if (const QString code = criteria[Account]; !isBlank(code))
        more = more && onFile(checkin::accno) && checkin::accno == code;
    return {"rpckin", periodRows(context.db(), book, criteria, more, basisDate(book, criteria[DateBasis])),
            periodValues(criteria)};
}

Report issuedOfPeriod(Context& context, const Row& criteria)
{
    const ChequeBook& book = issuedCheques();
    Expr more = inCodeRangeUpToPrefix(checkout::supno, criteria[FirstSupplier], criteria[LastSupplier]);
    // A typed code keeps every account that begins with it, an answered one that account alone.
    if (const QString code = criteria[Account]; !isBlank(code))
        more = more && onFile(checkout::accno)
               && (criteria[AccountAnswered] ? checkout::accno == code : beginsWith(checkout::accno, code));
    // Under the expected clearing date the due date column holds that date already.
    const int sort = std::clamp(int(criteria[SortOption]), 1, 3);
    const Column& sortedBy = sort == ByDueDate ? basisDate(book, criteria[DateBasis]) : basisDate(book, sort);
    Row values = periodValues(criteria);
    values.put(SortCaption, caption(BasisCaptions, sort));
    return {"rpckout", periodRows(context.db(), book, criteria, more, sortedBy), values};
}

Report receivedByAge(Context& context, const Row& criteria)
{
    using namespace checkin;
    Expr kind;
    // DateBasis carries an AgeingKind here, not a Basis: 1 is cleared, 2 uncleared. Other values
    // keep both but drop bounced cheques, unlike AnyState in the period lists.
    switch (criteria[DateBasis]) {
    case AgeCleared:
        kind = outchk == int(Cleared);
        break;
    case AgeUncleared:
        kind = outchk == int(Uncleared);
        break;
    default:
        kind = outchk != int(Bounced);
    }
    const Rows rows = context.db().rows(
        withNames(receivedCheques()).where(cashdate >= criteria[StartDate] && kind).orderBy({cashdate}));
    if (rows.empty())
        throw Refusal("無此期間資料");
    return {"rpckage", rows, Row{{intField("nTotpage"), -1}}};
}

Rows chequesToSign(Database& database, const Row& criteria)
{
    const Rows rows =
        database.rows(from(checkout::table)
                          .where(inCodeRangeUpToPrefix(checkout::checkno, criteria[FirstCheque], criteria[LastCheque]))
                          .orderBy({checkout::checkno}));
    if (rows.empty())
        throw Refusal("無此資料", Refusal::Tone::Stop);
    // One sheet per cheque needs every row. The other forms get a single row, since signOffSheet()
    // fetches the whole range itself: with five cheques in the range, a call for each row would
    // produce the full list five times.
    return criteria[SheetForm] == OnePerCheque ? rows : Rows{rows.front()};
}

// Deliberately four digits in every date mode: mode 0 shows Western years, so the sheet's year is the one its
// dates show, never a year counted from 1911.
QString shownYear(QDate date)
{
    return date.isValid() ? QString("%1").arg(date.year(), 4, 10, QChar('0')) : QString("0000");
}

Report signOffSheet(Context& context, const Row& criteria, const Row& cheque)
{
    using namespace checkout;
    Database& database = context.db();
    const int form = criteria[SheetForm];
    if (form != OnePerCheque) {
        const Rows rows =
            database.rows(withNames(issuedCheques())
                              .select({lookup(account::bkaccno, account::accno, accno)})
                              .where(inCodeRangeUpToPrefix(checkno, criteria[FirstCheque], criteria[LastCheque]))
                              .orderBy({checkno}));
        // Overprint has no case of its own: it takes the rpcheckout layout as the form that is
        // neither of the other two.
        return {form == TwoToAPage ? "rpchksign3" : "rpcheckout", rows, Row{{intField("nTotpage"), -1}}};
    }

    // An account that is not on file leaves bank empty; its name and bank number then become empty
    // text and the sheet is still made.
    const std::optional<Row> bank = database.find(account::accno, cheque[accno]);
    const auto twoDigits = [](int number) { return QString("%1").arg(number, 2, 10, QChar('0')); };
    // Spreads a date over three text fields: 5 March 2024 becomes 2024, 03 and 05, an invalid date
    // 0000, 00 and 00.
    const auto split = [&](Row& values, const Field<QString>(&parts)[3], QDate date) {
        values.put(parts[0], shownYear(date));
        values.put(parts[1], date.isValid() ? twoDigits(date.month()) : "00");
        values.put(parts[2], date.isValid() ? twoDigits(date.day()) : "00");
    };
    Row values{{textField("lcCheckno"), cheque[checkno]},
               {textField("lcSupno"), cheque[supno]},
               {textField("lcAccno"), cheque[accno]},
               {dateField("ldDatadate"), cheque[datadate]},
               {dateField("ldCashdate"), cheque[cashdate]},
               {numberField("lnAmount"), cheque[amount]},
               {textField("lcRemark"), cheque[remark]},
               {textField("lcSupname"), database.lookup(sup::supname, sup::supno == cheque[supno])},
               {textField("lcAccname"), bank ? (*bank)[account::accname] : QString()},
               {textField("lcBkaccno"), bank ? (*bank)[account::bkaccno] : QString()},
               {intField("nTotpage"), -1}};
    split(values, IssueDateParts, cheque[datadate]);
    split(values, DueDateParts, cheque[cashdate]);
    // Fetches the one cheque by its row id, so cheque must be a stored row such as chequesToSign()
    // returns; its details travel in values.
    return {"rpchksign2", database.rows(from(checkout::table).where(rowId(checkout::table) == cheque.id())), values};
}

} // namespace kevra::cheque_reports
