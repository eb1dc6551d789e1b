#pragma once

#include "base/trace.h"

#include <QList>
#include <QString>

#include <chrono>
#include <utility>

namespace kevra {

/// A plain HTTP GET, as a gateway's query pages take it.
struct HttpGet {
    /// "name" or "name:port".
    QString host;
    int defaultPort = 80;
    QString path;
    /// In this order, each value percent-encoded.
    QList<std::pair<QString, QString>> query;
    /// Keys whose values the trace shows as stars.
    QStringList secretKeys;
    /// The values go as device text, code page 950 without control characters, rather than as UTF-8: for a gateway
    /// that reads them so and hands them on to a device.
    bool valuesAsDeviceText = false;
    std::chrono::milliseconds timeout{5000};
};

/// The body of the answer page. Throws Error when none can be read; its message names the host but never a value
/// of the query. The trace gets the request, secrets masked, and the answer.
QByteArray httpGet(const HttpGet& request, const Trace& trace);

} // namespace kevra
