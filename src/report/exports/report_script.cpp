#include "report/exports/report_script.h"

namespace kevra {

QJSValue ReportScript::function(Function body)
{
    return Script::function([body = std::move(body)](const QJSValueList& given) {
        body({given.value(0), given.value(1), given.value(2)});
        return QJSValue();
    });
}

QJSValue ReportScript::object(const Row& row)
{
    QJSValue object = engine().newObject();
    // Backwards, so that of two fields of one name the first holds.
    for (int i = int(row.columns().size()) - 1; i >= 0; --i)
        object.setProperty(row.columns()[i].label().toLower(), toScript(engine(), row.at(i)));
    return object;
}

} // namespace kevra
