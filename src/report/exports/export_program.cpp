/*
 * Runs a script that turns a report into files. The script gets the report's fields, rows and
 * values as global variables, plus two functions that write tables. Those functions check the name
 * and encode the table at once, but only queue the bytes; the files are written after the script
 * has ended.
 */
#include "report/exports/export_program.h"

#include "platform/whole_file.h"
#include "report/exports/report_script.h"
#include "report/exports/tables.h"

#include <QDir>
#include <QRegularExpression>

namespace kevra {
namespace {

constexpr std::chrono::milliseconds TimeForEachRow{5};

// Used twice for a table, on its rows and on the cells of each row, so a row that is not an array
// is refused with the same message.
template <class Read>
auto listOf(const QJSValue& array, Read read)
{
    if (!array.isArray())
        throw Error("表格須是列的陣列,每一列是儲存格的陣列");
    std::vector<decltype(read(array))> list;
    for (quint32 i = 0, size = array.property("length").toUInt(); i < size; ++i)
        list.push_back(read(array.property(i)));
    return list;
}

// Separators are refused, and the extension is added unless present in either case: "sales"
// becomes "sales.csv", "sales.CSV" stays, and ".." becomes the plain name "...csv". A name that is
// not a string, such as a number, is refused too.
QString pathIn(const QString& folder, const QJSValue& name, const QString& extension)
{
    static const QRegularExpression plainName(R"(\A[^\\/:*?"<>|\x00-\x1f]+\z)");
    const QString file = name.toString();
    if (!name.isString() || !plainName.match(file).hasMatch())
        throw Error(QString("檔名「%1」不可空白,也不可含資料夾或特殊符號").arg(file));
    return QDir(folder).filePath(file.endsWith(extension, Qt::CaseInsensitive) ? file : file + extension);
}

void handOver(const Report& report, ReportScript& script)
{
    QJSEngine& engine = script.engine();
    const ValueTable table = valueTableOf(report.rows);
    const auto& names = table.front();
    QJSValue fields = engine.newArray();
    for (quint32 i = 0; i < names.size(); ++i)
        fields.setProperty(i, names[i].text());
    QJSValue rows = engine.newArray();
    // Row 0 of the table holds the field names, so table row 1 becomes rows[0] in the script.
    for (quint32 row = 1; row < table.size(); ++row) {
        QJSValue object = engine.newObject();
        for (size_t i = 0; i < names.size(); ++i)
            object.setProperty(names[i].text(), toScript(engine, table[row][i]));
        rows.setProperty(row - 1, object);
    }
    script.set("name", report.layout);
    script.set("fields", fields);
    script.set("rows", rows);
    script.set("values", script.object(report.values));
}

} // namespace

QString runExportProgram(const QString& path, const Report& report, const QString& outputFolder, DateFormat dateFormat)
{
    ReportScript script;
    // The limit grows with the data: 1000 rows add 5 seconds.
    script.setTimeLimit(Script::DefaultTimeLimit + TimeForEachRow * report.rows.size());
    handOver(report, script);

    // Kept until the program has ended well, so that one which fails writes nothing.
    std::vector<std::pair<QString, QByteArray>> files;
    const auto writer = [&](const char* extension, QByteArray (*encode)(const ValueTable&, DateFormat)) {
        // The extension and the encoder are copied, because the function outlives this call of
        // writer; the rest is captured by reference and lasts until the script has run.
        return script.function([&, extension, encode](const QJSValueList& arguments) {
            const QString file = pathIn(outputFolder, arguments[0], extension);
            const auto table = listOf(arguments[1], [](const QJSValue& line) { return listOf(line, fromScript); });
            // Writing a name again replaces the earlier table and moves it to the end, where the
            // answer is taken from.
            std::erase_if(files, [&](const auto& earlier) { return earlier.first == file; });
            files.emplace_back(file, encode(table, dateFormat));
        });
    };
    script.set("writeCsv", writer(".csv", [](const ValueTable& table, DateFormat) { return toCsv(table); }));
    script.set("writeWorkbook", writer(".xlsx", toWorkbook));
    script.run(path);
    for (const auto& [file, bytes] : files)
        writeWholeFile(file, bytes);
    return files.empty() ? QString() : files.back().first;
}

} // namespace kevra
