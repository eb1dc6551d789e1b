#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// `funre`: the tiles and module buttons behind every screen.
class StartDesk : public Screen {
public:
    explicit StartDesk(Workspace& workspace);

    /// After the company has been retitled; a title picture stays.
    void showCompanyTitle();

private:
    void opened() override;
    void closeRequested() override {}

    static constexpr char CompanyLabel[] = "company";

    QWidget* banner();
    QWidget* moduleButtons();

    QWidget* callPanel();

    class CallPoll* m_calls = nullptr;
};

} // namespace kevra
