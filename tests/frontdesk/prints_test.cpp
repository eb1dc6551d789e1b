/*
 * Runs rental sales through invoice numbering, report building and printing, once for each engine
 * that ON_BOTH_ENGINES supplies. The invoice tests store one roll, build and total a sale, and
 * pass it to prepareStandardInvoice or printSpecialInvoice. They then read the outcome back from
 * the report or the bytes sent, from the sale's header and from the stored roll. A roll has to be
 * stored and selected before a sale that needs an invoice number is prepared. The receipt tests
 * start from a stored contract instead and build the report from the database by the contract's
 * number.
 */
#include "base/text.h"
#include "driver/window.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_receipts.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "frontdesk/rules/standard_invoice.h"
#include "frontdesk/rules/till_programs.h"
#include "frontdesk/till.h"
#include "report/engine/document.h"
#include "support/refusal.h"

#include <thread>

namespace kevra {
namespace {

/// A label on the left and a figure on the right of a row so many bytes wide.
QString spreadRow(const QString& left, const QString& right, int width)
{
    // The gap is whatever the two texts leave of the width, so together they must fit in it. For
    // 總計 and 305 in a row of 40 they take 4 and 3, which leaves 33 blanks.
    return left + QString(width - textWidth(left) - textWidth(right), ' ') + right;
}

// Fixture for a till with a company row and the triplicate printer switched on. It stores no roll:
// a test calls addRoll for that, and the zero-tax test does without. The members held and lapsed
// live as long as the test, so what one prepare leaves in them is what the next one receives.
class StandardInvoice : public TillTest {
protected:
    StandardInvoice()
    {
        db().save(Row(company::table, {{company::titleno, "T1"}, {company::titlename, "大同租賃"}}));
        context.settings.set(pos::triplicatePrinterOn, "1");
    }

    // Stores roll N00001 with the numbers 1 to 50 for both kinds, AB for triplicates and CD for
    // duplicates. The two counters are the last numbers used: a triplicate counter of 00000003
    // makes AB00000004 the next one drawn. Months are the year of the Republic and the month, so
    // 11303 to 11304 covers March and April 2024.
    void addRoll(const char* triplicate, const char* duplicate, int merged = 0, const char* months = "11303")
    {
        // A roll stored earlier in the test is taken up again and overwritten, so a loop can call
        // this in each round to put the counters back. The field clsmark is not set here and keeps
        // its stored value.
        Row row = invoiceRoll(db(), "N00001").value_or(Row(recpseq::table));
        db().save(row.set(recpseq::tradeno, "N00001")
                      .set(recpseq::brecpmoth, months)
                      .set(recpseq::erecpmoth, "11304")
                      .set(recpseq::rphead3, "AB")
                      .set(recpseq::rphead2, "CD")
                      .set(recpseq::init3, "00000001")
                      .set(recpseq::init2, "00000001")
                      .set(recpseq::final3, "00000050")
                      .set(recpseq::final2, "00000050")
                      .set(recpseq::nowcount3, triplicate)
                      .set(recpseq::nowcount2, duplicate)
                      .set(recpseq::rfixmark, merged));
        // Storing the roll also selects it, so a test that wants another key must set that after
        // this call.
        context.settings.set(pos::invoiceRoll, "N00001");
    }
    // Builds a sale whose lines alternate between A at 120 and B at 50, starting with A. The kind
    // must be in place before totalSale, because the tax depends on it.
    Sale sale(int lines, TaxKind kind = TaxKind::Triplicate)
    {
        Sale sale = saleOf({});
        sale.kind = kind;
        for (int line = 0; line < lines; ++line)
            addItem(sale, context, line % 2 ? "B" : "A");
        totalSale(sale, context.settings);
        return sale;
    }
    // Changes the sale it is given: numbers drawn go into its header and stay there even when a
    // later page is refused. The result is empty for a zero-rated sale, so it must not be
    // dereferenced there.
    std::optional<Report> prepare(Sale& sale)
    {
        return prepareStandardInvoice(
            context, sale, [this](const QString& code) { return db().lookup(goods::goodname, goods::goodno == code); },
            held, lapsed);
    }
    // Reads the stored roll anew on each call, so counters moved by a prepare are seen. It throws
    // when no roll has been added.
    Row roll() { return invoiceRoll(db(), "N00001").value(); }

