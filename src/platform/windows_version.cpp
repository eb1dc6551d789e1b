/*
 * Describes the running Windows as a version text and a workstation flag, from which support and a
 * short name are worked out by text matching.
 */
#include "platform/windows_version.h"

#ifdef Q_OS_WIN
#include <QOperatingSystemVersion>
#include <qt_windows.h>

#include <versionhelpers.h>
#endif

namespace kevra {

namespace {

struct Release {
    QStringView mark;
    const char* name;
    bool workstationOnly = false;
};

// The first match decides.
constexpr Release Releases[] = {
    {u"6.02", "WIN8", true}, {u"6.01", "WIN7", true}, {u"6.01", "WIN2008R2"}, {u"6.00", "VISTA", true},
    {u"6.00", "WIN2008"},    {u"5.02", "WIN2003"},    {u"5.01", "WINXP"},     {u"5.0", "WIN2000"},
    {u"NT", "WINNT"},        {u"4.0", "WIN95"},       {u"3.9", "WIN95"},      {u"4.1", "WIN98"},
    {u"4.9", "WINME"},       {u"3.", "WIN31"},
};

} // namespace

std::optional<WindowsVersion> WindowsVersion::running()
{
#ifdef Q_OS_WIN
    // The minor number is padded to two digits, so 6.1 gives "Windows 6.01", the form that the
    // marks and the comparison count on.
    const auto version = QOperatingSystemVersion::current();
    return WindowsVersion{QString::asprintf("Windows %d.%02d", version.majorVersion(), version.minorVersion()),
                          !IsWindowsServer()};
#else
    return std::nullopt;
#endif
}

bool WindowsVersion::isSupported() const
{
    // Compared as text, so that 6.03 is refused and 10.00 is not.
    return text.trimmed().toUpper() <= "WINDOWS 6.02";
}

QString WindowsVersion::shortName() const
{
    // A mark may match anywhere in the text, so the order matters: "5.01" also contains "5.0" and
    // must meet WINXP before WIN2000. "Windows 6.01" gives WIN7 on a workstation and falls through
    // to WIN2008R2 on a server.
    for (const Release& release : Releases) {
        if (text.contains(release.mark) && (workstation || !release.workstationOnly))
            return release.name;
    }
    return "(Unknown)";
}

} // namespace kevra
