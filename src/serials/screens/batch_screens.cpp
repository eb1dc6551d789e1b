/*
 * Collects serial numbers into a batch of grid rows and stores it, on one screen for purchases and
 * one for rentals. The constants name the boxes of the head, generation and scan areas, whose
 * values lie in the screen's record(), while the batch itself is m_batch in the common base class.
 * Generating and scanning both add to m_batch, and each screen supplies the other values of a new
 * row through generatedValues() and scannedValues(). The grid edits the same rows, and a store
 * button hands them to the batch rules with what is needed from the head. Small pick lists and a
 * supplier dialog, registered by name at the end, fill single boxes of the head.
 */
#include "framework/screens.h"
#include "serials/rules/serial_batch.h"
#include "serials/screens/screens.h"

namespace kevra {

namespace {

// The generation area, alike on both screens.
constexpr auto StartSerial = pdsn::sno.as("lcBsno");
// Read as the end of the run and written back by generate(), so after a generation it shows where
// the run ended.
constexpr auto EndSerial = pdsn::sno.as("lcEsno");
// A quantity of 0 makes the run go from the start serial to the end serial instead of counting.
constexpr auto Quantity = intField("lnQty", 9);
// Counted from the right end of the start serial: with 4, the counter of AB120057 is 0057.
constexpr auto Digits = intField("lnDigits", 2);
// Counted from the left of the counter; 0 runs all of it. With 4 counter digits and a take of 2,
// the 00 of 0057 runs and the 57 stays.
constexpr auto Take = intField("lnTake", 2);
// 1 is ascending and 2 descending; generate() tests for 2 alone, so another value runs upwards.
constexpr auto Direction = intField("lnUpdown", 1);
constexpr auto BatchItem = goods::goodno.as("cGoodno");
constexpr auto WarrantyEnd = pdsn::wddate.as("ldWddate");

// The scan area.
constexpr auto ScannedCode = pdsn::sno.as("lcScansno");
constexpr auto ScannedItem = goods::goodno.as("lcScangood");
constexpr auto ScannedPart = pdsn::mchno1.as("lcScanmchno");

// The head of a purchase batch.
constexpr auto Receipt = pdsn::itradeno.as("cItradeno");
// This and the next two are also the columns of the row that goes to the supplier dialog and comes
// back, so both screens must use the same constants.
constexpr auto Store = textField("lcStno", 25);
constexpr auto Supplier = textField("lcSupno", 25);
constexpr auto TaxKind = intField("lnTaxmark", 1);

// The head of a rental batch.
constexpr auto Contract = rent::tradeno.as("cOtradeno");
constexpr auto Product = goods::goodno.as("cProdno");
constexpr auto BuyDate = pdsn::buydate.as("ldBuydate");

// Filled by a look-up on the row's product code for display in the rental grid; it is also the
// caption column of an empty one in the rental pick list.
constexpr auto ProductName = goods::goodname.as("prodname");

Entry itemKey(const QString& caption, const Column& field)
{
    return fgetkey(caption, field).lookup(goods::goodno).search("seekgood");
}

/// The items of a document's lines, each once, with its name and unit.
Query itemsOfLines(const Field<QString>& item, const Expr& wanted)
{
    // Grouping by the item folds several lines of one item into one. Name and unit are looked up
    // by item code, so they are the same for all the lines folded together.
    return from(*item.table)
        .selectOnly({item, lookup(goods::goodname, goods::goodno, item), lookup(goods::unit, goods::goodno, item)})
        .where(wanted)
        .groupBy({item})
        .orderBy({item});
}

Entry subPart(const QString& caption, const Column& field)
{
    return getkey(caption, field).keepCase().width(12);
}

/// What both batch screens share: a batch filled by generation or scanning, corrected in a grid, then stored.
class BatchScreen : public Screen {
protected:
    // The base, and m_batch with it, is complete before a derived constructor runs, which is why
    // those constructors can bind their grids to m_batch.
    BatchScreen(const Opening& opening, const QString& title) : Screen(opening)
    {
        setTitle(title);
        setMode(Mode::Edit);
    }

