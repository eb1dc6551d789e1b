#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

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

/// Sends nothing, and says so: for a workstation with no devices set up.
class NoDevices : public TillDevices {
public:
    bool send(int, const QByteArray&) override { return false; }
    bool hold(int) override { return false; }
    bool holdSend(const QByteArray&) override { return false; }
    bool release() override { return true; }
    bool isHeld() const override { return false; }
    bool sendToPrinter(const QString&, const QByteArray&) override { return false; }
};

} // namespace kevra
