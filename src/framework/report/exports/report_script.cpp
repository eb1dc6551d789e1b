#include "framework/report/exports/report_script.h"

namespace kevra {

ReportScript::ReportScript()
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

QJSValue ReportScript::function(Function body)
{
    m_functions.push_back(std::move(body));
    return engine()
        .evaluate("(host, index) => (...a) => host.invoke(index, a)")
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

void ReportScript::invoke(int index, const QJSValue& arguments)
{
    try {
        m_functions.at(index)(arguments);
    } catch (const std::exception& error) {
        engine().throwError(QString::fromUtf8(error.what()));
    }
}

} // namespace kevra
