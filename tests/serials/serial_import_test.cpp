/*
 * Checks the import of serials from text, CSV and workbook files, both through its window and by
 * calling the rule directly. Small Python scripts or raw bytes make the files in a temporary
 * folder, and the import maps their columns to fields by slots. An import is all or nothing, so
 * the tests take the stored serials as text before it and compare them after a refusal or a stop.
 * Further tests cover repeated serials, encodings, day numbers, progress and undoing, and the plan
 * that the database uses for looking up a batch.
 */
#include "base/text.h"
#include "driver/station.h"
#include "schema/tables.h"
#include "serials/rules/serial_import.h"
#include "support/listed.h"
#include "support/refusal.h"

#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace kevra {
namespace {

/// Serials, buyers' names, warranty ends and prices, with a blank row between, as another program writes them.
const QString Writers = R"(
import csv, sys
kind, path = sys.argv[1], sys.argv[2]
rows = [["SN-A1", "台灣電力公司", "20250131", "1234.5"], [], ["SN-A2", "大同股份有限公司", "", "0"]]
if kind == "txt":
    with open(path, "wb") as out:
        for row in rows:
            if row:
                out.write(row[0].encode("cp950").ljust(40) + row[1].encode("cp950").ljust(60)
                          + row[2].encode().ljust(8) + row[3].encode().rjust(14))
            out.write(b"\r\n")
elif kind == "csv":
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["序號", "客戶名稱", "保固止日", "單價"])
        writer.writerows(rows)
elif kind == "xlsx":
    import datetime, openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["SN-A1", "台灣電力公司", datetime.date(2025, 1, 31), 1234.5])
    sheet.append([])
    sheet.append(["SN-A2", "大同股份有限公司", None, 0])
    book.save(path)
elif kind == "tags.xlsx":
    import openpyxl, zipfile
    book = openpyxl.Workbook()
    book.active.append(["SN-A9", "台灣電力公司"])
    book.save(path + ".whole")
    with zipfile.ZipFile(path + ".whole") as whole, zipfile.ZipFile(path, "w") as damaged:
        for part in whole.infolist():
            data = whole.read(part.filename)
            if part.filename == "xl/worksheets/sheet1.xml":
                data = data.replace(b"</row>", b"</col>")
            damaged.writestr(part, data)
elif kind == "xls":
    import datetime, xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("serials")
    dated = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for column, value in enumerate(["SN-A1", "台灣電力公司"]):
        sheet.write(0, column, value)
    sheet.write(0, 2, datetime.date(2025, 1, 31), dated)
    sheet.write(0, 3, 1234.5)
    sheet.write(2, 0, "SN-A2")
    sheet.write(2, 1, "大同股份有限公司")
    sheet.write(2, 3, 0)
    book.save(path)
)";

/// The rows given as JSON, each value as the cell of its type: a number, a text or nothing; {"day": n} is the day
/// number n in a cell formatted as a date.
const QString CellWriters = R"(
import json, sys
kind, path, rows = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
if kind == "xlsx":
    import openpyxl
    sheet = openpyxl.Workbook().active
    for number, row in enumerate(rows, 1):
        for column, value in enumerate(row, 1):
            if isinstance(value, dict):
                sheet.cell(number, column, value["day"]).number_format = "yyyy-mm-dd"
            elif value is not None:
                sheet.cell(number, column, value)
    sheet.parent.save(path)
else:
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("serials")
    dated = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for number, row in enumerate(rows):
        for column, value in enumerate(row):
            if isinstance(value, dict):
                sheet.write(number, column, value["day"], dated)
            elif value is not None:
                sheet.write(number, column, value)
    book.save(path)
)";

class SerialImports : public StationTest {
protected:
    void SetUp() override
    {
        // The goods number G9 is not among the imported fields, so it shows whether an import
        // changes more than it was given. Name and date are there to be replaced or kept.
        db.save(Row(
            pdsn::table,
            {{pdsn::sno, "SN-A2"}, {pdsn::goodno, "G9"}, {pdsn::ctmname, "舊名"}, {pdsn::wddate, QDate(2024, 1, 1)}}));
    }

