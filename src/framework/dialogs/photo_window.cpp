/*
 * Keeps the path in the record, so the picture, its path box and the answer share one value.
 */
#include "framework/dialogs/dialogs.h"

namespace kevra {

PhotoWindow::PhotoWindow(const Opening& opening) : Screen(opening)
{
    static constexpr auto Path = textField("path", 260);
    record().put(Path, argument(0));
    setTitle("照片檢視");
    setBody(Stack{Card(getimage(Path, {640, 480})), okCancel([this] { answer({record()[Path]}); })});
}

} // namespace kevra
