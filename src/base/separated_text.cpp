/*
 * Splits text whole at a separator and picks from the pieces; a field number of 0 gives an empty
 * string too.
 */
#include "base/separated_text.h"

#include "base/text.h"

namespace kevra {

QString getMarkStr(const QString& text, QChar separator, int n)
{
    return text.split(separator).value(n - 1);
}

QStringList M_Carray(const QString& text, const QString& separator, int count)
{
    QStringList pieces = text.split(isBlank(separator) ? " " : separator.trimmed());
    pieces.resize(count);
    return pieces;
}

} // namespace kevra
