/*
 * Registers the query, pick, browse and seek windows for received and for issued cheques from one
 * description each. registerWindows builds all four names from the suffix, so in gives chkinsfmt,
 * lookchkin, lookchkinbrs and seekchkin, which other screens write out as plain text. In the query
 * window a typed cheque number closes the other criteria; chequesOfPeriod turns period, partner
 * and account into the query for the pick list. resetPeriod sets the period again whenever the
 * kind of date is entered or changed. The lambdas refer to the book, which therefore has to
 * outlive the windows.
 */
#include "cheques/rules/cheque_book.h"
#include "cheques/screens/cheque_fields.h"
#include "cheques/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr auto PeriodStart = dateField("ldBdate");
constexpr auto PeriodEnd = dateField("ldEdate");
constexpr auto SoughtAccount = textField("lcAccno", 10);
constexpr auto SoughtDate = intField("lnType");
// The values follow the order of the two options under 查詢方式, which start at 1.
enum { ByDueDate = 1, ByIssueDate };

/// The four search windows of one kind of cheque.
struct ChequeWindows {
    const ChequeBook& book;
    QString suffix;
    QString queryTitle;
    QString pickTitle;
    QString browseTitle;
    QString seekTitle;
    // Its address is registered with the seek window, so it must refer to a view that outlasts
    // this description.
    const View& seekView;
    QString numberCaption;
    QString partnerCaption;
    QString partnerNameCaption;
    QString partnerSeek;
    /// Beside the partner's code, with its tip; none where empty.
    QString partnerQuery;
    QString partnerQueryTip;
    QString accountCaption;
    /// In the pick list, after the three dates and numbers.
    std::vector<Entry> pickedNames;
    std::vector<Entry> browseColumns;
    std::vector<std::pair<QString, Column>> sorts;
    std::vector<Entry> seekColumns;
};

Entry partnerName(const ChequeBook& book, const QString& caption)
{
    // The name belongs to the partner's table; its row is found by matching that table's key with
    // the cheque's partner code.
    return shown(caption, book.partnerName).by(book.partnerKey, book.partner).width(20);
}

Entry accountName(const ChequeBook& book, const QString& caption)
{
    return shown(caption, account::accname).by(account::accno, book.accno).width(16);
}

Entry stateColumn(const ChequeBook& book)
{
    // A computed column, not a stored field: the number in outchk is put through stateCaption for
    // each row, so a state outside 1 to 3 shows blank.
    return shown("票據狀況", textField("statecaption", 4),
                 [&book](const Row& cheque) { return stateCaption(book, cheque[book.outchk]); });
}

Entry outOfTown(const Field<bool>& field)
{
    // A true value shows as V and a false one as blank; the copy of the field keeps the lambda
    // independent of the argument.
    return shown("外地", textField("outplacemark", 2), [field](const Row& cheque) { return cheque[field] ? "V" : ""; });
}

/// Either kind of date, over all cheques of the book; today where there are none.
void resetPeriod(const ChequeBook& book, Screen& screen, Row& criteria)
{
    // Only the exact value of ByIssueDate picks the issue date; any other value falls back to the
    // due date.
    const Column& date = criteria[SoughtDate] == ByIssueDate ? Column(book.datadate) : Column(book.cashdate);
    // Runs one query per bound. The minimum or maximum of no rows is not a valid date, so an empty
    // book gets today for both ends.
    const auto bound = [&](const Expr& value) {
        const QDate found = screen.db().value(from(book.table).select({value})).date();
        return found.isValid() ? found : screen.context().today();
    };
    // With dates from 3 March to 20 June the period becomes exactly these two days, overwriting
    // what was typed.
    criteria.set(PeriodStart, bound(minimum(date)));
    criteria.set(PeriodEnd, bound(maximum(date)));
}

