#pragma once

#include "store/row.h"

#include <array>

namespace kevra {

/// What keeps the start desk from taking calls; one for each workstation, in Workspace::shared().
/// Closing the customer or supplier screen clears it, and so does being denied that screen.
struct CallFlags {
    /// A customer or supplier screen is open, and the poll waits.
    bool telstatus = false;
    /// The call on that line has been answered, and the line takes no other.
    std::array<bool, 4> callids{};
};

/// Whom a mail, a message or a call is for.
struct Correspondent {
    static constexpr char Customer[] = "客戶";
    static constexpr char Supplier[] = "廠商";

    QString type;
    QString code;
    QString name;
    QString email;
    QString mobile;
};

/// The rows of the dial window.
namespace dial {
constexpr auto tel = textField("tel", 30);
constexpr auto rem = textField("rem", 30);
} // namespace dial

/// Of a row of `ctm` or `sup`.
Correspondent correspondent(const Row& partner);
/// Its two telephones, its mobile and each comma-ended entry of its phone list. Throws Refusal when it has none.
Rows dialList(const Row& partner);

} // namespace kevra
