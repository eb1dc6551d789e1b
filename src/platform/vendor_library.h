#pragma once

#include <QLibrary>

#include <variant>
#include <vector>

namespace kevra {

/// A device maker's library of C functions, loaded when it is needed.
class VendorLibrary {
public:
    /// A text reaches the function as device text: code page 950 bytes without control characters.
    using Argument = std::variant<int, QString>;
    static constexpr int MostArguments = 16;

    /// The file at that path, or else one of its name where the system looks for libraries. Throws Error.
    explicit VendorLibrary(const QString& path);
    ~VendorLibrary();

    /// Answers what the function returns. Throws Error when the library has no such function.
    int call(const QString& function, const std::vector<Argument>& arguments = {});

private:
    QLibrary m_library;
};

} // namespace kevra
