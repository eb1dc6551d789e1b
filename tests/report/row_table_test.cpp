/*
 * Fills a RowTable and a plain list of rows with the same eight cases, sorts both by code and
 * expects the same order, then widens the table by a column and checks the rows it turns into.
 */
#include "report/engine/row_table.h"

#include "support/listed.h"

using namespace kevra;

namespace {

constexpr auto code = textField("code");
constexpr auto name = textField("name", 10);
constexpr auto amount = numberField("amount", 10, 2);

} // namespace

TEST(RowTable, PutsRowsInTheOrderOfSortByAndWidensAsARowPuts)
{
    // 乙 stands twice, with 1 and 5, so the amounts also show in which order rows of equal code
    // come out.
    const std::vector<std::pair<const char*, int>> cases{{"乙", 1}, {"B", 2}, {"甲", 3}, {"A", 4},
                                                         {"乙", 5}, {"", 6},  {"a", 7},  {"丙", 8}};
    RowTable table({code, amount});
    Rows rows;
    for (const auto& [text, figure] : cases) {
        QList<Value>& values = table.append();
        values[0] = QString::fromUtf8(text);
        values[1] = Decimal(figure);
        rows.push_back(Row{{code, QString::fromUtf8(text)}, {amount, figure}});
    }
    sortBy(rows, {code});
    // An existing name is not added twice; a new one comes empty, and keep() cuts to its column.
    table.widen({textField("code", 4), name});
    table.sortBy({table.place(code)});
    for (QList<Value>& values : table)
        values[table.place(name)] = table.keep(table.place(name), "十一個字的名稱名稱名稱");
    const Rows made = std::move(table).rows();

    EXPECT_EQ(listed(made, {code, amount}), listed(rows, {code, amount}));
    ASSERT_EQ(made.front().columns().size(), 3u);
    // A full-width character takes two columns, so a width of 10 keeps five of them.
    EXPECT_EQ(made.front()[name], "十一個字的");
}
