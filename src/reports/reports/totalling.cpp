#include "reports/reports/totalling.h"

namespace kevra {

namespace {

constexpr auto Repeats = numberField("repeats", 0, 0);

bool haveSameKey(const Row& a, const Row& b, const std::vector<Expr>& keys)
{
    return std::ranges::all_of(keys, [&](const Expr& key) { return a.value(key.result()) == b.value(key.result()); });
}

Row emptyTotal(const Totalling& totalling)
{
    Row total;
    for (const auto* values : {&totalling.keys, &totalling.sums}) {
        for (const Expr& value : *values)
            total.put(value.result(), value.result().empty());
    }
    return total.put(numberField(totalling.amount.name), 0);
}

void add(Row& total, const Column& column, const Decimal& number)
{
    total.setValue(column, total.value(column).number() + number);
}

} // namespace

Rows totalled(Database& database, const Query& selection, const Totalling& totalling)
{
    // Rows that agree in every factor have the same amount, so the database hands them over once, with their number.
    std::vector<Expr> alike = totalling.keys;
    alike.insert(alike.end(), totalling.factors.begin(), totalling.factors.end());
    // The sums come first: one of them may have the name of a factor.
    const Query batches =
        selection.select(totalling.sums).select(alike).select({rowCount().as(Repeats)}).groupBy(alike);

    const Row empty = emptyTotal(totalling);
    Rows totals;
    database.each(batches, [&](Row&& batch) {
        if (totals.empty() || !haveSameKey(totals.back(), batch, totalling.keys)) {
            totals.push_back(empty);
            for (const Expr& key : totalling.keys)
                totals.back().setValue(key.result(), batch.value(key.result()));
        }
        for (const Expr& sum : totalling.sums)
            add(totals.back(), sum.result(), batch.value(sum.result()).number());
        add(totals.back(), totalling.amount, totalling.amountOf(batch) * batch[Repeats]);
    });
    return totals;
}

} // namespace kevra
