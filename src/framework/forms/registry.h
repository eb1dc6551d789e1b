#pragma once

#include "framework/forms/opening.h"

#include <map>

namespace kevra {

struct Registration {
    std::function<std::unique_ptr<Screen>(const Opening&)> create;
    bool isModal = false;
    QString opener;
    std::function<bool(const Request&)> isModelessFor;
    std::function<void(Workspace&)> denied;

    /// It holds the menu until it closes.
    Registration& modal()
    {
        isModal = true;
        return *this;
    }
    /// Modal, except for such requests.
    Registration& modalUnless(std::function<bool(const Request&)> isExcepted)
    {
        isModelessFor = std::move(isExcepted);
        return modal();
    }
    /// Runs when a user without the access right is turned away.
    Registration& onDenied(std::function<void(Workspace&)> action)
    {
        denied = std::move(action);
        return *this;
    }
    /// It works on the record of that screen and cannot open without it.
    Registration& childOf(const QString& screen)
    {
        opener = screen;
        return *this;
    }
};

/// Every window by name, so that no area has to know another's classes.
class Registry {
public:
    /// A window with a class of its own, made as `Window(opening, arguments...)`.
    template <class Window, class... Arguments>
    Registration& add(const QString& name, Arguments... arguments)
    {
        return insert(name, [... arguments = std::move(arguments)](const Opening& opening) {
            return std::unique_ptr<Screen>(new Window(opening, arguments...));
        });
    }
    /// A window stated as data: Seek, Pick, Browse, CodeTable, ReportForm, Adjustment …
    template <class Data, class Window = typename Data::Window>
    Registration& add(const QString& name, Data data)
    {
        return add<Window>(name, std::move(data));
    }

    const Registration* find(const QString& name) const;
    QStringList names() const;

private:
    Registration& insert(const QString& name, std::function<std::unique_ptr<Screen>(const Opening&)> create);

    std::map<QString, Registration> m_windows;
};

} // namespace kevra
