/*
 * Posts a fixed month of purchases, rentals and payments through the business rules, so that
 * report tests can compare printed totals with known numbers. Master data is inserted directly as
 * rows, while documents go through saveDocument: rowsOf turns short tables of values into rows,
 * and Paper joins a head with its lines. The steps share one context and one transaction, and
 * their order matters: goods are bought before they are issued, and contracts exist before issues,
 * returns and payments name them.
 */
#include "reports/march.h"

#include "purchasing/rules/purchase_posting.h"
#include "receivables/rules/deposit.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/refund.h"
#include "rental/rules/contract_posting.h"
#include "rental/rules/issue_posting.h"
#include "rental/rules/return_posting.h"

namespace kevra {

namespace {

using Values = std::vector<Value>;

// Pairs values with fields by position and takes the table of the first field for all rows, so the
// fields must not be empty and must belong to one table. A row may have fewer values than there
// are fields, and the rest is then not set. It must not have more, since fields[index] is not
// range checked.
Rows rowsOf(const std::vector<Column>& fields, const std::vector<Values>& table)
{
    Rows rows;
    for (const Values& values : table) {
        Row& row = rows.emplace_back(*fields.front().table);
        for (size_t index = 0; index < values.size(); ++index)
            row.setValue(fields[index], values[index]);
    }
    return rows;
}

/// Heads and lines of one kind of document.
struct Paper {
    std::vector<Column> head;
    // The first column also names the table of the Lines, so this list must not be empty.
    std::vector<Column> line;
    // The functions below store lambdas that hold the context by reference, so a Paper must not
    // outlive that context.
    std::function<void(const Row&, const Lines&)> save;

