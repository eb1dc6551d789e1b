/*
 * Checks an open sale from its first item to its payment, along with the bytes that go to customer
 * displays and the special invoice printer. The OpenSale tests change a Sale through the cashier
 * rules and then read its lines and header, using the till's database on both engines. The
 * remaining tests need no database and work on settings, rows and recorded sends alone. Figures in
 * the header follow the lines when totalSale runs, so a test that edits a line by hand calls it,
 * or a rule that totals, before reading them.
 */
#include "frontdesk/rules/cashier_display.h"
#include "frontdesk/rules/cashier_goods_pages.h"
#include "frontdesk/rules/cashier_held_sales.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/till.h"
#include "support/refusal.h"

namespace kevra {
namespace {

class OpenSale : public TillTest {};
ON_BOTH_ENGINES(OpenSale);

TEST_P(OpenSale, ItemsAreFoundByCodeBeforeBarcodeAndNeverMerged)
{
    // "B" is item B's code and item A's barcode.
    Sale sale = saleOf({"B", "4710001", "B", "b"});
    // Four entries leave three lines, all of item B, each with its own key and a quantity that is
    // not added to an earlier line.
    EXPECT_EQ(listed(sale.lines.rows, {rentitem::line_no, rentitem::goodno, rentitem::pkno, rentitem::saleprice}),
              "1 B 1 50 | 2 B 2 50 | 3 B 3 50");
    EXPECT_EQ(sale.header[rent::imaxno], 3);

    // Keys are never given back; numbers close up.
    EXPECT_EQ(removeLine(sale, 1, context.settings), 0);
    addItem(sale, context, "A");
    EXPECT_EQ(listed(sale.lines.rows, {rentitem::line_no, rentitem::pkno}), "1 1 | 2 3 | 3 4");
}

TEST_P(OpenSale, PricesFollowTheDealerLevelOnlyWhenSetSo)
{
    // The dealer price of 100 needs both the setting and a customer with a dealer level. A
    // customer who is not stored gets the normal price instead of an error.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"0", "C12", 120}, {"1", "C12", 100}, {"1", "C1", 120}, {"1", "nobody", 120}};
    for (const auto& [dealerPrices, customer, price] : cases) {
        context.settings.set(pos::dealerPrices, dealerPrices);
        Sale sale = newSale(context, "");
        // The customer has to be in the header first, because addItem sets the price as it adds
        // the line.
        sale.header.set(rent::ctmno, customer);
        addItem(sale, context, "A");
        EXPECT_EQ(sale.lines.rows.front()[rentitem::saleprice], price) << dealerPrices << " " << customer;
    }
}

TEST_P(OpenSale, TaxIsFivePerCentOfATriplicateInvoiceOnly)
{
    // Five per cent of 1238 is 61.9, rounded to 62, and of 101 it is 5.05, rounded to 5. A
    // duplicate gets no tax added, so its total equals the price.
    const std::tuple<TaxKind, int, int, int> cases[] = {
        {TaxKind::Triplicate, 1238, 62, 1300}, {TaxKind::Triplicate, 101, 5, 106}, {TaxKind::Duplicate, 101, 0, 101}};
    for (const auto& [kind, price, tax, total] : cases) {
        Sale sale = saleOf({"A"});
        sale.kind = kind;
        // Cleared so that the tax checked below comes from the totalSale in this round.
        sale.header.set(rent::tax, 0);
        sale.lines.rows.front().set(rentitem::saleprice, price);
        totalSale(sale, context.settings);
        EXPECT_EQ(sale.header[rent::tax], tax) << price;
        EXPECT_EQ(sale.header[rent::tamount], total) << price;
        // The taxable amount is the price before tax, for a duplicate as well.
        EXPECT_EQ(sale.header[rent::taxamount], price);
    }
}

TEST_P(OpenSale, TheLastLineGoneTheSaleTakesTheDefaultKindAgain)
{
    context.settings.set(pos::defaultTaxKind, "1"); // duplicate invoices
    Sale sale = saleOf({"A"});
    sale.kind = TaxKind::ZeroRated;
    // With no line left to select the result is -1. The kind set by hand above is dropped for the
    // site's default.
    EXPECT_EQ(removeLine(sale, 0, context.settings), -1);
    EXPECT_EQ(sale.kind, TaxKind::Duplicate);
    EXPECT_TRUE(sale.header[rent::tamount].isZero());
}

TEST_P(OpenSale, TheQuantityPanelWritesItsLineAndShowsTheQuantitiesOut)
{
    Sale sale = saleOf({"A", "B"});
    // The panel goes by line number, so 2 is the line of B, which becomes 3 at 40, or 120, beside
    // the 120 of A. The quantity shown adds up what is out, 5 and 1, not the 3 that is charged.
    EXPECT_TRUE(applyPanel(sale, 2, {.quantity = 3, .price = 40, .out = 5}, context.settings));
    EXPECT_EQ(sale.header[rent::amount], 120 + 120);
    EXPECT_EQ(sale.shownQuantity, 6);
    EXPECT_FALSE(applyPanel(sale, 7, {.quantity = 9, .price = 9, .out = 9}, context.settings));
    EXPECT_EQ(sale.header[rent::amount], 240);
}

TEST_P(OpenSale, DiscountsLowerALineOrAddANegativeOne)
{
    context.settings.set(pos::discountItem, "B");
    struct Case {
        DiscountKind kind;
        int price;
        int value;
        const char* lines;
        int amount;
    };
    // A discount on a line changes its price: 90 per cent of 199 is 179.1, rounded to 179, and 250
    // off 199 goes below zero to -51. A discount on the sale adds a line of the discount item
    // instead: 85 per cent of 1000 takes off 150. The last column is the sale's amount afterwards.
    const Case cases[] = {
        {DiscountKind::LinePercent, 199, 90, "A 179 單品折扣", 179},
        {DiscountKind::LineAmount, 199, 250, "A -51 單品折讓", -51},
        {DiscountKind::SaleAmount, 1000, 100, "A 1000  | B -100 全單折讓", 900},
        {DiscountKind::SalePercent, 1000, 85, "A 1000  | B -150 全單折扣", 850},
    };
    for (const auto& [kind, price, value, lines, amount] : cases) {
        Sale sale = saleOf({"A"});
        sale.lines.rows.front().set(rentitem::saleprice, price);
        giveDiscount(sale, 0, kind, value, context.settings);
        EXPECT_EQ(listed(sale.lines.rows, {rentitem::goodno, rentitem::saleprice, rentitem::rem}), lines);
        EXPECT_EQ(sale.header[rent::amount], amount);
        // 項目 and 總數 wait for the next entry, the discount line uncounted.
        EXPECT_EQ(sale.shownLineCount(), 1) << lines;
        EXPECT_EQ(sale.shownQuantity, 1) << lines;
        addItem(sale, context, "A");
        totalSale(sale, context.settings);
        EXPECT_EQ(sale.shownLineCount(), sale.lines.size()) << lines;
    }
    // 1000 less 100, on a triplicate invoice.
    Sale sale = saleOf({"A"});
    sale.lines.rows.front().set(rentitem::saleprice, 1000);
    // The tax is taken after the discount: 5 per cent of 900 is 45, which makes 945.
    giveDiscount(sale, 0, DiscountKind::SaleAmount, 100, context.settings);
    EXPECT_EQ(listed({sale.header}, {rent::amount, rent::tax, rent::tamount}), "900 45 945");
    EXPECT_EQ(sale.lines.rows.back()[rentitem::pkno], 2);

    // A discount on the whole sale needs an item to carry its line, so without one it is refused
    // with the name of the setting.
    context.settings.set(pos::discountItem, "");
    EXPECT_TRUE(refusalOf([&] {
                    giveDiscount(sale, 0, DiscountKind::SaleAmount, 1, context.settings);
                }).contains("前檯折扣代號"));
    context.user.discountsRestricted = true;
    context.settings.set(pos::loginCheck, "1");
    EXPECT_EQ(refusalOf([&] { checkDiscountAllowed(sale, context); }), "無折扣權限!");
}

TEST_P(OpenSale, ACustomerIsFoundByCodeThenByCard)
{
    // C1 becomes both a customer's code and the card of C12, so the lookup below has to settle on
    // the code.
    db().save(db().find(ctm::ctmno, "C12")->set(ctm::cardno, "C1").set(ctm::addressc, "新竹市"));
    db().insert({Row(ctm::table, {{ctm::ctmno, "C7"}, {ctm::cardno, "4000123412341234"}, {ctm::addressc, "台中市"}})});
    Sale sale = saleOf({"A"});
    EXPECT_TRUE(changeCustomer(sale, db(), "C1", context.settings));
    EXPECT_EQ(sale.header[rent::ctmno], "C1");
    // A card number finds its customer, and the header then gets the customer's code and address,
    // not the number entered.
    EXPECT_TRUE(changeCustomer(sale, db(), "4000123412341234", context.settings));
    EXPECT_EQ(listed({sale.header}, {rent::ctmno, rent::addresss}), "C7 台中市");
    EXPECT_FALSE(changeCustomer(sale, db(), "C99", context.settings));
    EXPECT_EQ(sale.lines.rows.front()[rentitem::saleprice], 120);
    // Nor is a blank a card number: it would find a customer without a card.
    ASSERT_TRUE(db().exists(from(ctm::table).where(ctm::cardno == QString())));
    for (const QString blank : {"", "   "})
        EXPECT_FALSE(changeCustomer(sale, db(), blank, context.settings)) << blank.size();
    // The failed lookups must leave the customer chosen before them.
    EXPECT_EQ(sale.header[rent::ctmno], "C7");
}

TEST_P(OpenSale, EveryNewSaleTakesACallNumber)
{
    // The number goes up with every newSale, even when the sale before it was not stored.
    EXPECT_EQ(newSale(context, "").header[rent::useno], "1");
    EXPECT_EQ(newSale(context, "").header[rent::useno], "2");
}

TEST_P(OpenSale, AHeldSaleComesBackOnceWithNewKeys)
{
    Sale sale = saleOf({"A", "B", "A"});
    // The highest key is set to 5, beyond the three lines in use, so that the recalled lines show
    // where their new keys start.
    sale.header.set(rent::imaxno, 5).set(rent::idno, "12345675").set(rent::addresss, "台北市");
    sale.kind = TaxKind::Duplicate;
    // A blank row without goods, which must not be held with the others.
    sale.lines.append();
    const QString key = holdSale(db(), sale);
    EXPECT_EQ(key.size(), 10);

    // A second context on the same folder stands for another till, so the held sale has to come
    // from the database.
    Context other{scratch.folder()};
    other.clock = context.clock;
    Sale recalled = newSale(other, "S2");
    // A leftover amount that the recall must replace with that of the held sale.
    recalled.header.set(rent::taxamount, 999);
    EXPECT_TRUE(recallSale(other, key, recalled));
    // The new keys go on from the 5 held with the sale: 6, 7 and 8, and imaxno follows to 8.
    EXPECT_EQ(listed(recalled.lines.rows, {rentitem::line_no, rentitem::goodno, rentitem::pkno}),
              "1 A 6 | 2 B 7 | 3 A 8");
    // The recalling sale was opened for S2, but S1 comes back from the held one.
    EXPECT_EQ(listed({recalled.header}, {rent::imaxno, rent::idno, rent::addresss, rent::schno, rent::taxamount}),
              "8 12345675 台北市 S1 " + sale.header[rent::amount].toString());
    EXPECT_EQ(recalled.kind, TaxKind::Duplicate);

    Sale again = newSale(context, "");
    // The first recall removed the held lines, so a second finds none and leaves its sale
    // untouched.
    EXPECT_FALSE(recallSale(context, key, again));
    EXPECT_TRUE(again.lines.empty());
    EXPECT_EQ(db().count(from(trentitem::table)), 0);

    Sale empty = newSale(context, "");
    empty.lines.append();
    EXPECT_EQ(refusalOf([&] { holdSale(db(), empty); }), "無實際貨品明細,不可保留本筆交易");
    // The blank row is taken away even though holding is refused.
    EXPECT_TRUE(empty.lines.empty());
}

TEST_P(OpenSale, GoodsPagesGoByTheSortKeyAndTheCodeAsAPair)
{
    // Joined as text, "1" + "A10" and "10" + "A1" would be the same key.
    const std::pair<const char*, const char*> groups[] = {{"1", "A10"}, {"10", "A1"}, {"2", "B"}, {"1", "A2"},
                                                          {"3", "C"},   {"3", "D"},   {"4", "E"}};
    for (const auto& [index, code] : groups)
        db().save(Row(posgset::table, {{posgset::tindex, index}, {posgset::thno, code}, {posgset::goodno2, "A"}}));
    GoodsPages pages(db());
    const auto shown = [&] { return listed(pages.page(), {posgset::thno}); };
    pages.first();
    // Keys sort as text, so 10 comes before 2, and within key 1 the code A10 comes before A2. A
    // page takes three groups.
    EXPECT_EQ(shown(), "A10 | A2 | A1");
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(shown(), "B | C | D");
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(shown(), "E");
    EXPECT_FALSE(pages.next());
    EXPECT_TRUE(pages.previous());
    EXPECT_EQ(shown(), "B | C | D");
    EXPECT_TRUE(pages.previous());
    // At either end the call answers false and the page stays where it is.
    EXPECT_FALSE(pages.previous());
    EXPECT_EQ(shown(), "A10 | A2 | A1");
    // The last page starts where paging forward would have reached it, so it shows E alone and not
    // the final three groups.
    pages.last();
    EXPECT_EQ(shown(), "E");

    // A group gives its full number of tiles, whether filled or not. The item was stored in
    // goodno2, so the second tile has it and the first is blank.
    const std::vector<TileItem> tiles = pages.tilesOf(0);
    ASSERT_EQ(tiles.size(), TilesPerGroup);
    EXPECT_TRUE(tiles[0].code.isEmpty());
    EXPECT_EQ(tiles[1].name, "電動鑽孔機");
    EXPECT_EQ(tiles[1].price, 120);
}

TEST(CustomerDisplayBytes, EachModelGetsItsFraming)
{
    // The first argument comes back as the last byte, 32 in hex for '2' and 30 for '0', and the
    // text stands in the middle as its character codes.
    EXPECT_EQ(senddisp8('2', "980"), QByteArray::fromHex("1b5141393830"
                                                         "0d1b7332"));
    EXPECT_EQ(senddisp8('0', "0"), QByteArray::fromHex("1b5141300d1b7330"));
    // One byte is skipped before the row. Label, filling and digits then make 15 full-width
    // characters of two bytes each, which is 30.
    EXPECT_EQ(senddisp2("980", "0", "0").mid(1, 30), toCp950("合計：" + QString(9, QChar(0x3000)) + "９８０"));
    const QByteArray blank = senddisp({}, {}, "  歡迎光臨  ");
    EXPECT_EQ(blank, "\x0c" + toCp950(u"歡迎光臨") + QByteArray(90, ' '));
    // A text of 40 characters does not lengthen the frame, which stays at one byte and 90 more.
    EXPECT_EQ(senddisp(QString(40, 'x'), {}).size(), 1 + 90);
}

TEST(CustomerDisplayBytes, LinesAreComposedAsTheModelWants)
{
    Settings settings;
    settings.set(pos::priceDecimals, "0");
    settings.set(pos::customerDisplayOn, "1");
    RecordingDevices devices;
    const Trace trace;
    // The display works with these settings as they change: the model and the switch set below
    // take effect without building a new one.
    CustomerDisplay display(settings, devices, trace);
    const ShownLine line{.name = "鷹架ab", .quantity = 3, .price = 150, .amount = 450};

    settings.set(pos::customerDisplayModel, "0");
    display.showLine(line, 468);
    // Three rows of 15 full-width characters follow the first byte: the name, the quantity with
    // the amount, and the subtotal. Taking each send off the list also lets the last check prove
    // that nothing more was sent.
    const QString wide = fromCp950(devices.sent.takeLast().second);
    EXPECT_EQ(wide, "\x0c"
                    "鷹架ａｂ"
                        + QString(11, QChar(0x3000)) + "Ｘ　　　　３　　　　　　４５０" + "小計："
                        + QString(9, QChar(0x3000)) + "４６８");

    settings.set(pos::customerDisplayModel, "1");
    // A touched item takes two rows of 20 characters. The same figures sent as a line are spread
    // over 90 characters, with 40 blanks between the price and the total.
    display.showTouched({.amount = 350}, 368);
    EXPECT_EQ(devices.sent.takeLast().second, "\x0c"
                                              "PRICE:           350"
                                              "TOTAL:           368");
    display.showLine({.amount = 350}, 368);
    EXPECT_EQ(devices.sent.takeLast().second, "\x0c"
                                              "PRICE:           350"
                                                  + QByteArray(40, ' ') + "TOTAL:           368" + QByteArray(10, ' '));

    settings.set(pos::customerDisplayModel, "2");
    display.holdPort();
    display.showLine(line, 468);
    // This model gets a single figure, and for a line that is the price of 150, not the amount of
    // 450 or the total.
    EXPECT_EQ(devices.sent.takeLast().second, senddisp8('1', "150"));

    settings.set(pos::customerDisplayOn, "0");
    display.showLine(line, 468);
    display.clear();
    EXPECT_TRUE(devices.sent.isEmpty());
}

TEST(CustomerDisplayBytes, AFailingPortSwitchesTheDisplayOffForThisRunOnly)
{
    Settings settings;
    settings.set(pos::customerDisplayOn, "1");
    settings.set(pos::customerDisplayModel, "2");
    RecordingDevices devices;
    devices.failing = true;
    const Trace trace;
    CustomerDisplay display(settings, devices, trace);
    QStringList told;
    // Set before the port is first used, so that a failure in holdPort is heard as well.
    display.onFailure = [&](const QString& why) { told << why; };
    display.holdPort();
    display.showCheckout(100);
    EXPECT_FALSE(display.isOn());
    // Two calls were made on the failing port, but the cashier is told once. The stored setting
    // stays on, so it is just this display that is off.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(settings.stored(pos::customerDisplayOn), "1");
}

TEST(Payment, NineMeansPayAndTheDepositStandsApart)
{
    // The three means come to 999 against 1000, so the sale is short by one and the change is -1.
    // The deposit of 500 is not counted, or it would have covered the gap. Another 101 makes 1100
    // and gives 100 back.
    Row header(rent::table, {{rent::tamount, 1000}, {rent::depcash, 500}});
    header.set(rent::cashpay, 300).set(rent::crdpay, 400).set(rent::billpay, 299);
    workOutChange(header);
    EXPECT_TRUE(isShort(header));
    EXPECT_EQ(header[rent::retcash], -1);
    header.set(rent::othpay2, 101);
    workOutChange(header);
    EXPECT_FALSE(isShort(header));
    EXPECT_EQ(header[rent::retcash], 100);

    header.set(rent::othpay1, 5).set(rent::crdno, "4000123412345678");
    // Cancelling clears the amounts paid but keeps the deposit; resetPayment clears the deposit
    // and the card number too.
    cancelPayment(header);
    EXPECT_TRUE(paidTotal(header).isZero());
    EXPECT_EQ(header[rent::depcash], 500);
    resetPayment(header);
    EXPECT_EQ(listed({header}, {rent::depcash, rent::crdno}), "0 ");

    // All but the last four digits are replaced, and the length stays the same.
    EXPECT_EQ(keptCardNumber("4000123412345678"), "************5678");
}

TEST(Payment, ExactCashPaysWhatTheOtherMeansLeave)
{
    struct Case {
        Field<Decimal> other;
        int otherAmount;
        int cash;
        int change;
    };
    // A total of 3,203 each time, with 50 typed into cash before.
    const Case cases[] = {{rent::debtamt, 3000, 203, 0},
                          {rent::crdpay, 3203, 0, 0},
                          {rent::billpay, 3500, 0, 297},
                          {rent::discount, 3, 3200, 0},
                          {rent::othpay3, 0, 3203, 0}};
    for (const Case& each : cases) {
        Row header(rent::table, {{rent::tamount, 3203}, {rent::cashpay, 50}, {rent::depcash, 500}});
        header.set(each.other, each.otherAmount);
        payRestInCash(header);
        EXPECT_EQ(listed({header}, {rent::cashpay, rent::retcash}), QString("%1 %2").arg(each.cash).arg(each.change))
            << each.other.label().toStdString() << " " << each.otherAmount;
    }
}

TEST(Payment, OtherMeansTakeTheSitesNames)
{
    Settings settings;
    settings.set(pos::otherPayment1, "街口支付");
    // This value is not taken as a name, so the second means falls back to its default just as the
    // unset third does.
    settings.set(pos::otherPayment2, "00xx");
    EXPECT_EQ(meansName(settings, Means::Other1), "街口支付");
    EXPECT_EQ(meansName(settings, Means::Other2), "其它2");
    EXPECT_EQ(meansName(settings, Means::Other3), "其它3");
}

} // namespace
} // namespace kevra

