#pragma once

#include "framework/forms/layout.h"
#include "maintenance/screens/settings_fields.h"

namespace kevra {

/// The colour in the swatch of the general page, as Settings::formRgb() has it.
inline constexpr Field<int> SwatchColour = intField("swatch");

Item generalPage(SettingsFields& fields);
Item numberingPage(SettingsFields& fields);
Item captionsPage(SettingsFields& fields, const Settings& settings);
Item barcodePage(SettingsFields& fields);

} // namespace kevra
