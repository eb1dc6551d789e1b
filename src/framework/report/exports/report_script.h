#pragma once

#include "platform/script.h"
#include "store/row.h"

#include <functional>

namespace kevra {

/// A runner of programs to which plain functions can be handed.
class ReportScript : public QObject, public Script {
    Q_OBJECT

public:
    /// Always gets three arguments, of which the last ones may be undefined.
    using Function = std::function<void(const QJSValueList& arguments)>;

    ReportScript();

    /// An Error that the function throws becomes an error of the program.
    QJSValue function(Function body);
    /// An object with a property for each field, named in lower case.
    QJSValue object(const Row& row);

    Q_INVOKABLE void invoke(int index, const QJSValue& first = {}, const QJSValue& second = {},
                            const QJSValue& third = {});

private:
    std::vector<Function> m_functions;
};

} // namespace kevra