namespace kevra {
namespace {

// Lines of item A that come to 1250 * 2 = 2500 each unless told otherwise.
Rows invoiceLines(int count, int price = 1250, int quantity = 2)
{
    Rows lines;
    for (int index = 0; index < count; ++index)
        lines.push_back(Row(rentitem::table,
                            {{rentitem::goodno, "A"}, {rentitem::saleprice, price}, {rentitem::rentqty, quantity}}));
    return lines;
}

TEST(SpecialInvoice, PagesOfSevenItemsEndInTheirFeedAndCut)
{
    Settings settings;
    settings.set(pos::priceDecimals, "0");
    const Row sale(rent::table, {{rent::datadate, QDate(2024, 3, 5)},
                                 {rent::tradetime, "09:05"},
                                 {rent::idno, "12345675"},
                                 {rent::salesno, "E0001"},
                                 {rent::tradeno, "R00001"},
                                 {rent::cashpay, 6000},
                                 {rent::crdpay, 1500},
                                 {rent::retcash, 0}});
    const auto named = [](const QString&) { return QString("電動鑽孔機"); };

    const std::vector<InvoiceRow> three = invoiceRows(sale, invoiceLines(3), named, settings);
    // Three head rows, two for each item and four at the end make 3 + 6 + 4 = 13. The first item's
    // amount is therefore at index 4.
    ASSERT_EQ(three.size(), 13u);
    EXPECT_EQ(three[0].text, "20240305 09:05          ");
    EXPECT_EQ(three[1].text, "統編:12345675 人員:E0001");
    EXPECT_EQ(three[4].text, "$1250*2            2500T");
    // The 1500 paid by card is shown as the other payment.
    EXPECT_EQ(three[10].text, "其它收款:          $1500");
    const std::vector<QByteArray> one = invoicePageBytes(three, InvoicePrinterModel::Rpu420, {});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].startsWith("\x1b@\x1b"
                                  "d\x04"));
    // Two opening commands of 2 and 3 bytes, then 13 rows of 24 characters with one byte to end
    // each, then 6 bytes of feed and cut.
    EXPECT_EQ(one[0].size(), 2 + 3 + 13 * 25 + 6);
    // The feed makes up for the rows printed: 13 rows and 19 here, 18 rows and 14 on the first of
    // two pages below, both 32.
    EXPECT_TRUE(one[0].endsWith(QByteArray("\x1b"
                                           "d")
                                + char(19) + "\x1bo\x0c"));

