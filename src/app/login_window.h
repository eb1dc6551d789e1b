#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// `getpass`. It answers once it has made somebody the context's user.
class LoginWindow : public Screen {
public:
    explicit LoginWindow(const Opening& opening);

private:
    void logIn();
};

} // namespace kevra
