/*
 * Provides the small windows for the particulars of a receipt's payments: notes on cash, transfers
 * and other means, and the list of cheques. They work on the record and lines of the receipt that
 * opened them, so closing one only has to answer. The notes differ in name, title and fields alone
 * and share one class, while the cheques need a grid.
 */
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;

/// The particulars of one kind of payment.
class PaymentNote : public Screen {
public:
    PaymentNote(const Opening& opening, const QString& title, const Item& fields) : Screen(opening)
    {
        shareOpenersRecord();
        setTitle(title);
        setBody(closedByOk(*this, Card(fields)));
    }
};

/// Whatever is not typed here tells what became of a cheque in the register, and is no part of a copy.
std::vector<Column> collectionFields(const std::vector<Entry>& typed)
{
    // Starts from the columns of the table, not from a list of exceptions, so a column added to
    // the table later stays out of copies until it also gets an entry in the grid. The cheque
    // number, for example, has an entry and is copied.
    std::vector<Column> fields;
    for (const Column* field : checkin::table.columns) {
        if (std::ranges::none_of(typed, [field](const Entry& entry) { return entry.column.is(*field); }))
            fields.push_back(*field);
    }
    return fields;
}

class ReceiptCheques : public Screen {
public:
    explicit ReceiptCheques(const Opening& opening) : Screen(opening)
    {
        shareOpenersRecord();
        setTitle("應收票據輸入視窗");
        // clang-format off
        const std::vector<Entry> columns{
            {"票據號碼", checkin::checkno}, {"票面金額", checkin::amount, Mask::Amount}, {"兌現日期", checkin::cashdate},
            getkey("付款銀行", checkin::paybank).width(20), chkbox("外地", checkin::outplace),
            accountBox(checkin::accno).onLeave([this](Row& cheque) { takeAccountNumber(cheque); }),
            shown("銀行名稱", account::accname).by(account::accno, checkin::accno).width(20),
            getkey("銀行帳號", checkin::bkaccno).width(20)};
        // clang-format on
        setBody(closedByOk(*this, xbrowse(lines(checkin::table), columns).notCopied(collectionFields(columns))));
    }

private:
    void takeAccountNumber(Row& cheque)
    {
        // Only the account number is taken from the bank account's row. If the code is not found,
        // whatever number the cheque already has stays.
        if (const std::optional<Row> chosen = db().find(account::accno, cheque[checkin::accno]))
            cheque.copy(*chosen, {checkin::bkaccno});
    }
};

} // namespace

void registerReceiptDetails(Registry& registry)
{
    // The names must match those that the payment boxes of the receipt screen pass to details(),
    // which open these windows.
    const auto addNote = [&](const QString& name, const QString& title, const Item& fields) {
        registry.add<PaymentNote>(name, title, fields).childOf("recashin");
    };
    addNote("getcashrem", "現金收款說明", Form{getkey("現金說明", recashin::cashrem)});
    addNote("geto1rem", "其它1收款說明", Form{getkey("收款說明", recashin::oth1rem)});
    addNote("geto2rem", "其它2收款說明", Form{getkey("收款說明", recashin::oth2rem)});
    addNote("getttrem", "匯款資料輸入視窗",
            Form{getkey("匯款單號", recashin::ttno).phrases(), getkey("匯款日期", recashin::ttdate), br,
                 getkey("匯款註記", recashin::ttrem).span(2)});
    // Opened by the cheque button of the receipt screen, whose cheque lines it edits.
    registry.add<ReceiptCheques>("recashinckin").childOf("recashin");
}

} // namespace kevra
