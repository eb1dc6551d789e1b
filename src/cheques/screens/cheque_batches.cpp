/*
 * Runs the two batch jobs on cheques: handing received ones to a bank for collection, and marking
 * due ones of either book as cleared. BatchScreen keeps the loaded rows and drives the steps; the
 * derived screens supply the query, the first state of the ticks and the write. Loading has to
 * come first, since it puts the tick on every row and enables saving. The collection screen can
 * also print its ticked rows, passing their identities as text to the report form registered at
 * the end.
 */
#include "cheques/rules/cheque_book.h"
#include "cheques/screens/screens.h"
#include "framework/screens.h"

#include <algorithm>

namespace kevra {

namespace {

// Working mark that load puts on each row after the query and that ticked reads back.
constexpr auto Ticked = flagField("ticked");
constexpr auto CollectionAccount = account::accno.as("lcAccno");
constexpr auto CollectionDate = dateField("ldWdatadate");
constexpr auto BankNumber = account::bkaccno.as("lcBkaccno");
// The first 14 characters of the account's name; a width counts two for each of them.
constexpr auto BankName = textField("lcBankname", 28);
constexpr auto ClearingDate = dateField("ldCashdate");
/// The row identities of the cheques that the collection list prints.
constexpr auto PrintedRows = textField("lcRows");

/// The one kind of batch: load the candidates, tick, write exactly the ticked rows.
class BatchScreen : public Screen {
protected:
    BatchScreen(const Opening& opening, const QString& title) : Screen(opening) { setTitle(title); }

    /// The list, the buttons beneath and the criteria above.
    Item batchBody(const Item& criteria, std::vector<Entry> columns, const std::vector<Command>& extra = {})
    {
        // clang-format off
        Items buttons{scmdbtn("代入資料", [this] { load(); }).key('L').icon("go-down").tip("代入資料"),
                      scmdbtn("存檔", [this] { save(); }).named("savebtn").key('S').icon("document-save").tip("存檔")
                          .enabledWhen([this] { return m_canSave; })};
        // clang-format on
        for (const Command& command : extra)
            buttons.push_back(command);
        buttons.push_back(stretch);
        buttons.push_back(scmdbtn("離開", [this] { dismiss(); }).key('X').icon("application-exit").skipsChecks());
        return Stack{Card(criteria), xbrowse(m_cheques, std::move(columns)).fixedLines().visibleRows(14),
                     Strip(buttons)};
    }

    Entry tick(const QString& caption, const QString& tip = {}) const
    {
        return chkbox(caption, Ticked).width(6).tip(tip);
    }
    // Copies the ticked rows in list order; saving and printing both start from here, so they
    // agree on what is chosen.
    Rows ticked() const
    {
        Rows rows;
        std::ranges::copy_if(m_cheques, std::back_inserter(rows), [](const Row& cheque) { return cheque[Ticked]; });
        return rows;
    }

    virtual Query candidates() const = 0;
    virtual bool ticksAtLoad() const = 0;
    // Gets the identities of the ticked rows, none if nothing is ticked. A failure has to be
    // reported by throwing StoreError, the only exception save catches.
    virtual void write(const std::vector<RowId>& cheques) = 0;
    /// Where the focus goes when there is nothing to load.
    virtual Column emptyFocus() const = 0;

    bool m_canPrint = false;

private:
    void load()
    {
        m_cheques = db().rows(candidates());
        for (Row& cheque : m_cheques)
            cheque.put(Ticked, ticksAtLoad());
        if (m_cheques.empty()) {
            warn("無此期間資料");
            return focusOn(emptyFocus());
        }
        m_canSave = m_canPrint = true;
        grid().setCurrent(0);
    }

    void save()
    {
        std::vector<RowId> ids;
        for (const Row& cheque : ticked())
            ids.push_back(cheque.id());
        // Off before the write starts; only load turns it on again.
        m_canSave = false;
        try {
            write(ids);
        } catch (const StoreError& error) {
            msgbox(MessageKind::Information, "存檔不成功,請重存!", error.message());
            return grid().setCurrent(0);
        }
        // Going on empties the list but keeps the criteria for the next load; otherwise the window
        // closes.
        if (confirm("存檔完成,是否繼續"))
            m_cheques.clear();
        else
            dismiss();
    }

    // The grid is built over this list, so ticks made on screen are the ones ticked finds.
    Rows m_cheques;
    bool m_canSave = false;
};

class CollectionScreen : public BatchScreen {
public:
    explicit CollectionScreen(const Opening& opening) : BatchScreen(opening, "應收票據託收處理")
    {
        using namespace checkin;
        // clang-format off
        const Form criteria{
            fgetkey("託收帳號", CollectionAccount).lookup(account::accno).search("seekaccount")
                .onLeave([](Screen& screen, Row& row) { takeAccount(screen, row); }),
            getkey("帳       號", BankNumber), br,
            getkey("銀行名稱", BankName), getkey("託收日期", CollectionDate)};
        setBody(batchBody(criteria, {
            shown("收票日期", datadate), shown("支票號碼", checkno), shown("付款銀行", paybank).width(20),
            shown("客戶名稱", ctm::ctmname).width(14), shown("票面金額", amount).mask(Mask::Amount), tick("託收", "已託收")},
            {scmdbtn("列印", [this] { print(); }).key('P').icon("document-print").tip("列印")
                 .enabledWhen([this] { return m_canPrint; })}));
        // clang-format on
        jumpKey(Qt::Key_F5, CollectionAccount);
        jumpKey(Qt::Key_F7, CollectionDate);
    }

private:
    static void takeAccount(Screen& screen, Row& criteria)
    {
        if (const std::optional<Row> found = screen.db().find(account::accno, criteria[CollectionAccount])) {
            criteria.set(BankNumber, (*found)[account::bkaccno]);
            // A name of 20 characters is cut to its first 14, which fill the 28 columns of
            // BankName.
            criteria.set(BankName, (*found)[account::accname].left(14));
        }
    }

