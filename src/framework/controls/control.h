#pragma once

namespace kevra {

/// A widget that follows the screen's record and mode.
class Control {
public:
    virtual ~Control() = default;

    virtual void refresh() = 0;
};

/// A control that Enter and Tab treat as one stop, whatever it is made of.
class FocusStop : public Control {
public:
    virtual bool acceptsFocus() const = 0;
    virtual void enter() = 0;
};

} // namespace kevra
