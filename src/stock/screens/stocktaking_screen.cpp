/*
 * Edits a stocktaking sheet, a header record with a grid of counted lines, and saves or deletes
 * the two as one document. Lines are typed in, filled from a store, picked as a batch or imported
 * from a count file. On a typed line the item is checked, leaving the store reads the book
 * quantity, and leaving a quantity settles the difference. The screen remembers which item and
 * store each book quantity was read for, so code that replaces or adds lines must refresh that
 * memory too.
 */
#include "catalogue/rules/item_search.h"
#include "framework/screens.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stock_settings.h"
#include "stock/rules/stocktaking.h"
#include "stock/screens/screens.h"

namespace kevra {

namespace {

using ItemAndStore = std::pair<QString, QString>;

class StocktakingScreen : public RecordScreen {
public:
    explicit StocktakingScreen(const Opening& opening)
        : RecordScreen(opening, {.title = "貨品盤點管理系統",
                                 .key = sgoods::tradeno,
                                 .numbering = stocktakingNumbering(opening.workspace.context().settings),
                                 .queryWindow = "chkstsfmt",
                                 .browseWindow = "lookchsbrs",
                                 .printWindow = "pchkstock",
                                 .storeClaimsKey = true})
    {
        // Read once as the screen opens and captured by value, so a changed setting shows only in
        // a screen opened afterwards.
        const bool staffLocked = sheetStaffIsLocked(settings());
        // clang-format off
        const Form header{
            fgetkey("盤點單號", sgoods::tradeno).mainKey().search("seekchkst"),
                getkey("盤點日期", sgoods::datadate).todayWhenEmpty(), br,
            fgetkey("代入庫別", sgoods::stno).lookup(stock::stno).search("seekstock"),
                shown("庫別名稱", stock::stname).by(stock::stno, sgoods::stno), br,
            fgetkey("盤點人員", sgoods::salesno).lookup(sales::salesno).search("seeksales")
                    .enabledWhen([staffLocked] { return !staffLocked; }),
                shown("人員姓名", sales::salesname).by(sales::salesno, sgoods::salesno), br,
            textget("備註", sgoods::remark).phrases().lines(2).span(2)};
        // The book quantity hangs on leaving the store column, not the item column. Both quantity
        // columns settle the difference, which is itself only shown.
        const GridSpec lines = xbrowse(m_lines, {
            fgetkey("貨品代號", sgitem::goodno).width(12)
                .onDoubleClick([this](Row& line) { chooseItem(line, "seekgood"); })
                .onRightClick([this](Row& line) { chooseItem(line, "getgoods1"); })
                .check([this] { return acceptsItem(*grid().current()); }),
            shown("貨品名稱", goods::goodname).by(goods::goodno, sgitem::goodno).width(18),
            fgetkey("庫     別", sgitem::stno).lookup(stock::stno).search("seekstock").width(6)
                .onLeave([this](Row& line) { takeBookQuantity(line); }),
            Entry("目前庫存", sgitem::baseqty, Mask::Quantity).width(9).onLeave(settleDifference),
            Entry("實際盤點", sgitem::factqty, Mask::Quantity).width(9).onLeave([this](Row& line) { counted(line); }),
            shown(DifferenceCaption, sgitem::tradeqty).mask(Mask::Quantity).width(9),
            Entry("借出未回數", sgitem::unreqty, Mask::Quantity).width(8),
            Entry("成本", sgitem::cost, Mask::Price).width(9),
            Entry("批號", sgitem::lotno).width(10),
            Entry("序", sgitem::pkno).width(4)})
            .keyedBy(CountSheet::lineKeys).visibleRows(12);
        const Strip fills{
            scmdbtn("代庫別", [this] { fillFromStock(); }).key('K').icon("go-down").tip("按左鍵由庫別抓取資料").whileEditing(),
            scmdbtn("整批代入", [this] { pickBatch(); }).key('B').icon("view-task").tip("整批代入資料做代入").whileEditing(),
            scmdbtn("盤點機匯入", [this] { importCountFile(); }).key('I').icon("scanner").tip("由盤點機檔案匯入").whileEditing(),
            stretch};
        setBody(Stack{Strip{Card(header), Card(fills)}, lines});
        jumpKey(Qt::Key_F5, sgoods::datadate);
        // clang-format on
    }

private:
    // Line keys of the sheet shown before could match lines of this one, so what was remembered
    // for them must go.
    void startNew() override { m_readFor.clear(); }
    void recordLoaded() override { m_readFor.clear(); }
    Row store() override
    {
        const Row stored = saveDocument(context(), CountSheet{record(), m_lines, saveProgress()});
        // Completion is reported only after saveDocument has returned; a save that throws never
        // gets here. The callback may be unset, hence the test.
        if (saveProgress())
            saveProgress()(100, 100);
        return stored;
    }
    QString longSaveStopped() const override
    {
        // Thousands of lines, as a count terminal gives, take seconds to save.
        constexpr int ManyLines = 1'000;
        // A null text stands for a save too short to have a message of its own: 999 lines give
        // none, 1,000 give the text.
        return m_lines.size() < ManyLines ? QString() : QString("已停止存檔,盤點單未變更");
    }
    void erase() override { deleteDocument(context(), CountSheet{record()}); }

