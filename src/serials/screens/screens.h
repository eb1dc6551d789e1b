#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerSerialScreen(Registry& registry);
void registerSerialPickers(Registry& registry);
void registerDocumentList(Registry& registry);
void registerBatchScreens(Registry& registry);

} // namespace kevra
