#pragma once

#include "framework/forms/registry.h"

namespace kevra {

/// The windows of calls, phone messages, to-do, mail and SMS.
void registerContacts(Registry& registry);

} // namespace kevra
