/*
 * Puts one rental contract on the screen with its item lines and instalments, and drives the work
 * that follows from it. Leaving a quantity or price sums the lines into the record at once;
 * store() then hands record, lines and instalments to the posting rules together. While
 * m_isScanning is set, a barcode adds a line when editing and merely quotes the item when
 * browsing. Deposits and issues are refused during editing, and the contract is reloaded around
 * them because they are written elsewhere.
 */
#include "rental/rules/contract_posting.h"
#include "rental/rules/contract_totals.h"
#include "rental/rules/line_pricing.h"
#include "rental/screens/document_fields.h"
#include "rental/screens/screens.h"
#include "schema/indexes.h"

namespace kevra {

namespace {

using namespace rental;

constexpr Cell SerialNumbersCell{9, 61};

// The scan box and the two quotes live in the contract's record under names of their own, so they
// do not collide with its real columns.
constexpr auto ScannedCode = goods::gbarcode.as("barcode");
constexpr auto QuotedItem = textField("quoteditem");
constexpr auto QuotedPrice = goods::listprice.as("quotedprice");

void takeExchangeRate(Screen& screen, Row& contract)
{
    // A currency that is not on file leaves the rate as it was.
    if (const auto found = screen.db().find(currency::curtype, contract[rent::curtype]))
        contract.set(rent::exrate, (*found)[currency::exrate]);
}

void pickPricingUnit(Screen& screen, Row& line)
{
    // Closing the window or choosing nothing keeps the unit the line has.
    if (const auto unit = screen.ask("lookgunit", {.rows = views::gunit_v.query()}); unit && !unit->key.isEmpty())
        line.set(rentitem::unitp, unit->key);
}

void addTax(Row& contract)
{
    // Keeps the tax as typed and does not sum the lines again: an amount of 1000 with a tax of 50
    // gives a total of 1050.
    contract.set(rent::tamount, contract[rent::amount] + contract[rent::tax]);
}

class ContractScreen : public RecordScreen {
public:
    // The settings are taken from the opening because the base class is not built yet while its
    // arguments are evaluated. The body is set only in the constructor's own block, since the grid
    // needs m_items and m_rentalSettings.
    explicit ContractScreen(const Opening& opening)
        : RecordScreen(opening, {.title = "租賃單管理系統",
                                 .key = rent::tradeno,
                                 .numbering = contractNumbering(opening.workspace.context().settings),
                                 .numberDate = rent::datadate,
                                 .queryWindow = "rentsfmt",
                                 .browseWindow = "lookrentbrs",
                                 .printWindow = "prent",
                                 .helpTopic = "rent",
                                 .blankKeyMessage = "租賃單號不可為空白，請確認。",
                                 .storeClaimsKey = true,
                                 .filter = !isNumbersVoid()})
    {
        setBody(Stack{heading(), barcodeBoxes(), itemGrid(), footing()});
    }

private:
    // clang-format off
    Item heading()
    {
        const Query currencies = from(currency::table).select({currency::curtype, currency::exrate})
                                     .orderBy({currency::curtype});
        // The customer's address is taken on change and again on leaving the code, and it replaces
        // what stands there. An address typed by hand therefore has to be entered after the
        // customer code.
        return Card("客戶與單據", Form{
                fgetkey("租賃單號", rent::tradeno).mainKey().search("seekrent"),
                getkey("下單日期", rent::datadate).check([this] { return acceptsOrderDate(); }),
                documentKind(rent::tkindno), getkey("客戶訂單", rent::salcno), br,
                customerCode(rent::ctmno).onChange(takeCustomerAddress).onLeave(takeCustomerAddress),
                ofCustomer("客戶名稱", ctm::ctmname, rent::ctmno).span(2),
                ofCustomer("電話", ctm::tel1, rent::ctmno).width(14), br,
                getkey("送貨地址", rent::addresss).phrases().addressButton().width(72).span(3),
                ofCustomer("傳真", ctm::fax1, rent::ctmno).width(14), br,
                staffCode(rent::salesno), staffName(rent::salesno),
                departmentCode(rent::deptno), departmentName(rent::deptno), br,
                getkey("付款方式", rent::payment).phrases().span(2),
                combo("幣別", rent::curtype, currencies).width(6).onChange(takeExchangeRate).onLeave(takeExchangeRate),
                getkey("匯率NT$", rent::exrate)});
    }

