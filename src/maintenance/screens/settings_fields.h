#pragma once

#include "framework/controls/entry.h"
#include "shell/settings.h"

#include <deque>

namespace kevra {

/// Where a setting stands: '1' is the main string.
struct MarkPlace {
    char set;
    int position;
};

/// Makes the fields of a settings screen, each filled from its place in the settings, and writes them all back.
/// It must outlive the screen's controls.
class SettingsFields {
public:
    explicit SettingsFields(const Settings& settings) : m_settings(settings) {}

    /// Stored as "0", "1", "2" …
    Entry options(const QString& caption, MarkPlace place, const QStringList& choices);
    Entry noYes(const QString& caption, MarkPlace place) { return options(caption, place, {"否", "是"}); }
    Entry tick(const QString& caption, MarkPlace place);
    Entry digit(const QString& caption, MarkPlace place, int most);
    Entry text(const QString& caption, MarkPlace place, int width);
    /// A named value of any length.
    Entry named(const QString& caption, const char* name);

    /// The settings with every field as the record holds it.
    Settings applied(const Row& record) const;

private:
    using Writer = std::function<void(Settings&, const Row&)>;

    std::string_view nameOf(MarkPlace place);
    /// A number that is `offset` more than the stored digit, which may be up to `most`.
    Entry flag(Entry entry, MarkPlace place, int most, int offset);

    const Settings& m_settings;
    std::deque<std::string> m_names;
    std::vector<Writer> m_writers;
};

} // namespace kevra
