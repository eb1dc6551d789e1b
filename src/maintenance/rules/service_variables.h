#pragma once

#include "shell/settings.h"

namespace kevra {

/// A named value of the settings file as the service window edits it.
class ServiceVariable {
public:
    /// Refuses an unknown name, and the settings strings, which are edited position by position.
    explicit ServiceVariable(const QString& name);

    /// A password: typed unseen, and stored hashed or sealed.
    bool isSecret() const;
    /// Empty for a secret.
    QString shown(const Settings& settings) const;
    void set(Settings& settings, const QString& entry) const;
    /// What the operator must know after setting it; mostly nothing.
    QString caution(const Settings& settings) const;

private:
    QString m_name;
};

} // namespace kevra
