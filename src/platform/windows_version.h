#pragma once

#include <QString>

#include <optional>

namespace kevra {

struct WindowsVersion {
    QString text; ///< "Windows 6.01"
    bool workstation = true;

    /// Nothing on any other operating system.
    static std::optional<WindowsVersion> running();

    bool isSupported() const;
    /// "WIN7", or "(Unknown)".
    QString shortName() const;
};

} // namespace kevra