    QString write(const QString& kind, const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QProcess writer;
        // The script holds Chinese text, and "-X utf8" makes Python use UTF-8 whatever the locale
        // of the machine is.
        writer.start("/usr/bin/python3", {"-X", "utf8", "-c", Writers, kind, path});
        // The checks here do not end the function, since googletest's fatal ones can only stand in
        // a function that returns nothing. A failed writer is reported, and the test goes on with
        // the path.
        EXPECT_TRUE(writer.waitForFinished(20000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        return path;
    }

    Window open()
    {
        Window screen = station.open("選購精靈", "產品序號匯入處理");
        // Row 0 is left alone because it already maps the first column to the serial. "WDDATE" is
        // typed in capitals to show that the case of a field name does not matter.
        screen.typeCell(1, "欄位名稱", "ctmname")
            .typeCell(2, "欄位名稱", "WDDATE")
            .typeCell(3, "欄位名稱", "saleprice");
        return screen;
    }

    QString serials() { return stored(db, {pdsn::sno, pdsn::goodno, pdsn::ctmname, pdsn::wddate, pdsn::saleprice}); }

    // Takes its rows as JSON, so a case can choose the type of each cell, which a text file cannot
    // express.
    QString writeCells(const QString& kind, const QString& name, const QString& rows)
    {
        const QString path = m_folder.filePath(name);
        QProcess writer;
        writer.start("/usr/bin/python3", {"-X", "utf8", "-c", CellWriters, kind, path, rows});
        EXPECT_TRUE(writer.waitForFinished(20000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        return path;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are written as given, without any change of line ends or encoding, so a
        // damaged or mixed file reaches the import exactly as the test built it. The file is
        // closed when the function returns.
        file.write(bytes);
        return file.fileName();
    }
    /// The refusal of an import into the serial, the name, the warranty end and the price.
    QString refusalOfImport(ImportFile kind, const QString& path, const Progress& progress = {})
    {
        // An empty string means that the import went through. One function therefore serves the
        // cases that must fail and those that must pass.
        return refusalOf([&] {
            importSerials(station.context(),
                          {.path = path, .kind = kind, .slots = {"sno", "ctmname", "wddate", "saleprice"}}, progress);
        });
    }

    // The folder is removed together with the fixture, so the files of one test are gone before
    // the next begins.
    QTemporaryDir m_folder;
};
ON_BOTH_ENGINES(SerialImports);

TEST_P(SerialImports, EachKindOfFileGivesTheSameRecords)
{
    const struct {
        QString kind, option, name;
    } files[] = {{"txt", "TXT", "serials.txt"},
                 {"csv", "CSV", "serials.csv"},
                 {"xlsx", "XLS", "serials.xlsx"},
                 {"xls", "XLS", "Serials.xls"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        // Each kind of file has to create SN-A1 itself. A record left by the kind before would
        // hide a reader that wrote nothing.
        db.remove(pdsn::table, pdsn::sno == "SN-A1");
        const QString path = write(file.kind, file.name);
        Window screen = open();
        // The choice "XLS" stands for both forms of workbook, and the expected records are the
        // same for all four files.
        screen.choose("標準型態", file.option).fill("匯入檔案名稱", path).press("匯入");
        station.expectMessage("更新完成").ok();
        // The existing serial keeps what the file does not map; the blank row makes nothing.
        EXPECT_EQ(serials(), "SN-A2 G9 大同股份有限公司  0 | SN-A1  台灣電力公司 2025-01-31 1234.5");
        screen.press("離開");
        // The import replaced the name and, as the file's date was blank, cleared the warranty
        // end. Both are put back for the next kind.
        db.update(pdsn::sno == "SN-A2", {{pdsn::ctmname, "舊名"}, {pdsn::wddate, QDate(2024, 1, 1)}});
    }
}

TEST_P(SerialImports, SkipsSerialsOnFileWhenAskedTo)
{
    Window screen = open();
    screen.choose("標準型態", "CSV")
        .choose("重新更新方式", "忽略")
        .fill("匯入檔案名稱", write("csv", "a.csv"))
        .press("匯入");
    station.expectMessage("更新完成").ok();
    // SN-A2 keeps its old name and date although the file holds others, and SN-A1 is still added:
    // skipping applies by serial, not to the file.
    EXPECT_EQ(serials(), "SN-A2 G9 舊名 2024-01-01 0 | SN-A1  台灣電力公司 2025-01-31 1234.5");
}

TEST_P(SerialImports, ADamagedOrForeignFileChangesNothing)
{
    const auto garbage = [&](const QString& name, const QByteArray& bytes) {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString before = serials();
    // The workbooks are damaged at different depths: an archive that breaks off, a file that is no
    // workbook, and a whole archive whose sheet has a wrong closing tag. The binary text is given
    // with its length, 8, because it holds a zero byte at which a plain string would end.
    const struct {
        QString option, path, message;
    } cases[] = {
        {"XLS", garbage("cut.xlsx", "PK\x03\x04 no more"), "活頁簿檔案有誤:不是完整的壓縮檔,無法匯入"},
        {"XLS", garbage("text.xls", "SN-A9,名稱\n"), "活頁簿檔案有誤:不是 Excel 活頁簿,無法匯入"},
        {"XLS", write("tags.xlsx", "tags.xlsx"), "活頁簿檔案有誤:工作表的內容已損壞,無法匯入"},
        {"CSV", garbage("open.csv", "序號\nSN-A9,\"台北\n"), "匯入檔案的引號未成對,無法匯入"},
        {"TXT", garbage("binary.txt", QByteArray("SN-A9\0\1\2", 8)), "匯入檔案不是文字檔,無法匯入"},
        {"CSV", garbage("price.csv", "序號,客,日,價\nSN-A9,甲,20250101,一百\n"),
         "匯入檔案第1筆的 saleprice 無法讀取,未匯入任何資料"},
        // The name is tested in capitals, and only there.
        {"TXT", "C:\\TEMP\\", "所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入"},
    };
    // The same window takes all the cases, so a refusal must also leave it ready for the next
    // import.
    Window screen = open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path.toStdString());
        screen.choose("標準型態", each.option).fill("匯入檔案名稱", each.path).press("匯入");
        station.expectMessage(each.message).ok();
        EXPECT_EQ(serials(), before);
    }
    // Row 4 repeats the serial's field in another letter case. This is found when the import
    // starts, while the unknown field typed below is refused as soon as it is entered.
    screen.typeCell(4, "欄位名稱", "Sno")
        .choose("標準型態", "CSV")
        .fill("匯入檔案名稱", write("csv", "b.csv"))
        .press("匯入");
    station.expectMessage("欄位建立已有重複，請檢查Sno").ok();
    screen.typeCell(5, "欄位名稱", "nofield");
    station.expectMessage("資料無此欄位，請重新輸入").ok();
    // Called directly, without a window that offers the kinds, the rule itself has to refuse a
    // missing one.
    EXPECT_EQ(refusalOf([&] { importSerials(station.context(), {.path = "a.txt", .kind = {}, .slots = {"sno"}}); }),
              "須選擇標準型態");
    EXPECT_EQ(serials(), before);
}

TEST_P(SerialImports, AWorkbookCellThatDoesNotFitItsFieldIsRefusedWithItsRowAndField)
{
    const QString before = serials();
    // Where the fault is in the second row, the first is good, so the message must count rows
    // correctly and the good row must not be stored. The day numbers stand in cells without a date
    // format and are still read as dates, because their field is one.
    const struct {
        QString kind, rows, message;
    } cases[] = {
        {"xlsx", R"([["SN-B1", "甲", null, 1], ["SN-B2", "乙", null, 1e30]])",
         "匯入檔案第2筆的 saleprice 無法讀取,未匯入任何資料"},
        {"xls", R"([["SN-B1", "甲", null, 1], ["SN-B2", "乙", null, 1e30]])",
         "匯入檔案第2筆的 saleprice 無法讀取,未匯入任何資料"},
        // Day numbers: 0 would be 1899-12-30, and one past 9999-12-31 no date at all.
        {"xlsx", R"([["SN-B1", "甲", 0, 1]])", "匯入檔案第1筆的 wddate 無法讀取,未匯入任何資料"},
        {"xlsx", R"([["SN-B1", "甲", 2958466, 1]])", "匯入檔案第1筆的 wddate 無法讀取,未匯入任何資料"},
        {"xls", R"([["SN-B1", "甲", -5, 1]])", "匯入檔案第1筆的 wddate 無法讀取,未匯入任何資料"},
        {"xlsx", R"([["SN-B1", "甲", 2958465, 1]])", ""},
    };
    int file = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rows.toStdString());
        // The counter gives each case a file of its own.
        const QString path = writeCells(each.kind, QString("cells%1.%2").arg(++file).arg(each.kind), each.rows);
        EXPECT_EQ(refusalOfImport(ImportFile::Workbook, path), each.message);
        // The last case is in range and does import, so the comparison with the state before holds
        // for the refused ones alone.
        if (!each.message.isEmpty())
            EXPECT_EQ(serials(), before);
    }
    EXPECT_EQ(listed(db.rows(from(pdsn::table).where(pdsn::sno == "SN-B1")), {pdsn::sno, pdsn::wddate}),
              "SN-B1 9999-12-31");
}

TEST_P(SerialImports, ADateCellIsReadFromItsDayNumberAsASpreadsheetCountsIt)
{
    const QString before = serials();
    // Spreadsheets count a 29 February 1900 that never was. Up to 59 a day number counts from
    // 1899-12-31, so 59 is 28 February, and from 61 on from a day earlier, so 61 is 1 March. The
    // part after the point, as in 45688.75, is the time of day and is dropped.
    const std::pair<const char*, QDate> days[] = {{"1", QDate(1900, 1, 1)},         {"59", QDate(1900, 2, 28)},
                                                  {"61", QDate(1900, 3, 1)},        {"45688", QDate(2025, 1, 31)},
                                                  {"45688.75", QDate(2025, 1, 31)}, {"2958465", QDate(9999, 12, 31)}};
    // 60 is the 29th of February 1900, which spreadsheets show but which never was.
    const char* refused[] = {"60", "0", "-700000", "1e30", "2958466"};
    int file = 0;
    for (const QString kind : {"xlsx", "xls"}) {
        for (const auto& [day, date] : days) {
            SCOPED_TRACE((kind + " " + day).toStdString());
            const QString path = writeCells(kind, QString("day%1.%2").arg(++file).arg(kind),
                                            QString(R"([["SN-D1", "甲", {"day": %1}, 1]])").arg(day));
            EXPECT_EQ(refusalOfImport(ImportFile::Workbook, path), "");
            EXPECT_EQ(db.lookup(pdsn::wddate, pdsn::sno == "SN-D1"), date);
            // Without this the next lookup could find the record of the day before and compare the
            // wrong date.
            db.remove(pdsn::table, pdsn::sno == "SN-D1");
        }
        // The first row holds the valid day 1, so the refusal has to name the second record and
        // take back the first.
        for (const char* day : refused) {
            SCOPED_TRACE((kind + " " + day).toStdString());
            const QString path =
                writeCells(kind, QString("day%1.%2").arg(++file).arg(kind),
                           QString(R"([["SN-D1", "甲", 1, 1], ["SN-D2", "乙", {"day": %1}, 1]])").arg(day));
            EXPECT_EQ(refusalOfImport(ImportFile::Workbook, path), "匯入檔案第2筆的 wddate 無法讀取,未匯入任何資料");
            EXPECT_EQ(serials(), before);
        }
    }
}

TEST_P(SerialImports, ATextTooWideForItsFieldIsRefusedWithItsRecordAndNothingIsCut)
{
    // This fills the field's 40 characters exactly. One figure more is too long, while the bare
    // text is still accepted at the end of the test.
    const QString longSerial = QString("SN-").leftJustified(40, u'0');
    const QString before = serials();
    // A Chinese character counts as two toward a field's length, so 31 of them make 62 and do not
    // fit the 60 of the name.
    const struct {
        ImportFile kind;
        QString name, contents, message;
    } cases[] = {
        // Alike in their first 40 characters, they would be one serial.
        {ImportFile::Csv, "serials.csv", "序號,客戶名稱\n" + longSerial + "1,甲\n" + longSerial + "2,乙\n",
         "匯入檔案第1筆的 sno 超過欄位長度 40,未匯入任何資料"},
        {ImportFile::Csv, "names.csv", "序號,客戶名稱\nSN-E1,甲\nSN-E2,\"" + QString(31, u'台') + "\"\n",
         "匯入檔案第2筆的 ctmname 超過欄位長度 60,未匯入任何資料"},
        {ImportFile::Workbook, "names.xlsx", QString(R"([["SN-E1", "%1"]])").arg(QString(31, u'台')),
         "匯入檔案第1筆的 ctmname 超過欄位長度 60,未匯入任何資料"},
        {ImportFile::Workbook, "serials.xls", QString(R"([["SN-E1", "甲"], ["%1", "乙"]])").arg(longSerial + "9"),
         "匯入檔案第2筆的 sno 超過欄位長度 40,未匯入任何資料"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        // The part of the name after the point doubles as the kind that the cell writer expects,
        // so the names in the table must keep a single point.
        const QString path = each.kind == ImportFile::Workbook
                                 ? writeCells(each.name.section('.', 1), each.name, each.contents)
                                 : writeBytes(each.name, each.contents.toUtf8());
        EXPECT_EQ(refusalOfImport(each.kind, path), each.message);
        EXPECT_EQ(serials(), before);
    }
    // Blanks after the text are not part of it.
    const QString path = writeBytes("blanks.csv", ("序號,客戶名稱\n\"" + longSerial + "   \",甲\n").toUtf8());
    // With its three blanks the quoted serial is 43 characters long, yet it is accepted and stored
    // as the 40 before them.
    EXPECT_EQ(refusalOfImport(ImportFile::Csv, path), "");
    EXPECT_EQ(db.lookup(pdsn::ctmname, pdsn::sno == longSerial), "甲");
}

TEST_P(SerialImports, ATextLineNotValidInTheFilesEncodingIsRefusedWithItsLineNumber)
{
    const auto line = [](const QByteArray& serial, const QByteArray& name) {
        // The columns of a text file are counted in bytes. The serial is padded to 40, so that the
        // name starts at the same byte in either encoding.
        return serial.leftJustified(40) + name + "\r\n";
    };
    const QByteArray big5 = toCp950(u"台灣電力公司");
    const QByteArray utf8 = QString("大同股份有限公司").toUtf8();
    // One encoding is settled for the whole file, and the first line that does not fit it is
    // named. Two lines in code page 950 make a third in UTF-8 the wrong one, and the other way
    // round. Taking off 3 bytes removes the line end and the last byte of the final character.
    // Line numbers include the CSV heading, which record numbers do not.
    const struct {
        ImportFile kind;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {ImportFile::Text, line("SN-C1", big5) + line("SN-C2", big5) + line("SN-C3", utf8),
         "匯入檔案第3行的文字編碼有誤,未匯入任何資料"},
        {ImportFile::Text, line("SN-C1", utf8) + line("SN-C2", big5) + line("SN-C3", utf8),
         "匯入檔案第2行的文字編碼有誤,未匯入任何資料"},
        // Cut inside its last character.
        {ImportFile::Text, line("SN-C1", utf8) + line("SN-C2", utf8).chopped(3),
         "匯入檔案第2行的文字編碼有誤,未匯入任何資料"},
        {ImportFile::Text, line("SN-C1", big5) + line("SN-C2", big5).chopped(3),
         "匯入檔案第2行的文字編碼有誤,未匯入任何資料"},
        {ImportFile::Csv, "序號,客戶名稱\r\nSN-C1," + utf8 + "\r\nSN-C2," + big5 + "\r\n",
         "匯入檔案第3行的文字編碼有誤,未匯入任何資料"},
        {ImportFile::Text, line("SN-C1", big5) + line("SN-C2", big5), ""},
        {ImportFile::Csv, "序號,客戶名稱\r\nSN-C3," + utf8 + "\r\n", ""},
        // As Notepad writes UTF-8: the mark is no part of the first line's columns.
        {ImportFile::Text, "\xEF\xBB\xBF" + line("SN-C4", utf8), ""},
        // The mark makes a file UTF-8 even where most of its lines are in code page 950.
        {ImportFile::Text, "\xEF\xBB\xBF" + line("SN-C5", utf8) + line("SN-C6", big5) + line("SN-C7", big5),
         "匯入檔案第2行的文字編碼有誤,未匯入任何資料"},
    };
    int file = 0;
    // The import's window always tells it how far it is, which the encoding's pass does too.
    for (const Progress& progress : {Progress(), Progress([](int, int) {})}) {
        for (const auto& each : cases) {
            SCOPED_TRACE(file);
            const QString path = writeBytes(
                QString("lines%1.%2").arg(++file).arg(each.kind == ImportFile::Csv ? "csv" : "txt"), each.bytes);
            // The state is taken anew for each case, as the good files in between do add serials.
            const QString before = serials();
            EXPECT_EQ(refusalOfImport(each.kind, path, progress), each.message);
            if (!each.message.isEmpty())
                EXPECT_EQ(serials(), before);
        }
    }
    // The good files are imported twice, once in each round, and still leave one record a serial.
    // SN-C5 to SN-C7 are missing because their file was refused as a whole.
    EXPECT_EQ(listed(db.rows(from(pdsn::table).where(pdsn::sno != "SN-A2")), {pdsn::sno, pdsn::ctmname}),
              "SN-C1 台灣電力公司 | SN-C2 台灣電力公司 | SN-C3 大同股份有限公司 | SN-C4 大同股份有限公司");
}

/// More rows than one batch writes, so that a serial met again is found among rows already written.
TEST_P(SerialImports, ALargeFileIsAllOrNothingAndItsProgressIsToldUntilAStopGivesItUp)
{
    const auto csv = [&](const QString& name, const QString& lastLine) {
        QString text = "序號,客戶名稱\n";
        for (int row = 1; row <= 1200; ++row)
            text += QString("SN-L%1,名%2\n").arg(row % 700).arg(row);
        return writeBytes(name, (text + lastLine).toUtf8());
    };
    const QString before = serials();
    const auto import = [&](const QString& path, OnFile onFile, const Progress& progress) {
        return refusalOf([&] {
            importSerials(station.context(),
                          {.path = path, .kind = ImportFile::Csv, .onFile = onFile, .slots = {"sno", "ctmname"}},
                          progress);
        });
    };
    // A bad row after many written ones leaves nothing behind; so does a stop.
    EXPECT_EQ(import(csv("bad.csv", "SN-L9," + QString(31, u'台')), OnFile::Replace, {}),
              "匯入檔案第1201筆的 ctmname 超過欄位長度 60,未匯入任何資料");
    EXPECT_EQ(serials(), before);
    int calls = 0;
    // The exception is thrown out of the progress call itself. The import has to let it through
    // and undo its rows on the way. The second call is awaited so that the import is already under
    // way.
    const auto stopAtSecond = [&](int, int) {
        if (++calls == 2)
            throw Refusal("已停止匯入,未匯入任何資料");
    };
    EXPECT_EQ(import(csv("stop.csv", ""), OnFile::Replace, stopAtSecond), "已停止匯入,未匯入任何資料");
    EXPECT_EQ(serials(), before);

    for (const OnFile onFile : {OnFile::Skip, OnFile::Replace}) {
        std::vector<int> told;
        // The progress is scaled to thousandths, which makes a finished import 1000 whatever total
        // it was told with.
        EXPECT_EQ(
            import(csv("good.csv", ""), onFile, [&](int done, int total) { told.push_back(done * 1000 / total); }), "");
        EXPECT_TRUE(std::ranges::is_sorted(told));
        EXPECT_GE(told.size(), 2u);
        EXPECT_EQ(told.back(), 1000);
        // One record a serial: the first row's values when skipping, the last row's when replacing.
        EXPECT_EQ(db.count(from(pdsn::table)), 701);
        EXPECT_EQ(db.lookup(pdsn::ctmname, pdsn::sno == "SN-L5"), onFile == OnFile::Skip ? "名5" : "名705");
        db.remove(pdsn::table, pdsn::sno != "SN-A2");
    }
}

/// Within one batch a serial met again, new or on file, is the row that its first meeting made or found.
TEST_P(SerialImports, ASerialTwiceInOneBatchIsOneRecordWhoseValuesAreTheFirstRowsWhenSkippingAndTheLastsWhenReplacing)
{
    // SN-T1 is new and stands in rows 1, 3 and 5, while SN-A2 is on file and stands in rows 2 and
    // 4. All five rows fall into one batch, so the repeats cannot be found among rows written by
    // an earlier one.
    const QString path = writeBytes("twice.csv", "序號,客戶名稱,單價\n"
                                                 "SN-T1,甲,1\n"
                                                 "SN-A2,乙,2\n"
                                                 "SN-T1,丙,3\n"
                                                 "SN-A2,丁,4\n"
                                                 "SN-T1,戊,5\n");
    const struct {
        OnFile onFile;
        QString expected;
    } cases[] = {{OnFile::Skip, "SN-A2 G9 舊名 2024-01-01 0 | SN-T1  甲  1"},
                 {OnFile::Replace, "SN-A2 G9 丁 2024-01-01 4 | SN-T1  戊  5"}};
    const QString before = serials();
    for (const auto& [onFile, expected] : cases) {
        SCOPED_TRACE(int(onFile));
        EXPECT_EQ(refusalOf([&] {
                      importSerials(station.context(), {.path = path,
                                                        .kind = ImportFile::Csv,
                                                        .onFile = onFile,
                                                        .slots = {"sno", "ctmname", "saleprice"}});
                  }),
                  "");
        EXPECT_EQ(serials(), expected);
        db.remove(pdsn::table, pdsn::sno == "SN-T1");
        db.update(pdsn::sno == "SN-A2", {{pdsn::ctmname, "舊名"}, {pdsn::saleprice, Decimal()}});
        // The second case rests on the same start as the first, so the test ends here if the
        // clean-up did not restore it.
        ASSERT_EQ(serials(), before);
    }
}

/// The whole file is read once to learn its encoding before its first record is: its window answers meanwhile.
TEST_P(SerialImports, ALongTextFileTellsItsProgressWhileItsEncodingIsLearnt)
{
    // Rows without a serial write nothing, so that only the reading is told.
    QByteArray text = "序號,客戶名稱\n";
    for (int row = 0; row < 120'000; ++row)
        text += ",名\n";
    // With the heading and this last row the file has 120,002 lines, so the mark of 50,000 is
    // passed twice while the encoding is learnt. The one row with a serial makes the single batch.
    const QString path = writeBytes("long.csv", text + "SN-Z1,名\n");
    std::vector<int> told;
    EXPECT_EQ(refusalOf([&] {
                  importSerials(station.context(), {.path = path, .kind = ImportFile::Csv, .slots = {"sno", "ctmname"}},
                                [&](int done, int) { told.push_back(done); });
              }),
              "");
    // Once for each 50,000 lines learnt, and once for the one batch.
    EXPECT_THAT(told, testing::ElementsAre(0, 0, 1000));
    EXPECT_EQ(db.lookup(pdsn::ctmname, pdsn::sno == "SN-Z1"), "名");
}

TEST_P(SerialImports, StoppingOnTheProgressWindowImportsNothing)
{
    Window screen = open();
    const QString before = serials();
    {
        // The helper lives in a block of its own, so that it is gone before the import is run a
        // second time. Otherwise it could stop that one as well.
        const StopWhenShown stop;
        screen.choose("標準型態", "CSV").fill("匯入檔案名稱", write("csv", "stop.csv")).press("匯入");
        EXPECT_TRUE(stop.hasPressed());
    }
    station.expectMessage("已停止匯入,未匯入任何資料").ok();
    EXPECT_EQ(serials(), before);
    // The next import runs to its end.
    screen.press("匯入");
    station.expectMessage("更新完成").ok();
    // The same file now does change the records, which shows that the stop, and not the file, kept
    // them as they were.
    EXPECT_NE(serials(), before);
}

/// A refused last row or a late stop undoes many written rows, which takes a while: the window tells it before.
TEST_P(SerialImports, TheProgressWindowSaysItIsUndoingWhileTheWrittenRowsAreStillThere)
{
    QString text = "序號,客戶名稱\n";
    for (int row = 1; row <= 1200; ++row)
        text += QString("SN-U%1,名%2\n").arg(row).arg(row);
    // Record 1201 has a name too wide for its field. It stands in the third batch, so the first
    // two are already written when it is refused.
    const QString path = writeBytes("undo.csv", (text + "SN-U0," + QString(31, u'台')).toUtf8());
    Window screen = open();
    const qint64 before = db.count(from(pdsn::table));
    // The rows that the transaction still held when the window first said so.
    std::optional<qint64> heldWhenTold;
    QTimer watch;
    // A timer of 0 fires whenever events are handled, so it looks in while the import keeps its
    // window alive. Counting through the same database object shows the rows before they are
    // undone. The first count is kept, as later ones could find fewer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress && progress->isVisible() && progress->labelText().startsWith("正在復原") && !heldWhenTold)
                heldWhenTold = db.count(from(pdsn::table));
        }
    });
    watch.start(0);
    screen.choose("標準型態", "CSV").fill("匯入檔案名稱", path).press("匯入");
    station.expectMessage("匯入檔案第1201筆的 ctmname 超過欄位長度 60,未匯入任何資料").ok();
    watch.stop();
    // A missing value means that the window never showed the text, which is a different failure
    // from a wrong count.
    ASSERT_TRUE(heldWhenTold);
    // The two whole batches of 500 that were written before the last row.
    EXPECT_EQ(*heldWhenTold, before + 1000);
    // In the end the rows counted during the undoing are gone.
    EXPECT_EQ(db.count(from(pdsn::table)), before);
}

TEST_P(SerialImports, AWorkbookFilledToItsLastRowIsRead)
{
    // A spreadsheet's sheet ends at row 1,048,576; rows left out between are empty ones.
    const QString path = m_folder.filePath("last.xlsx");
    QProcess writer;
    // Writing two cells far apart is enough: the sheet reaches its last row while the file stays
    // small. The script is plain ASCII and needs no setting for its encoding.
    writer.start("/usr/bin/python3", {"-c",
                                      "import openpyxl, sys\nsheet = openpyxl.Workbook().active\n"
                                      "sheet.cell(1, 1, 'SN-F1')\nsheet.cell(1048576, 1, 'SN-F2')\n"
                                      "sheet.parent.save(sys.argv[1])",
                                      path});
    ASSERT_TRUE(writer.waitForFinished(20000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    EXPECT_EQ(refusalOf([&] {
                  importSerials(station.context(), {.path = path, .kind = ImportFile::Workbook, .slots = {"sno"}});
              }),
              "");
    // Just the two filled rows make records. The million empty ones between them are read past.
    EXPECT_EQ(listed(db.rows(from(pdsn::table).where(pdsn::sno != "SN-A2")), {pdsn::sno}), "SN-F1 | SN-F2");
}

TEST_P(SerialImports, TheLookUpOfABatchOfSerialsStaysOnTheirIndexAsTheTableGrowsWithinTheImport)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "SQLite plans each statement as it runs";
    const auto adding = [](int from, int count) {
        Rows rows;
        // The numbers run on from one call to the next, 0 to 99 and then 100 to 40,099, so no
        // serial is inserted twice.
        for (int serial = from; serial < from + count; ++serial)
            rows.push_back(Row(pdsn::table, {{pdsn::sno, QString("SN-G%1").arg(serial)}, {pdsn::ctmname, "甲"}}));
        return rows;
    };
    // As the server keeps one plan for a prepared statement, the one it made first.
    QStringList marks;
    QStringList serials;
    // There are 500 keys, as many as a batch has rows. Steps of 61 spread them from 61 to 30,500,
    // so after the second insert all of them are in the table.
    for (int key = 1; key <= 500; ++key) {
        marks << QString("$%1").arg(key);
        serials << QString("'SN-G%1'").arg(key * 61);
    }
    const auto plan = [&] {
        QStringList steps;
        // EXPLAIN EXECUTE shows the plan of the prepared statement without running it. Called
        // before and after the table grows, it tells whether the plan has changed.
        for (const Row& step : db.execute("EXPLAIN EXECUTE batch(" + serials.join(", ") + ")"))
            steps << step.at(0).text();
        return steps.join('\n').toStdString();
    };
    // The whole check stays in one transaction, as an import does. The setting made with SET LOCAL
    // also ends with it.
    db.transaction([&] {
        db.insert(adding(0, 100));
        // A generic plan does not depend on the values passed, so what decides it is what the
        // server knows of the table.
        db.execute("SET LOCAL plan_cache_mode = force_generic_plan");
        db.execute("PREPARE batch AS SELECT * FROM pdsn WHERE sno IN (" + marks.join(", ") + ") ORDER BY row_id");
        // With a hundred rows a scan of the table is the cheaper way. This is the starting point
        // that the later plan must leave.
        EXPECT_THAT(plan(), testing::HasSubstr("Seq Scan on pdsn"));
        // Planned for a hundred rows, it would scan forty thousand, each compared with all 500 serials.
        std::vector<std::string> counts;
        // Listens to the statements that the insert sends and keeps those that renew the table's
        // statistics. New statistics make PostgreSQL plan the prepared statement again.
        db.trace([&](const QString& sql, const QVariantList&) {
            if (sql.startsWith("ANALYZE"))
                counts.push_back(sql.toStdString());
        });
        db.insert(adding(100, 40'000));
        // The listener refers to the local list, so it is taken off before the list goes out of
        // scope.
        db.trace({});
        // Counting every column of so wide a table took over a second, in which the window could not answer.
        EXPECT_THAT(counts, testing::AllOf(
                                testing::Not(testing::IsEmpty()),
                                testing::Each(testing::EndsWith(" (ctmno, goodno, itradeno, otradeno, row_id, sno)"))));
        EXPECT_THAT(plan(), testing::AllOf(testing::HasSubstr("pdsnn"), testing::Not(testing::HasSubstr("Seq Scan"))));
        // A prepared statement belongs to the session and would outlast the transaction, leaving
        // its name taken.
        db.execute("DEALLOCATE batch");
    });
}

} // namespace
} // namespace kevra
