#pragma once

#include <QString>

#include <optional>

namespace kevra {

/// What the gateway's balance page says.
struct SmsBalance {
    /// "AccountPoint" and what follows it, a hundred characters at most, for the answer box.
    QString answer;
    /// The messages left; nothing when the page says nothing of them.
    std::optional<QString> count;
};

SmsBalance readSmsBalance(const QString& page);

} // namespace kevra
