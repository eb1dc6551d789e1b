#pragma once

#include "framework/touch/touch_key.h"

namespace kevra {

class Screen;

/// A key whose touch runs the installation's program named after the key, not after its caption: `<name>_click`,
/// with the window as `ooKey`. A program that is missing or fails is told as not made yet.
class ProgramButton : public TouchKey {
public:
    ProgramButton(Screen& screen, const QString& name, const QString& caption = "Command1");

    /// The program's name.
    QString program() const { return objectName().trimmed() + "_click"; }

private:
    void run();

    Screen& m_screen;
};

} // namespace kevra
