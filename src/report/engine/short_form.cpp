/*
 * Reads the statements of a listing or document one by one into the short form. The keyword picks
 * a reader, which takes the options it knows and then has finish() throw on the rest, so a
 * misspelt option is refused. Grouping statements also add to the layout, where a group has the
 * same index as its texts here. Columns join the line begun last and a subtotal label the group
 * opened last, so the order of statements counts.
 */
#include "report/engine/short_form.h"

namespace kevra {
namespace {

using Item = ShortForm::Item;

constexpr double DefaultColumnWidth = 10;
constexpr int MostFieldsAcross = 6;

/// A value is an expression, unless it is text with {expressions} in it.
QString asContent(const QString& value)
{
    // `qty` becomes `{qty}`, `No. {id}` stays as it is, and an empty value stays empty instead of
    // turning into an empty expression.
    return value.isEmpty() || value.contains(u'{') ? value : u'{' + value + u'}';
}

Element startingText(const Statement& statement, const Layout& layout, const QString& content)
{
    return {.content = content, .font = layout.font, .fit = Fit::Grow, .line = statement.line};
}

// Leaves finish() to the caller, which still has words of its own to take from the same options.
Item readItem(const Statement& statement, const Layout& layout, Options& options)
{
    Item item{statement.part(0), startingText(statement, layout, asContent(statement.part(1)))};
    options.applyTo(item.value);
    return item;
}

/// Amounts are added as they are printed, so that the column foots on paper.
QString sumOf(const Element& value, const QString& expression)
{
    // A value with braces is text around expressions and has no single term to add up.
    if (expression.isEmpty() || expression.contains(u'{'))
        throw Error("total 只能用於運算式");
    // From the inside out: for an amount `qty * price` with `once=id` and `when qty > 0`, this
    // gives `sumonce(if(qty > 0, money(qty * price), 0), id)`. Rows that fail the condition print
    // nothing in the column and so add 0.
    QString term = value.format.kind == ValueFormat::Kind::Amount ? "money(" + expression + ")" : expression;
    // arg() with two texts fills both places in one pass, so a `%2` inside the condition is not
    // replaced.
    if (!value.when.isEmpty())
        term = QString("if(%1, %2, 0)").arg(value.when, term);
    return value.onceKey.isEmpty() ? "sum(" + term + ")" : QString("sumonce(%1, %2)").arg(term, value.onceKey);
}

Item readColumn(const Statement& statement, const Layout& layout)
{
    Options options = statement.options(2);
    Item column = readItem(statement, layout, options);
    Element& value = column.value;
    // Zero passes as a number but would give the column no share of the line, so it is refused
    // next.
    column.width = options.takeNumber().value_or(DefaultColumnWidth);
    if (column.width == 0)
        throw Error("欄寬須大於 0");
    // A bare `total` sums the column's own expression, while `total=` takes the expression given.
    // This comes after readItem(), because sumOf() reads the format, condition and once key set
    // there.
    column.total = options.take("total") ? sumOf(value, statement.part(1)) : options.takeValue("total").value_or("");
    // A column with a total counts as a number even when no format was named. This has to come
    // before the alignment, which asks the format.
    if (!column.total.isEmpty() && value.format.kind == ValueFormat::Kind::Plain)
        value.format.kind = ValueFormat::Kind::Number;
    if (value.align == Align::Auto)
        value.align = value.format.isNumeric() ? Align::Right : Align::Left;
    if (options.take("barcode"))
        value.kind = ElementKind::Barcode;
    if (options.take("picture"))
        value.kind = ElementKind::Picture;
    options.finish();
    return column;
}

Item readField(const Statement& statement, const Layout& layout)
{
    Options options = statement.options(2);
    Item field = readItem(statement, layout, options);
    // `wide` takes all 6 places. A `span=` beside it is then left over, and finish() refuses it.
    field.width = options.take("wide") ? MostFieldsAcross : std::max(1.0, options.takeNumber("span").value_or(1));
    // A criterion left blank did not narrow the report, so it prints the word for "all" unless
    // `empty=` gave another text. A `field` stays blank.
    if (statement.keyword == "criteria" && field.value.whenBlank.isEmpty())
        field.value.whenBlank = "全部";
    options.finish();
    return field;
}

Item readNote(const Statement& statement, const Layout& layout)
{
    Options options = statement.options(1);
    // The text goes in as written, without asContent(): a note is prose, and only what stands in
    // braces is an expression.
    Item note{{}, startingText(statement, layout, statement.required(0))};
    options.applyTo(note.value);
    options.finish();
    return note;
}

QString readLabel(const Statement& statement)
{
    statement.allowParts(1);
    return statement.required(0);
}

ShortForm::Line readLine(const Statement& statement)
{
    Options options = statement.options(0);
    const QString when = options.takeCondition();
    options.finish();
    return {{}, when, statement.line};
}

int readFieldsAcross(const Statement& statement)
{
    Options options = statement.options(0);
    // The fraction is cut off before clamping: 2.7 gives 2, 0 gives 1 and 9 gives 6.
    const int across = int(options.requireNumber());
    options.finish();
    return std::clamp(across, 1, MostFieldsAcross);
}

bool readGrouping(const Statement& statement, ShortForm& form, Layout& layout)
{
    if (statement.keyword == "each") {
        statement.allowParts(1);
        // `each` is the outermost group, so it must find the list empty. That refuses a second
        // `each` as well as one after a `group`.
        if (!layout.groups.empty())
            throw Error("each 只能有一個,且須在 group 之前");
        layout.groups.push_back({.key = statement.required(0), .restartsPages = true, .line = statement.line});
        form.groups.push_back({.isEach = true});
    } else if (statement.keyword == "group") {
        Options options = statement.options(2);
        // `nototal` is taken before readGroup(), whose finish() would refuse it. Both lists grow
        // here by one entry, which keeps their indexes in step.
        form.groups.push_back({.head = statement.part(1), .hasSubtotal = !options.take("nototal")});
        layout.groups.push_back(readGroup(statement, options));
    } else if (statement.keyword == "subtotal") {
        statement.allowParts(1);
        if (form.groups.empty())
            throw Error("subtotal 須在 group 之後");
        form.groups.back().subtotal = statement.required(0);
    } else {
        return false;
    }
    return true;
}

} // namespace

Group readGroup(const Statement& statement, Options& options)
{
    const Group group{statement.required(0), options.take("newpage"), options.take("restart"), statement.line};
    options.finish();
    return group;
}

// A second `fields`, `subtitle`, `folio`, `grandtotal` or `sign` replaces the first, while fields,
// totals and remarks add up in the order written. Notes share the list of the remarks and so keep
// their place among them. lines.back() is there even before a `line` statement, as the form starts
// with one line.
bool ShortForm::read(const Statement& statement, Layout& layout)
{
    const QString& keyword = statement.keyword;
    if (keyword == "column")
        lines.back().columns.push_back(readColumn(statement, layout));
    else if (keyword == "line")
        lines.push_back(readLine(statement));
    else if (keyword == "criteria" || keyword == "field")
        fields.push_back(readField(statement, layout));
    else if (keyword == "fields")
        fieldsAcross = readFieldsAcross(statement);
    else if (keyword == "subtitle")
        subtitle = readNote(statement, layout).value;
    else if (keyword == "total")
        totals.push_back(readField(statement, layout));
    else if (keyword == "remark")
        remarks.push_back(readField(statement, layout));
    else if (keyword == "note")
        remarks.push_back(readNote(statement, layout));
    else if (keyword == "folio")
        folio = readLabel(statement);
    else if (keyword == "grandtotal")
        grandTotal = readLabel(statement);
    else if (keyword == "sign")
        std::tie(signatures, signaturesLine) = std::tie(statement.parts, statement.line);
    else
        return readGrouping(statement, *this, layout);
    return true;
}

} // namespace kevra
