#pragma once

#include "framework/controls/entry.h"
#include "framework/designer/design.h"

namespace kevra {

/// A field of the designer, and the part of the design that it shows.
struct Property {
    Entry entry;
    std::function<Value(const Design&)> read;
    std::function<void(Design&, const Value&)> write;
    /// Whether the design, as it is selected, has such a part.
    std::function<bool(const Design&)> applies = [](const Design&) { return true; };
    /// It shares a row with the one before it.
    bool isBeside = false;
    /// For a length: the least it may be, below which a figure typed is refused.
    std::function<double(const Design&)> least = [](const Design&) { return 0.0; };

    Property beside() const
    {
        Property other = *this;
        other.isBeside = true;
        return other;
    }
    Property atLeast(std::function<double(const Design&)> length) const
    {
        Property other = *this;
        other.least = std::move(length);
        return other;
    }
};

using Properties = std::vector<Property>;

/// Of the selected elements: they show the last one, and set every one that has them.
Properties elementProperties();
/// Of the current band and its group.
Properties bandProperties();
Properties pageProperties();

/// What an element prints.
inline constexpr auto ElementContent = textField("content");

// Lengths as their fields hold them.
Entry lengthField(const QString& caption, std::string_view name);
Value lengthValue(double length);
double lengthOf(const Value& value, double least = 0);

} // namespace kevra