    /// With the screen's own fields of the batch below, in line with these.
    Item generationArea(bool choosesDirection, Items below)
    {
        // The start and end serials share one box style. The items in `below` are appended to the
        // same form rather than to one of their own, which keeps their captions aligned with
        // these.
        const auto serialBox = [](const QString& caption, const Column& field) {
            return getkey(caption, field).search("seekpdsn").keepCase().width(24);
        };
        // clang-format off
        // A pair to a line, so that the cards beside it stand within 1024 pixels.
        Items form{
            serialBox("起始序號", StartSerial), br,
            serialBox("終止序號", EndSerial), br,
            getkey("數　　量", Quantity), br,
            Strip{getkey("第幾碼為流水號開頭", Digits).note("(請由右邊開始算)"), getkey("取", Take).note("位元")}, br,
            Strip{choosesDirection ? Item(opkey({}, Direction, {"遞增", "遞減"})) : Item(Strip{}), stretch,
                  scmdbtn({}, [this] { generate(); }).tip("按此鍵產生整批序號").icon("run-build")}, br};
        // clang-format on
        form.insert(form.end(), below.begin(), below.end());
        return Form(std::move(form));
    }

    // scan() answers true for a serial taken, while a check answers true to let the cursor go on,
    // hence the negation. An empty or untaken scan therefore moves on to the next box.
    Item scanArea(const Entry& itemBox)
    {
        // A serial taken keeps the cursor in the box for the next scan.
        return Form{getkey("序號條碼", ScannedCode).keepCase().width(24).check([this] { return !scan(); }), br, itemBox,
                    br, getkey("子件序號", ScannedPart).keepCase()};
    }

    Item batchButtons(Item store)
    {
        // Cancel skips the checks, so that a box holding a refused value does not keep the user on
        // the screen.
        return Strip{stretch, std::move(store),
                     scmdbtn("取　　消", [this] { dismiss(); }).key('C').icon("window-close").skipsChecks()};
    }

    void opened() override
    {
        // The rental screen offers no choice of direction, so the 1 put here is what makes its
        // runs ascend. Derived screens put their own starting values first and then call this
        // method, which opens the screen last.
        record().put(Direction, 1).put(Quantity, 0).put(Digits, 0).put(Take, 0);
        Screen::opened();
    }

    /// What a generated row takes besides its serial.
    virtual Row generatedValues() = 0;
    /// What a scanned row takes besides its serial.
    virtual Row scannedValues() = 0;

    void generate()
    {
        // A snapshot of the boxes, taken before the end serial is overwritten below.
        const SerialRun run{.start = record()[StartSerial],
                            .end = record()[EndSerial],
                            .quantity = record()[Quantity],
                            .digits = record()[Digits],
                            .take = record()[Take],
                            .descending = record()[Direction] == 2};
        // generatedValues() is called once for the whole run, so all the rows of a generation
        // start with the same item, supplier or contract.
        const GeneratedSerials made = fillWithGenerated(m_batch, run, generatedValues());
        // Set even when the run stopped early. A descending run that meets 0 keeps the serials
        // made so far, and the message only tells the user why there are fewer than asked for.
        record().set(EndSerial, made.end);
        if (made.stopped)
            inform(*made.stopped);
    }

    bool scan()
    {
        // A blank or non-numeric setting reads as 0, which means no cut to a scan length.
        const int scanLength = settings().get(pos::serialCompareLength).trimmed().toInt();
        if (!addScanned(m_batch, record()[ScannedCode], scanLength, scannedValues()))
            return false;
        // Emptied only after a serial was taken, ready for the next scan; a code that was not
        // taken stays in the box.
        record().set(ScannedCode, {});
        return true;
    }

    /// Yes empties the batch for another; No closes the screen.
    void goOnAfterStore()
    {
        // Reached only when storing has not thrown, so a refused batch stays in the grid for
        // correction. Yes clears the rows but leaves the head and the generation boxes as they are
        // for the next batch.
        if (confirm("存檔完成,是否繼續")) {
            m_batch.rows.clear();
        } else {
            answer();
        }
    }

