/*
 * Fills an empty company with the small sample and checks, on both engines, that the result looks
 * like a business in use. The first test counts rows table by table, so that each state, payment
 * column or invoice kind it names turns up at least once, and then holds the documents to rules
 * such as distinct invoice numbers and a currency on every row. The second goes through the
 * screens and makes a cash sale with a sample item. Both write the sample first, since the
 * database starts without it.
 */
#include "driver/station.h"
#include "rental/rules/contract_totals.h"
#include "sample/sample_company.h"
#include "schema/tables.h"

namespace kevra {

class SampleCompany : public StationTest {};
ON_BOTH_ENGINES(SampleCompany);

TEST_P(SampleCompany, WorksTheFrontDeskAndTheModules)
{
    writeSampleCompany(station.context(), SmallCompany);
    const Expr atTheDesk = rent::tkindno == FrontDeskKind;
    // The condition may be left out, and the count then covers the whole table.
    const auto count = [&](const Table& table, const Expr& condition = {}) {
        return db.count(from(table).where(condition));
    };

    EXPECT_GT(count(rent::table, atTheDesk && rent::buyout == 1), 0);
    // More than half the desk's rows must have buyout 0: of 9 rows, 9 / 2 gives 4, so at least 5.
    EXPECT_GT(count(rent::table, atTheDesk && rent::buyout == 0), count(rent::table, atTheDesk) / 2);
    for (const int kind : {1, 2, 3})
        EXPECT_GT(count(rent::table, atTheDesk && rent::taxmark == kind), 0) << "invoice kind " << kind;
    for (const Column& means : {rent::cashpay, rent::crdpay, rent::billpay, rent::pcardpay, rent::debtamt,
                                rent::othpay1, rent::discount, rent::retcash, rent::depcash})
        EXPECT_GT(count(rent::table, atTheDesk && means > 0), 0) << means.name;
    // Every invoiced sale has a number of its own, from rolls of both kinds.
    const int invoiced = count(rent::table, atTheDesk && rent::recpno != QString());
    EXPECT_EQ(invoiced, count(rent::table, atTheDesk && rent::taxmark != 3));
    // The set drops repeats, so its size equals the count of invoiced sales only if no number
    // occurs twice: ten sales with one shared number would give 9 against 10.
    std::set<QString> numbers;
    for (const Row& sale :
         db.rows(from(rent::table).select({rent::recpno}).where(atTheDesk && rent::recpno != QString())))
        numbers.insert(sale[rent::recpno]);
    EXPECT_EQ(int(numbers.size()), invoiced);
    EXPECT_GT(count(recpseq::table, recpseq::rfixmark == 1), 0);
    EXPECT_GT(count(recpseq::table, recpseq::rfixmark == 0), 0);
    // The goods rented out over the counter have come back, but for the last days'.
    EXPECT_GT(count(rtoutpb::table, rtoutpb::tkindno == FrontDeskKind), count(rent::table, atTheDesk) / 2);
    EXPECT_GT(count(trent::table), 0) << "sales parked at the day's end";
    EXPECT_GT(count(possch::table), 0);
    EXPECT_GT(count(posgset::table), 0);
    EXPECT_GT(count(tsclasslog::table), 0);

    for (const int state : {1, 2, 3}) {
        EXPECT_GT(count(checkin::table, checkin::outchk == state), 0) << "received, state " << state;
        EXPECT_GT(count(checkout::table, checkout::outchk == state), 0) << "issued, state " << state;
    }
    EXPECT_GT(count(checkin::table, checkin::accno != QString()), 0) << "some with the bank";
    EXPECT_GT(count(sgoods::table), 0);
    EXPECT_GT(count(cash::table), 0);
    EXPECT_GT(count(svevent::table), 0);
    EXPECT_GT(count(wkmsg::table), 0);
    EXPECT_GT(count(pdsn::table, pdsn::ctmno != QString()), 0) << "serials with owners";
    EXPECT_EQ(station.settings().value(setting::mail), "service@example.com") << "a sender for the first mail";

    for (const Table* document : {&rent::table, &rentitemd::table, &guart::table, &bguart::table, &recashin::table,
                                  &inp::table, &ipitem::table, &inpback::table, &ibitem::table, &cashout::table}) {
        // Each table listed must have a curtype column, as the pointer is used unchecked; exrate
        // may be missing, and then the currency alone is tested. Where there is a rate, a row with
        // a currency but a rate of 0 still counts as incomplete.
        const Expr blank = *document->column("curtype") == QString();
        const Column* rate = document->column("exrate");
        EXPECT_EQ(count(*document, rate ? blank || *rate == 0 : blank), 0) << document->label().toStdString();
    }
}

TEST_P(SampleCompany, ItsTillSellsAtOnceAndItsSalesReadLikeATills)
{
    writeSampleCompany(station.context(), SmallCompany);
    const Expr atTheDesk = rent::tkindno == FrontDeskKind;
    EXPECT_FALSE(db.exists(from(rent::table).where(atTheDesk && rent::taxmark == 1 && rent::idno == "")))
        << "a tax invoice names its buyer";
    EXPECT_FALSE(db.exists(from(rent::table).where(atTheDesk && rent::tradetime == "00:00")));
    EXPECT_FALSE(db.exists(from(trent::table).where(trent::tradetime == "00:00")));
    Window cashier = station.open("選購精靈", "前檯收銀管理系統");
    // The lowest item number is taken from the sample itself, so the test depends on no particular
    // code.
    const QString item = db.first(from(goods::table).orderBy({goods::goodno})).value()[goods::goodno];
    cashier.keys(item + "\n").press("結帳");
    station.window("payform").press("現金");
    // An empty message means that the payment went through without a complaint or a question.
    EXPECT_EQ(station.message(), "");
}

} // namespace kevra