    const std::vector<InvoiceRow> eight = invoiceRows(sale, invoiceLines(8), named, settings);
    // The first page has 3 head rows and 14 for seven items, so the row that says it goes on is at
    // index 17.
    EXPECT_EQ(eight[17].kind, InvoiceRow::Kind::Continued);
    EXPECT_EQ(eight[2].text.trimmed(), "序:R00001     頁:1/2");
    const std::vector<QByteArray> two = invoicePageBytes(eight, InvoicePrinterModel::Rpu420, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(two[0].endsWith(QByteArray("\x1b"
                                           "d")
                                + char(14) + "\x1bo\x0c"));

    // Seven items just fit: they get the four closing rows and no row for a further page.
    EXPECT_EQ(invoiceRows(sale, invoiceLines(7), named, settings).size(), 3u + 14 + 4);
    const std::vector<QByteArray> wide = invoicePageBytes(
        three, InvoicePrinterModel::Wp520, {{"大同租賃", "12345675", "台北市中山區中山北路二段一百號之一", "02-2345"}});
    EXPECT_TRUE(wide[0].startsWith("\x1b@"));
    // This model's rows have 24 bytes and no byte to end them. The address has 17 characters, or
    // 34 bytes, and needs two rows, so the four head texts take five.
    EXPECT_EQ(wide[0].size(), 2 + 5 * 24 + 13 * 24 + 2);
}

TEST(SpecialInvoice, AZeroRatedSaleCarriesTheZeroRatedSuffixWhereTheSuffixesAreSet)
{
    // With the setting off, the amount ends in T even for a zero-rated sale and the site's own
    // suffixes are ignored. With it on, triplicates and duplicates share the taxable suffix.
    const std::tuple<const char*, TaxKind, const char*> cases[] = {
        {"0", TaxKind::ZeroRated, "2500T"},
        {"1", TaxKind::Triplicate, "2500TX"},
        {"1", TaxKind::Duplicate, "2500TX"},
        {"1", TaxKind::ZeroRated, "2500Z"},
    };
    for (const auto& [suffixesOn, kind, amount] : cases) {
        Settings settings;
        settings.set(pos::itemSuffixesOn, suffixesOn);
        settings.set(pos::taxableSuffix, "TX");
        settings.set(pos::zeroRatedSuffix, "Z");
        const Row sale(rent::table, {{rent::datadate, QDate(2024, 3, 5)}, {rent::taxmark, int(kind)}});
        const std::vector<InvoiceRow> rows = invoiceRows(
            sale, invoiceLines(1), [](const QString&) { return QString("鑽"); }, settings);
        // Index 4 is the amount row of the one item, after three head rows and its name.
        EXPECT_TRUE(rows[4].text.endsWith(amount)) << rows[4].text.toStdString() << " " << suffixesOn;
    }
}

} // namespace
} // namespace kevra
