/*
 * Runs short lists of steps inside one post() call and checks two rules that a Posting keeps.
 * Locks must follow a fixed order of tables, and a step out of that order throws Error. Stock
 * movements handed to posting.stock() are gathered and written together, after the lock on the
 * document. The tests start from one stored row each for contract, issue, return and item.
 */
#include "schema/tables.h"
#include "stock/rules/posting.h"
#include "support/engines.h"

namespace kevra {
namespace {

class PostingContext : public EngineTest {
protected:
    PostingContext()
    {
        for (const Row& row :
             {Row(rent::table, {{rent::tradeno, "R1"}}), Row(rtoutp::table, {{rtoutp::tradeno, "O1"}}),
              Row(rtoutpb::table, {{rtoutpb::tradeno, "B1"}}), Row(goods::table, {{goods::goodno, "A"}})})
            database.save(row);
    }

    // Members are built in the order of their declaration, so context must stay above database,
    // which is opened from it.
    Context context{scratch.folder()};
    Database& database = openData(context);
};
ON_BOTH_ENGINES(PostingContext);

TEST_P(PostingContext, LocksFollowTheOrderOfTheirTablesUnlessTheDocumentIsHeldAlready)
{
    using Step = std::function<void(Posting&)>;
    const Step contract = [](Posting& posting) { posting.lock(rent::tradeno, "R1"); };
    const Step issue = [](Posting& posting) { posting.lock(rtoutp::tradeno, "O1"); };
    const Step giveBack = [](Posting& posting) { posting.lock(rtoutpb::tradeno, std::set<QString>{"B1"}); };
    // O2 is not stored. lockForSave claims its number for the transaction, which is why
    // newIssueAgain may lock O2 even after the contract.
    const Step newIssue = [](Posting& posting) {
        posting.lockForSave(rtoutp::tradeno, Row(rtoutp::table, {{rtoutp::tradeno, "O2"}}));
    };
    const Step newIssueAgain = [](Posting& posting) { posting.lock(rtoutp::tradeno, "O2"); };
    const Step stock = [](Posting& posting) {
        posting.stock().apply("A", "S1", 1);
        posting.lockItems();
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        // False means that the run must end in an Error. The order that passes is return, issue,
        // contract, stock; going back to an earlier table fails unless that very document is held
        // already, as in issue, contract, issue.
        bool keepsOrder;
    } cases[] = {
        {"return, issue, contract, stock", {giveBack, issue, contract, stock}, true},
        {"the same document twice", {issue, contract, issue}, true},
        {"a new issue after its contract", {contract, newIssue, newIssueAgain}, true},
        {"an issue after a contract", {contract, issue}, false},
        {"a return after an issue", {issue, giveBack}, false},
        {"a document after the stock", {stock, contract}, false},
    };
    for (const auto& [name, steps, keepsOrder] : cases) {
        SCOPED_TRACE(name);
        const auto run = [&] {
            post(context, [&](Posting& posting) {
                for (const Step& step : steps)
                    step(posting);
            });
        };
        if (keepsOrder)
            EXPECT_NO_THROW(run());
        else
            EXPECT_THROW(run(), Error);
    }
    EXPECT_EQ(database.count(from(rtoutp::table)), 1) << "the new issue claimed its number only";
}

TEST_P(PostingContext, ThePostingsOfOneTransactionMoveTheStockOnceAndLast)
{
    QStringList statements;
    database.trace([&](const QString& sql, const QVariantList&) { statements << sql; });
    post(context, [&](Posting& posting) {
        posting.stock().apply("A", "S1", 2);
        posting.lock(rent::tradeno, "R1");
        posting.stock().apply("A", "S1", 3);
        // undo takes its quantity off, so item A ends at 2 + 3 - 1 = 4, while S1 alone holds 5.
        posting.stock().undo("A", "S2", 1);
    });
    database.trace({});
    const auto goodsUpdates = std::ranges::count_if(
        statements, [](const QString& sql) { return sql.startsWith("UPDATE") && sql.contains("goods"); });
    EXPECT_EQ(goodsUpdates, 1) << statements.join('\n').toStdString();
    EXPECT_EQ(database.lookup(goods::quantity, goods::goodno == "A"), 4);
    EXPECT_EQ(database.lookup(dgoods::quantity, dgoods::goodno == "A" && dgoods::stno == "S1"), 5);
    const auto first = [&](const char* table) {
        return std::ranges::find_if(statements, [&](const QString& sql) { return sql.contains(table); })
               - statements.begin();
    };
    EXPECT_LT(first("rent"), first("dgoods"));
}

} // namespace
} // namespace kevra
