#include "platform/serial_port.h"

#include <QSerialPort>

namespace kevra {

namespace {

constexpr int PortCount = 12;
constexpr std::chrono::milliseconds SendLimit{1000};
// Once the first byte is in, the rest of an answer follows within a few character times.
constexpr std::chrono::milliseconds Straggle{40};

QSerialPort::Parity parityOf(char letter)
{
    switch (letter) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

/// What went wrong with the port, in our words; the system's go to the trace.
QString problemOf(const QSerialPort& port)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return "找不到這個連接埠";
    case QSerialPort::PermissionError:
        return "沒有使用權限,或已由其他程式使用";
    case QSerialPort::OpenError:
        return "連接埠已開啟";
    case QSerialPort::TimeoutError:
        return "逾時";
    case QSerialPort::ResourceError:
        return "裝置已移除或無回應";
    default:
        return "裝置發生錯誤";
    }
}

} // namespace

SerialLine SerialLine::parse(QStringView text)
{
    SerialLine line;
    const QList<QStringView> parts = text.split(u',');
    bool ok = false;
    if (const qint32 speed = parts.value(0).trimmed().toInt(&ok); ok && speed > 0)
        line.speed = speed;
    if (const int bits = parts.value(1).trimmed().toInt(&ok); ok && bits >= 5 && bits <= 8)
        line.dataBits = bits;
    if (const QStringView parity = parts.value(2).trimmed();
        parity.size() == 1 && QStringView(u"NEOMS").contains(parity[0].toUpper()))
        line.parity = parity[0].toUpper().toLatin1();
    if (const int stop = parts.value(3).trimmed().toInt(&ok); ok && (stop == 1 || stop == 2))
        line.stopBits = stop;
    return line;
}

QString serialPortPath(int number, QStringView configured)
{
    if (number < 1 || number > PortCount)
        return {};
    if (const QStringView entry = configured.split(u';').value(number - 1).trimmed(); !entry.isEmpty())
        return entry.toString();
#ifdef Q_OS_WIN
    return QString("COM%1").arg(number);
#else
    return QString("/dev/ttyS%1").arg(number - 1);
#endif
}

SerialPort::SerialPort(QString path, Trace trace, SerialLine line)
    : m_path(std::move(path)), m_trace(std::move(trace)), m_line(line)
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(Handshake handshake)
{
    close();
    if (m_path.isEmpty())
        return fail("沒有這個連接埠");
    m_port = std::make_unique<QSerialPort>(m_path);
    m_port->setBaudRate(m_line.speed);
    m_port->setDataBits(QSerialPort::DataBits(m_line.dataBits));
    m_port->setParity(parityOf(m_line.parity));
    m_port->setStopBits(m_line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port->setFlowControl(handshake == Handshake::RtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_trace.note(m_path, m_port->errorString());
        const QString why = problemOf(*m_port);
        m_port.reset();
        return fail("無法開啟:" + why);
    }
    m_reason.clear();
    m_trace.note(m_path, "opened");
    return true;
}

bool SerialPort::isOpen() const
{
    return m_port && m_port->isOpen();
}

void SerialPort::close()
{
    if (!m_port)
        return;
    m_port->close();
    m_port.reset();
    m_trace.note(m_path, "closed");
}

bool SerialPort::send(QByteArrayView bytes, const QByteArray& logged)
{
    if (!isOpen())
        return fail("連接埠未開啟");
    m_trace.sent(m_path, logged.isNull() ? bytes.toByteArray() : logged);
    if (m_port->write(bytes.data(), bytes.size()) != bytes.size()) {
        m_trace.note(m_path, m_port->errorString());
        return fail("無法傳送:" + problemOf(*m_port));
    }
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(int(SendLimit.count()))) {
            m_trace.note(m_path, m_port->errorString());
            return fail("傳送逾時");
        }
    }
    return true;
}

QByteArray SerialPort::receive(std::chrono::milliseconds wait)
{
    if (!isOpen()) {
        fail("連接埠未開啟");
        return {};
    }
    QByteArray bytes = m_port->readAll();
    if (bytes.isEmpty() && m_port->waitForReadyRead(int(wait.count())))
        bytes = m_port->readAll();
    while (!bytes.isEmpty() && m_port->waitForReadyRead(int(Straggle.count())))
        bytes += m_port->readAll();
    if (bytes.isEmpty())
        m_trace.note(m_path, QString("no answer within %1 ms").arg(wait.count()));
    else
        m_trace.received(m_path, bytes);
    return bytes;
}

void SerialPort::clearOutput()
{
    if (isOpen())
        m_port->clear(QSerialPort::Output);
}

bool SerialPort::fail(const QString& what)
{
    m_reason = what;
    m_trace.note(m_path, what);
    return false;
}

} // namespace kevra
