#pragma once

#include <QString>

namespace kevra {

/// Whether the user sits at another machine, over a remote desktop or a forwarded display.
bool ISTS();
/// The first IPv4 address on a network, or "!!!!".
QString GetLoIp();

} // namespace kevra