Query chequesOfPeriod(const ChequeBook& book, const Row& criteria)
{
    // Both branches build a temporary Column, whose life the const reference extends to the end of
    // the function.
    const Column& date = criteria[SoughtDate] == ByIssueDate ? Column(book.datadate) : Column(book.cashdate);
    // The date range always applies; the other two conditions join only when filled. Account A1
    // with a blank partner gives the cheques of the period on A1, whoever the partner is.
    Expr wanted = between(date, criteria[PeriodStart], criteria[PeriodEnd]);
    if (const QString code = criteria[SoughtAccount]; !isBlank(code))
        wanted = wanted && book.accno == code;
    if (const QString partner = criteria.value(book.partner).text(); !isBlank(partner))
        wanted = wanted && book.partner == partner;
    // Sorted by due date even when the period was searched by issue date.
    return from(book.table).where(wanted).orderBy({book.cashdate});
}

void registerWindows(Registry& registry, const ChequeWindows& windows)
{
    const ChequeBook& book = windows.book;
    // Shared by the partner, period and account fields: they are open only while the number is
    // empty, and typing a number closes them.
    const Condition withoutNumber = allBlank({book.checkno});
    const auto reset = [&book](Screen& screen, Row& criteria) { resetPeriod(book, screen, criteria); };
    const QString seek = "seekchk" + windows.suffix;
    Entry partner = fgetkey(windows.partnerCaption, book.partner)
                        .lookup(book.partnerKey)
                        .search(windows.partnerSeek)
                        .enabledWhen(withoutNumber);
    // Issued cheques give no partner query, so their code field stays without a button.
    if (!windows.partnerQuery.isEmpty()) {
        // The window name is copied into the lambda because the description is gone by the time
        // the button is pressed; the book is referred to in place.
        partner.button("...", windows.partnerQueryTip,
                       [&book, window = windows.partnerQuery](Screen& screen, Row& row) {
                           // Cancelling leaves the code and the focus as they were.
                           if (const std::optional<QString> code = chosenCode(screen.ask(window))) {
                               row.setValue(book.partner, *code);
                               screen.focusOn(book.partner);
                           }
                       });
    }
    const QString pick = "lookchk" + windows.suffix;

    // clang-format off
    registry.add("chk" + windows.suffix + "sfmt", Inquiry{
        .title = windows.queryTitle,
        .criteria = Form{
            fgetkey(windows.numberCaption, book.checkno).search(seek), br,
            partner, partnerName(book, windows.partnerNameCaption), br,
            range(getkey("查詢期間 從", PeriodStart).lowest(book.cashdate).enabledWhen(withoutNumber),
                  getkey("至", PeriodEnd).highest(book.cashdate).enabledWhen(withoutNumber)), br,
            accountList(windows.accountCaption, SoughtAccount).enabledWhen(withoutNumber), br,
            opkey("查詢方式", SoughtDate, {"到期日", "開票日"}).initially(int(ByDueDate)).onEnter(reset).onChange(reset)},
        .key = book.checkno,
        .find = [&book](const Row& criteria) { return chequesOfPeriod(book, criteria); },
        .pickWindow = pick,
        .answersBlankWithoutChoice = true});

    std::vector<Entry> picked{{"兌現日期", book.cashdate}, {"支票號碼", book.checkno}, {"開票日期", book.datadate}};
    picked.insert(picked.end(), windows.pickedNames.begin(), windows.pickedNames.end());
    // Added after the kind's own names, so that the amount closes the row in both pick lists.
    picked.push_back({"票面金額", book.amount, Mask::Amount});
    registry.add(pick, Pick{.title = windows.pickTitle, .columns = picked, .key = book.checkno});

    registry.add("lookchk" + windows.suffix + "brs", Browse{
        .title = windows.browseTitle,
        .rows = from(book.table),
        .columns = windows.browseColumns,
        .sorts = windows.sorts,
        .key = book.checkno,
        .findCaption = "速        查"});

    registry.add(seek, Seek{.title = windows.seekTitle, .view = &windows.seekView, .columns = windows.seekColumns,
                            .key = book.checkno});
    // clang-format on
}

} // namespace

