#pragma once

#include "base/trace.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

class QSerialPort;

namespace kevra {

/// Speed and framing, as "9600,8,N,1". What cannot be read keeps the default.
struct SerialLine {
    qint32 speed = 9600;
    int dataBits = 8;
    char parity = 'N'; ///< N, E, O, M or S
    int stopBits = 1;

    static SerialLine parse(QStringView text);
};

/// The device behind port 1 to 12: entry n of the ";"-separated list when it is not blank, else the system's
/// own (`/dev/ttyS0`… here, `COM1`… on Windows). Empty for any other number.
QString serialPortPath(int number, QStringView configured = {});

enum class Handshake { None, RtsCts };

/// One use of a serial port: opened, written, read and closed again, the last at the latest when it goes.
/// A port that cannot be had is an ordinary answer with its reason, never a wait. Whatever passes is logged.
class SerialPort {
public:
    SerialPort(QString path, Trace trace, SerialLine line = {});
    ~SerialPort();
    SerialPort(SerialPort&&) noexcept = default;
    SerialPort& operator=(SerialPort&&) noexcept = default;

    QString path() const { return m_path; }
    /// False when it could not be opened; reason() says why.
    bool open(Handshake handshake = Handshake::None);
    bool isOpen() const;
    void close();

    /// Waits until the bytes have left, or for a second at most. The log shows `logged` in their place when it is
    /// given, for bytes that hold a secret.
    bool send(QByteArrayView bytes, const QByteArray& logged = {});
    /// What arrives within the wait, together with whatever follows at once; empty when nothing came.
    QByteArray receive(std::chrono::milliseconds wait);
    /// Drops what is waiting to go out.
    void clearOutput();

    QString reason() const { return m_reason; }

private:
    bool fail(const QString& what);

    QString m_path;
    Trace m_trace;
    SerialLine m_line;
    std::unique_ptr<QSerialPort> m_port;
    QString m_reason;
};

} // namespace kevra
