/*
 * Times the cashier's steps on a small and a large company, with rounds on the two in turns. Each
 * company first gets a till: printer ports, an invoice roll, a tile and some items. Opening the
 * window is measured first, with everything closed after each round; then one cashier stays open
 * on each station, so the later steps build on the state that the earlier ones leave. Only what
 * runs inside milliseconds() counts.
 */
#include "bench/measures.h"
#include "support/serial_peer.h"

#include "frontdesk/rules/cashier_goods_pages.h"
#include "frontdesk/rules/invoice_rolls.h"

namespace kevra {

namespace {

/// As many as the screens' rounds, for the same reason.
constexpr int Rounds = 25;
constexpr char Cashier[] = "output4";

/// The special invoice printer on the first port and a receipt printer on each of the next two.
class TillDevices {
public:
    // A printer's port number is its place in the joined list, counted from 1. The list and the
    // numbers set below must therefore agree.
    explicit TillDevices(Settings& settings)
    {
        settings.setValue(setting::serialPorts,
                          QStringList{m_invoicePrinter.path(), m_receipts[0].path(), m_receipts[1].path()}.join(';'));
        settings.set(pos::duplicatePrinterOn, "1");
        settings.set(pos::duplicatePrinterPort, " 1");
        for (const int receipt : {0, 1}) {
            settings.set(pos::receipts[receipt].on, "1");
            // Port 1 is the invoice printer's, so receipt 0 gets " 2" and receipt 1 gets " 3".
            settings.set(pos::receipts[receipt].port, QString(" %1").arg(receipt + 2));
            settings.set(pos::receipts[receipt].copies, "01");
        }
    }

private:
    SerialPeer m_invoicePrinter;
    SerialPeer m_receipts[2];
};

/// A station's till: its devices, an invoice roll, the first tile and a few items.
struct Till {
    // Needs a first goods page with at least one tile, and at least one item with a code above
    // "PW".
    explicit Till(Station& station) : devices(station.settings())
    {
        Database& database = station.database();
        // The roll of the working date's period.
        registerInvoiceRoll(station.context(), {"ZZ", "00000001", "00050000"});
        GoodsPages pages(database);
        pages.first();
        tile = pages.tilesOf(0).at(0).name;
        items = database.rows(from(goods::table)
                                  .select({goods::goodno, goods::gbarcode})
                                  .where(goods::goodno > QString("PW"))
                                  .orderBy({goods::goodno})
                                  .limit(Rounds));
    }
    // Goes round the items and starts over after the last; with 25 items, the call with next at 25
    // gives item 0 again. The position is shared by all steps of the till, so the barcode step
    // goes on where the code step stopped.
    QString nextItem(const Column& field) { return items[next++ % items.size()].value(field).text(); }

    TillDevices devices;
    QString tile;
    Rows items;
    int next = 0;
};

} // namespace

PairedMeasures cashierTimes(Stations stations)
{
    // Both tills are set up before a cashier opens, so the window finds its printers and roll in
    // place.
    Till smallTill(stations.small);
    Till largeTill(stations.large);
    // Looks the two windows up once for the whole measure, so the cashier must already be open on
    // both stations. Bringing a station forward happens before the step and stays out of its time.
    const auto inTurnsAtTills = [&](const std::function<double(Station&, Window&, Till&)>& step) {
        Window smallCashier = stations.small.window(Cashier);
        Window largeCashier = stations.large.window(Cashier);
        return inTurns(
            Rounds,
            [&] {
                bringForward(stations.small);
                return step(stations.small, smallCashier, smallTill);
            },
            [&] {
                bringForward(stations.large);
                return step(stations.large, largeCashier, largeTill);
            });
    };

    PairedMeasures times;
    // Gives a round that opens the cashier and waits until its window is found. Closing is left
    // out of the time, but each round needs it, so that the next one opens the window afresh.
    const auto opening = [](Station& station) {
        return [&station] {
            bringForward(station);
            const double time = milliseconds([&] {
                act([&] { station.mainWindow().workspace().open(Cashier); });
                station.window(Cashier);
            });
            station.closeAll();
            return time;
        };
    };
    times.emplace_back("open cashier", inTurns(Rounds, opening(stations.small), opening(stations.large)));

    // The rounds above closed everything, and the steps below look for an open window.
    for (Station* station : {&stations.small, &stations.large})
        act([&] { station->mainWindow().workspace().open(Cashier); });
    times.emplace_back("cashier: line by tile", inTurnsAtTills([](Station&, Window& cashier, Till& till) {
                           return milliseconds([&] { cashier.press(till.tile); });
                       }));
    times.emplace_back("cashier: line by code", inTurnsAtTills([](Station&, Window& cashier, Till& till) {
                           // The code is typed before the clock starts; only Enter is timed.
                           cashier.keys(till.nextItem(goods::goodno));
                           return milliseconds([&] { cashier.key(Qt::Key_Return); });
                       }));
    // A scanner types the whole barcode and Enter at once.
    times.emplace_back("cashier: line by barcode", inTurnsAtTills([](Station&, Window& cashier, Till& till) {
                           const QString barcode = till.nextItem(goods::gbarcode);
                           return milliseconds([&] { cashier.keys(barcode + "\n"); });
                       }));
    times.emplace_back("cashier: quantity panel", inTurnsAtTills([](Station&, Window& cashier, Till&) {
                           return milliseconds([&] {
                               cashier.press("數量修改");
                               cashier.key(Qt::Key_R, Qt::AltModifier);
                           });
                       }));
    times.emplace_back("checkout to the next sale", inTurnsAtTills([](Station& station, Window& cashier, Till& till) {
                           // Two lines are entered untimed, so that each round has a sale to
                           // settle. The time then runs from the checkout button through the cash
                           // button.
                           cashier.press(till.tile).keys(till.nextItem(goods::goodno) + "\n");
                           return milliseconds([&] {
                               cashier.press("結帳");
                               station.window("payform").press("現金");
                           });
                       }));
    // The windows close while the tills, which own the serial peers, still live.
    stations.small.closeAll();
    stations.large.closeAll();
    return times;
}

} // namespace kevra
