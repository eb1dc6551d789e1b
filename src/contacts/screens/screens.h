#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerToDoScreens(Registry& registry);
void registerToDoPickers(Registry& registry);
void registerPhoneMessageScreens(Registry& registry);
void registerPhoneMessagePickers(Registry& registry);
void registerContactPrints(Registry& registry);
void registerLeaveMessageWindow(Registry& registry);
void registerMailWindows(Registry& registry);
void registerSmsWindows(Registry& registry);
void registerCallWindows(Registry& registry);

} // namespace kevra