    // A number drawn for a sheet that has not gone out, kept here for the next attempt.
    std::optional<HeldInvoiceNumber> held;
    QStringList lapsed;
};
ON_BOTH_ENGINES(StandardInvoice);

// Twelve items at five a page need three pages, so a roll standing at 3 gives 4, 5 and 6. The last
// page has two items and gets three fill rows, which makes 15 rows in all.
TEST_P(StandardInvoice, ATriplicateTakesANumberForEachPageAndFillsTheLastOne)
{
    addRoll("00000003", "00000007");
    context.settings.set(pos::invoiceLinesPerPage, "05");
    Sale twelve = sale(12);
    const Report invoice = *prepare(twelve);

    // The field recpno ends up with the last page's number, while rem lists all three, each
    // followed by a slash.
    EXPECT_EQ(listed({twelve.header}, {rent::recpno, rent::rem, rent::tradeno, rent::taxmark}),
              "AB00000006 AB00000004/AB00000005/AB00000006/ R00001 1");
    // Triplicates draw on their own counter, so the one for duplicates must not move.
    EXPECT_EQ(roll()[recpseq::nowcount2], "00000007");
    ASSERT_EQ(invoice.rows.size(), 15u);
    // The mark stands in the first fill row and the later ones are empty, but a fill row still
    // carries the number of its page.
    EXPECT_EQ(invoice.rows[12][textField("goodname2")], BlankBelow);
    EXPECT_EQ(invoice.rows[13][textField("goodname2")], "");
    EXPECT_EQ(invoice.rows[14][textField("invoiceno")], "AB00000006");
    EXPECT_EQ(listed({invoice.values}, {textField("cRecpno1"), textField("cRecpno3"), textField("lcRecplist"),
                                        intField("lnPagecount"), intField("lnSpace"), textField("cCtmname")}),
              "AB00000004 AB00000006 AB00000004/AB00000005/AB00000006/ 3 5 大同營造");

    const Document printed = render(invoice, {});
    ASSERT_EQ(printed.pageCount(), 3);
    EXPECT_THAT(printed.pageText(0).toStdString(), testing::HasSubstr("AB00000004"));
    // The total belongs on the last sheet, so the first must not show it.
    EXPECT_THAT(printed.pageText(0).toStdString(), testing::Not(testing::HasSubstr("總　　計")));
    EXPECT_THAT(printed.pageText(2).toStdString(), testing::HasSubstr("以下空白"));
    EXPECT_THAT(printed.pageText(2).toStdString(), testing::HasSubstr("總　　計"));
}

TEST_P(StandardInvoice, EachSheetCountsItselfAmongAllAndTheSellerKeepsToOneLine)
{
    const QString seller = "大同重型機具暨高空作業車租賃股份有限公司";
    db().update(company::titleno == "T1", {{company::titlename, seller}, {company::idno, "28915434"}});
    addRoll("00000003", "00000007");
    context.settings.set(pos::invoiceLinesPerPage, "05");
    Sale twelve = sale(12);
    const Document printed = render(*prepare(twelve), {});
    ASSERT_EQ(printed.pageCount(), 3);
    for (int sheet = 0; sheet < 3; ++sheet) {
        const std::string text = printed.pageText(sheet).toStdString();
        EXPECT_THAT(text, testing::HasSubstr(QString("第 %1 張 / 共 3 張").arg(sheet + 1).toStdString()));
        EXPECT_THAT(text, testing::Not(testing::HasSubstr("頁次")));
        // The continuation mark stands on every sheet but the last, here the first two of three.
        EXPECT_EQ(text.find("續下張") != std::string::npos, sheet < 2) << sheet;
        const auto& texts = printed.page(sheet).texts;
        // The name is looked up with its line breaks undone, so it is found even if the layout
        // broke it. The number of lines checked below then tells whether it did.
        const auto name = std::ranges::find_if(texts, [&](const PlacedText& placed) {
            return placed.band == BandKind::PageHead && placed.unwrapped().contains(seller);
        });
        ASSERT_NE(name, texts.end());
        EXPECT_EQ(name->lines().size(), 1) << name->text.toStdString();
    }
}

TEST_P(StandardInvoice, AHeadPrintsALongLatinSellerWholeInLinesOfWholeWords)
{
    const QString seller = "FORMOSA AERIAL PLATFORM RENTAL AND ENGINEERING SERVICES CORP";
    db().update(company::titleno == "T1", {{company::titlename, seller}});
    addRoll("00000003", "00000007");
    ReportStyle style;
    // The same name is the style's title and the company's name, which is why two texts in the
    // page head must carry it.
    style.values.put(textField(setting::title), seller);
    Sale one = sale(1);
    const Document printed = render(*prepare(one), style);
    saveShot(printed.pageImage(0, 96), "rprecps");
    int whole = 0;
    for (const PlacedText& placed : printed.page(0).texts) {
        // Comparing with the full name passes over other head texts and also a shortened name,
        // which would then show as a count below two.
        if (placed.band != BandKind::PageHead || placed.unwrapped() != seller)
            continue;
        ++whole;
        // A break falls after a blank, which stays at the end of its line. The last line has no
        // blank and is accepted as the tail of the name, while a line cut inside a word fails both
        // conditions.
        for (const QString& line : placed.lines())
            EXPECT_TRUE(line.endsWith(' ') || seller.endsWith(line)) << placed.text.toStdString();
    }
    EXPECT_EQ(whole, 2) << "the letterhead and the seller's field, each whole and uncut";
}

// Five items at two a page would make three triplicate pages, yet the duplicate takes CD00000008
// alone and renders as one page. With one number there is no list in rem, hence the blank that
// ends the expected text, and no field cRecpno1.
TEST_P(StandardInvoice, ADuplicateTakesOneNumberHoweverManyPages)
{
    addRoll("00000003", "00000007");
    context.settings.set(pos::invoiceLinesPerPage, "02");
    Sale five = sale(5, TaxKind::Duplicate);
    const Report invoice = *prepare(five);
    EXPECT_EQ(listed({five.header}, {rent::recpno, rent::rem}), "CD00000008 ");
    EXPECT_EQ(roll()[recpseq::nowcount3], "00000003");
    EXPECT_FALSE(invoice.values.has(textField("cRecpno1")));
    EXPECT_EQ(render(invoice, {}).pageCount(), 1);
}

TEST_P(StandardInvoice, ADuplicateListsItsTaxApartOnlyWhenTheCashierChoseSoWhereOffered)
{
    // The columns are the kind, the site's setting, the cashier's choice, and the amount, tax and
    // total expected. A duplicate's 120 includes its tax, so listing the tax splits that figure:
    // 120 / 1.05 is 114.29, rounded to 114, and 6 remains. A triplicate adds its 5 per cent on top
    // and comes to 126.
    const std::tuple<TaxKind, const char*, bool, const char*> cases[] = {
        {TaxKind::Duplicate, "0", true, "120 0 120"},
        {TaxKind::Duplicate, "1", false, "120 0 120"},
        {TaxKind::Duplicate, "1", true, "114 6 120"},
        {TaxKind::Triplicate, "1", true, "120 6 126"},
    };
    for (const auto& [kind, offered, chosen, values] : cases) {
        addRoll("00000003", "00000007");
        context.settings.set(pos::listsIncludedTax, offered);
        Sale one = sale(1, kind);
        // The choice is made after the sale has been totalled, so the split has to come from
        // preparing the invoice.
        one.listsTax = chosen;
        const Report invoice = *prepare(one);
        EXPECT_EQ(listed({invoice.values}, {numberField("nAmount"), numberField("nTax"), numberField("nTamount")}),
                  values)
            << offered << chosen;
    }
}

TEST_P(StandardInvoice, RefusesARollThatCannotInvoiceTheStampedDateAndTakesNothing)
{
    struct Case {
        const char* triplicate;
        int merged;
        const char* months;
        const char* key;
        QString refusal;
    };
    // The first case selects a roll that is not stored, the second has already used its last
    // number, 50, and the third begins in a month later than the sale's.
    for (const Case& c : {Case{"00000003", 0, "11303", "N00009", "發票資料設定有誤,請重新確認03"},
                          Case{"00000050", 0, "11303", "N00001", "發票號碼已用完,請輸入另一組新的號碼"},
                          Case{"00000003", 0, "11305", "N00001", "發票購買序號不屬於此銷貨月份,請檢查"}}) {
        addRoll(c.triplicate, "00000007", c.merged, c.months);
        // This has to follow addRoll, which selects N00001.
        context.settings.set(pos::invoiceRoll, c.key);
        Sale one = sale(1);
        const QString refusal = refusalOf([&] { prepare(one); });
        EXPECT_EQ(refusal, c.refusal) << c.months;
        EXPECT_EQ(one.header[rent::recpno], "");
        // The header still shows the number a preview gives, so the refusal spent no contract
        // number.
        EXPECT_EQ(one.header[rent::tradeno], previewContractNumber(context, context.today()));
    }
    // A merged roll with no triplicate begin is told apart.
    db().save(roll().set(recpseq::init3, "").set(recpseq::nowcount3, "").set(recpseq::rfixmark, 1));
    // The last case left the roll beginning in 11305, so getting this message also shows that the
    // check on the triplicate begin comes before the one on the months.
    Sale one = sale(1);
    EXPECT_EQ(refusalOf([&] { prepare(one); }), "發票資料設定有誤,請重新確認02");
}

// The roll stands at 48 of 50 and the sale needs three pages of one item. The first two take 49
// and 50, the third finds no number left, and the whole call ends in a refusal.
TEST_P(StandardInvoice, TheRollsLastNumbersGoToTheFirstPagesAndTheNextStopsTheCheckoutWithThemListed)
{
    addRoll("00000048", "00000007");
    context.settings.set(pos::invoiceLinesPerPage, "01");
    Sale three = sale(3);
    EXPECT_EQ(refusalOf([&] { prepare(three); }), "發票號碼已用完,請輸入另一組新的號碼");
    // Listed, they are recorded void with the sale that stops.
    EXPECT_EQ(listed({three.header}, {rent::recpno, rent::rem}), "AB00000050 AB00000049/AB00000050/");
    // The roll is stored as closed although the call was refused.
    EXPECT_EQ(roll()[recpseq::clsmark], 1);
}

TEST_P(StandardInvoice, AZeroTaxSaleOnlyDrawsItsNumberPastTheStoredOnes)
{
    db().insert({Row(rent::table, {{rent::tradeno, "R00007"}}), Row(rent::table, {{rent::tradeno, "R240305004"}}),
                 Row(rent::table, {{rent::tradeno, "R24030009"}})});
    struct Case {
        const char* numbering;
        const char* byDay;
        const char* drawn;
    };
    // Each number drawn follows those stored in the same form: R00007 leads to R00008, R24030009
    // to R24030010. In the last case the setting for zero-tax numbers turns the monthly form into
    // the daily one. It gives 006 because the second case had already drawn 005, although no sale
    // was stored with it.
    for (const Case& c : {Case{"0", "0", "R00008"}, Case{"2", "2", "R240305005"}, Case{"3", "0", "R24030010"},
                          Case{"3", "2", "R240305006"}}) {
        context.settings.set(pos::contractNumbering, c.numbering);
        context.settings.set(pos::zeroTaxNumbersByDay, c.byDay);
        context.settings.set(pos::dateForm, "1");
        Sale zero = sale(1, TaxKind::ZeroRated);
        EXPECT_EQ(prepare(zero), std::nullopt);
        EXPECT_EQ(listed({zero.header}, {rent::tradeno, rent::recpno, rent::taxmark}), QString(c.drawn) + "  3");
    }
    // No roll was added, so the sale got by without one and created none.
    EXPECT_EQ(db().count(from(recpseq::table)), 0);
}

TEST_P(StandardInvoice, TheShippedProgramPrintsEachSheetOnThePort)
{
    addRoll("00000003", "00000007");
    context.settings.set(pos::invoiceLinesPerPage, "02");
    Sale three = sale(3);
    RecordingDevices devices;
    runTillProgram(context, devices, StandardInvoiceProgram, *prepare(three), 4);
    ASSERT_EQ(devices.sent.size(), 1);
    EXPECT_EQ(devices.sent[0].first, 4);
    // Both sheets arrive in one send, parted by form feeds. Skipping empty parts allows for a feed
    // after the last sheet.
    const QStringList sheets = fromCp950(devices.sent[0].second).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_THAT(sheets[0].toStdString(), testing::HasSubstr("統一發票(三聯式) AB00000004"));
    EXPECT_THAT(sheets[0].toStdString(), testing::HasSubstr("*續下頁*"));
    EXPECT_THAT(sheets[1].toStdString(), testing::HasSubstr("--- 以下空白 ---"));
    // Three items make 120 + 50 + 120 = 290. Five per cent of that is 14.5, rounded to 15, which
    // gives 305.
    EXPECT_THAT(sheets[1].toStdString(), testing::HasSubstr(spreadRow("總計", "305", 40).toStdString()));
}

// The two cases share the held number and depend on their order. First the port's test fails: no
// sheet can be out, so CD00000008 is held and rem stays blank. Then the sheet itself fails on the
// way and may be out, so the number goes into rem and the hold ends. The counter reads 8 both
// times because the second case uses the held number instead of drawing another.
TEST_P(StandardInvoice, ASheetOfTheSpecialPrinterIsTheSalesOnceItMayBeOutAndItsNumberHeldTillThen)
{
    addRoll("00000003", "00000007");
    // The sale is a triplicate one, yet this printer draws from the duplicate counter, as the CD
    // numbers show.
    const Sale one = sale(1);
    struct Case {
        int sendsThrough; ///< the port's test, then the sheet cut off on the way
        const char* rem;
        bool holds;
    };
    for (const Case& c : {Case{0, "", true}, Case{1, "/CD00000008", false}}) {
        RecordingDevices devices;
        devices.failsAfter = c.sendsThrough;
        // A copy for each case, so that what one writes into rem does not reach the next.
        Row header = one.header;
        EXPECT_THROW(printSpecialInvoice(
                         context, devices, header, one.lines.rows, roll(), [](const QString&) { return QString(); },
                         held, lapsed),
                     Refusal);
        EXPECT_EQ(header[rent::rem], c.rem) << c.sendsThrough;
        EXPECT_EQ(held.has_value(), c.holds) << c.sendsThrough;
        EXPECT_EQ(roll()[recpseq::nowcount2], "00000008") << c.sendsThrough;
    }
}

// One number is left, CD00000050, but eight items need two sheets, as a sheet takes seven. The
// first goes out and the second is refused for want of a number.
TEST_P(StandardInvoice, TheSpecialPrinterSendsNoSheetPastTheRollsLastNumber)
{
    addRoll("00000003", "00000049");
    const Sale eight = sale(8);
    RecordingDevices devices;
    Row header = eight.header;
    EXPECT_EQ(refusalOf([&] {
                  printSpecialInvoice(
                      context, devices, header, eight.lines.rows, roll(), [](const QString&) { return QString(); },
                      held, lapsed);
              }),
              UsedUpMessage);
    // Sends without bytes are left out of the count, so what remains is the one sheet.
    EXPECT_EQ(std::ranges::count_if(devices.sent, [](const auto& sent) { return !sent.second.isEmpty(); }), 1);
    // Here the slash stands before the number in rem, where the standard invoice puts it after.
    EXPECT_EQ(listed({header}, {rent::recpno, rent::rem}), "CD00000050 /CD00000050");
    EXPECT_EQ(roll()[recpseq::clsmark], 1);
}

// Two tills, each with its own Context on the same folder, make 50 sales apiece at the same time.
// If both could read the roll's counter before either had moved it, two sales would end up with
// the same number.
TEST_P(StandardInvoice, TwoTillsOnOneRollShareNoInvoiceOrContractNumber)
{
    constexpr int Each = 50;
    addRoll("00000000", "00000000");
    // The roll from addRoll ends at 50, but the two tills need 100 numbers.
    db().save(roll().set(recpseq::final3, "00000200").set(recpseq::final2, "00000200"));
    // The selected roll has to be saved, because the tills open contexts of their own and do not
    // share this one.
    context.settings.save();
    std::thread tills[2];
    QStringList failures[2];
    for (int till = 0; till < 2; ++till) {
        tills[till] = std::thread([&, till] {
            Context station{scratch.folder()};
            // The test's clock is taken over before today is refreshed, so the sales are dated
            // within the roll's months.
            station.clock = context.clock;
            station.refreshToday();
            for (int count = 0; count < Each; ++count) {
                try {
                    Sale sale = newSale(station, "S1");
                    sale.header.set(rent::ctmno, "C1");
                    addItem(sale, station, "A");
                    totalSale(sale, station.settings);
                    sale.header.set(rent::cashpay, sale.header[rent::tamount]);
                    // Declared inside the loop, so no held number passes from one sale to the
                    // next.
                    std::optional<HeldInvoiceNumber> held;
                    QStringList lapsed;
                    prepareStandardInvoice(
                        station, sale, [](const QString&) { return QString(); }, held, lapsed);
                    storeSale(station, sale, takeDocumentNumbers(station, sale, sale.header[rent::tradeno]));
                } catch (const Error& error) {
                    // An exception that left the thread's function would end the whole program, so
                    // errors are collected instead. Each till writes to its own list, which needs
                    // no lock, and the lists are read after both have been joined.
                    failures[till] << error.message();
                }
            }
        });
    }
    for (std::thread& till : tills)
        till.join();
    EXPECT_EQ(failures[0] + failures[1], QStringList());
    const Rows sales = db().rows(from(rent::table));
    ASSERT_EQ(sales.size(), 2u * Each);
    // A set keeps equal values once, so a size of 100 means that no two sales share a number.
    std::set<QString> invoices, contracts;
    for (const Row& sold : sales) {
        invoices.insert(sold[rent::recpno]);
        contracts.insert(sold[rent::tradeno]);
    }
    EXPECT_EQ(invoices.size(), 2u * Each);
    EXPECT_EQ(contracts.size(), 2u * Each);
    // The counter went from 0 to exactly 100, so no number was skipped either.
    EXPECT_EQ(roll()[recpseq::nowcount3], "00000100");
    EXPECT_TRUE(booksBalance(db()));
}

class Receipts : public TillTest {
protected:
    // Stores a contract with the given codes and prices and returns its number. The prices replace
    // those addItem put in and the first line gets a quantity of 2, so totalSale has to run after
    // both. The payments are fixed at 300 and 100 whatever the total. Every code must be that of a
    // known item, since the index is dereferenced unchecked.
    QString storeLines(std::initializer_list<std::pair<const char*, int>> lines)
    {
        Sale sale = saleOf({});
        for (const auto& [code, price] : lines) {
            const int index = *addItem(sale, context, code);
            sale.lines.rows[index].set(rentitem::saleprice, price);
        }
        sale.lines.rows.front().set(rentitem::rentqty, 2);
        totalSale(sale, context.settings);
        sale.header.set(rent::cashpay, 300).set(rent::billpay, 100);
        const QString contract = drawContractNumber(context, context.today());
        storeSale(context, sale, takeDocumentNumbers(context, sale, contract));
        return contract;
    }
    // Receipts are counted from 1 here but from 0 in pos::receipts. Port and copies go in as
    // padded text, such as " 3" and "02".
    void switchOn(int receipt, const char* port, const char* copies)
    {
        const pos::ReceiptPrinter& printer = pos::receipts[receipt - 1];
        context.settings.set(printer.on, "1");
        context.settings.set(printer.port, port);
        context.settings.set(printer.copies, copies);
    }
};
ON_BOTH_ENGINES(Receipts);

TEST_P(Receipts, OneLineForEachItemRemarkAndPriceInCodeOrder)
{
    // Lines of equal code and price are merged and the rest sorted by code, then price. The first
    // B at 50 has quantity 2 and the later one 1, which gives the 3; the B at 45 keeps a line of
    // its own.
    const Report receipt = receiptReport(context, storeLines({{"B", 50}, {"A", 120}, {"B", 50}, {"B", 45}}));
    EXPECT_EQ(listed(receipt.rows, {rentitem::line_no, rentitem::goodno, rentitem::rentqty, rentitem::saleprice,
                                    textField("goodname"), textField("unit")}),
              "1 A 1 120 電動鑽孔機 台 | 2 B 1 45 鋁合金鷹架  | 3 B 3 50 鋁合金鷹架 ");
    // The 100 paid by bill is what appears as other payment.
    EXPECT_EQ(listed({receipt.values}, {textField("cCtmname"), textField("cAddresss"), intField("nMaxline_no"),
                                        numberField("nOthpay"), textField("cTaxname"), textField("cReport")}),
              "大同營造 台北市中山北路1號 3 100 三聯 ");
    EXPECT_EQ(render(receipt, {}).pageCount(), 1);
}

TEST_P(Receipts, EachSwitchedOnReceiptPrintsItsCopiesByLayoutOrProgram)
{
    EXPECT_TRUE(receiptsToPrint(context.settings).empty());
    switchOn(1, " 0", "01");
    switchOn(2, " 3", "02");
    switchOn(4, " 0", "  ");
    const std::vector<ReceiptCopies> copies = receiptsToPrint(context.settings);
    // Receipt 4 is switched on, but its number of copies is blank, so it drops out.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(
        QString("%1 %2 %3 %4").arg(copies[0].layout).arg(copies[0].port).arg(copies[0].copies).arg(copies[1].program),
        "rpoutfmtg 0 1 rptset2");
    // Port 3 and 2 copies are checked as one figure, 32.
    EXPECT_EQ(copies[1].port * 10 + copies[1].copies, 32);

