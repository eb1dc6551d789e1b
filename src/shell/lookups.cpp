#include "shell/lookups.h"

#include "base/text.h"

namespace kevra {

namespace {

/// A stored key counts as filled with blanks to its width, so it is the shorter only when it fills the field.
Expr agreesWith(const Column& key, const QString& wanted)
{
    const QString compared = key.width > 0 ? cutToWidth(wanted, key.width) : wanted;
    return beginsWith(key, compared) || key == withoutTrailingBlanks(compared);
}

} // namespace

Value getbfldname(Context& context, const Column& key, const QString& wanted, const std::vector<Column>& fields,
                  int mostRows)
{
    if (isBlank(wanted) || mostRows < 1)
        return {};
    const Rows rows = context.db().rows(from(*key.table).where(agreesWith(key, wanted)).limit(mostRows));
    if (fields.front().isNumber() && !rows.empty())
        return rows.back().value(fields.front());

    QString joined;
    for (const Row& row : rows) {
        for (const Column& field : fields) {
            const Value& value = row.value(field);
            joined += value.isDate() ? formatDate(value.date(), context.settings.dateFormat()) : value.text();
        }
        if (mostRows > 1)
            joined += u',';
    }
    return joined;
}

} // namespace kevra
