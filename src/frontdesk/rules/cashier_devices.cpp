/*
 * Sends bytes to the till's ports and printers: send() opens and closes a port around each
 * message, while hold() keeps one open in m_held for holdSend() until release().
 */
#include "frontdesk/rules/cashier_devices.h"

#include "platform/raw_printer.h"
#include "shell/context.h"

namespace kevra {

bool SerialTill::send(int port, const QByteArray& bytes)
{
    SerialPort serial = m_context.serialPort(port);
    if (!serial.open())
        return false;
    const bool sent = serial.send(bytes);
    serial.close();
    return sent;
}

bool SerialTill::hold(int port)
{
    // Made in place: a port is not moved where its Qt type is unknown.
    std::unique_ptr<SerialPort> serial(new SerialPort(m_context.serialPort(port)));
    if (!serial->open())
        return false;
    serial->clearOutput();
    // Replaced only once the new port is open, so a failed hold() leaves the earlier one held.
    m_held = std::move(serial);
    return true;
}

bool SerialTill::holdSend(const QByteArray& bytes)
{
    return m_held && m_held->send(bytes);
}

bool SerialTill::release()
{
    if (m_held)
        m_held->close();
    m_held.reset();
    return true;
}

bool SerialTill::sendToPrinter(const QString& printer, const QByteArray& bytes)
{
    return m_context.rawPrinter->print(m_context.trace, printer, bytes).isEmpty();
}

} // namespace kevra