void registerChequePickers(Registry& registry)
{
    const ChequeBook& in = receivedCheques();
    const ChequeBook& out = issuedCheques();
    // clang-format off
    registerWindows(registry, {
        .book = in, .suffix = "in",
        .queryTitle = "應收票據查詢", .pickTitle = "應收票據流覽", .browseTitle = "應收票據資料瀏覽", .seekTitle = "應收票據瀏覽",
        .seekView = views::checkin_sv,
        .numberCaption = "支票號碼", .partnerCaption = "客戶代號", .partnerNameCaption = "客戶名稱", .partnerSeek = "seekctm",
        .partnerQuery = "ctmsfmt", .partnerQueryTip = "按此鈕可查詢客戶資料",
        .accountCaption = "託收銀行",
        .pickedNames = {partnerName(in, "客戶名稱"), accountName(in, "託收銀行")},
        .browseColumns = {
            {"支票號碼", checkin::checkno}, {"收票日期", checkin::datadate}, {"兌現日期", checkin::cashdate},
            {"票面金額", checkin::amount, Mask::Amount}, {"沖帳單號", checkin::cashino}, getkey("付款銀行", checkin::paybank).width(16),
            {"銀行帳號", checkin::bkaccno}, {"客戶代號", checkin::ctmno}, partnerName(in, "客戶名稱"),
            {"託收銀行", checkin::accno}, accountName(in, "銀行名稱"), {"託收日期", checkin::wdatadate},
            stateColumn(in), outOfTown(checkin::outplace), {"預計兌現天數", checkin::cashday},
            {"預計兌現日期", checkin::pcashdate}, getkey("備註", checkin::rem).width(30)},
        .sorts = {{"支票號碼", checkin::checkno}, {"收票日期", checkin::datadate}, {"兌現日期", checkin::cashdate},
                  {"沖帳單號", checkin::cashino}, {"付款銀行", checkin::paybank}, {"銀行帳號", checkin::bkaccno},
                  {"客戶代號", checkin::ctmno}, {"客戶名稱", ctm::ctmname}},
        .seekColumns = {{"支票號碼", checkin::checkno}, {"兌現日期", checkin::cashdate},
                        {"票面金額", checkin::amount, Mask::Amount}, {"客戶代號", checkin::ctmno},
                        getkey("客   戶  名  稱", ctm::ctmname).width(30)}});

    // 付款銀行 shows accno here, one of the accounts on file, while for received cheques it is the
    // paybank text.
    registerWindows(registry, {
        .book = out, .suffix = "out",
        .queryTitle = "應付票據資料查詢", .pickTitle = "應付票據流覽", .browseTitle = "應付票據資料瀏覽", .seekTitle = "應付票據瀏覽",
        .seekView = views::checkout_sv,
        .numberCaption = "票據號碼", .partnerCaption = "廠商代號", .partnerNameCaption = "廠商名稱", .partnerSeek = "seeksup",
        .accountCaption = "付款銀行",
        .pickedNames = {getkey("支票抬頭", checkout::chksname).width(20), accountName(out, "付款銀行")},
        .browseColumns = {
            {"支票號碼", checkout::checkno}, {"開票日期", checkout::datadate}, {"兌現日期", checkout::cashdate},
            {"票面金額", checkout::amount, Mask::Amount}, {"沖帳單號", checkout::cashino}, {"付款銀行", checkout::accno},
            accountName(out, "銀行名稱"), {"廠商代號", checkout::supno}, partnerName(out, "廠商名稱"),
            {"轉帳日期", checkout::indate}, stateColumn(out), outOfTown(checkout::outplace),
            {"預計兌現天數", checkout::cashday}, {"預計兌現日期", checkout::pcashdate}, getkey("備註", checkout::remark).width(30)},
        .sorts = {{"支票號碼", checkout::checkno}, {"開票日期", checkout::datadate}, {"兌現日期", checkout::cashdate},
                  {"沖帳單號", checkout::cashino}, {"付款銀行", checkout::accno}, {"廠商代號", checkout::supno},
                  {"廠商名稱", sup::supname}},
        .seekColumns = {{"支票號碼", checkout::checkno}, {"兌現日期", checkout::cashdate},
                        {"票面金額", checkout::amount, Mask::Amount}, {"廠商代號", checkout::supno},
                        getkey("支票抬頭", checkout::chksname).width(30)}});
    // clang-format on
}

} // namespace kevra
