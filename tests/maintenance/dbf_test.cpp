/*
 * Follows a postal list through conversion to an address file and import into the addr table, and
 * checks the repair of damaged table and memo headers. SetUp runs list, conversion and import in
 * that order, with the list written by Python's dbf module instead of the program's own code; the
 * tests then compare addr as lines of text. The header tests need no database and compare return
 * codes and the bytes left on disk.
 */
#include "base/text.h"
#include "installation.h"
#include "maintenance/rules/address_book.h"
#include "maintenance/rules/header_repair.h"

namespace kevra {

namespace {

using testing::ElementsAre;

/// Another program's idea of the file format; Debian installs the module for the system's Python.
QString python(const QString& program, const QString& path)
{
    QProcess process;
    process.start("/usr/bin/python3", {"-X", "utf8", "-c", "import dbf, sys\npath = sys.argv[1]\n" + program, path});
    EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void writePostalList(const QString& path, const QString& lastCity = "臺北市")
{
    // The third row is marked deleted and must not turn up after conversion. In cp950 the second
    // byte of 許, 功 and 蓋 is a backslash, which trips code that reads such text byte by byte.
    python(QString(R"(
t = dbf.Table(path, 'zipcode C(5); city C(10); area C(20); road C(20); scoop C(30); zip3a C(3); n N(3,0)',
              codepage='cp950', dbf_type='vfp').open(dbf.READ_WRITE)
for row in [('80041', '高雄市', '新興區', '中山一路', '　單　 13號以下 ', '800'),
            ('10491', '臺北市', '中山區', '許功蓋路', '全', '104'),
            ('99999', '刪除市', '刪除區', '刪除路', '', '999'),
            ('10608', '%1', '大安區', '忠孝東路', '', '106')]:
    t.append(row + (1,))
dbf.delete(t[2])
t.close())")
               .arg(lastCity),
           path);
}

class AddressBook : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        writePostalList(list);
        convertPostalList(list, file);
        importAddresses(db, file);
    }

    QStringList book() { return everything(db).filter("addr|").replaceInStrings("addr|", ""); }

    Installation here{GetParam()};
    Database& db = here.db();
    const QString list = here.context.home.path("rall1.dbf");
    const QString file = here.context.home.path("oaddr.dbf");
};

QByteArray tableFile(quint8 type, quint32 count, quint16 headerLength, quint16 recordLength, int size)
{
    QByteArray bytes(size, '\0');
    bytes[0] = char(type);
    qToLittleEndian(count, bytes.data() + 4);
    qToLittleEndian(headerLength, bytes.data() + 8);
    qToLittleEndian(recordLength, bytes.data() + 10);
    return bytes;
}

} // namespace

TEST_P(AddressBook, APostalListBecomesThreeLevels)
{
    // The three remaining rows give two cities, three districts and three roads, and the first
    // digit of a number tells the level. 臺北市 has districts with 104 and 106 and shows 104. The
    // wide and plain blanks of the first range shrink to one between the words and none at the
    // ends.
    EXPECT_THAT(book(), ElementsAre("100001||臺北市|104|0|", "100002||高雄市|800|0|", "200001|100002|新興區|800|0|",
                                    "200002|100001|大安區|106|0|", "200003|100001|中山區|104|0|",
                                    "300001|200001|中山一路|80041|1|單 13號以下", "300002|200003|許功蓋路|10491|1|全",
                                    "300003|200002|忠孝東路|10608|1|"));
    EXPECT_EQ(
        python(
            "t = dbf.Table(path).open()\nprint(len(t), t[6].name.strip(), t[6].city, *map(str.upper, t.structure()))",
            file),
        "8 許功蓋路 臺北市 SERNO C(6) FATHERNO C(6) NAME C(16) AREANO C(5) TYPE C(4) SCOOP C(100) CITY C(6)");
}

