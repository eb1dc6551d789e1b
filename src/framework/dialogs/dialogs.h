#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// `kvcalendar`. Given a date field's value it answers a day; without one it only shows the months.
class CalendarWindow : public Screen {
public:
    explicit CalendarWindow(const Opening& opening);
};

/// `help`: the page of the topic in its first argument, followed by the keys.
class HelpWindow : public Screen {
public:
    explicit HelpWindow(const Opening& opening);
};

/// `showphoto`: shows the picture that its first argument names, and answers the path, which the user may change.
class PhotoWindow : public Screen {
public:
    explicit PhotoWindow(const Opening& opening);
};

/// `getaddr`: composes a postal address from the address book and a keypad.
class AddressWindow : public Screen {
public:
    explicit AddressWindow(const Opening& opening);

private:
    enum class Level { City, District, Road };

    void pickLevel(Level level);
    void setAddress(const QString& address);

    QString m_city;
    QString m_district;
};

} // namespace kevra