    static Item rentalTerms()
    {
        return Card("租期、押金與發票", Form{
            getkey("租借起日", rent::brdate), getkey("租借止日", rent::erdate), br,
            getkey("保養日", rent::mdate), chkbox("定期保養", rent::keepmk), br,
            storeCode("出庫庫別", rent::stno), chkbox("買斷", rent::buyout), br,
            shown("押金單號", rent::grtno).width(12), shown("押金金額", rent::depcash).mask(Mask::Price), br,
            getkey("發票號碼", rent::recpno).width(12), chkbox("作廢", rent::outmark)});
    }

    Item barcodeBoxes()
    {
        const auto browsing = [this] { return !isEditing(); };
        // The check fails when a code was taken, which holds the cursor in the box for the next
        // scan. An empty box passes, and leaving it then ends the scanning. The Return key has its
        // own way out in enterBarcode().
        return Card(Strip{
            getkey("條碼編號", ScannedCode).alwaysOn().enabledWhen([this] { return m_isScanning; })
                .onKey(Qt::Key_Return, [this] { enterBarcode(); })
                .check([this] { return !takeScannedCode(); }).onLeave([this] { endScanning(); }),
            shown("貨品", QuotedItem).width(50).visibleWhen(browsing),
            shown("標準售價", QuotedPrice).mask(Mask::Price).visibleWhen(browsing)})
            .visibleWhen([this] { return m_isScanning; });
    }

    Item itemGrid()
    {
        // The tax and the total too, so that what the clerk reads out is what a save will store.
        const auto sumLines = [this] { totalContract(record(), m_items.rows, settings()); };
        // Worked out per row for display under an alias, so the line total follows quantity and
        // price without being a field of the line.
        const auto amountOf = [this](const Row& line) { return lineAmount(line, settings().decimals()); };
        // Adding or removing lines sums the contract just as leaving a quantity or price does. The
        // issued and returned quantities are not copied to a new line, because they tell what has
        // already moved for the old one.
        return xbrowse(m_items, {
                Entry("項次", rentitem::line_no).width(3),
                itemCode(rentitem::goodno).onLeave([this](Row& line) { priceItem(line); }),
                itemName(rentitem::goodno),
                Entry("計價數量", rentitem::rentqty, Mask::Quantity).width(7).onLeave(sumLines),
                Entry("計價單位", rentitem::unitp).width(7).onDoubleClick(pickPricingUnit).onRightClick(pickPricingUnit),
                Entry("單價", rentitem::saleprice, Mask::Price).width(9).onLeave(sumLines),
                shown("總價", rent::amount.as("lineamount"), amountOf).mask(Mask::Amount).width(9),
                Entry("出庫數量", rentitem::tradeqty, Mask::Quantity).width(7),
                itemUnit(rentitem::goodno),
                Entry("本次可用量", rentitem::reqtyn, Mask::Quantity).width(7).visible(m_rentalSettings.showsAvailability()),
                shown("已借出數", rentitem::brqty).mask(Mask::Quantity).width(7),
                shown("已還數", rentitem::reqty).mask(Mask::Quantity).width(6),
                Entry("備註", rentitem::rem).width(10),
                Entry("保養天數", rentitem::keepday).width(5),
                {"下次保養日", rentitem::nextdate},
                Entry("註記", rentitem::note).width(6).likeLineAboveWhenEmpty(),
                shown("序", rentitem::pkno).width(3)})
            .keyedBy(Contract::itemKeys).notCopied({rentitem::brqty, rentitem::reqty})
            .onLinesChanged(sumLines).visibleRows(8);
    }

