#pragma once

#include <QLibrary>

namespace kevra {

/// The caller-identification box, through its maker's library. The device is freed with this object.
class CallerIdBox {
public:
    ~CallerIdBox();

    /// False when the library or the device is missing.
    bool start(quintptr window);

private:
    QLibrary m_library{"AD101Device"};
};

} // namespace kevra
