#pragma once

#include "platform/script.h"
#include "store/row.h"

#include <functional>

namespace kevra {

/// A runner of programs to which plain functions can be handed.
class ReportScript : public Script {
public:
    /// Always gets three arguments, of which the last ones may be undefined.
    using Function = std::function<void(const QJSValueList& arguments)>;

    /// As Script::function(), for one that answers nothing.
    QJSValue function(Function body);
    /// An object with a property for each field, named in lower case.
    QJSValue object(const Row& row);
};

} // namespace kevra
