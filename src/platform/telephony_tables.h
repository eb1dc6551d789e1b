#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kevra {

// The tables `fstatus` and `tfstatus` that the telephony host keeps in a shared folder. The folder is given as the
// settings hold it: the file names follow it directly, so it ends with its separator.

/// A call that the host reports as waiting.
struct HostCall {
    QString number;
    QString extension;
};

/// The incoming calls of `fstatus`, oldest first; nothing when the table is not there. Throws Error.
std::optional<std::vector<HostCall>> waitingCalls(const QString& folder);

struct DialRequest {
    QString number;
    QString extension;
    QDateTime at;
};

/// Appends the request to `fstatus` and then to `tfstatus`; a blank number writes nothing. Throws Refusal when
/// either table is missing, blank number or not, and Error when a write fails.
void requestDial(const QString& folder, const DialRequest& request);

} // namespace kevra
