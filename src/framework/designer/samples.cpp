/*
 * Completes a report with invented values so that a layout can be drawn without its real data.
 * Names are gathered from the layout's expressions in lower case, each with the strongest use
 * seen. Those that the report or style can already answer are dropped, and each of the others
 * becomes a column, with a type from typeOf() and a value from sampleOf() in every row.
 */
#include "framework/designer/samples.h"

#include "report/engine/names.h"
#include "schema/creation.h"

#include <QRegularExpression>

#include <map>

namespace kevra {

namespace {

constexpr int SampleRows = 6;
// Rows that share one sample text, so six rows hold two different texts and a group over them
// breaks once.
constexpr int RowsToACode = 3;

/// What the way a name is used says of its value; the later outweighs the earlier.
enum class Use { Any, Number, Date, Barcode };
using Uses = std::map<QString, Use>;

void noteExpression(Uses& uses, QString expression, Use use = Use::Any)
{
    // Quoted texts, a colon with a word at the very end, and the words and, or and not are blanked
    // out first, so that none of them is taken for a name.
    static const QRegularExpression noName(R"("[^"]*"|'[^']*'|:\s*\w+\s*$|\b(and|or|not)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    // Group 1 is an operator before the name and group 3 one after it. The latter is only looked
    // at, not consumed, so in a*b both names count as operands. The possessive *+ keeps a function
    // name whole; without it, sum( would give back a letter and match as su.
    static const QRegularExpression name(R"(([*/]\s*)?(?<![\w.])([A-Za-z_][\w.]*+)(?!\s*\()(?=(\s*[*/])?))");
    for (const QRegularExpressionMatch& match : name.globalMatch(expression.replace(noName, " "))) {
        const bool isOperand = match.capturedLength(1) > 0 || match.capturedLength(3) > 0;
        // A name met for the first time starts as Any, the enumerator with value 0.
        Use& known = uses[match.captured(2).toLower()];
        known = std::max({known, use, isOperand ? Use::Number : Use::Any});
    }
}

void noteElement(Uses& uses, const Element& element)
{
    static const QRegularExpression insertion(R"(\{([^{}]*)\})");
    const Use use = element.kind == ElementKind::Barcode             ? Use::Barcode
                    : element.format.kind == ValueFormat::Kind::Date ? Use::Date
                    : element.format.isNumeric()                     ? Use::Number
                                                                     : Use::Any;
    // Doubled opening braces are removed first, so {{a} holds no insertion while {{{a} still
    // yields a.
    for (const QRegularExpressionMatch& match : insertion.globalMatch(QString(element.content).remove("{{")))
        noteExpression(uses, match.captured(1), use);
    noteExpression(uses, element.when);
    noteExpression(uses, element.onceKey);
}

Uses usesIn(const Layout& layout)
{
    Uses uses;
    for (const Definition& definition : layout.definitions)
        noteExpression(uses, definition.expression);
    for (const Group& group : layout.groups)
        noteExpression(uses, group.key);
    for (const Band& band : layout.bands) {
        noteExpression(uses, band.when);
        for (const Element& element : band.elements)
            noteElement(uses, element);
    }
    // A defined name takes its value from its expression and needs no sample; the names inside
    // that expression stay.
    for (const Definition& definition : layout.definitions)
        uses.erase(definition.name.toLower());
    return uses;
}

Type typeOf(const QString& name, Use use)
{
    // Comes before the schema lookup, since a barcode's sample is a string of digits even where a
    // column of that name is a number.
    if (use == Use::Barcode)
        return Type::Text;
    // Only the part after the last dot is looked up, and the first table that has such a column
    // decides.
    const std::string field = name.section(u'.', -1).toStdString();
    for (const Table* table : allTables()) {
        if (const Column* column = table->column(field))
            return column->isNumber() ? Type::Number : column->type;
    }
    if (use == Use::Date || name.startsWith("ld") || name.contains("date"))
        return Type::Date;
    return use == Use::Number || name.startsWith("ln") ? Type::Number : Type::Text;
}

Value sampleOf(const QString& name, Type type, Use use, int row, QDate today)
{
    // Rows 0 to 2 give code 1 and rows 3 to 5 code 2, so sample dates are today for three rows and
    // tomorrow for the next three.
    const int code = row / RowsToACode + 1;
    switch (type) {
    case Type::Number:
        return row + 1;
    case Type::Date:
        return today.addDays(code - 1);
    case Type::Logical:
        return true;
    default:
        // The barcodes keep one length only while `row` is a single digit, which the caller's
        // modulo ensures with 0 to 5.
        return use == Use::Barcode ? QString("47100000000%1").arg(row) : name + QString::number(code);
    }
}

// Asks by trying, since find() reports a name it cannot resolve by throwing.
bool isKnown(Names& names, const QString& name)
{
    try {
        names.find(name);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

Report withSamples(Report report, const Layout& layout, const ReportStyle& style)
{
    // Rows are added before the samples, which would otherwise have nowhere to go. Existing rows
    // are kept, and beyond six the samples repeat: the seventh row gets those of the first.
    if (report.rows.empty())
        report.rows.resize(SampleRows);
    Uses uses = usesIn(layout);
    Names names(report, style);
    std::erase_if(uses, [&](const auto& each) { return isKnown(names, each.first); });

    const QDate today = style.values.value(dateField("_xtoday")).date();
    for (const auto& [name, use] : uses) {
        const std::string spelt = name.toStdString();
        const Column column{.name = spelt, .type = typeOf(name, use)};
        for (int index = 0; Row & row : report.rows)
            row.put(column, sampleOf(name, column.type, use, index++ % SampleRows, today));
    }
    return report;
}

} // namespace kevra