    // The one batch that generation, scanning, the grid and storing all work on.
    Lines m_batch{snbatch::table};
};

class PurchaseBatchScreen : public BatchScreen {
public:
    explicit PurchaseBatchScreen(const Opening& opening) : BatchScreen(opening, "整批進貨序號建檔")
    {
        // clang-format off
        const Form head{
            Strip{fgetkey("進貨單號", Receipt).search("seekinp").keepCase().onLeave([this] { takeReceiptSupplier(); }),
                  scmdbtn({}, [this] { pickReceiptItem(); }).tip("按此鍵選擇進貨單明細貨品").icon("edit-find")}, br,
            getkey("進貨庫別", Store).keepCase().width(12), br,
            getkey("廠商代號", Supplier).keepCase().width(12), br,
            Strip{opkey("進貨稅別", TaxKind, {"三聯", "二聯", "零稅"}), stretch,
                  scmdbtn("進貨廠商", [this] { chooseSupplier(); }).icon("system-users")}};
        // This box has its own item code, apart from the one in the generation area, so scanned
        // and generated rows can be of different items in one batch.
        const Entry scannedItem = getkey("產品代號", ScannedItem).search("seekgood")
            .check([this] { return takeScannedItem(); });
        // Renumbering on each change of the lines keeps the line numbers consecutive after a row
        // is added or removed.
        const GridSpec grid = xbrowse(m_batch, {
            Entry("項次", snbatch::line_no).width(4), getkey("序號", pdsn::sno).keepCase().width(18),
            itemKey("產品代號", pdsn::goodno).width(12), subPart("子件序號1", pdsn::mchno1),
            subPart("子件序號2", pdsn::mchno2), subPart("子件序號3", pdsn::mchno3), subPart("子件序號4", pdsn::mchno4),
            fgetkey("廠商代號", pdsn::supno).lookup(sup::supno).search("seeksup").width(10),
            getkey("批　　號", pdsn::lotno).width(12)})
            .visibleRows(10).onLinesChanged([this] { m_batch.renumber(snbatch::line_no); });
        setBody(Stack{
            Strip{Card("產生序號", generationArea(true, {itemKey("產品代號", BatchItem), br, getkey("保固止日", WarrantyEnd)})),
                  Stack{Card("進貨單", head), Card("刷條碼", scanArea(scannedItem))}},
            grid,
            batchButtons(Strip{
                scmdbtn({}, [this] { editOwnProgram("欄位名稱調整檔(", "請按確定鈕開始編譯程式!"); })
                    .icon("configure").tip("調整").named("adjustbtn")
                    .visible(settings().value(setting::maintained) == "1"),
                scmdbtn("轉進貨單", [this] { receive(); }).tip("存檔").key('R').icon("document-save-as"),
                scmdbtn("序號存檔", [this] { store(); }).tip("存檔").key('S').icon("document-save")})});
        // clang-format on
    }

private:
    void opened() override
    {
        // The caller passes the receipt number first and the item code second.
        record().put(Receipt, argument(0).text()).put(BatchItem, argument(1).text()).put(TaxKind, 0);
        BatchScreen::opened();
    }

    Row generatedValues() override
    {
        // The supplier is looked up from the receipt named in the head, not read from the supplier
        // box, which serves the scanned rows and the storing.
        return Row{{pdsn::goodno, record()[BatchItem]},
                   {pdsn::supno, db().lookup(inp::supno, inp::tradeno == record()[Receipt])}};
    }
    Row scannedValues() override
    {
        return Row{{pdsn::goodno, record()[ScannedItem]},
                   {pdsn::mchno1, record()[ScannedPart]},
                   {pdsn::supno, record()[Supplier]}};
    }

    /// A barcode gives way to its item's code; a code on file passes.
    bool takeScannedItem()
    {
        // The barcode is tried before the item code, so a text that is both is taken as a barcode.
        // Blank passes, as a scan may go without an item.
        const QString typed = record()[ScannedItem];
        if (isBlank(typed))
            return true;
        if (const auto item = db().find(goods::gbarcode, typed)) {
            record().set(ScannedItem, (*item)[goods::goodno]);
            return true;
        }
        if (db().find(goods::goodno, typed))
            return true;
        throw Refusal("資料不存,在請重新輸入");
    }

    void takeReceiptSupplier()
    {
        // Cut to the column's width before it is compared. A blank or unknown receipt leaves the
        // supplier box untouched.
        const QString receipt = record()[Receipt].left(inp::tradeno.width);
        if (const std::optional<Row> found = isBlank(receipt) ? std::nullopt : db().find(inp::tradeno, receipt))
            record().set(Supplier, (*found)[inp::supno]);
    }

