/*
 * Turns sale lines, totals and payments into the bytes of the customer's display, and kicks the
 * cash drawer open. The show methods check that the display is on, choose a layout by its model
 * and pass the result to sendText(), which opens the port for each message, or to sendDigits(),
 * which needs the port taken earlier by holdPort(). A failure on either path ends in switchOff(),
 * which overrides the setting for this run, so later show calls return at their first check.
 */
#include "frontdesk/rules/cashier_display.h"

#include "base/text.h"
#include "platform/device_text.h"
#include "shell/positions.h"

namespace kevra {

namespace {

constexpr char FormFeed = '\x0c';
const QString Device = "客顯";

/// Only the one-byte blank: the two-byte one is part of a row.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.mid(first, last - first);
}

QByteArray row(const QString& text, int width)
{
    return deviceBytes(text, width);
}

// Pads on the left but never cuts: a text longer than the width comes back whole. The width counts
// characters, not bytes.
QString rightAligned(const QString& text, int width)
{
    return text.rightJustified(width, ' ');
}

} // namespace

QByteArray senddisp(const QString& first, const QString& second, const QString& idle)
{
    QByteArray bytes(1, FormFeed);
    const QString shown = trimBlanks(deviceText(first));
    // The idle text goes ahead of the rows, not in place of them: the blank first text still
    // follows.
    if (shown.isEmpty())
        bytes += deviceBytes(cutToWidth(trimBlanks(deviceText(idle)), 30));
    bytes += row(shown, 60);
    bytes += row(trimBlanks(deviceText(second)), 30);
    return bytes;
}

QByteArray senddisp2(const QString& total, const QString& paid, const QString& change)
{
    QByteArray bytes(1, FormFeed);
    // The label is 3 two-byte characters and the value 12, which makes 15 characters or the 30
    // bytes of a row. The value is therefore aligned before it is widened.
    const auto paymentRow = [](const QString& label, const QString& value) {
        return row(label + toFullWidth(rightAligned(trimBlanks(deviceText(value)), 12)), 30);
    };
    bytes += paymentRow("合計：", total) + paymentRow("收款：", paid) + paymentRow("找零：", change);
    return bytes;
}

QByteArray senddisp8(char lamp, const QString& value)
{
    // The lamp code follows the value: lamp '2' with "350" goes out as ESC Q A, 350, a carriage
    // return, then ESC s 2.
    return QByteArray("\x1bQA") + deviceBytes(trimBlanks(deviceText(value))) + "\r\x1bs" + lamp;
}

QString inField(const Decimal& value, int decimals, int width, bool stars)
{
    const QString figure = value.toString(decimals);
    // In a field of 5 without decimals, 12 becomes three blanks and "12"; 123456 becomes five
    // asterisks with stars and stays "123456" without.
    return stars && figure.size() > width ? QString(width, '*') : rightAligned(figure, width);
}

