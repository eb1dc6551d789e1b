/*
 * Formats an order line and the running total for the customer, and sends them to a pole display,
 * a digit display or the second monitor's tables. The row builders only return bytes, and an empty
 * result means that nothing is to be sent; `sendToPole` and `sendToDigits` do the sending. All
 * table writes go through `onSecondScreen`, which wraps them in a transaction and keeps a
 * `StoreError` from reaching the order.
 */
#include "frontdesk/menu/menu_output.h"

#include "base/text.h"
#include "base/trace.h"
#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/rules/cashier_display.h"
#include "platform/device_text.h"
#include "store/database.h"

namespace kevra {

namespace {

constexpr char FormFeed = '\x0c';
const QString SecondScreen = "第二螢幕";

// Pads but never cuts: a number longer than `width` makes the field wider.
QString written(const Decimal& value, int decimals, int width)
{
    return value.toString(decimals).rightJustified(width, ' ');
}

QByteArray bytesOf(const QString& text, int width, Justify justify = Justify::Left)
{
    return deviceBytes(text.trimmed(), width, justify);
}

/// Second-screen writes belong to another program's tables: one that fails is logged and the order goes on.
void onSecondScreen(MenuStation& station, const std::function<void(Database&)>& work)
{
    // Without a second monitor the work is not even called, so callers need no check of their own.
    if (!station.secondScreen)
        return;
    try {
        station.secondScreen->transaction([&] { work(*station.secondScreen); });
    } catch (const StoreError& error) {
        // Without a trace the failure is dropped unrecorded.
        if (station.trace)
            station.trace->note(SecondScreen, error.message());
    }
}

Row detailRow(const Row& line)
{
    Row row(scr2_datai::table);
    row.set(scr2_datai::pkno, line[opitem::pkno])
        .set(scr2_datai::bpkno, line[opitem::bpkno])
        .set(scr2_datai::goodname2, line[opitem::goodname2])
        .set(scr2_datai::okind, line[opitem::okind])
        .set(scr2_datai::gnote2, line[opitem::gnote2])
        .set(scr2_datai::rem, line[opitem::rem])
        .set(scr2_datai::tradeqty, line[opitem::tradeqty])
        .set(scr2_datai::saleprice, line[opitem::saleprice])
        .set(scr2_datai::prtmark, line[opitem::prtmark]);
    return row;
}

} // namespace

QByteArray fullMenuPoleRows(const MenuSettings& settings, const Row& line, const Decimal& total)
{
    const Decimals& decimals = settings.common.decimals;
    const FullMenuSettings& full = settings.full;
    // A row length that is not set falls back to 30.
    const int n = full.rowLength > 0 ? full.rowLength : 30;
    const QString name = deviceText(line[opitem::goodname2]);
    const QString quantity = written(line[opitem::tradeqty], decimals.quantity, 5);
    const QString amount = written(orderLineAmount(line, decimals), decimals.amount, 7);
    const QString sum = total.toString(decimals.amount);
    QByteArray bytes(1, FormFeed);
    if (full.poleModel == '0') {
        if (full.textVariant == '0') {
            // The 14 columns kept from the name hold "X", 5 for the quantity, a blank and 7 for
            // the amount. At 30 columns the name is cut to 16.
            bytes += bytesOf(cutToWidth(name, n - 14) + 'X' + quantity + ' ' + amount, n);
            bytes += deviceBytes(u"小計:", 5) + deviceBytes(sum, n - 5, Justify::Right);
        } else if (full.textVariant == '1' || full.textVariant == '2') {
            // Variant 2 gives the name two rows instead of one.
            bytes += bytesOf(toFullWidth(name), full.textVariant == '2' ? 2 * n : n);
            // Counted in full-width characters, two columns each, so a row holds n / 2 of them.
            // The fixed parts take 13; at n = 30 the filler is 2 blanks, which makes 15
            // characters.
            bytes += bytesOf(toFullWidth('X' + quantity + QString(std::max(0, n / 2 - 13), ' ') + amount), n);
            const QString shortSum = total.toString(decimals.amount).trimmed();
            // The label takes 3 full-width characters. At n = 30 a sum of "120" gets 9 blanks
            // before it, which puts its last digit at the row's end. The `std::max` keeps the
            // filler from going negative on short rows.
            bytes += bytesOf(
                "小計：" + toFullWidth(QString(std::max(0, n / 2 - 3 - int(shortSum.size())), ' ') + shortSum), n);
        } else {
            // Not even the form feed is returned, so `sendToPole` leaves the display as it was.
            return {};
        }
    } else if (full.poleModel == '1') {
        bytes += deviceBytes(u"PRICE:") + deviceBytes(amount.trimmed(), n - 6, Justify::Right);
        // Variant 1 sets the total in half a row: at n = 40 the label takes 6 and the sum 14.
        const int width = full.textVariant == '1' ? n / 2 : n;
        bytes += deviceBytes(u"TOTAL:") + deviceBytes(sum, std::max(0, width - 6), Justify::Right);
        if (full.textVariant == '2')
            bytes += QByteArray(2 * n, ' ');
    }
    return bytes;
}

// The widths are fixed here: 1 + 5 + 2 + 7 characters in the quantity row and 3 + 12 in the total
// row both make 15 full-width characters, or 30 bytes. The other model has 6 + 14 = 20 per row.
QByteArray simpleMenuPoleRows(const MenuSettings& settings, const Row& line, const Decimal& total)
{
    const Decimals& decimals = settings.common.decimals;
    const QString amount = written(orderLineAmount(line, decimals), decimals.amount, 7);
    const QString sum = total.toString(decimals.amount);
    QByteArray bytes(1, FormFeed);
    if (settings.simple.poleModel == '0') {
        bytes += bytesOf(toFullWidth(line[opitem::goodname2]), 30);
        bytes += bytesOf(toFullWidth('X' + written(line[opitem::tradeqty], decimals.quantity, 5) + "  " + amount), 30);
        bytes += bytesOf("小計：" + toFullWidth(sum.rightJustified(12, ' ')), 30);
    } else if (settings.simple.poleModel == '1') {
        bytes += deviceBytes(u"PRICE:") + deviceBytes(amount.trimmed(), 14, Justify::Right);
        bytes += deviceBytes(u"TOTAL:") + deviceBytes(sum, 14, Justify::Right);
    } else {
        return {};
    }
    return bytes;
}

QByteArray digitsFor(const MenuCommon& common, const Row& line, const Decimal& total)
{
    if (common.digitsShowPrice)
        return senddisp8('1', line[opitem::saleprice].toString(common.decimals.price));
    return senddisp8('2', total.toString(common.decimals.amount));
}

void sendToPole(MenuStation& station, const QByteArray& rows)
{
    const int port = station.settings.common.displayPort;
    // The empty send is the probe and must come before the rows. Empty rows are turned away before
    // it, so the port is not touched for them.
    if (!station.devices || rows.isEmpty() || !station.devices->send(port, {}))
        return;
    if (station.devices->send(port, rows) && station.trace)
        station.trace->sent("客顯", rows);
}

void sendToDigits(MenuStation& station, const QByteArray& bytes)
{
    // The order of the tests matters: bytes go out only on a held port, and only a successful send
    // is traced.
    if (station.devices && station.devices->isHeld() && station.devices->holdSend(bytes) && station.trace)
        station.trace->sent("客顯", bytes);
}

void showSimpleMenuLine(MenuStation& station, const Row& line, const OrderBoxes& boxes)
{
    const SimpleMenuSettings& simple = station.settings.simple;
    if (simple.poleDisplay) {
        if (simple.poleModel == '2')
            sendToDigits(station, digitsFor(station.settings.common, line, boxes.total));
        else
            sendToPole(station, simpleMenuPoleRows(station.settings, line, boxes.total));
    }
    // The count passed here is the quantity box cut to an `int`, whereas the full menu passes its
    // number of lines.
    if (simple.secondScreen)
        writeSecondScreenSummary(station, line, boxes.quantity.toInt(), boxes.total);
}

void addSecondScreenLines(MenuStation& station, const std::vector<const Row*>& lines)
{
    if (lines.empty())
        return;
    // The rows are built inside the work, so a station without a second monitor spends nothing on
    // them. The pointers need to stay valid only during this call.
    onSecondScreen(station, [&](Database& screen) {
        Rows rows;
        for (const Row* line : lines)
            rows.push_back(detailRow(*line));
        screen.insert(rows);
    });
}

// Quantity 2 at price 35 without decimals reads "2 X 35=70". The third line and both cash fields
// are reset each time, so nothing from an earlier payment stays beside the new line.
void writeSecondScreenSummary(MenuStation& station, const Row& line, int itemCount, const Decimal& total)
{
    const Decimals& decimals = station.settings.common.decimals;
    const QString first = line[opitem::goodname2].trimmed() + line[opitem::rem].trimmed();
    const QString second = line[opitem::tradeqty].toString(decimals.quantity) + " X "
                           + line[opitem::saleprice].toString(decimals.price) + '='
                           + orderLineAmount(line, decimals).toString(decimals.amount);
    onSecondScreen(station, [&](Database& screen) {
        // An update only: if the table holds no row, nothing is shown and none is created.
        screen.update(rowId(scr2_data::table) > 0, // every row
                      {{scr2_data::scr_line1, first},
                       {scr2_data::scr_line2, second},
                       {scr2_data::scr_line3, QString()},
                       {scr2_data::itemcount, itemCount},
                       {scr2_data::tamount, total.rounded(decimals.amount)},
                       {scr2_data::cashpay, Decimal()},
                       {scr2_data::retcash, Decimal()}});
    });
}

// With keys 3 and 5 in the order and rows 3 and 4 in the table, row 3 is updated, row 5 is added
// and row 4 gets `delmark` 1. Rows that left the order are only marked here;
// `removeSecondScreenLines` deletes them.
void matchSecondScreenLines(MenuStation& station, const Lines& lines)
{
    onSecondScreen(station, [&](Database& screen) {
        std::vector<Value> keys;
        for (const Row& line : lines) {
            keys.push_back(line[opitem::pkno]);
            const int changed =
                screen.update(scr2_datai::pkno == line[opitem::pkno],
                              {{scr2_datai::rem, line[opitem::rem]}, {scr2_datai::saleprice, line[opitem::saleprice]}});
            // No row had this key, so one is added with just the key, remark and price; the other
            // columns are not set here.
            if (changed == 0)
                screen.save(Row(scr2_datai::table, {{scr2_datai::pkno, line[opitem::pkno]},
                                                    {scr2_datai::rem, line[opitem::rem]},
                                                    {scr2_datai::saleprice, line[opitem::saleprice]}}));
        }
        // Comes after the loop so that rows just added are marked too. Setting 0 also brings back
        // a row that was marked earlier and is in the order again.
        screen.update(isOneOf(scr2_datai::pkno, keys), {{scr2_datai::delmark, 0}});
        screen.update(!isOneOf(scr2_datai::pkno, keys), {{scr2_datai::delmark, 1}});
    });
}

void removeSecondScreenLines(MenuStation& station, const std::vector<int>& keys)
{
    // With no keys there is nothing to delete, so no transaction is opened.
    if (keys.empty())
        return;
    onSecondScreen(station, [&](Database& screen) {
        screen.remove(scr2_datai::table, isOneOf(scr2_datai::pkno, {keys.begin(), keys.end()}));
    });
}

} // namespace kevra