    Item footing()
    {
        // Run on change and on leave alike; the setting decides how choosing a kind of tax affects
        // the amount already there.
        const auto taxByKind = [this] { recalculateTax(record(), m_rentalSettings.taxOnChoosingKind()); };
        // Beside the memo rather than beside the customer's card, so that the whole contract stands on a display
        // 1024 wide; one with larger letters takes them under it.
        return Fold{
            Card(Stack{Form{textget("備註", rent::remark).phrases().lines(3).width(30)}, followUps()}),
            rentalTerms(),
            Card(Strip{stretch, Form{
                shown("金額小計", rent::amount).mask(Mask::Price).width(20), br,
                opkey("稅別", rent::taxmark, {"三聯", "二聯", "零稅"}).onChange(taxByKind).onLeave(taxByKind), br,
                getkey("加值稅", rent::tax).mask(Mask::Price).width(20).onLeave(addTax)
                    .enabledWhen([this] { return m_rentalSettings.taxIsTyped(); }), br,
                shown("金額總計", rent::tamount).mask(Mask::Amount).width(20)}})};
    }

    Item followUps()
    {
        // The aids of the writing above, the work that follows a contract below.
        return Stack{
            Strip{scmdbtn("刷條碼", [this] { beginScanning(); }).named("Readbarcode").key('B').icon("view-barcode")
                      .enabledWhen([this] { return !m_isScanning; }),
                  scmdbtn("附件...", [this] { ask("atpath"); }).key('V').icon("mail-attachment").tip("按此鈕可開啟附件視窗"),
                  scmdbtn("序號", [this] { recordSerialNumbers(); }).key('N').icon("format-list-ordered")
                      .opens("pdsn")},
            Strip{scmdbtn("分期", [this] { planInstalments(); }).key('F').icon("view-calendar-list").tip("結帳")
                      .opens("coscpay"),
                  scmdbtn("收押金", [this] { takeDeposit(); }).key('G').icon("wallet-open").opens("newguart2"),
                  scmdbtn("轉出庫", [this] { issueAll(); }).key('T').icon("document-send")}};
    }
    // clang-format on

    void startNew() override
    {
        record().set(rent::datadate, context().today()).set(rent::taxmark, int(m_rentalSettings.defaultTaxKind()));
    }
    // Only drops the flag. Going through endScanning() could total the lines over the figures just
    // loaded.
    void recordLoaded() override { m_isScanning = false; }
    Row store() override { return saveDocument(context(), Contract{record(), m_items, m_instalments}); }
    void erase() override { deleteDocument(context(), Contract{record()}); }

    bool acceptsOrderDate()
    {
        // A date is demanded only for a new contract whose number is made from it. Without a valid
        // one the clerk is stopped, but answering Cancel lets the field be left empty; in the
        // other cases a missing date passes.
        const bool isNeeded = mode() == Mode::New && contractNumbering(settings()).followsDate();
        return !isNeeded || record()[rent::datadate].isValid()
               || msgbox(MessageKind::StopOrCancel, "下單日期未輸入") == Answer::Cancel;
    }

    void priceItem(Row& line)
    {
        priceLine(db(), record(), line);
        // Zero stands for not filled in yet, so a quantity of 5 already on the line survives a
        // change of item, while 0 is replaced by what is available on the start date. An unknown
        // availability becomes 0.
        if (line[rentitem::reqtyn].isZero())
            line.set(rentitem::reqtyn,
                     availableQuantity(context(), line[rentitem::goodno], record()[rent::brdate]).value_or(0));
    }

    void beginScanning()
    {
        // The flag comes first: the box is hidden and disabled without it and could not take the
        // focus. The quotes of an earlier scan are blanked as well.
        m_isScanning = true;
        record().put(QuotedItem, {}).put(QuotedPrice, {});
        focusOn(ScannedCode);
    }

    void enterBarcode()
    {
        // A code that was taken leaves the box ready for the next; Return in an empty box ends the
        // scanning and goes on to the customer.
        if (takeScannedCode())
            return;
        endScanning();
        focusOn(rent::ctmno);
    }

