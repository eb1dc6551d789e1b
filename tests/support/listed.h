#pragma once

#include "store/database.h"

#include <QStringList>

namespace kevra {

/// The chosen fields of each row, as "A 5 | B 3".
inline QString listed(const Rows& rows, const std::vector<Column>& fields)
{
    QStringList lines;
    for (const Row& row : rows) {
        QStringList values;
        for (const Column& field : fields)
            values << row.value(field).text();
        lines << values.join(' ');
    }
    return lines.join(" | ");
}

/// The same of a whole table, in stored order.
inline QString stored(Database& database, const std::vector<Column>& fields)
{
    return listed(database.rows(from(*fields.front().table)), fields);
}

} // namespace kevra
