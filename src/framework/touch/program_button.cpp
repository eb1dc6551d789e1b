#include "framework/touch/program_button.h"

#include "framework/forms/screen.h"
#include "framework/forms/screen_program.h"

namespace kevra {

ProgramButton::ProgramButton(Screen& screen, const QString& name, const QString& caption)
    : TouchKey(caption, [this] { run(); }), m_screen(screen)
{
    setObjectName(name);
}

void ProgramButton::run()
{
    // What the program did before its fault stays done.
    try {
        runWindowProgram(m_screen, program());
    } catch (const Error&) {
        m_screen.warn("程式檔" + program() + "未建立,請先建立!");
    }
}

} // namespace kevra