    void operator()(const Values& header, const std::vector<Values>& items) const
    {
        Lines lines(*line.front().table);
        lines.rows = rowsOf(line, items);
        // The header is built as a table of one row. That temporary lives until save returns,
        // which keeps the reference from front() valid during the call.
        save(rowsOf(head, {header}).front(), lines);
    }
};

// clang-format off
void addMasterData(Database& database)
{
    // B stops at the eleventh value, stopmark 1, and leaves its cost unset. Z goes on to the
    // twelfth, cost 5, as no purchase here would give it one. Codes begin alike, such as A and A1
    // or T1 and T12, so a filter that compares beginnings instead of whole codes would mix their
    // rows.
    database.insert(rowsOf(
        {goods::goodno, goods::goodname, goods::spec, goods::unit, goods::kindno, goods::mkindno, goods::skindno,
         goods::supno, goods::listprice, goods::scost, goods::stopmark, goods::cost},
        {{"A", "電動鑽孔機", "GBH 2-26", "台", "T1", "M1", "N1", "S1", 120, 40},
         {"A1", "鋁合金鷹架", "1.8 m 雙寬", "組", "T12", "M2", "", "S1", 50, 10},
         {"B", "柴油發電機", "5 kW", "台", "T2", "", "", "S2", 300, 0, 1},
         {"Z", "雷射水平儀", "", "台", "T2", "", "", "", 7, 0, 0, 5}}));
    // C12 has no area, so its contract stays out of figures by area. Its E9 is not among the staff
    // inserted below.
    database.insert(rowsOf(
        {ctm::ctmno, ctm::ctmname, ctm::tel1, ctm::tel2, ctm::mobtel, ctm::addressc, ctm::crareano, ctm::salesno,
         ctm::crgradeno, ctm::attention, ctm::email, ctm::fax1},
        {{"C1", "大同營造股份有限公司", "02-2511-0001", "", "0912-000-001", "台北市中山北路二段1號", "N", "E1", "甲",
          "張志成", "chang@example.com", "02-2511-0009"},
         {"C12", "永豐工程行", "04-2300-0012", "04-2300-7777", "0912-000-012", "台中市西屯區工業一路8號", "", "E9"},
         {"C2", "遠東營造", "02-2700-0002", "", "0988-000-002", "台北市信義路四段2號", "N"}}));
    database.insert(rowsOf({sup::supno, sup::supname}, {{"S1", "大成機械股份有限公司"}, {"S2", "永信五金行"}}));
    database.insert(rowsOf({sales::salesno, sales::salesname}, {{"E1", "林美玲"}, {"E12", "陳建宏"}}));
    database.insert(rowsOf({stock::stno, stock::stname}, {{"W1", "總倉"}, {"W2", "南倉"}}));
    database.insert(rowsOf({dept::deptno, dept::deptname}, {{"D1", "營業一部"}, {"D2", "營業二部"}}));
    database.insert(rowsOf({tkind::tkindno, tkind::tkindname}, {{"K1", "短期租賃"}, {"K2", "長期租賃"}}));
    database.insert(rowsOf({ctmarea::areano, ctmarea::areaname}, {{"N", "北區"}}));
    database.insert(rowsOf({kind::kindno, kind::kindname}, {{"T1", "電動工具"}, {"T12", "鷹架"}, {"T2", "機具"}}));
    database.insert(rowsOf({mkindi::kindno, mkindi::mkindno, mkindi::mkindname},
                           {{"T1", "M1", "鑽孔"}, {"T12", "M2", "鋁架"}, {"T2", "M3", "發電"}}));
    database.insert(rowsOf({skindi::mkindno, skindi::skindno, skindi::skindname}, {{"M1", "N1", "手持式"}}));
}

void buy(Context& context)
{
    const Paper receive{{inp::tradeno, inp::supno, inp::stno, inp::tradedate, inp::monthsec, inp::taxmark, inp::exrate},
                        {ipitem::goodno, ipitem::tradeqty, ipitem::saleprice, ipitem::pqty4},
                        [&](const Row& header, const Lines& lines) { saveDocument(context, Purchase{header, lines}); }};
    receive({"P1", "S1", "W1", march(1), "202403", 1}, {{"A", 10, 100, 10}});
    // Delivered in March but booked to the accounts month of April, so a selection by dates and
    // one by accounts months give different sums.
    receive({"P2", "S1", "W2", march(28), "202404", 1}, {{"A1", 20, 100, 20}});
    // In foreign currency: 5 × 12.34 = 61.70, which at the rate of 30 makes 1851.
    receive({"P3", "S2", "W1", march(5), "202403", 3, 30}, {{"B", 5, 12.34_d, 5}});

    const Paper sendBack{{inpback::tradeno, inpback::supno, inpback::stno, inpback::tradedate, inpback::monthsec,
                          inpback::taxmark, inpback::paymark},
                         {ibitem::goodno, ibitem::tradeqty, ibitem::saleprice, ibitem::pqty4},
                         [&](const Row& header, const Lines& lines) { saveDocument(context, PurchaseReturn{header, lines}); }};
    // Leaves W2, where P2 put 20 A1, so 17 remain. The accounts month is May, different from that
    // of P2.
    sendBack({"Q1", "S1", "W2", march(29), "202405", 1, 1}, {{"A1", 3, 100, 3}});
}

void rentOut(Context& context)
{
    const Paper contract{
        {rent::tradeno, rent::ctmno, rent::salesno, rent::deptno, rent::tkindno, rent::datadate, rent::brdate,
         rent::erdate, rent::taxmark, rent::exrate, rent::buyout},
        {rentitem::goodno, rentitem::rentqty, rentitem::unitp, rentitem::saleprice, rentitem::tradeqty},
        [&](const Row& header, const Lines& lines) { saveDocument(context, Contract{header, lines}); }};
    // 4.5 × 100 + 2 × 50 = 550; 5 per cent on top gives 577.5, which is 578 without decimals. The
    // priced quantity 4.5 and the 5 units to issue are separate values.
    contract({"R1", "C1", "E1", "D1", "K1", march(2), march(3), march(10), 1, 1},
             {{"A", 4.5_d, "天", 100, 5}, {"A1", 2, "月", 50, 2}});
    // 3 × 35 + 1 × 10 = 115 with the tax inside, so statistics without tax count 115 / 1.05 = 110.
    // Item A stands on two lines, so the item code alone does not identify a line.
    contract({"R2", "C12", "E12", "D2", "K2", march(5), march(6), QDate(2024, 4, 30), 2},
             {{"A", 3, "天", 35, 3}, {"A", 1, "月", 10, 1}});
    contract({"R3", "C2", "E1", "D1", "", march(8), march(8), march(20), 3, 30}, {{"A", 2, "天", 5, 1}});
    contract({"R4", "C1", "E1", "D1", "", march(9), march(9), march(9), 1, 1, 1}, {{"B", 1, "台", 1000, 1}});

    const Paper issue{{rtoutp::tradeno, rtoutp::rtradeno, rtoutp::ctmno, rtoutp::salesno, rtoutp::deptno,
                       rtoutp::tkindno, rtoutp::datadate, rtoutp::buyout},
                      {rtopitem::goodno, rtopitem::rpkno, rtopitem::tradeqty, rtopitem::stno, rtopitem::pretdate},
                      [&](const Row& header, const Lines& lines) { saveDocument(context, Issue{header, lines}); }};
    issue({"O1", "R1", "C1", "E1", "D1", "K1", march(3)}, {{"A", 1, 5, "W1", march(10)}, {"A1", 2, 2, "W2", march(10)}});
    // Takes A from W2, which received none: W2 ends at -3 and W1 at 10 - 5 + 2 = 7, together 4.
    // The second line of R2 is not issued.
    issue({"O2", "R2", "C12", "E12", "D2", "K2", march(6)}, {{"A", 1, 3, "W2", QDate(2024, 4, 30)}});
    issue({"O3", "R4", "C1", "E1", "D1", "", march(9), 1}, {{"B", 1, 1, "W1"}});

    const Paper takeBack{{rtoutpb::tradeno, rtoutpb::otradeno, rtoutpb::ctmno, rtoutpb::datadate},
                         {rtobitem::otradeno, rtobitem::opkno, rtobitem::goodno, rtobitem::tradeqty, rtobitem::stno},
                         [&](const Row& header, const Lines& lines) { saveDocument(context, RentalReturn{header, lines}); }};
    // Each line names the issue and the issue's line that it brings back, so O1 must be saved
    // before. Of its 5 A, 3 stay out past the due date of 10 March.
    takeBack({"U1", "O1", "C1", march(11)}, {{"O1", 1, "A", 2, "W1"}, {"O1", 2, "A1", 2, "W2"}});
}

void collect(Context& context)
{
    const Paper receipt{{recashin::cashino, recashin::ctmno, recashin::datadate, recashin::cashpay, recashin::totpay},
                        {recashtra::tradeno, recashtra::tpay, recashtra::rem},
                        [&](const Row& header, const Lines& lines) {
                            saveDocument(context, Receipt{header, lines});
                        }};
    receipt({"V1", "C1", march(12), 550, 550}, {{"R4", 50, "訂金"}, {"R1", 500}});

    // A deposit has no lines and is saved without a Paper. It comes before the refund, which
    // refers to it as G1.
    saveDocument(context, Deposit{rowsOf({guart::grtno, guart::ctmno, guart::tradeno, guart::cashpay, guart::totpay},
                                         {{"G1", "C1", "R1", 1000, 1000}}).front()});
    saveDocument(context, Refund{rowsOf({bguart::bgrtno, bguart::grtno, bguart::ctmno, bguart::tradeno, bguart::depcash,
                                         bguart::cashpay, bguart::totpay, bguart::bpay},
                                        {{"H1", "G1", "C1", "R1", 1000, 800, 800, 200}}).front()});
}
// clang-format on

} // namespace

void doMarchBusiness(Context& context)
{
    // The clock is replaced before today's date is refreshed; the other way round the date would
    // not follow it. Seen from 31 March, units due on 10 March are 21 days late.
    context.clock = [] { return QDateTime(march(31), QTime(10, 0)); };
    context.refreshToday();
    // Set before the first document is posted, because the rounded amounts depend on the decimals.
    context.settings.set(pos::quantityDecimals, "1");
    context.settings.set(pos::priceDecimals, "2");
    context.settings.set(pos::amountDecimals, "0");
    context.settings.set(pos::statisticsIncludeTax, "0");
    context.db().transaction([&] {
        addMasterData(context.db());
        buy(context);
        rentOut(context);
        collect(context);
    });
}

} // namespace kevra