    void pickReceiptItem()
    {
        const QString receipt = record()[Receipt].left(ipitem::tradeno.width);
        if (isBlank(receipt))
            throw Refusal("進貨單號未輸入,故無法選擇進單貨品明細代入");
        const Query items = itemsOfLines(ipitem::goodno, ipitem::tradeno == receipt);
        // With no lines to choose from, the pick list is not opened at all.
        if (!db().first(items))
            return;
        if (const std::optional<Choice> picked = ask("lookinpg", {.rows = items}))
            record().set(BatchItem, picked->key);
    }

    void chooseSupplier()
    {
        // The dialog starts from the values now on this screen. Only these three columns are
        // copied back, and a cancelled dialog changes nothing.
        const Row handed{{Store, record()[Store]}, {Supplier, record()[Supplier]}, {TaxKind, record()[TaxKind]}};
        if (const std::optional<Choice> chosen = ask("inpsupmemo", {.rows = Rows{handed}}))
            record().copy(chosen->row, {Store, Supplier, TaxKind});
    }

    PurchaseBatch head() const
    {
        // Built afresh from the boxes for each store, so edits made after generating still count
        // for the head, though not for rows already in the grid.
        return {.receipt = record()[Receipt],
                .warrantyEnd = record()[WarrantyEnd],
                .store = record()[Store],
                .supplier = record()[Supplier],
                .taxKind = record()[TaxKind]};
    }

    void store()
    {
        storePurchaseSerials(context(), m_batch, head());
        goOnAfterStore();
    }

    void receive()
    {
        // Differs from store() only in the rule called; both pass the same batch and head.
        receiveSerials(context(), m_batch, head());
        goOnAfterStore();
    }
};

/// Takes the store, the supplier and the tax kind of a receipt to be made; answers them.
class ReceiptSupplierDialog : public Screen {
public:
    explicit ReceiptSupplierDialog(const Opening& opening) : Screen(opening)
    {
        // The request's rows may be of another kind than Rows, such as a query; then, or when they
        // are empty, the dialog opens without values handed over.
        const auto* handed = std::get_if<Rows>(&request().rows);
        if (handed && !handed->empty())
            record() = handed->front();
        setTitle("進貨廠商資料選擇");
        setMode(Mode::Edit);
        // clang-format off
        const Form choice{
            combo("進貨庫別", Store, from(stock::table).select({stock::stno, stock::stname}).orderBy({stock::stno}))
                .width(16), br,
            fgetkey("廠商代號", Supplier).lookup(sup::supno).search("seeksup")
                .pick("supssfmt", "綜合查詢廠商資料").keepCase(), br,
            opkey("加  值  稅", TaxKind, {"三聯", "二聯", "零稅"})};
        // clang-format on
        setBody(Stack{Card(choice), okCancel([this] { answer({.row = record()}); })});
    }
};

class RentalBatchScreen : public BatchScreen {
public:
    explicit RentalBatchScreen(const Opening& opening) : BatchScreen(opening, "整批銷貨序號建檔")
    {
        // clang-format off
        const Form head{
            Strip{fgetkey("租賃單號", Contract).search("seekrent").keepCase(),
                  scmdbtn({}, [this] { pickContractItem(); }).tip("按此鍵選擇銷貨單明細貨品").icon("edit-find")}, br,
            itemKey("成品代號", Product)};
        // Leaving a serial box fills the row from the serial on file, and leaving the contract box
        // resets the customer to that contract's. A customer typed by hand is thus replaced when
        // the contract box is left afterwards.
        const GridSpec grid = xbrowse(m_batch, {
            Entry("項次", snbatch::line_no).width(4),
            getkey("序號", pdsn::sno).keepCase().width(20).search("seekpdsn")
                .onLeave([this](Row& row) { takeStoredSerial(row); }),
            itemKey("產品代號", pdsn::goodno),
            getkey("租賃單號", snbatch::contract).keepCase().search("seekrent")
                .onLeave([this](Row& row) { row.set(pdsn::ctmno, customerOfContract(db(), row[snbatch::contract])); }),
            fgetkey("客戶代號", pdsn::ctmno).lookup(ctm::ctmno).search("seekctm"),
            getkey("子件序號", pdsn::mchno1), itemKey("成品代號", pdsn::prodno),
            shown("成品名稱", ProductName, [](Screen& screen, const Row& row) {
                return screen.db().lookup(goods::goodname, goods::goodno == row[pdsn::prodno]);
            })})
            .visibleRows(10).onLinesChanged([this] { m_batch.renumber(snbatch::line_no); });
        setBody(Stack{
            Strip{Card("產生序號", generationArea(false, {itemKey("產品代號", BatchItem), br,
                                                         getkey("保固止日", WarrantyEnd), br, getkey("購買日期", BuyDate)})),
                  Stack{Card("租賃單", head), Card("刷條碼", scanArea(shown("產品代號", BatchItem)))}},
            grid,
            batchButtons(scmdbtn({}, [this] { store(); }).tip("存檔").key('S').icon("document-save"))});
        // clang-format on
    }

private:
    void opened() override
    {
        // The caller passes contract, item and product, in that order; the purchase date starts as
        // today.
        record()
            .put(Contract, argument(0).text())
            .put(BatchItem, argument(1).text())
            .put(Product, argument(2).text())
            .put(BuyDate, context().today());
        BatchScreen::opened();
    }

