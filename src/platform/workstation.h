#pragma once

#include <QString>

namespace kevra {

/// The operating system and its word size: "WIN7 (64-bit)", "Debian GNU/Linux 12 (bookworm) (64-bit)".
QString getOS();
/// Whether the user sits at another machine, over a remote desktop or a forwarded display.
bool ISTS();
/// The first IPv4 address on a network, or "!!!!".
QString GetLoIp();

} // namespace kevra