    bool confirmDelete() override
    {
        return msgbox(MessageKind::NoYes, localized("確定刪除本筆資料", "Delete this record?")) == Answer::Yes;
    }

    // Each save of a sheet is logged with what became of it: here once it is committed, below once rolled back.
    bool continuesAfterSave(bool wasNew) override
    {
        // Logged before the question, so the entry does not wait for the user's answer. The
        // question itself comes only after a new record's save, and only if the settings ask for
        // it.
        log(key(), "savebtn", "COMMIT");
        return wasNew && settings().asksToContinue() && confirm("存檔完成,是否繼續");
    }

    void reportFailedSave(const QString&, const QString& reason) override
    {
        msgbox(MessageKind::Information, localized("存檔不成功,請重存!", "Save unsuccessful, please save again!"),
               reason);
        log(key(), "savebtn", "REVERT");
    }

    // The order matters: the print window takes its store from argument 1, the second one here.
    void print() override { ask("pchkstock", {.arguments = {key(), record()[sgoods::stno]}}); }

    void chooseItem(Row& line, const QString& window)
    {
        // The chosen code is noted before the line is set, because the argument is evaluated
        // first; a check set off by the change already finds it. A cancelled window or an empty
        // key leaves the line as it was.
        if (const auto item = ask(window, {.arguments = {line[sgitem::goodno]}}); item && !item->key.isEmpty())
            line.set(sgitem::goodno, m_chosenItem = item->key);
    }

    // Decides whether the typed code may stay, and may replace it with the item's own number.
    // False turns the entry down without a message from here, while Refusal carries one.
    bool acceptsItem(Row& line)
    {
        const QString code = line[sgitem::goodno];
        // A code just picked from a search window needs no lookup. The exchange stands first so
        // that each check uses up the choice, even when the code is empty; the same code typed
        // later is looked up again.
        if (code == std::exchange(m_chosenItem, {}) || code.isEmpty())
            return true;
        // With barcodes on, the code is tried as a barcode first and the line gets the item number
        // found. An item number typed directly passes too, but an unknown code is refused without
        // the offer to add it.
        if (sheetsMatchBarcodes(settings())) {
            if (const std::optional<Row> scanned = db().find(goods::gbarcode, code))
                line.set(sgitem::goodno, (*scanned)[goods::goodno]);
            else if (!db().exists(goods::goodno, code))
                throw Refusal("資料不存,在請重新輸入");
            return true;
        }
        if (db().exists(goods::goodno, code))
            return true;
        if (!sheetsMayAddItems(settings()))
            throw Refusal("資料不存在,請重新輸入");
        if (!confirm("資料不在檔內,是否新增?"))
            return false;
        // The new item may be saved under another number than the one typed, so the line takes the
        // key that comes back. NOSHOW or an empty key counts as nothing added.
        const auto added = ask("newgoods", {.arguments = {code}});
        if (added && added->key != "NOSHOW" && !added->key.isEmpty())
            line.set(sgitem::goodno, added->key);
        return added && added->key != "NOSHOW" && !added->key.isEmpty();
    }

