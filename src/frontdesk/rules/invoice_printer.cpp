/*
 * Asks a printer on a serial port for its status and judges it by the first byte of the answer.
 * Both entry points share one helper, which opens the port, initialises the printer and only then
 * sends the request. They differ in the handshake and in the outcome: one compares the byte with
 * the expected code, the other returns it and throws when the port fails.
 */
#include "frontdesk/rules/invoice_printer.h"

#include "base/error.h"
#include "shell/context.h"

namespace kevra {

namespace {

using namespace std::chrono_literals;

constexpr int ReadyByDefault = 22;
// Long enough for a printer at 9600 baud that is busy finishing a line.
constexpr std::chrono::milliseconds AnswerWait = 500ms;

const QByteArray Initialise("\x1b@", 2);
const QByteArray StatusRequest("\x10\x04\x01", 3);

/// The answer's bytes, or nothing when the port could not be used.
std::optional<QByteArray> askStatus(Context& context, int port, Handshake handshake)
{
    SerialPort serial = context.serialPort(port);
    if (!serial.open(handshake) || !serial.send(Initialise))
        return std::nullopt;
    if (!serial.send(StatusRequest))
        return std::nullopt;
    return serial.receive(AnswerWait);
}

} // namespace

bool invoicePrinterReady(Context& context, int port)
{
    if (port == 0 || !context.settings.is(pos::checkoutTestsInvoicePrinter, u"1"))
        return true;
    const int expected = context.settings.get(pos::invoicePrinterStatusCode).trimmed().toInt();
    const std::optional<QByteArray> answer = askStatus(context, port, Handshake::RtsCts);
    // A setting that is blank, 0 or not a number converts to 0 and so selects the default. The
    // cast keeps a byte such as 150 from comparing as -106.
    return answer && !answer->isEmpty() && quint8(answer->at(0)) == (expected == 0 ? ReadyByDefault : expected);
}

int detectInvoicePrinter(Context& context, int port)
{
    if (port == 0)
        throw Refusal("發票連接埠未設定");
    const std::optional<QByteArray> answer = askStatus(context, port, Handshake::None);
    if (!answer)
        throw Refusal("機器偵測有錯誤,請檢查機器連接是否正常");
    return answer->isEmpty() ? 0 : quint8(answer->at(0));
}

} // namespace kevra