QByteArray poleLine(const PoleFormat& format, const ShownLine& line, const Decimal& total, const Decimals& decimals)
{
    const int n = format.width;
    const QChar layout = format.layout;
    if (layout != '0' && layout != '1' && layout != '2')
        return {};
    const bool stars = format.starsWhenWide;
    const QString amount7 = inField(line.amount, decimals.amount, 7, stars);
    const QString total14 = trimBlanks(inField(total, decimals.amount, 14, stars));
    QString first;
    QString second;
    // Each label takes 6 columns, so at width 20 the figures are aligned in 14. Layout '1' gives
    // the total half a row: at width 30 that leaves 15 - 6 = 9.
    if (format.priceRows) {
        first = "PRICE:" + rightAligned(trimBlanks(amount7), n - 6);
        second = "TOTAL:" + rightAligned(total14, (layout == '1' ? n / 2 : n) - 6);
    } else {
        // Blank-filled as stored, so that a short name fills up to its cut.
        const QString name = padToWidth(deviceText(line.name), 98);
        const QString quantity5 = inField(line.quantity, decimals.quantity, 5, stars);
        if (layout == '0') {
            // Behind the name come the X, 5 for the quantity, a blank and 7 for the amount, 14 in
            // all, hence n - 14 for the name.
            first = padToWidth(name, n - 14) + "X" + quantity5 + " " + amount7;
            // This label ends in a one-byte colon and takes 5 bytes; the one of the other layouts
            // is 3 two-byte characters.
            second = "小計:" + rightAligned(total14, n - 5);
        } else {
            const QString total7 = trimBlanks(inField(total, decimals.amount, 7, stars));
            // The name fills one row in layout '1' and two in layout '2'. The figures fill one
            // more: at width 30 the X, 5 for the quantity, 2 blanks and 7 for the amount are 15
            // two-byte characters, or 30 bytes.
            first = padToWidth(cutToWidth(toFullWidth(name), layout == '1' ? n : 2 * n), layout == '1' ? n : 2 * n)
                    + toFullWidth("X" + quantity5 + QString(std::max(n / 2 - 13, 0), ' ') + amount7);
            second = "小計：" + toFullWidth(rightAligned(total7, n / 2 - 3));
        }
    }
    // These must add up to the rows composed above: WideRows gives 60 and 30 bytes, PriceRows 20
    // and 20.
    const int firstWidth = layout == '0' ? n : layout == '2' ? 3 * n : format.priceRows ? n : 2 * n;
    const int secondWidth = layout == '1' && format.priceRows ? n / 2 : n;
    return QByteArray(1, FormFeed) + row(trimBlanks(first), firstWidth) + row(trimBlanks(second), secondWidth);
}

bool CustomerDisplay::isOn() const
{
    return m_settings.is(pos::customerDisplayOn, u"1");
}

DisplayModel CustomerDisplay::model() const
{
    // Any other mark gives Unknown, for which the show methods and clear() send nothing.
    const QString mark = m_settings.get(pos::customerDisplayModel);
    return mark == "0"   ? DisplayModel::Wide
           : mark == "1" ? DisplayModel::Narrow
           : mark == "2" ? DisplayModel::Digits
                         : DisplayModel::Unknown;
}

int CustomerDisplay::port() const
{
    // A blank or non-numeric setting converts to 0 and so means port 1.
    const int number = m_settings.get(pos::customerDisplayPort).trimmed().toInt();
    return number == 0 ? 1 : number;
}

void CustomerDisplay::holdPort()
{
    // hold() is tried last and only while nothing is held, so calling this again does not reopen
    // the port.
    if (isOn() && model() == DisplayModel::Digits && !m_devices.isHeld() && !m_devices.hold(port()))
        switchOff(QString("無法開啟連接埠 %1").arg(port()));
}

void CustomerDisplay::releasePort()
{
    // Does not ask isOn(): a port that was held when the display was switched off must still be
    // closed.
    if (m_devices.isHeld() && !m_devices.release())
        switchOff(QString("無法關閉連接埠 %1").arg(port()));
}

QString CustomerDisplay::amount(const Decimal& value, int width) const
{
    // Trimming takes the padding off again, so this returns the bare figure; callers that need a
    // column align it themselves.
    return trimBlanks(rightAligned(value.toString(m_settings.decimals().amount), width));
}

QByteArray CustomerDisplay::wideLine(const ShownLine& line, const Decimal& total) const
{
    return poleLine(WideRows, line, total, m_settings.decimals());
}

void CustomerDisplay::showTouched(const ShownLine& line, const Decimal& total)
{
    if (!isOn())
        return;
    if (model() == DisplayModel::Narrow) {
        // Two rows of 20, as the tiles always sent them.
        sendText(poleLine(PriceRows, line, total, m_settings.decimals()));
        return;
    }
    showLine(line, total);
}

void CustomerDisplay::showLine(const ShownLine& line, const Decimal& total)
{
    if (!isOn())
        return;
    switch (model()) {
    case DisplayModel::Wide:
        sendText(wideLine(line, total));
        break;
    case DisplayModel::Narrow:
        sendText(senddisp("PRICE:" + rightAligned(amount(line.amount, 7), 14),
                          "TOTAL:" + rightAligned(amount(total, 14), 14)));
        break;
    case DisplayModel::Digits:
        // The 8 digits have room for one figure only: the line's unit price under lamp 1 when the
        // setting is "0", otherwise the sale's total under lamp 2.
        if (m_settings.is(pos::displayOnTouch, u"0"))
            sendDigits('1', trimBlanks(line.price.toString(m_settings.decimals().price)));
        else
            sendDigits('2', amount(total, 14));
        break;
    case DisplayModel::Unknown:
        break;
    }
}

