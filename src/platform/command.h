#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

namespace kevra {

/// Another program with its arguments. No shell is involved, so an argument is never more than an argument.
struct ExternalCommand {
    QString program;
    QStringList arguments;

    /// Starts it, in that folder if one is given, and lets it go. False when it could not be started.
    bool start(const QString& folder = {}) const;
    /// Waits for its end: what it printed, or nothing when it failed or ran out of time.
    std::optional<QString> run(std::chrono::milliseconds limit) const;
    /// For a launcher that may stay as long as the window it opens: true unless it fails within the given time.
    bool handOver(std::chrono::milliseconds patience) const;
};

/// The first whose program is on the search path.
std::optional<ExternalCommand> firstInstalled(std::initializer_list<ExternalCommand> candidates);

} // namespace kevra
