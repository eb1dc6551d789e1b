#include "bench/measures.h"
#include "support/serial_peer.h"

#include "frontdesk/rules/cashier_goods_pages.h"
#include "frontdesk/rules/invoice_rolls.h"

namespace kevra {

namespace {

constexpr int Rounds = 9;
constexpr char Cashier[] = "output4";

/// The special invoice printer on the first port and a receipt printer on each of the next two.
class TillDevices {
public:
    explicit TillDevices(Settings& settings)
    {
        settings.setValue(setting::serialPorts,
                          QStringList{m_invoicePrinter.path(), m_receipts[0].path(), m_receipts[1].path()}.join(';'));
        settings.set(pos::duplicatePrinterOn, "1");
        settings.set(pos::duplicatePrinterPort, " 1");
        for (const int receipt : {0, 1}) {
            settings.set(pos::receipts[receipt].on, "1");
            settings.set(pos::receipts[receipt].port, QString(" %1").arg(receipt + 2));
            settings.set(pos::receipts[receipt].copies, "01");
        }
    }

private:
    SerialPeer m_invoicePrinter;
    SerialPeer m_receipts[2];
};

} // namespace

Measures cashierTimes(Station& station)
{
    Database& database = station.database();
    const TillDevices devices(station.settings());
    // The roll of the working date's period.
    registerInvoiceRoll(station.context(), {"ZZ", "00000001", "00050000"});
    GoodsPages pages(database);
    pages.first();
    const QString tile = pages.tilesOf(0).at(0).name;
    const Rows items = database.rows(from(goods::table)
                                         .select({goods::goodno, goods::gbarcode})
                                         .where(goods::goodno > QString("PW"))
                                         .orderBy({goods::goodno})
                                         .limit(Rounds));

    Measures times;
    times.emplace_back("open cashier", median(Rounds, [&] {
                           const double time = milliseconds([&] {
                               act([&] { station.mainWindow().workspace().open(Cashier); });
                               station.window(Cashier);
                           });
                           station.closeAll();
                           return time;
                       }));

    act([&] { station.mainWindow().workspace().open(Cashier); });
    Window cashier = station.window(Cashier);
    times.emplace_back("cashier: line by tile",
                       median(Rounds, [&] { return milliseconds([&] { cashier.press(tile); }); }));
    int next = 0;
    times.emplace_back("cashier: line by code", median(Rounds, [&] {
                           const QString code = items[next++ % items.size()][goods::goodno];
                           cashier.keys(code);
                           return milliseconds([&] { cashier.key(Qt::Key_Return); });
                       }));
    // A scanner types the whole barcode and Enter at once.
    times.emplace_back("cashier: line by barcode", median(Rounds, [&] {
                           const QString barcode = items[next++ % items.size()][goods::gbarcode];
                           return milliseconds([&] { cashier.keys(barcode + "\n"); });
                       }));
    times.emplace_back("cashier: quantity panel", median(Rounds, [&] {
                           return milliseconds([&] {
                               cashier.press("數量修改");
                               cashier.key(Qt::Key_R, Qt::AltModifier);
                           });
                       }));
    times.emplace_back("checkout to the next sale", median(Rounds, [&] {
                           cashier.press(tile).keys(items[next++ % items.size()][goods::goodno] + "\n");
                           return milliseconds([&] {
                               cashier.press("結帳");
                               station.window("payform").press("現金");
                           });
                       }));
    station.closeAll();
    return times;
}

} // namespace kevra
