/*
 * Checks the conversion between traditional and simplified Chinese at three levels: bytes of the
 * code pages, text in Unicode and the whole contents of a table. The table test defines a small
 * table of its own and converts it in place. It then provokes a clash of keys to see that a failed
 * conversion leaves the stored rows as they were.
 */
#include "platform/chinese_conversion.h"
#include "support/engines.h"

namespace kevra {

// The requested form decides which of the two characters for 國 comes out on the way to GB. On the
// way back both lead to the same Big5 text. A character without a counterpart becomes a single
// question mark, although it took two bytes.
TEST(ChineseConversion, BetweenTheCodePages)
{
    const QByteArray big5 = "A\xA4\xA4\xB0\xEA";        // A中國
    const QByteArray traditional = "A\xD6\xD0\x87\xF8"; // A中國
    const QByteArray simplified = "A\xD6\xD0\xB9\xFA";  // A中国
    EXPECT_EQ(big2gb(big5, ChineseForm::Traditional), traditional);
    EXPECT_EQ(big2gb(big5, ChineseForm::Simplified), simplified);
    EXPECT_EQ(gb2big(simplified), big5);
    EXPECT_EQ(gb2big(traditional), big5);
    EXPECT_EQ(big2gb("\xA1\x5A", ChineseForm::Traditional), "?"); // ╴, which GB lacks
}

TEST(ChineseConversion, ChoosesTheCharacterThatTheWordNeeds)
{
    // The same simplified 发 becomes 髮 in the word for hair and 發 in the word for invoice, so a
    // table of single characters would not be enough.
    EXPECT_EQ(inForm("头发 发票", ChineseForm::Traditional), "頭髮 發票");
}

namespace note {
// Table and columns refer to each other, so the table is declared first and defined after its
// columns. Without extern this line would itself be a definition.
extern const Table table;
constexpr Field<QString> title{{&table, "title", Type::Text, 8}};
constexpr Field<QString> remark{{&table, "remark", Type::Memo}};
constexpr const Column* columns[] = {&title, &remark};
const Table table{"note", columns};
} // namespace note

using TableConversion = EngineTest;
ON_BOTH_ENGINES(TableConversion);

TEST_P(TableConversion, ReachesEveryTextOrNone)
{
    Database db(scratch.location());
    db.createTable(note::table);
    // The index is unique, and the clash of keys further down depends on that.
    db.createIndex({"titles", {note::title}, true});
    db.save(Row(note::table, {{note::title, "設備租賃"}, {note::remark, "客戶\n歸還"}}));
    setdb_code(db, note::table, ChineseForm::Simplified);
    // Memo fields are converted too, and their line breaks survive.
    EXPECT_EQ(db.lookup(note::remark, note::title == "设备租赁"), "客户\n归还");

    // These two would become the same key.
    db.insert({Row(note::table, {{note::title, "国"}}), Row(note::table, {{note::title, "國"}})});
    // 国 turns into 國, which is already there, so the unique index refuses it. The row converted
    // earlier must still be found in its simplified form, which shows that nothing of the second
    // run was kept.
    EXPECT_THROW(setdb_code(db, note::table, ChineseForm::Traditional), StoreError);
    EXPECT_TRUE(db.exists(note::title, "设备租赁"));
}

} // namespace kevra
