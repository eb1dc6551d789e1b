#pragma once

#include "framework/forms/screen.h"
#include "platform/caller_id_box.h"

namespace kevra {

/// `funre`: the tiles and module buttons behind every screen.
class StartDesk : public Screen {
public:
    explicit StartDesk(Workspace& workspace);

private:
    void opened() override;
    void closeRequested() override {}

    QWidget* banner();
    QWidget* moduleButtons();
    void adjustDesk();

    CallerIdBox m_callerIdBox;
};

} // namespace kevra
