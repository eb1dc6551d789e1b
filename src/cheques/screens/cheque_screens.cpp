#include "cheques/rules/cheque_book.h"
#include "cheques/screens/cheque_fields.h"
#include "cheques/screens/screens.h"
#include "framework/screens.h"
#include "shell/positions.h"

namespace kevra {

namespace {

/// What received and issued cheques do alike: defaults, the expected clearing date and the closing-date lock.
class ChequeScreen : public RecordScreen {
protected:
    ChequeScreen(const Opening& opening, const ChequeBook& book, RecordKind kind)
        : RecordScreen(opening, std::move(kind)), m_book(book)
    {
    }

    Entry dateBox(const QString& caption, const Column& date) const { return getkey(caption, date).todayWhenEmpty(); }

    Entry clearingInput(Entry entry) const
    {
        const ChequeBook& book = m_book;
        return entry.onChange([&book](Row& cheque) { expectClearing(book, cheque); });
    }

    Entry stateOptions() const { return opkey("票據狀況", m_book.outchk, {"未兌", "兌現", m_book.thirdState}); }

private:
    void startNew() override { record().set(m_book.cashino, "0000").set(m_book.outchk, int(Uncleared)); }
    void startEdit() override { guard(Guarded::Edit); }

    bool confirmDelete() override
    {
        guard(Guarded::Delete);
        return RecordScreen::confirmDelete();
    }

    bool prepareSave() override
    {
        guard(Guarded::Save);
        return true;
    }

    void guard(Guarded what) const { guardClosingDate(settings(), record()[m_book.datadate], what); }

    const ChequeBook& m_book;
};

class ReceivedChequeScreen : public ChequeScreen {
public:
    explicit ReceivedChequeScreen(const Opening& opening)
        : ChequeScreen(opening, receivedCheques(),
                       {.title = "應收票據處理",
                        .key = checkin::checkno,
                        .queryWindow = "chkinsfmt",
                        .browseWindow = "lookchkinbrs",
                        .blankKeyMessage = {},
                        .showsLastWhenNotFound = true,
                        .browseAnswersBlankOnCancel = true,
                        .openingOrder = checkin::cashino})
    {
        using namespace checkin;
        const int decimals = settings().get(pos::chequeDecimals).mid(1, 1).toInt();
        // clang-format off
        // Rows in the order a cheque is read off, so that Enter goes from its number to its dates and amount.
        const Form cheque{
            fgetkey("支票號碼", checkno).mainKey().search("seekchkin"), dateBox("收票日期", datadate), br,
            clearingInput(dateBox("兌現日期", cashdate)),
            getkey("票面金額", amount).mask(Mask::Price).decimals(decimals), br,
            fgetkey("客戶代號", ctmno).lookup(ctm::ctmno).search("seekctm")
                .button("...", "按此鈕查詢客戶資料", [](Screen& screen, Row& row) { takeCustomer(screen, row); }),
            shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, ctmno).width(30), br,
            accountList("託收銀行", accno), shown("銀行名稱", account::accname).by(account::accno, accno).width(30), br,
            // Not dated by passing through: a collection date takes the cheque out of the next collection.
            getkey("託收日期", wdatadate), stateOptions(), br,
            getkey("付款銀行", paybank).width(30)
                .button("...", "查詢全省銀行資料", [](Screen& screen, Row& row) { takeBank(screen, row); }),
            getkey("銀行帳號", bkaccno), br,
            getkey("沖帳單號", cashino), chkbox("外        地", outplace), br,
            clearingInput(getkey("預計兌現天數", cashday)), shown("預估兌現日期", pcashdate), br,
            textget("備        註", rem).span(2)};
        // clang-format on
        setBody(Card(cheque));
    }

private:
    static void takeCustomer(Screen& screen, Row& cheque)
    {
        if (const std::optional<QString> code = chosenCode(screen.ask("ctmsfmt")))
            cheque.set(checkin::ctmno, *code);
        screen.focusOn(checkin::ctmno);
    }

    // The field holds what the query found: one that finds no bank, or is cancelled, empties it.
    static void takeBank(Screen& screen, Row& cheque)
    {
        const std::optional<QString> code = chosenCode(screen.ask("tbanksfmt"));
        const std::optional<Row> bank = code ? screen.db().find(tbank::bankno, *code) : std::nullopt;
        cheque.set(checkin::paybank, bank ? (*bank)[tbank::bankname] : QString());
        screen.focusOn(checkin::paybank);
    }
};

class IssuedChequeScreen : public ChequeScreen {
public:
    explicit IssuedChequeScreen(const Opening& opening)
        : ChequeScreen(opening, issuedCheques(),
                       {.title = "應付票據處理",
                        .key = checkout::checkno,
                        .queryWindow = "chkoutsfmt",
                        .browseWindow = "lookchkoutbrs",
                        .blankKeyMessage = {},
                        .showsLastWhenNotFound = true,
                        .browseAnswersBlankOnCancel = true,
                        .openingOrder = checkout::cashino})
    {
        using namespace checkout;
        // clang-format off
        // Rows in the order a cheque is written out, so that Enter goes from its number to its dates and amount.
        const Form cheque{
            fgetkey("票據號碼", checkno).mainKey().search("seekchkout"), dateBox("開票日期", datadate), br,
            clearingInput(dateBox("兌現日期", cashdate)), getkey("票面金額", amount).mask(Mask::Price), br,
            fgetkey("廠商代號", supno).lookup(sup::supno).search("seeksup").onLeave(takePayee)
                .button("...", "按此鈕查詢廠商資料", [](Screen& screen, Row& row) { takeSupplier(screen, row); }),
            shown("廠商名稱", sup::supname).by(sup::supno, supno).width(30), br,
            getkey("支票抬頭", chksname).span(2), br,
            accountList("付款銀行", accno), shown("帳號簡稱", account::accname).by(account::accno, accno).width(30), br,
            getkey("轉帳日期", indate), stateOptions(), br,
            getkey("沖帳單號", cashino), chkbox("外        地", outplace), br,
            clearingInput(getkey("預計兌現天數", cashday)), shown("預估兌現日期", pcashdate), br,
            textget("備        註", remark).span(2)};
        // clang-format on
        setBody(Card(cheque));
    }

private:
    /// Passing through the supplier code always writes its name as the payee.
    static void takePayee(Screen& screen, Row& cheque)
    {
        const QString code = cheque[checkout::supno];
        const std::optional<Row> supplier = isBlank(code) ? std::nullopt : screen.db().find(sup::supno, code);
        if (supplier || isBlank(code))
            cheque.set(checkout::chksname, supplier ? (*supplier)[sup::supname] : QString());
    }

    // A query that chose no supplier empties the code; back in it, leaving it then empties the payee as well.
    static void takeSupplier(Screen& screen, Row& cheque)
    {
        const std::optional<QString> code = chosenCode(screen.ask("supssfmt"));
        cheque.set(checkout::supno, code.value_or(QString()));
        if (code)
            takePayee(screen, cheque);
        screen.focusOn(checkout::supno);
    }
};

} // namespace

void registerChequeScreens(Registry& registry)
{
    registry.add<ReceivedChequeScreen>("checkin");
    registry.add<IssuedChequeScreen>("checkout");
    registry.add("scr_checkin", screenAdjustment("調整視窗"));
    registry.add("scr_checkout", screenAdjustment("調整視窗"));
}

} // namespace kevra
