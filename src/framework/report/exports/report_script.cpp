#include "framework/report/exports/report_script.h"

namespace kevra {

ReportScript::ReportScript()
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

QJSValue ReportScript::function(Function body)
{
    m_functions.push_back(std::move(body));
    // Bound, not wrapped: an error then names the line of the program that called.
    return engine()
        .evaluate("(host, index) => host.invoke.bind(host, index)")
        .call({engine().newQObject(this), int(m_functions.size()) - 1});
}

QJSValue ReportScript::object(const Row& row)
{
    QJSValue object = engine().newObject();
    // Backwards, so that of two fields of one name the first holds.
    for (int i = int(row.columns().size()) - 1; i >= 0; --i)
        object.setProperty(row.columns()[i].label().toLower(), toScript(engine(), row.at(i)));
    return object;
}

void ReportScript::invoke(int index, const QJSValue& first, const QJSValue& second, const QJSValue& third)
{
    try {
        m_functions.at(index)({first, second, third});
    } catch (const std::exception& error) {
        engine().throwError(QString::fromUtf8(error.what()));
    }
}

} // namespace kevra