    /// A saved line keeps the book quantity that it was counted against until its item or store changes.
    void takeBookQuantity(Row& line)
    {
        // What was remembered in this session goes before what the saved line held when read; a
        // new line with neither has nothing to compare. If a saved line read as item A in store 1
        // is changed to B, the first pass compares with A and 1, then remembers B and 1 for the
        // next.
        std::optional<ItemAndStore> readFor;
        if (const auto known = m_readFor.find(line[sgitem::pkno]); known != m_readFor.end())
            readFor = known->second;
        else if (!line.isNew())
            readFor = ItemAndStore(line.asRead()[sgitem::goodno], line.asRead()[sgitem::stno]);
        BookQuantities books(db(), record().isNew() ? QString() : key());
        readBookQuantity(books, m_lines, line, readFor);
        m_readFor[line[sgitem::pkno]] = {line[sgitem::goodno], line[sgitem::stno]};
    }

    void counted(Row& line)
    {
        settleDifference(line);
        // Zero counts as not filled in. A cost already on the line is kept, however often the
        // count is changed.
        if (!line[sgitem::cost].isZero())
            return;
        const Field<Decimal> cost = sheetsCostAverage(settings()) ? goods::cost : goods::scost;
        line.set(sgitem::cost, db().lookup(cost, goods::goodno == line[sgitem::goodno]));
    }

    /// The lines that fill and import made were read for what they hold.
    void linesReplaced()
    {
        // Replaced lines may leave keys behind that the new ones do not use, so the map is emptied
        // before it is filled.
        m_readFor.clear();
        for (const Row& line : m_lines)
            m_readFor[line[sgitem::pkno]] = {line[sgitem::goodno], line[sgitem::stno]};
        grid().setCurrent(0);
    }

    void fillFromStock()
    {
        // Only the first line is looked at: a sheet that starts with a blank line is filled
        // without asking.
        if (!m_lines.empty() && !m_lines.rows.front()[sgitem::goodno].isEmpty()
            && !confirm("此盤點單已有資料,是否刪除重新抓入"))
            return;
        fillFromStore(db(), record(), m_lines);
        linesReplaced();
    }

    void pickBatch()
    {
        const std::optional<Choice> batch = ask("ogoodadd");
        Rows chosen;
        if (batch)
            std::ranges::copy_if(batch->rows, std::back_inserter(chosen),
                                 [](const Row& item) { return item[batchPick::chktype] == 1; });
        // A cancelled window and one with no row ticked end alike, with the sheet untouched.
        if (chosen.empty())
            return inform("無資料代入");
        addPickedItems(db(), record(), m_lines, chosen);
        // The picked lines join those already there, so entries are written over rather than
        // cleared first, and the current line stays where it is.
        for (const Row& line : m_lines)
            m_readFor[line[sgitem::pkno]] = {line[sgitem::goodno], line[sgitem::stno]};
    }

    void importCountFile()
    {
        // The answer is not used, so the steps below run however the window was closed.
        // Renumbering comes before linesReplaced, which files its entries by line number.
        ask("chkstockin");
        renumberSheet(record(), m_lines);
        linesReplaced();
    }

    // Set up after the base class and before the constructor's body, which already hands the lines
    // to the grid.
    Lines& m_lines = addLines(views::sgitem_v);
    // The code last picked in a search window, until acceptsItem uses it up.
    QString m_chosenItem;
    /// By line key: the goods code and store that the book quantity was read for.
    std::map<int, ItemAndStore> m_readFor;
};

} // namespace

void registerStocktakingScreen(Registry& registry)
{
    registry.add<StocktakingScreen>("chkstock");
    registry.add("scr_chkstock", screenAdjustment("調整視窗"));
}

} // namespace kevra
