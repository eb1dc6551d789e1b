#include "platform/caller_id_box.h"

namespace kevra {

CallerIdBox::~CallerIdBox()
{
    if (const auto freeDevice = m_library.isLoaded() ? m_library.resolve("AD101_FreeDevice") : nullptr)
        freeDevice();
}

bool CallerIdBox::start(quintptr window)
{
    const auto initDevice = reinterpret_cast<int (*)(quintptr)>(m_library.resolve("AD101_InitDevice"));
    const auto getDevice = m_library.resolve("AD101_GetDevice");
    if (!initDevice || !getDevice || initDevice(window) != 1)
        return false;
    getDevice();
    return true;
}

} // namespace kevra
