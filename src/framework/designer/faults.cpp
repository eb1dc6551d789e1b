/*
 * Compiles the expressions of a design in a fixed order, definitions first and then band by band,
 * and turns the first error thrown into its message and place. Each definition joins the names
 * before the next is compiled, so that later expressions can refer to it.
 */
#include "framework/designer/faults.h"

#include "report/engine/expression.h"

namespace kevra {

std::optional<Fault> firstFault(const Design& design, const Report& report, const ReportStyle& style)
{
    const Layout& layout = design.layout;
    Names names(report, style);
    const auto compileIfAny = [&](const QString& expression) {
        if (!expression.isEmpty())
            compileExpression(expression, names);
    };
    Fault fault;
    try {
        // An error in a definition is reported at band 0 without an element, the same place as one
        // in the first band's own condition.
        for (const Definition& definition : layout.definitions)
            names.define(definition.name, compileExpression(definition.expression, names));
        for (const Band& band : layout.bands) {
            fault.element.reset();
            compileIfAny(band.when);
            if (const Group* group = design.groupOf(band))
                compileExpression(group->key, names);
            for (int index = 0; const Element& element : band.elements) {
                // Set before the compiles that may throw, so that the fault points at the element
                // at hand; the third one gives 2.
                fault.element = index++;
                compileContent(element.content, names);
                compileIfAny(element.when);
                compileIfAny(element.onceKey);
            }
            ++fault.band;
        }
    } catch (const Error& error) {
        fault.reason = error.message();
        return fault;
    }
    return {};
}

} // namespace kevra
