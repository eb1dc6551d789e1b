/*
 * Builds the header fields, line cells and totals that two kinds of goods document share, taking
 * the columns and window names from the twin, so that the same handlers serve either table.
 * Leaving the supplier hands its row to takeTerms(). Leaving an item code fills packing and price,
 * and leaving a quantity or price adds the lines up into the header. The typed tax, the tax rate
 * and the tax kind each change the header through the purchase rules.
 */
#include "purchasing/screens/goods_document_screen.h"

#include "framework/screens.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_totals.h"
#include "purchasing/screens/purchasing_fields.h"
#include "rental/rules/rental_settings.h"

namespace kevra {

namespace {

// Overwrites these members of the kind that the derived screen passes in, so setting them there
// has no effect.
RecordKind completed(RecordKind kind, const PurchaseTables& tables)
{
    kind.key = tables.number();
    kind.numberDate = tables.inHeader(inp::tradedate);
    kind.blankKeyMessage = tables.blankNumber;
    kind.storeClaimsKey = true;
    return kind;
}

} // namespace

// The twin holds its tables and view by reference, so both must outlive the screen. The base class
// and the lines read the parameter before it is moved into the member.
GoodsDocumentScreen::GoodsDocumentScreen(const Opening& opening, const RecordKind& kind, Twin twin)
    : PurchasingScreen(opening, completed(kind, twin.tables)), m_lines(addLines(twin.lines)), m_twin(std::move(twin)),
      m_numberFollowsDate(kind.numbering->followsDate())
{
}

void GoodsDocumentScreen::startNew()
{
    PurchasingScreen::startNew();
    record().set(inp::taxmark, int(RentalSettings(settings()).defaultTaxKind()));
    // Where the number follows the date, a new document starts with today's, and acceptsDate()
    // asks before it lets the user leave the field empty.
    if (m_numberFollowsDate)
        record().set(inp::tradedate, context().today());
}

Entry GoodsDocumentScreen::dateEntry(const QString& caption)
{
    return getkey(caption, m_twin.tables.inHeader(inp::tradedate)).todayWhenEmpty().check([this] {
        return acceptsDate();
    });
}

bool GoodsDocumentScreen::acceptsDate()
{
    // An existing document, or one whose number does not depend on the date, may go without a
    // date. Otherwise the message appears, and only the answer Cancel lets the empty date stand.
    const bool isNeeded = mode() == Mode::New && m_numberFollowsDate;
    return !isNeeded || record()[inp::tradedate].isValid()
           || msgbox(MessageKind::StopOrCancel, "進貨日期未輸入") == Answer::Cancel;
}

Entry GoodsDocumentScreen::storeEntry(const QString& caption) const
{
    const Query stores = from(stock::table).select({stock::stno, stock::stname}).orderBy({stock::stno});
    return combo(caption, m_twin.tables.inHeader(inp::stno), stores);
}

Entry GoodsDocumentScreen::supplierEntry()
{
    return supplierKey(m_twin.tables.inHeader(inp::supno)).onLeave([this] {
        const QString code = record()[inp::supno];
        // A blank code is not looked up, and a code without a supplier leaves the terms in the
        // header as they are.
        if (const std::optional<Row> supplier = code.isEmpty() ? std::nullopt : db().find(sup::supno, code))
            takeTerms(*supplier);
    });
}

Item GoodsDocumentScreen::totals(const QString& subtotalCaption)
{
    const PurchaseTables& tables = m_twin.tables;
    Entry tax = getkey("加  值  稅", tables.inHeader(inp::tax)).mask(Mask::Amount).width(12);
    // Only where the settings let the tax be typed do the rate prompt and the button that takes
    // the tax out of the prices exist; otherwise the field is read-only.
    if (purchaseTaxIsTyped(settings())) {
        tax.tip("按右鍵可自行輸入稅率").onLeave(updateTotal).onRightClick([this] { askTaxRate(); });
        tax.button("...", "將單價含稅轉未稅", [this] { separateTax(record(), m_lines.rows, settings()); });
    } else {
        tax.readOnly();
    }
    const Entry kind = opkey("稅別", tables.inHeader(inp::taxmark), {"三聯", "二聯", "零稅"}).onChange([this] {
        updateTax(record(), settings());
    });
    return Card(Strip{kind, stretch, shown(subtotalCaption, tables.inHeader(inp::amount)).mask(Mask::Amount), tax,
                      shown("總計金額", tables.inHeader(inp::tamount)).mask(Mask::Amount)});
}

void GoodsDocumentScreen::askTaxRate()
{
    // The rate is read by position, so it must stay the first field of the prompt registered under
    // this name. Cancelling leaves the tax alone.
    if (const auto rate = ask(m_twin.taxWindow))
        applyTaxRate(record(), rate->row.at(0).number());
}

void GoodsDocumentScreen::addUp()
{
    addUpLines(record(), m_lines.rows, settings());
}

GridSpec GoodsDocumentScreen::lineGrid(std::vector<Entry> cells)
{
    return xbrowse(m_lines, std::move(cells)).visibleRows(9).onLinesChanged([this] { addUp(); });
}

Entry GoodsDocumentScreen::positionCell()
{
    // The index counts from 0, so the third line gets number 3. A line that already has a number
    // keeps it.
    const auto number = [](Rows& lines, int index) {
        if (lines[index][ipitem::line_no].isZero())
            lines[index].set(ipitem::line_no, index + 1);
    };
    return getkey("項次", m_twin.tables.inLine(ipitem::line_no)).onEnter(number).onKey(Qt::Key_F5, [this] {
        focusOn(m_twin.tables.inHeader(inp::monthsec));
    });
}

// The check is given no line, so it takes the grid's current one, which must exist. It comes
// before completeLine() because it may replace a barcode by the item's own code, which is what
// completeLine() looks up.
Entry GoodsDocumentScreen::itemCell(const QString& caption)
{
    return fgetkey(caption, m_twin.tables.inLine(ipitem::goodno))
        .onDoubleClick([this](Row& line) { chooseItem(line, "seekgood"); })
        .onRightClick([this](Row& line) { chooseItem(line, "getgoods1"); })
        .check([this] { return acceptsItem(*grid().current()); })
        .onLeave([this](Row& line) { completeLine(line); });
}

void GoodsDocumentScreen::chooseItem(Row& line, const QString& window)
{
    // Remembers the chosen code for acceptsItem(). A cancelled window or an empty key changes
    // neither the line nor the remembered code.
    if (const auto item = ask(window, {.arguments = {line[ipitem::goodno]}}); item && !item->key.isEmpty())
        line.set(ipitem::goodno, m_chosenItem = item->key);
}

bool GoodsDocumentScreen::acceptsItem(Row& line)
{
    const QString code = line[ipitem::goodno];
    // The remembered code is cleared at every check, so it excuses one check only. Suppose 4711 is
    // one item's code and another item's barcode: picked from a window it stays 4711, but typed it
    // becomes the other item, because barcodes are tried first where the settings allow them.
    if (code == std::exchange(m_chosenItem, {}) || code.isEmpty())
        return true;
    if (const auto scanned = purchasesMatchBarcodes(settings()) ? db().find(goods::gbarcode, code) : std::nullopt) {
        line.set(ipitem::goodno, (*scanned)[goods::goodno]);
        return true;
    }
    // The derived screen decides only when the code matches neither a barcode nor an item.
    return db().exists(goods::goodno, code) || acceptsUnknownItem(line);
}

void GoodsDocumentScreen::completeLine(Row& line)
{
    // A code that the derived screen let through without an item gets no packing, but the price is
    // still sought.
    if (const std::optional<Row> item = db().find(goods::goodno, line[ipitem::goodno]))
        fillPacking(line, *item);
    fillPrice(context(), m_twin.priceSource(settings()), record(), line);
}

Entry GoodsDocumentScreen::nameCell(const QString& caption)
{
    // The two spaces part name and remark; trimming removes them when either one is empty.
    const auto nameAndRemark = [this](const Row& line) {
        return (db().lookup(goods::goodname, goods::goodno == line[ipitem::goodno]) + "  " + line[ipitem::rem])
            .trimmed();
    };
    // May run in any mode, because askAbout() opens the window read-only unless the screen is
    // editing, and the remark then comes back unchanged.
    const auto editRemark = [this](Row& line) {
        if (const auto edited = askAbout(line, m_twin.remarkWindow))
            line.copy(edited->row, {ipitem::rem});
    };
    return shown(caption, goods::goodname, nameAndRemark)
        .width(38)
        .tip("按右鍵輸入貨品備註")
        .onRightClickInAnyMode(editRemark);
}

Entry GoodsDocumentScreen::unitCell() const
{
    return shown("單位", goods::unit).by(goods::goodno, m_twin.tables.inLine(ipitem::goodno));
}

Entry GoodsDocumentScreen::quantityCell(const QString& caption)
{
    return Entry(caption, m_twin.tables.inLine(ipitem::tradeqty), Mask::Quantity)
        .tip("按右鍵可計算數量")
        .onRightClick([this](Row& line) { calculateQuantity(line); })
        .onLeave([this] { addUp(); });
}

void GoodsDocumentScreen::calculateQuantity(Row& line)
{
    using namespace ipitem;
    // The counts and pack sizes are stored with the total, so the calculator shows them again when
    // it is next opened. The header totals follow when the quantity cell is left.
    if (const auto counted = askAbout(line, m_twin.quantityWindow))
        line.copy(counted->row, {tradeqty, pqty1, pqty2, pqty4, pquan1, pquan2});
}

std::optional<Choice> GoodsDocumentScreen::askAbout(const Row& line, const QString& window)
{
    // The dialog reads the flag as its first argument and the line as the first row, so both
    // places are fixed.
    const bool onlyShows = !isEditing();
    return ask(window, {.arguments = {onlyShows}, .rows = Rows{line}});
}

Entry GoodsDocumentScreen::priceCell(const QString& caption)
{
    return Entry(caption, m_twin.tables.inLine(ipitem::saleprice), Mask::Price)
        .onDoubleClick([this](Row& line) { choosePastPrice(line); })
        .onLeave([this] { addUp(); });
}

void GoodsDocumentScreen::choosePastPrice(Row& line)
{
    const auto past = ask("lookiprice", {.rows = pastPrices(record()[inp::supno], line[ipitem::goodno])});
    // A chosen price goes only into a line that has none: a line at 12.50 keeps 12.50, and the
    // window then merely informs.
    if (past && line[ipitem::saleprice].isZero())
        line.copy(past->row, {ipitem::saleprice});
}

Entry GoodsDocumentScreen::amountCell(const QString& caption) const
{
    // Worked out from the line for display. The column is renamed so that it does not pass for the
    // header's amount.
    const auto amount = [this](const Row& line) { return purchaseLineAmount(line, settings().decimals()); };
    return shown(caption, inp::amount.as("linetotal"), amount).mask(Mask::Amount);
}

} // namespace kevra
