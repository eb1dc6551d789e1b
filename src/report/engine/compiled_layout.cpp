/*
 * Turns the texts of a layout into formulas that can be worked out row by row, and ties their
 * errors to a line of the layout. Definitions are compiled first, then group keys, then bands, all
 * against the same Names, which takes in the definitions on the way. Mistakes in the text come up
 * while compiling, those that depend on a row's values when the formula runs.
 */
#include "report/engine/compiled_layout.h"

#include "report/engine/expression.h"

namespace kevra {
namespace {

// A LayoutError passes unchanged, so the line named closest to the mistake is kept; a plain Error
// is given this line.
template <class Work>
auto namingLine(const Layout& layout, int line, Work work)
{
    try {
        return work();
    } catch (const LayoutError&) {
        throw;
    } catch (const Error& error) {
        throw LayoutError(layout.fileName, line, error.message());
    }
}

struct Compiler {
    const Layout& layout;
    Names& names;

    Formula compile(const QString& text, int line, decltype(&compileExpression) compiler = compileExpression) const
    {
        if (text.isEmpty())
            return {};
        Formula formula = namingLine(layout, line, [&] { return compiler(text, names); });
        // The formula keeps a pointer to the layout, which must therefore outlive it.
        return [formula, line, layout = &layout](const Place& place) {
            return namingLine(*layout, line, [&] { return formula(place); });
        };
    }

    Formula required(const QString& text, int line) const
    {
        if (text.isEmpty())
            throw LayoutError(layout.fileName, line, "運算式不完整");
        return compile(text, line);
    }

    CompiledBand compile(const Band& band) const
    {
        if (band.belongsToGroup() && (band.group < 0 || band.group >= std::ssize(layout.groups)))
            throw LayoutError(layout.fileName, band.line, QString("沒有第 %1 個 group").arg(band.group + 1));
        CompiledBand compiled{&band, compile(band.when, band.line)};
        for (const Element& element : band.elements) {
            compiled.elements.push_back({&element, compile(element.content, element.line, compileContent),
                                         compile(element.when, element.line), compile(element.onceKey, element.line),
                                         element.content.contains(u'{')});
        }
        // Stable, so that elements with the same top keep their order in the layout.
        std::ranges::stable_sort(compiled.elements, {}, [](const auto& each) { return each.element->box.top(); });
        return compiled;
    }
};

} // namespace

CompiledLayout::CompiledLayout(const Layout& layout, Names& names) : layout(layout)
{
    const Compiler compiler{layout, names};
    for (const Definition& definition : layout.definitions)
        names.define(definition.name, compiler.required(definition.expression, definition.line));
    for (const Group& group : layout.groups)
        groupKeys.push_back(compiler.required(group.key, group.line));
    for (const Band& band : layout.bands) {
        if (band.kind != BandKind::PageFoot)
            bands.push_back(compiler.compile(band));
    }
    // Read before the page feet are compiled, so that a foot that shows the number of pages does
    // not by itself call for a counting pass. The feet end up last in `bands` for that reason.
    needsPageCount = names.needsPageCount();
    for (const Band& band : layout.bands) {
        if (band.kind == BandKind::PageFoot)
            bands.push_back(compiler.compile(band));
    }
}

} // namespace kevra
