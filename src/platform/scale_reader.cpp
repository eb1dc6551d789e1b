#include "platform/scale_reader.h"

#include <QStringList>

#include <algorithm>

namespace kevra {

ScaleText ScaleText::parse(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    ScaleText read;
    read.weight = Decimal::parse(text.left(comma).trimmed()).value_or(Decimal());
    if (comma < 0)
        return read;
    const QStringList parts = text.mid(comma + 1).toString().split(u'.');
    read.catty = parts.value(0);
    read.tael = parts.value(1);
    read.rest = parts.value(2);
    return read;
}

Decimal firstWeight(ScaleReader& scale, int port, int tries)
{
    for (int n = std::max(tries, 1); n > 0; --n) {
        if (const Decimal weight = scale.weight(port); !weight.isZero())
            return weight;
    }
    return {};
}

ScaleText firstWeightText(ScaleReader& scale, int port, int tries)
{
    for (int n = std::max(tries, 1); n > 0; --n) {
        if (ScaleText read = ScaleText::parse(scale.weightText(port)); !read.weight.isZero())
            return read;
    }
    return {};
}

} // namespace kevra