    const Report receipt = receiptReport(context, storeLines({{"A", 120}}));
    RecordingDevices devices;
    runTillProgram(context, devices, copies[1].program, receipt, copies[1].port);
    ASSERT_EQ(devices.sent.size(), 1);
    const QString printed = fromCp950(devices.sent[0].second);
    EXPECT_TRUE(printed.startsWith("\x1b@"));
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr("收　據（門市存根聯）"));
    // The one line is A at 120 with quantity 2, so 240 and 12 of tax make 252.
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr(spreadRow("總計", "252", 40).toStdString()));

    // The site's own program takes the place of the shipped one.
    QDir().mkpath(context.home.path("prg"));
    QFile own(context.home.program("rptset2"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("send(cTradeno + ':' + rows.length + ':' + nPortno);");
    // Closing writes the script out to disk before the till program is run from it.
    own.close();
    runTillProgram(context, devices, "rptset2", receipt, 3);
    // The list still holds what the shipped program sent, so the newest entry is read: the
    // contract, its one row and the port.
    EXPECT_EQ(devices.sent.back().second, "R00001:1:3");
}

TEST_P(Receipts, TheContractFormFillsItsLastSheetOfTen)
{
    context.settings.set(pos::dispatchReport, "1");
    Sale sale = saleOf({"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B"});
    // A receipt merges lines of equal code and price, so a different price on every line keeps all
    // twelve apart.
    for (int index = 0; index < sale.lines.size(); ++index)
        sale.lines.rows[index].set(rentitem::saleprice, index + 1);
    totalSale(sale, context.settings);
    const QString contract = drawContractNumber(context, context.today());
    storeSale(context, sale, takeDocumentNumbers(context, sale, contract));
    const Report form = contractFormReport(receiptReport(context, contract));
    // Twelve items are filled up to two sheets of ten, and the mark stands in the first row after
    // them, index 12.
    ASSERT_EQ(form.rows.size(), 20u);
    EXPECT_EQ(form.rows[12][rentitem::goodno], "***以下空白***");
    EXPECT_EQ(form.values[textField("cReport")], ContractFormLayout);
    EXPECT_EQ(render(form, {}).pageCount(), 2);
}

} // namespace
} // namespace kevra
