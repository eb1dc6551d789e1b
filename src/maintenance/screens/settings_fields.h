#pragma once

#include "framework/controls/entry.h"
#include "shell/settings.h"

#include <deque>

namespace kevra {

/// Makes the fields of a settings screen, each filled from its position and captioned by it, and writes them all
/// back. It must outlive the screen's controls.
class SettingsFields {
public:
    explicit SettingsFields(const Settings& settings) : m_settings(settings) {}

    /// Stored as "0", "1", "2" …, one for each of the position's choices.
    Entry options(const Position& position);
    Entry tick(const Position& position);
    /// A spinner from 0 to `most`; what is below `least` is written as `least`.
    Entry digit(const Position& position, int most, int least = 0);
    Entry text(const Position& position);
    /// A whole number as wide as the position, 0 written blank; what is stored there and is no number shows 0.
    Entry count(const Position& position);
    /// Serial ports 1 to 12, right-aligned in two bytes; " 0" when none is chosen.
    Entry port(const Position& position);
    /// A named value of any length.
    Entry named(const QString& caption, const char* name);
    /// A named value that the file keeps sealed; the field shows stars.
    Entry secret(const QString& caption, const char* name, int width);

    /// The settings with every field as the record holds it.
    Settings applied(const Row& record) const;

private:
    using Writer = std::function<void(Settings&, const Row&)>;

    std::string_view nameOf(const Position& position);
    /// A number that is `offset` more than the stored digit, which may be up to `most`.
    Entry flag(Entry entry, const Position& position, int most, int offset, int least = 0);

    const Settings& m_settings;
    std::deque<std::string> m_names;
    std::vector<Writer> m_writers;
};

QString captionOf(const Position& position);
/// For a field in a table of fields, whose row and column say what it is.
Entry uncaptioned(Entry entry);

} // namespace kevra