    /// Adds the item, or quotes its price while browsing. False when the box is empty.
    bool takeScannedCode()
    {
        const QString code = record()[ScannedCode].trimmed();
        // Emptied before the lookup, so that a refused code does not stay in the box and run into
        // the next scan.
        record().set(ScannedCode, {});
        if (code.isEmpty())
            return false;
        const std::optional<Row> item = findScannedItem(db(), code);
        if (!item)
            throw Refusal("無此貨品條碼");
        if (isEditing()) {
            addScannedLine(m_items, *item);
            // The new line needs its key before the cursor is put on the last line of the grid.
            Contract::itemKeys.handOut(record(), m_items);
            grid().setCurrent(m_items.size() - 1);
        } else {
            // Item A100 named Ladder is quoted as "A100#Ladder".
            record().set(QuotedItem, (*item)[goods::goodno] + "#" + (*item)[goods::goodname]);
            record().set(QuotedPrice, (*item)[goods::listprice]);
        }
        return true;
    }

    void endScanning()
    {
        // The scanned lines are totalled here, once, rather than after each scan. While browsing
        // no line was added, and the stored totals are left alone.
        m_isScanning = false;
        if (isEditing())
            totalContract(record(), m_items.rows, settings());
    }

    /// Receipts and deposits are written in other windows while the contract stands here.
    void catchUp()
    {
        // The id is kept because a reload may come back with another record, or none, once this
        // one is deleted. The screen is refreshed before the refusal, so the user sees what now
        // stands there. An id of 0 means that nothing stored was shown, and then there is nothing
        // to miss.
        const RowId shownId = record().id();
        reload();
        refresh();
        if (shownId != 0 && record().id() != shownId)
            throw Refusal("此筆資料已被其他使用者刪除", Refusal::Tone::Stop);
    }

    void planInstalments()
    {
        // During editing the contract must not be reloaded, as that would lose the entry; its
        // totals are brought up to date instead, so that the instalments start from the current
        // sum.
        if (isEditing())
            totalContract(record(), m_items.rows, settings());
        else
            catchUp();
        ask("coscpay");
    }

    void refuseWhileEditing() const
    {
        if (isEditing())
            throw Refusal("新增或修改狀態下無法使用此功能");
    }

    void takeDeposit()
    {
        refuseWhileEditing();
        // Must come before the tests below: a deposit taken at another desk shows in the deposit
        // number only after a reload. The second reload, after the window closes, brings in the
        // deposit just written.
        catchUp();
        if (!hasRecord())
            throw Refusal("檔內無任何資料");
        if (!record()[rent::grtno].isEmpty())
            throw Refusal("此租賃單已收過押金，請確認。");
        context().refuseUnlessMayAdd("guart");
        ask("newguart2");
        reload();
    }

    void issueAll()
    {
        refuseWhileEditing();
        context().refuseUnlessMayAdd("rtoutp");
        try {
            // A store error is reported and the contract stays as shown. Only after a success is
            // it reloaded, for the issued quantities of its lines.
            issueWholeContract(context(), key());
        } catch (const StoreError& error) {
            failed(MessageKind::Information, "轉入出借單失敗", error);
            return;
        }
        perform([this] { reload(); });
        inform("轉入出借單成功");
    }

    void recordSerialNumbers()
    {
        if (mode() != Mode::Browse)
            throw Refusal("此功能在查詢狀態下才可以使用");
        // Beside the contract, which does not wait for it.
        workspace().open("pdsn", {.arguments = {record()[rent::ctmno], key(), "租賃", record()[rent::datadate]},
                                  .cell = SerialNumbersCell});
    }

    const RentalSettings m_rentalSettings{settings()};
    // Both are references to line sets that the base class holds; store() passes on their current
    // contents.
    Lines& m_items = addLines(views::rentitem_v);
    Lines& m_instalments = addLines(views::rentitemd_v);
    bool m_isScanning = false;
};

} // namespace

void registerContractScreen(Registry& registry)
{
    registry.add<ContractScreen>("rent");
    registry.add("scr_rent", screenAdjustment("調整劃面"));
}

} // namespace kevra