void CustomerDisplay::showCheckout(const Decimal& total)
{
    if (!isOn())
        return;
    const QString due = amount(total, 14);
    switch (model()) {
    case DisplayModel::Wide:
        sendText(senddisp2(due, amount(0, 14), amount(0, 14)));
        break;
    case DisplayModel::Narrow:
        sendText(senddisp("TOTAL:" + rightAligned(due, 14), QString(20, ' ')));
        break;
    case DisplayModel::Digits:
        sendDigits('2', due);
        break;
    case DisplayModel::Unknown:
        break;
    }
}

void CustomerDisplay::showPayment(const Decimal& due, const Decimal& paid, const Decimal& change)
{
    if (!isOn())
        return;
    switch (model()) {
    case DisplayModel::Wide:
        sendText(senddisp2(amount(due, 10), amount(paid, 10), amount(change, 10)));
        break;
    case DisplayModel::Narrow:
        // The second row is 3 + 7 for the paid amount and 3 + 7 for the change, exactly 20
        // columns.
        sendText(senddisp("TOTAL:" + rightAligned(amount(due, 14), 14),
                          "CA:" + rightAligned(amount(paid, 10), 7) + "CH:" + rightAligned(amount(change, 10), 7)));
        break;
    case DisplayModel::Digits:
        sendDigits('3', amount(paid, 10));
        break;
    case DisplayModel::Unknown:
        break;
    }
}

void CustomerDisplay::showChange(const Decimal& change)
{
    // The text models already got the change with showPayment(); the digits showed only the paid
    // amount there.
    if (isOn() && model() == DisplayModel::Digits)
        sendDigits('4', amount(change, 14));
}

void CustomerDisplay::clear()
{
    if (!isOn())
        return;
    if (model() == DisplayModel::Digits)
        sendDigits('0', "0");
    else if (model() != DisplayModel::Unknown)
        sendText(senddisp({}, {}));
}

void CustomerDisplay::sendText(const QByteArray& bytes)
{
    if (!m_devices.send(port(), bytes))
        switchOff(QString("無法開啟連接埠 %1").arg(port()));
}

void CustomerDisplay::sendDigits(char lamp, const QString& value)
{
    // Without a held port the figure is dropped and the display stays on, so holdPort() has to
    // come before any show call on this model.
    if (!m_devices.isHeld())
        return;
    if (!m_devices.holdSend(senddisp8(lamp, value)))
        switchOff(QString("無法寫入連接埠 %1").arg(port()));
}

void CustomerDisplay::switchOff(const QString& why)
{
    m_trace.note(Device, why + ",本次執行不再使用客顯");
    // Overridden before onFailure is called, so a handler that uses the display again finds it
    // off.
    m_settings.overrideForThisRun(pos::customerDisplayOn, "0");
    if (onFailure)
        onFailure("客戶顯示器" + why + ",本次執行不再使用");
}

// A port that fails is only noted in the trace. Unlike the display, the drawer is not switched
// off, so the next call tries again.
void openDrawer(const Settings& settings, TillDevices& devices, const Trace& trace)
{
    static const QByteArray Kick = QByteArray::fromHex("1b70302032fa");
    if (!settings.is(pos::cashDrawerOn, u"1"))
        return;
    // Only "0" selects the drawer's own port; any other value goes to receipt printer 1, which
    // must be on and have a name.
    if (settings.is(pos::drawerOnReceiptPrinter, u"0")) {
        const int number = settings.get(pos::cashDrawerPort).trimmed().toInt();
        const int port = number == 0 ? 1 : number;
        if (!devices.send(port, Kick))
            trace.note("錢櫃", QString("無法開啟連接埠 %1").arg(port));
        return;
    }
    const auto& printer = pos::receipts[0];
    const QString name = settings.get(printer.printer).trimmed();
    if (name.isEmpty() || !settings.is(printer.on, u"1"))
        return;
    devices.sendToPrinter(name, Kick);
}

} // namespace kevra
