#include "platform/raw_printer.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <winspool.h>
#else
#include <QProcess>
#endif

namespace kevra {

namespace {

#ifdef Q_OS_WIN

class Spooler : public RawPrinter {
protected:
    QString spool(const QString& printer, const QByteArray& bytes) override
    {
        HANDLE handle = nullptr;
        std::wstring name = printer.toStdWString();
        if (!OpenPrinterW(name.data(), &handle, nullptr))
            return "找不到印表機";
        wchar_t document[] = L"Kevra";
        wchar_t type[] = L"RAW";
        DOC_INFO_1W info{document, nullptr, type};
        DWORD written = 0;
        const bool done = StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&info)) && StartPagePrinter(handle)
                          && WritePrinter(handle, const_cast<char*>(bytes.data()), DWORD(bytes.size()), &written)
                          && written == DWORD(bytes.size());
        EndPagePrinter(handle);
        EndDocPrinter(handle);
        ClosePrinter(handle);
        return done ? QString() : QString("印表機未接受資料");
    }
};

#else

// The spooler's own client; "-o raw" keeps the filters away from the bytes.
class Spooler : public RawPrinter {
protected:
    QString spool(const QString& printer, const QByteArray& bytes) override
    {
        QProcess lp;
        lp.start("lp", {"-s", "-o", "raw", "-d", printer});
        if (!lp.waitForStarted(3000))
            return "無法啟動列印服務";
        lp.write(bytes);
        lp.closeWriteChannel();
        if (!lp.waitForFinished(10000)) {
            lp.kill();
            lp.waitForFinished(1000);
            return "列印服務沒有回應";
        }
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            return QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().prepend("印表機未接受資料:");
        return {};
    }
};

#endif

} // namespace

QString RawPrinter::print(const Trace& trace, const QString& printer, const QByteArray& bytes)
{
    trace.sent("printer " + printer, bytes);
    QString reason = printer.trimmed().isEmpty() ? QString("未指定印表機") : spool(printer, bytes);
    if (!reason.isEmpty())
        trace.note("printer " + printer, reason);
    return reason;
}

std::unique_ptr<RawPrinter> systemRawPrinter()
{
    return std::make_unique<Spooler>();
}

} // namespace kevra