TEST_P(AddressBook, ABadFileChangesNothing)
{
    const QStringList before = book();
    const QByteArray whole = readFile(file);
    const QString bad = here.context.home.path("bad.dbf");
    // 臺北市 takes six bytes in cp950 and nine in UTF-8, so giving up three padding blanks keeps the
    // record length and leaves only the encoding wrong.
    const QByteArray inUtf8 = QByteArray(whole).replace(toCp950(u"臺北市") + "   ", QString("臺北市").toUtf8());
    for (const QByteArray& content :
         {whole.chopped(50), whole.left(100), QByteArray(), QByteArray(900, '0'), readFile(list), inUtf8}) {
        writeFile(bad, content);
        EXPECT_THROW(importAddresses(db, bad), Refusal) << content.size();
    }

    // The index leaves out the eight rows already stored, whose types repeat. The import then
    // breaks on a repeated type among its new rows, and the old book has to come back whole.
    db.execute("CREATE UNIQUE INDEX fails_halfway ON addr (type) WHERE row_id > 8");
    EXPECT_THROW(importAddresses(db, file), StoreError);
    EXPECT_EQ(book(), before);

    // Five characters are ten bytes in cp950: they fit the list's C(10) city but not the C(6) city
    // of the address file.
    writePostalList(list, "名字太長市");
    EXPECT_THROW(convertPostalList(list, file), Refusal);
    EXPECT_EQ(readFile(file), whole);
}

TEST_P(AddressBook, NewPlacesGetNumbersUnusedInTheWholeTable)
{
    Rows rows = db.rows(placesUnder("200001"));
    rows[0].put(tranmk, true).set(addr::name, "改名路");
    rows.push_back(Row(addr::table, {{addr::name, "新路"}}).put(tranmk, true));
    rows.push_back(Row(addr::table, {{addr::name, "未勾選"}}).put(tranmk, false));
    rows.push_back(Row(addr::table, {{addr::name, "又一路"}}).put(tranmk, true));
    savePlaces(db, "200001", rows);
    // Numbers go on from 300003, the highest in the table, although 200001 itself has only 300001.
    // The unticked row is not saved and uses up no number.
    EXPECT_THAT(book().filter("|200001|"), ElementsAre("300001|200001|改名路|80041|1|單 13號以下",
                                                       "300004|200001|新路||1|", "300005|200001|又一路||1|"));
}

ON_BOTH_ENGINES(AddressBook);

TEST(HeaderRepair, TableHeaders)
{
    // A positive result of fixTable is the number of header fields it changed: type 0x07 with
    // count 9 needs both corrected and gives 2. The right count comes from the file size, as in
    // (140097 - 97) / 2 = 70000. ufixdbf changes the file only when its result is positive.
    const struct {
        QByteArray file;
        int ufixdbf;
        int fixTable;
        QByteArray fixed;
    } cases[] = {
        {tableFile(0x03, 3, 97, 10, 128), 0, 0, tableFile(0x03, 3, 97, 10, 128)},
        {tableFile(0x30, 65536, 97, 2, 140097), 0x30, 1, tableFile(0x30, 70000, 97, 2, 140097)},
        {tableFile(0x31, 3, 97, 10, 128), 0, 1, tableFile(0x30, 3, 97, 10, 128)},
        {tableFile(0x07, 9, 97, 10, 128), -12, 2, tableFile(0x30, 3, 97, 10, 128)},
        {tableFile(0x03, 9, 97, 10, 64), -11, 1, tableFile(0x03, 0, 97, 10, 64)},
        {tableFile(0x03, 9, 64, 10, 128), -13, 1, tableFile(0x03, 6, 64, 10, 128)},
        {tableFile(0x03, 9, 97, 0, 128), -13, -13, tableFile(0x03, 9, 97, 0, 128)},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("CTM.DBF");
    EXPECT_EQ(ufixdbf(path), -2);
    EXPECT_EQ(fixTable(path), -2);
    for (const auto& test : cases) {
        writeFile(path, test.file);
        EXPECT_EQ(ufixdbf(path), test.ufixdbf);
        EXPECT_EQ(readFile(path), test.ufixdbf > 0 ? test.fixed : test.file);
        writeFile(path, test.file);
        EXPECT_EQ(fixTable(path, true), test.fixTable);
        EXPECT_EQ(readFile(path), test.fixed);
        // The copy holds the bytes from before the repair, even where nothing was changed.
        EXPECT_EQ(readFile(folder.filePath("CTM.FIX")), test.file);
    }
}

TEST(HeaderRepair, TheMemoPointerGoesBehindTheLastBlock)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("ctm.fpt");
    // The last two header bytes give a block size of 0x40, or 64. A file of 640 bytes fills blocks
    // 0 to 9, so the pointer becomes 0x0a; one byte more begins another block and makes it 0x0b.
    for (const auto& [size, header] : {std::pair{640, "0000000a00000040"}, {641, "0000000b00000040"}}) {
        writeFile(path, QByteArray::fromHex("ffffffffffff0040").leftJustified(size, ' '));
        EXPECT_EQ(ufixfpt(path), 0);
        EXPECT_EQ(readFile(path).left(8).toHex(), header);
    }
}

} // namespace kevra
