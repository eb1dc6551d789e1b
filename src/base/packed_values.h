#pragma once

#include "base/value.h"

#include <span>
#include <vector>

namespace kevra {

/// Values packed into one run of code units that compares unit by unit as the values do: equal runs for equal
/// values, and the lower run for the values that come first. Where many values are looked up or sorted, comparing
/// runs that lie together is quicker than following each text to its characters.
///
/// Each value packs as its kind, then a text's code units ended by 0 (a 0 of the text as 0, 1), or a number, date or
/// flag from its most significant unit. So no run is the start of another of as many values, and the runs of a key's
/// fields can lie end to end and be compared without their lengths.
class PackedValues {
public:
    /// Packs them in place of what was packed before.
    void pack(const Value* values, int count);

    std::span<const char16_t> units() const { return m_units; }

    /// The values that `pack` made these units of, in their order, written to `into`; as many as the units hold.
    static void unpack(std::span<const char16_t> units, Value* into);

private:
    std::vector<char16_t> m_units;
};

} // namespace kevra
