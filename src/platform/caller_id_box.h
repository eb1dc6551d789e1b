#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kevra {

/// The caller-identification box with up to four outside lines, numbered 0 to 3.
class CallerIdBox {
public:
    virtual ~CallerIdBox() = default;

    /// False when the box is not there or not ready.
    virtual bool start(quintptr window) = 0;
    /// The number waiting on the line, as the box reports it.
    virtual std::optional<QString> callerNumber(int line) = 0;
    /// The line reports nothing more until the next call.
    virtual void clear(int line) = 0;
};

/// The box through its maker's library where that library is installed. Elsewhere a stand-in that reads the
/// waiting number of line n from the file `line<n+1>` of the folder, and empties it to clear the line; it is ready
/// when the folder exists.
std::unique_ptr<CallerIdBox> openCallerIdBox(const QString& standInFolder);

} // namespace kevra
