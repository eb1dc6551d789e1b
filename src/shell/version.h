#pragma once

namespace kevra {

/// The running program. The settings file records the version whose structure update ran last.
inline constexpr char ProgramVersion[] = "06.00.0054";
/// Marks a settings file as this program's.
inline constexpr char ProgramCode[] = "KV_REV60";

} // namespace kevra
