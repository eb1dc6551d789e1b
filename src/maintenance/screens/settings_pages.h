#pragma once

#include "framework/forms/layout.h"
#include "maintenance/screens/settings_fields.h"

namespace kevra {

/// The colour in the swatch of the general page, as Settings::formRgb() has it.
inline constexpr Field<int> SwatchColour = intField("swatch");

inline const QStringList NumberingHeadings{"單號名稱", "功能選擇", "起始字元", "目前編號"};
/// A counter's current number, written when the user leaves it.
Entry counterBox(const Field<QString>& counter, int width = 20);
/// Mode, start letter and current number of one kind of number, for a table under NumberingHeadings.
Items numberingRow(SettingsFields& fields, const Position& mode, const Position& letter, const Field<QString>& counter,
                   int width = 20);

Item generalPage(SettingsFields& fields);
Item numberingPage(SettingsFields& fields);
Item captionsPage(SettingsFields& fields, const Settings& settings);
Item barcodePage(SettingsFields& fields);

} // namespace kevra
