/*
 * Describes the machine and session the program runs in, asking Windows itself where it can and Qt
 * and the environment elsewhere.
 */
#include "platform/workstation.h"

#include "platform/windows_version.h"

#include <QNetworkInterface>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

#include <algorithm>

namespace kevra {

QString getOS()
{
    const auto windows = WindowsVersion::running();
    const QString name = windows ? windows->shortName() : QSysInfo::prettyProductName();
    const QString processor = QSysInfo::currentCpuArchitecture();
    // Names such as x86_64 and arm64 contain the digits; i386 does not and counts as 32-bit.
    return name + (processor.contains("64") ? " (64-bit)" : " (32-bit)");
}

bool ISTS()
{
#ifdef Q_OS_WIN
    return GetSystemMetrics(SM_REMOTESESSION) != 0;
#else
    constexpr std::array remoteMarks{"XRDP_SESSION", "X2GO_SESSION", "VNCDESKTOP", "SSH_CONNECTION"};
    // The host part of DISPLAY: ":0" gives an empty one, which is local, while "localhost:10.0",
    // as SSH forwarding sets it, gives "localhost" and counts as remote.
    const QString displayHost = qEnvironmentVariable("DISPLAY").section(u':', 0, 0);
    return std::ranges::any_of(remoteMarks, qEnvironmentVariableIsSet)
           || (!displayHost.isEmpty() && displayHost != "unix");
#endif
}

QString GetLoIp()
{
    for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
        if (!card.flags().testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : card.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry.ip().toString();
        }
    }
    return "!!!!";
}

} // namespace kevra