    Row rowValues()
    {
        // Generated and scanned rows share these values. The scan area here only shows the
        // generation area's item, so a scanned row takes that same item, plus its sub-part serial.
        const QString contract = record()[Contract];
        return Row{{pdsn::goodno, record()[BatchItem]},
                   {snbatch::contract, contract},
                   {pdsn::ctmno, customerOfContract(db(), contract)},
                   {pdsn::prodno, record()[Product]}};
    }
    Row generatedValues() override { return rowValues(); }
    Row scannedValues() override { return rowValues().put(pdsn::mchno1, record()[ScannedPart]); }

    /// A serial on file brings what it holds, so that storing it again records no change of owner.
    void takeStoredSerial(Row& row)
    {
        // A serial not on file is a new one, and its row keeps the values it was given.
        const std::optional<Row> stored = db().find(pdsn::sno, row[pdsn::sno]);
        if (!stored)
            return;
        // The product code is not among the values taken over, so the row keeps its own.
        row.set(pdsn::goodno, (*stored)[pdsn::goodno])
            .set(snbatch::contract, (*stored)[pdsn::otradeno])
            .set(pdsn::ctmno, (*stored)[pdsn::ctmno])
            .set(pdsn::mchno1, (*stored)[pdsn::mchno1]);
    }

    void pickContractItem()
    {
        const QString contract = record()[Contract].left(pdsn::otradeno.width);
        if (isBlank(contract))
            throw Refusal("租賃單號未輸入,故無法選擇租賃單貨品明細代入");
        // Matches by beginning, so a contract number typed in part lists the items of all the
        // contracts that start with it: R10 also brings those of R101.
        const Query items = itemsOfLines(rentitem::goodno, beginsWith(rentitem::tradeno, contract));
        if (!db().first(items))
            return;
        if (const std::optional<Choice> picked = ask("lookoutpg", {.rows = items}))
            record().set(BatchItem, picked->key);
    }

    void store()
    {
        // Only the two dates come from the head. Contract, customer and product travel in each
        // row, since the grid lets them differ from row to row.
        storeRentalSerials(context(), m_batch, {.warrantyEnd = record()[WarrantyEnd], .buyDate = record()[BuyDate]});
        goOnAfterStore();
    }
};

// A column that shows an empty text in each row; `like` gives it only the form of a field.
Entry unset(const QString& caption, const Column& like)
{
    return shown(caption, like, [] { return QString(); });
}

} // namespace

// The names are what ask() opens the dialogs by, so a name changed here must change there too.
void registerBatchScreens(Registry& registry)
{
    registry.add<PurchaseBatchScreen>("inpsnadd").modal();
    registry.add<ReceiptSupplierDialog>("inpsupmemo");
    registry.add<RentalBatchScreen>("outpsnadd").modal();
    // clang-format off
    registry.add("lookinpg", Pick{
        .title = "進貨貨品明細瀏覽",
        .columns = {{"貨品代號", ipitem::goodno}, {"貨品名稱", goods::goodname}, {"單位", goods::unit}},
        .key = ipitem::goodno});
    // The query behind this list selects only item, name and unit, so the last three columns are
    // shown empty. The key is the item code that the caller puts into its item box.
    registry.add("lookoutpg", Pick{
        .title = "租賃明細瀏覽",
        .columns = {{"貨品代號", rentitem::goodno}, {"貨品名稱", goods::goodname}, {"單位", goods::unit},
                    unset("*", textField("dataname", 4)), unset("成品代號", pdsn::prodno),
                    unset("成品名稱", ProductName)},
        .key = rentitem::goodno});
    // clang-format on
}

} // namespace kevra