    // The typed account and date do not narrow the list; they are read only when saving or
    // printing.
    Query candidates() const override { return unsentCheques(); }
    bool ticksAtLoad() const override { return false; }
    Column emptyFocus() const override { return CollectionDate; }

    void write(const std::vector<RowId>& cheques) override
    {
        // Account and date are taken as they stand at saving, so a change made after loading
        // applies to every ticked cheque.
        sendForCollection(db(), cheques, record()[CollectionAccount], record()[CollectionDate]);
    }

    // Ticked rows print whether they are saved or not.
    void print()
    {
        QStringList ids;
        for (const Row& cheque : ticked())
            ids << QString::number(cheque.id());
        // The order must match the argument numbers used by pckcasha: account 0, date 1, name 2,
        // rows 3. Rows 7 and 12 travel as the text 7,12.
        ask("pckcasha",
            {.arguments = {record()[CollectionAccount], record()[CollectionDate], record()[BankName], ids.join(',')}});
    }
};

class ClearingScreen : public BatchScreen {
public:
    ClearingScreen(const Opening& opening, const ChequeBook& book)
        : BatchScreen(opening, &book == &receivedCheques() ? "應收票據兌現處理" : "應付票據兌現處理"), m_book(book)
    {
        const bool received = &book == &receivedCheques();
        const Form criteria{getkey("兌現日期", ClearingDate).today()};
        // clang-format off
        setBody(batchBody(criteria, {
            shown("支票號瑪", book.checkno), shown(received ? "客戶代號" : "廠商代號", book.partner),
            shown(received ? "客戶名稱" : "廠商名稱", book.partnerName).width(16),
            shown("票面金額", book.amount).mask(Mask::Amount), shown("兌現日期", book.cashdate),
            received ? shown("託收日期", checkin::wdatadate) : shown("轉帳日期", checkout::indate),
            shown(received ? "託收帳號" : "付款帳號", book.accno), tick("是否兌現")}));
        // clang-format on
        jumpKey(Qt::Key_F7, ClearingDate);
    }

private:
    Query candidates() const override { return dueCheques(m_book, record()[ClearingDate]); }
    // All due cheques start ticked, so saving right after a load clears the whole list unless the
    // user unticks some.
    bool ticksAtLoad() const override { return true; }
    Column emptyFocus() const override { return ClearingDate; }
    void write(const std::vector<RowId>& cheques) override { clearCheques(db(), m_book, cheques); }

    const ChequeBook& m_book;
};

std::vector<RowId> rowsIn(const QString& text)
{
    std::vector<RowId> ids;
    // Empty parts are skipped because splitting an empty text would otherwise give one part that
    // converts to row 0. The text 7,12 gives 7 and 12.
    for (const QString& each : text.split(',', Qt::SkipEmptyParts))
        ids.push_back(each.toLongLong());
    return ids;
}

Entry openedWith(const QString& caption, const Column& field, int argument)
{
    // The index is captured by value, because the lambda runs after this call has returned.
    return shown(caption, field).initiallyFrom([argument](Screen& screen) { return screen.argument(argument); });
}

} // namespace

void registerChequeBatches(Registry& registry)
{
    registry.add<CollectionScreen>("ckcasha");
    // std::cref passes the book itself on; a copy would have another address, and the constructor
    // would take it for the issued cheques.
    registry.add<ClearingScreen>("ckcashin", std::cref(receivedCheques()));
    registry.add<ClearingScreen>("ckcashou", std::cref(issuedCheques()));

    // clang-format off
    registry.add("pckcasha", ReportForm{
        .title = "託收列印處理",
        .criteria = Form{
            openedWith("託收帳號", CollectionAccount, 0), openedWith("託收日期", CollectionDate, 1), br,
            openedWith("銀行名稱", BankName, 2), openedWith({}, PrintedRows, 3).visible(false)},
        .build = [](Context& context, const Row& criteria) {
            // The rows come from the hidden field alone; account, date and bank name show on the
            // form but do not filter the query.
            return Report{"rpckcasha", context.db().rows(collectionList(rowsIn(criteria[PrintedRows])))};
        },
        .emptyMessage = {}}).modal();
    // No way to the export program from here.
    registry.add("scr_pckcasha", Adjustment{.title = "調整視窗",
                                            .items = {{"報表格式調整(Report]", Adjustment::File::Layout},
                                                      {"欄位名稱調整(Screen)", Adjustment::File::ScreenProgram}},
                                            .layouts = {{{}, "rpckcasha"}}});
    // clang-format on
}

} // namespace kevra
