#pragma once

#include "frontdesk/rules/cashier_devices.h"

#include <memory>

namespace kevra {

/// The devices of this workstation's till, shared by the cashier and its windows; none until they are set up.
struct TillHardware {
    std::unique_ptr<TillDevices> devices = std::make_unique<NoDevices>();
};

} // namespace kevra
