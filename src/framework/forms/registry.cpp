/*
 * Keeps the windows in a map sorted by name and refuses a second one under the same name.
 */
#include "framework/forms/registry.h"

#include "base/error.h"

namespace kevra {

const Registration* Registry::find(const QString& name) const
{
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : &found->second;
}

QStringList Registry::names() const
{
    QStringList names;
    for (const auto& [name, window] : m_windows)
        names << name;
    return names;
}

Registration& Registry::insert(const QString& name, std::function<std::unique_ptr<Screen>(const Opening&)> create)
{
    const auto [place, isNew] = m_windows.try_emplace(name, Registration{std::move(create)});
    if (!isNew)
        throw Error("視窗名稱重複: " + name);
    // A map does not move its entries, so the reference stays good for modal(), childOf() and the
    // like while more windows are added.
    return place->second;
}

} // namespace kevra
