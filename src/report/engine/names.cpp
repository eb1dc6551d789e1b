/*
 * Resolves the names in a report's expressions to formulas. The constructor sorts the rows into
 * shapes, one for each columns object, so that a field's position is searched once per shape and
 * not for each row. find() tries the sources in turn and returns a formula that takes its value
 * from the Place it is given. Formulas for fields hold a pointer to this object, so it must stay
 * alive and in place as long as they do.
 */
#include "report/engine/names.h"

#include "base/error.h"

namespace kevra {
namespace {

/// `table.field` tells apart two fields of one name.
int columnIndex(const Row& row, const QString& name)
{
    // The name must already be in lower case, as find() makes it, because only the labels are
    // lowered here. When several columns match, the first one wins.
    const auto& columns = row.columns();
    const auto found = std::ranges::find_if(columns, [&](const Column& column) {
        return column.label().toLower() == name
               || (column.table && (column.table->label() + u'.' + column.label()).toLower() == name);
    });
    return found == columns.end() ? -1 : int(found - columns.begin());
}

std::optional<Value> valueIn(const Row& row, const QString& name)
{
    const int index = columnIndex(row, name);
    return index < 0 ? std::nullopt : std::optional(row.at(index));
}

} // namespace

Names::Names(const Report& report, const ReportStyle& style) : m_report(report), m_style(style)
{
    // Keyed by address: rows that share a columns object share a shape, and equal columns in two
    // objects make two shapes. m_shapes points into report.rows, so the rows must not move
    // afterwards.
    QHash<const void*, int> known;
    m_shapeOfRow.reserve(report.rows.size());
    for (const Row& row : report.rows) {
        auto shape = known.constFind(&row.columns());
        if (shape == known.cend()) {
            shape = known.insert(&row.columns(), int(m_shapes.size()));
            m_shapes.push_back(&row);
        }
        m_shapeOfRow.push_back(*shape);
    }
}

void Names::define(const QString& name, Formula formula)
{
    m_definitions[name.toLower()] = std::move(formula);
}

Formula Names::find(const QString& name)
{
    const QString key = name.toLower();
    if (m_definitions.contains(key))
        return m_definitions[key];
    auto named = valueIn(m_report.values, key);
    if (!named)
        named = valueIn(m_style.values, key);
    // A named value also serves the rows whose shape lacks the field. If the field is column 2 in
    // the first shape and absent from the second, the indexes are {2, -1}, and rows of the second
    // shape show the named value.
    if (auto formula = field(key, named.value_or(Value())))
        return *formula;
    if (named)
        return constant(*named);
    if (auto formula = builtIn(key))
        return *formula;
    // Without rows a field cannot be told from a misspelt name, so the formula gives an empty
    // value instead of an error.
    if (m_report.rows.empty())
        return constant({});
    throw Error(QString("不明的名稱「%1」").arg(name));
}

std::optional<Formula> Names::field(const QString& name, const Value& otherwise) const
{
    std::vector<int> indexes;
    for (const Row* shape : m_shapes)
        indexes.push_back(columnIndex(*shape, name));
    if (std::ranges::all_of(indexes, [](int index) { return index < 0; }))
        return {};
    return [this, indexes, otherwise](const Place& place) {
        const int index = indexes[m_shapeOfRow[place.row]];
        return index < 0 ? otherwise : m_report.rows[place.row].at(index);
    };
}

std::optional<Formula> Names::builtIn(const QString& name)
{
    if (name == "page")
        return [](const Place& place) { return Value(place.page); };
    // The flag is raised when the name is looked up, not when the formula runs. A field or value
    // of the same name is found earlier in find() and leaves it alone.
    if (name == "pages" || name == "ntotpage") {
        m_needsPageCount = true;
        return [](const Place& place) { return Value(place.pages); };
    }
    if (name == "line")
        return [](const Place& place) { return Value(place.row - place.firstOfRun + 1); };
    if (name == "continued")
        return [](const Place& place) { return Value(place.continued); };

    // Reached only when neither the report nor the style has the name, so a company value filled
    // in there wins over the empty one below.
    QHash<QString, Value> constants{{"true", true},
                                    {"false", false},
                                    {"cqtydec", m_style.quantityDecimals},
                                    {"cpridec", m_style.priceDecimals},
                                    {"camodec", m_style.amountDecimals}};
    // The house style prints these, whether or not the installation has filled them in.
    for (const char* company :
         {"_xtitle", "_xaddress", "_xtel", "_xfax", "_xmail", "_xidno", "_xtoday", "_xnowuser", "_xnowname"})
        constants.insert(company, {});
    return constants.contains(name) ? std::optional(constant(constants[name])) : std::nullopt;
}

} // namespace kevra
