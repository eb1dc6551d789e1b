#pragma once

#include "platform/serial_port.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kevra {

class Context;

/// The till's outputs as the cashier needs them: numbered serial ports, and raw bytes to a printer by name.
class TillDevices {
public:
    virtual ~TillDevices() = default;

    /// Opens the port without handshaking, sends and closes it. False, sending nothing, when it will not open.
    virtual bool send(int port, const QByteArray& bytes) = 0;
    /// Opens the port for later holdSend(), as the 8-digit display wants it.
    virtual bool hold(int port) = 0;
    virtual bool holdSend(const QByteArray& bytes) = 0;
    /// False when a held port would not close.
    virtual bool release() = 0;
    virtual bool isHeld() const = 0;
    /// Past the printer driver's page layout.
    virtual bool sendToPrinter(const QString& printer, const QByteArray& bytes) = 0;
};

/// The workstation's own serial ports and printers, which log all that passes.
class SerialTill : public TillDevices {
public:
    explicit SerialTill(const Context& context) : m_context(context) {}

    bool send(int port, const QByteArray& bytes) override;
    bool hold(int port) override;
    bool holdSend(const QByteArray& bytes) override;
    bool release() override;
    bool isHeld() const override { return m_held != nullptr; }
    bool sendToPrinter(const QString& printer, const QByteArray& bytes) override;

private:
    const Context& m_context;
    std::unique_ptr<SerialPort> m_held;
};

} // namespace kevra
