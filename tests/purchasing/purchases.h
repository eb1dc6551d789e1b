/*
 * Supplies the master data, document builder and fixture that the purchasing tests share. Buyer
 * fills a header with defaults, lets the caller's fields replace them, builds the lines and hands
 * both to saveDocument, so documents are posted by the real rules without a window.
 * PurchasingRules opens a fresh data folder, adds the master data, and checks after the test that
 * the books balance.
 */
#pragma once

#include "purchasing/rules/purchase_posting.h"
#include "purchasing/rules/supplier_payment.h"
#include "schema/views.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

using Fields = std::initializer_list<std::pair<Column, Value>>;

/// Items A and B, suppliers S1 and S2, stores W1 and W2, and the US dollar.
inline void addMasterData(Database& database)
{
    // The packing sizes are used for converting quantities: 2 boxes of 12, 1 of 6 and 3 loose
    // pieces make 33. B has no packing but a barcode, by which a test looks it up.
    database.insert({Row(goods::table, {{goods::goodno, "A"},
                                        {goods::goodname, "電動鑽孔機"},
                                        {goods::spec, "GBH 2-26"},
                                        {goods::unit, "台"},
                                        {goods::punit1, "箱"},
                                        {goods::pquan1, 12},
                                        {goods::punit2, "盒"},
                                        {goods::pquan2, 6}}),
                     Row(goods::table, {{goods::goodno, "B"},
                                        {goods::goodname, "鋁合金鷹架"},
                                        {goods::unit, "組"},
                                        {goods::gbarcode, "4710001"}})});
    // S1's terms fill the payment text of a purchase, and its closing day 25 moves a purchase of
    // 28 March to month 202404.
    database.insert({Row(sup::table, {{sup::supno, "S1"},
                                      {sup::supname, "大成機械股份有限公司"},
                                      {sup::addresss, "台中市西屯區工業一路8號"},
                                      {sup::attention, "林志明"},
                                      {sup::tel1, "04-2359-1200"},
                                      {sup::fax1, "04-2359-1201"},
                                      {sup::paytype, 2},
                                      {sup::payday, 30},
                                      {sup::debtday, 25}}),
                     Row(sup::table, {{sup::supno, "S2"}, {sup::supname, "永信五金行"}, {sup::paytype, 1}})});
    database.insert({Row(stock::table, {{stock::stno, "W1"}, {stock::stname, "總倉"}}),
                     Row(stock::table, {{stock::stno, "W2"}, {stock::stname, "南倉"}})});
    database.save(Row(currency::table, {{currency::curtype, "USD"}, {currency::exrate, 31.5_d}}));
}

struct Bought {
    QString item;
    Decimal quantity;
    Decimal price;
    // Sets the order of the lines and may be a fraction such as 2.5 to fall between two others. 0
    // leaves the numbering to the save.
    Decimal position = 0;
};

/// Writes documents without a screen: of supplier S1, store W1 and 15 March 2024, unless the fields say otherwise.
class Buyer {
public:
    explicit Buyer(Context& context) : m_context(context) {}

    // Returns the header as saved, which a later edit needs: a newly built one with the same
    // number is refused.
    Row receive(const QString& number, const std::vector<Bought>& items, Fields fields = {})
    {
        return saveDocument(m_context, Purchase{header(Row(inp::table), number, fields), lines(ipitem::table, items)});
    }
    Row sendBack(const QString& number, const std::vector<Bought>& items, Fields fields = {})
    {
        // Mark 1 is a return that no payment has taken up yet; ticking it in a payment turns it
        // into 2.
        const Row open(inpback::table, {{inpback::paymark, 1}});
        return saveDocument(m_context, PurchaseReturn{header(open, number, fields), lines(ibitem::table, items)});
    }
    /// Not saved yet. Its lines are number and amount written off, then the numbers of ticked returns.
    static SupplierPayment payment(const QString& number, const std::vector<std::pair<QString, Decimal>>& purchases,
                                   const QStringList& returns = {})
    {
        SupplierPayment payment{Row(cashout::table, {{cashout::cashino, number},
                                                     {cashout::supno, "S1"},
                                                     {cashout::curtype, "NTD"},
                                                     {cashout::datadate, QDate(2024, 3, 31)}}),
                                Lines(cashotra::table), Lines(cashotrb::table)};
        for (const auto& [purchase, amount] : purchases)
            payment.purchases.append().set(cashotra::tradeno, purchase).set(cashotra::tpay, amount);
        for (const QString& back : returns)
            payment.returns.append().set(cashotrb::tradeno, back).set(cashotrb::cashmark, true);
        // Cash covers the purchase lines exactly, for example 1000 + 0 + 5 = 1005, and ticked
        // returns do not lower it. It is worked out once, so a test that changes lines or adds
        // other means afterwards must adjust the cash itself.
        payment.header.set(cashout::cashpay, total(payment.purchases.rows, cashotra::tpay));
        return payment;
    }

    static Lines lines(const Table& table, const std::vector<Bought>& items)
    {
        Lines lines(table);
        for (const auto& [item, quantity, price, position] : items) {
            // The columns of ipitem serve for return lines too, as ibitem has the same ones.
            lines.append().set(ipitem::goodno, item).set(ipitem::tradeqty, quantity);
            lines.rows.back().set(ipitem::saleprice, price).set(ipitem::line_no, position);
        }
        return lines;
    }

private:
    static Row header(Row row, const QString& number, Fields fields)
    {
        // Defaults come first so that the caller's fields win. The columns of inp are also used to
        // fill a header of inpback.
        row.set(inp::tradeno, number).set(inp::supno, "S1").set(inp::stno, "W1");
        row.set(inp::tradedate, QDate(2024, 3, 15)).set(inp::monthsec, "202403");
        for (const auto& [field, value] : fields)
            row.setValue(field, value);
        return row;
    }

    Context& m_context;
};

/// A workstation without windows, whose books must balance when the test ends.
class PurchasingRules : public EngineTest {
protected:
    PurchasingRules() { addMasterData(database); }
    // Runs after the test body, even when an assertion failed, and while the database is still
    // open.
    void TearDown() override { EXPECT_TRUE(booksBalance(database)); }

    // The order of these members matters: the database is opened from the context and the buyer
    // writes through it. The constructor body adds the master data after all three exist.
    Context context{scratch.folder()};
    Database& database = openData(context);
    Buyer buyer{context};
};

} // namespace kevra
