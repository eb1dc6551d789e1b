#include "platform/raw_printer.h"
#include "platform/serial_port.h"
#include "scratch_test.h"
#include "support/files.h"
#include "support/serial_peer.h"

#include <QElapsedTimer>

namespace kevra {

using namespace std::chrono_literals;

const QByteArray StatusRequest("\x1b@\x10\x04\x01", 5);

TEST(SerialPorts, MapNumbersToDevices)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(serialPortPath(1), "COM1");
#else
    EXPECT_EQ(serialPortPath(1), "/dev/ttyS0");
    // Ports count from 1 and the ttyS devices from 0, so port 12 is ttyS11. It lies beyond the
    // given list, and a blank entry names no device either, so the default applies.
    EXPECT_EQ(serialPortPath(12, u"/dev/ttyUSB0; ;"), "/dev/ttyS11");
#endif
    EXPECT_EQ(serialPortPath(1, u" /dev/ttyUSB0 ;;/dev/pts/7"), "/dev/ttyUSB0");
    // An empty entry keeps its place in the list, so the third entry still belongs to port 3.
    EXPECT_EQ(serialPortPath(3, u"/dev/ttyUSB0;;/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(serialPortPath(0), "");
    // Numbers outside 1 to 12 give an empty path, not a made-up device.
    EXPECT_EQ(serialPortPath(13), "");
}

TEST(SerialPorts, ReadTheirLineSettingsWithDefaults)
{
    struct Case {
        const char* text;
        qint32 speed;
        int dataBits;
        char parity;
        int stopBits;
    };
    // Each field falls back by itself: "4800" keeps its speed and takes 8, N and 1, while
    // "fast,9,X,3" has four bad fields and ends as the plain default. A lower-case parity is read
    // as its capital.
    for (const Case& c : {Case{"", 9600, 8, 'N', 1}, Case{"19200,7,e,2", 19200, 7, 'E', 2},
                          Case{"fast,9,X,3", 9600, 8, 'N', 1}, Case{"4800", 4800, 8, 'N', 1}}) {
        const SerialLine line = SerialLine::parse(QString(c.text));
        EXPECT_EQ(line.speed, c.speed) << c.text;
        EXPECT_EQ(line.dataBits, c.dataBits) << c.text;
        EXPECT_EQ(line.parity, c.parity) << c.text;
        EXPECT_EQ(line.stopBits, c.stopBits) << c.text;
    }
}

class SerialPortTest : public ScratchTest {
protected:
    Trace trace{path("log")};

    QString logged() const { return QString::fromUtf8(readFile(trace.file())); }
};

TEST_F(SerialPortTest, APortThatIsNotThereIsAnAnswerNotAWait)
{
    // A wait would be the whole of each time-out; the answer takes a small part of one, however busy the machine.
    constexpr auto TimeOut = 10s;
    QElapsedTimer timer;
    timer.start();
    // One path leads nowhere and the other is empty. Sending and receiving on the unopened port
    // must return at once, so both rounds together have to stay below a single time-out.
    for (const QString& device : {path("no-such-port"), QString()}) {
        SerialPort port(device, trace);
        EXPECT_FALSE(port.open());
        EXPECT_FALSE(port.reason().isEmpty());
        EXPECT_FALSE(port.send("x"));
        EXPECT_EQ(port.receive(TimeOut), "");
    }
    EXPECT_LT(timer.elapsed(), std::chrono::milliseconds(TimeOut).count());
    EXPECT_TRUE(logged().contains("no-such-port"));
}

TEST_F(SerialPortTest, WhyAPortCannotBeHadIsToldInOurWordsAndTheSystemsAreLogged)
{
    SerialPort port(path("no-such-port"), trace);
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.reason(), QString("無法開啟:找不到這個連接埠"));
    EXPECT_THAT(logged().toStdString(), testing::HasSubstr("No such file or directory"));
}

TEST_F(SerialPortTest, TalksToAPrinterThatAnswersOrStaysSilent)
{
    struct Case {
        std::optional<quint8> status;
        QByteArray answer;
    };
    // The status is sent back as one raw byte: 22 is hex 16 and 18 is hex 12. Without a status the
    // printer stays silent, and receive() gives an empty answer after its 300 ms.
    for (const Case& c : {Case{22, "\x16"}, Case{18, "\x12"}, Case{std::nullopt, ""}}) {
        FakeInvoicePrinter printer(c.status);
        SerialPort port(printer.path(), trace);
        // A pseudo-terminal has no RTS and CTS lines: the handshake is set, but cannot be felt here.
        ASSERT_TRUE(port.open(Handshake::RtsCts)) << port.reason().toStdString();
        ASSERT_TRUE(port.send(StatusRequest));
        EXPECT_EQ(port.receive(300ms), c.answer);
        port.close();
        EXPECT_EQ(printer.received(), StatusRequest);
    }
    // The log shows printable bytes as they are and the others as hex in angle brackets, so byte
    // 1b followed by "@" becomes "<1b>@".
    EXPECT_TRUE(logged().contains("→ <1b>@<10><04><01>"));
    EXPECT_TRUE(logged().contains("← <16>"));
    EXPECT_TRUE(logged().contains("no answer within 300 ms"));
}

TEST_F(SerialPortTest, OpensAgainAfterEachUseAndMasksWhatIsSecret)
{
    SerialPeer display;
    for (const QByteArray& row : {QByteArray("\x0c"
                                             "TOTAL:  100"),
                                  QByteArray("CARD 4111111111111111")}) {
        // The port lives for one round and is never closed by hand; its end has to free the
        // device, or the second open would fail.
        SerialPort port(display.path(), trace);
        ASSERT_TRUE(port.open()) << port.reason().toStdString();
        // The second argument is what the log shows in place of the row. The display still gets
        // the full number, while the log keeps just the last four digits.
        ASSERT_TRUE(port.send(row, row.startsWith("CARD") ? masked(row, 4).toLatin1() : QByteArray()));
    }
    EXPECT_EQ(display.received(), "\x0c"
                                  "TOTAL:  100"
                                  "CARD 4111111111111111");
    EXPECT_FALSE(logged().contains("4111111111111111"));
    EXPECT_TRUE(logged().contains("*****1111"));
}

TEST_F(SerialPortTest, ThePeerTellsEachSendApartThoughItReadsLate)
{
    for (const std::chrono::milliseconds lag : {0ms, 300ms}) {
        SerialPeer display(lag);
        SerialPort port(display.path(), trace);
        ASSERT_TRUE(port.open()) << port.reason().toStdString();
        QByteArray all;
        // The mark remembers how far the peer's input has been taken, and take() moves it on. That
        // is why a last take() after the loop finds nothing, though received() still holds the
        // bytes of the three sends.
        SerialPeer::Mark step = display.mark();
        // The same bytes twice: the second send is not found in what the first one left.
        for (const QByteArray shown : {"\x0cTOTAL:  100", "\x0cTOTAL:  100", "\x0cTOTAL:  250"}) {
            ASSERT_TRUE(port.send(shown));
            all += shown;
            EXPECT_EQ(display.take(step), shown) << lag.count();
        }
        EXPECT_EQ(display.take(step), "") << lag.count();
        EXPECT_EQ(display.received(), all) << lag.count();
    }
}

TEST_F(SerialPortTest, RawBytesGoToANamedPrinterOrSayWhyNot)
{
    PrinterSink sink(path("."));
    RawPrinter& printer = sink;
    const QByteArray kick("\x1bp0 2\xfa", 6);
    EXPECT_EQ(printer.print(trace, "收據機", kick), "");
    EXPECT_EQ(sink.printed("收據機"), kick);
    EXPECT_EQ(printer.print(trace, " ", kick), "未指定印表機");
    sink.refusal = "離線";
    EXPECT_EQ(printer.print(trace, "收據機", kick), "離線");
    // Neither the blank name nor the refusal may add to the output, so the sink still holds the
    // kick from the first print.
    EXPECT_EQ(sink.printed("收據機"), kick);
    EXPECT_TRUE(logged().contains("printer 收據機 | 離線"));
}

TEST_F(SerialPortTest, TheSpoolerTakesRawBytesAndTheNameAsOneArgument)
{
    setVariable("PATH", (path(".") + ":" + qgetenv("PATH")).toUtf8());
    install("lp", "cat >\"$0.out\"\n");
    const QByteArray kick("\x1bp0 2\xfa", 6);
    // The name holds a semicolon and blanks. It must arrive as the one argument after -d, which
    // shows that no shell takes it apart.
    EXPECT_EQ(systemRawPrinter()->print(trace, "收據機; rm -rf x", kick), "");
    EXPECT_EQ(readFile(path("lp.out")), kick);
    EXPECT_EQ(lines("lp.log"), QStringList({"-s", "-o", "raw", "-d", "收據機; rm -rf x"}));

    // A non-zero exit means the job was not accepted, and what the program wrote to its error
    // output becomes the reason.
    install("lp", "echo 'no such printer' >&2\nexit 1\n");
    EXPECT_EQ(systemRawPrinter()->print(trace, "P9", kick), "印表機未接受資料:no such printer");
}

} // namespace kevra
