/*
 * Keeps the change log table: builds and stores its rows, moves them out to a CSV file, and
 * describes changed settings as text. insertlog() stores what changeLogRow() builds, provided that
 * isLogging() agrees. Archiving first reserves a file name, then copies and deletes the rows in
 * one transaction, and finally decides from the kind of failure whether the file stays. ChksysMark
 * works apart from the table: it keeps the earlier settings and sets them against later ones
 * position by position.
 */
#include "shell/change_log.h"

#include "base/text.h"
#include "platform/desktop.h"
#include "platform/whole_file.h"
#include "schema/tables.h"
#include "store/upkeep.h"

#include <QDir>

namespace kevra {

namespace {

// Exactly this many rows is still allowed; the archive becomes due with the next one.
constexpr int MostRows = 10'000;

struct ButtonWord {
    const char* button;
    const char* chinese;
    const char* english;
};

constexpr ButtonWord ButtonWords[] = {
    {"newbtn", "新增", "New"},    {"seabtn", "查詢", "Inquiry"},     {"editbtn", "修改", "Modify"},
    {"delbtn", "刪除", "Delete"}, {"savebtn", "存檔", "Save"},       {"abortbtn", "放棄", "Abort"},
    {"prnbtn", "列印", "Print"},  {"showbtn", "調整", "Adjustment"},
};

// Case and outer blanks are ignored, so " SaveBtn " becomes "Save". A command that matches no
// button comes back as it was given, blanks included.
QString commandWord(const QString& command, bool english)
{
    for (const ButtonWord& word : ButtonWords) {
        if (command.trimmed().toLower() == word.button)
            return english ? word.english : word.chinese;
    }
    return command;
}

// An empty list stands for a missing table; isLogging() and crtkvlog() both rely on that.
QStringList storedColumns(Database& database)
{
    return database.columnNames(syskvlog::table.label());
}

bool isLogging(Context& context)
{
    return context.settings.changeLogOn() && !storedColumns(context.db()).isEmpty();
}

Error archiveFailure(const QFileDevice& file)
{
    return Error(QString("無法寫入異動記錄封存檔 %1\n%2")
                     .arg(QDir::toNativeSeparators(file.fileName()), fileProblem(file, FileUse::Write)),
                 file.errorString());
}

/// Creates the file, empty, so that no other workstation can choose the same name.
QString reserveArchive(const Context& context)
{
    // The day is the working date but the hour comes from the clock, so the two can disagree after
    // midnight. At nine the name ends in "_09.csv", and further archives of that hour in
    // "_09_2.csv", "_09_3.csv" and so on.
    const QString stem = context.home.createFolder("upd") + "/kvlog" + context.today().toString("yyyyMMdd")
                         + context.clock().toString("_HH");
    for (int number = 1;; ++number) {
        QFile file(number == 1 ? stem + ".csv" : stem + QString("_%1.csv").arg(number));
        // NewOnly tests for the file and creates it in one step, so a name that exists fails here
        // and the next number is tried.
        if (file.open(QIODevice::NewOnly))
            return file.fileName();
        // When opening failed although no such file exists, the name was not the obstacle. Another
        // number would fail as well and the loop would not end.
        if (!file.exists())
            throw archiveFailure(file);
    }
}

// The heading and the rows both pass through here, which keeps their columns in the same order.
QByteArray csvLine(const std::function<QString(const Column&)>& field)
{
    QStringList fields;
    for (const Column* column : syskvlog::table.columns)
        fields << field(*column);
    return fields.join(u',').toUtf8() + "\r\n";
}

void writeArchive(Database& database, const QString& path)
{
    // Without the byte order mark a spreadsheet takes the file for code page 950.
    QByteArray bytes = "\xEF\xBB\xBF" + csvLine(&Column::label);
    database.each(from(syskvlog::table), [&](Row&& row) {
        bytes += csvLine([&](const Column& column) {
            // Quotes inside a text are doubled before it is wrapped in quotes: 5" is written as
            // "5""". Commas and line breaks then stay within their field.
            QString text = row.value(column).text();
            return column.isText() ? QString(u'"' + text.replace("\"", "\"\"") + u'"') : text;
        });
    });
    writeWholeFile(path, bytes);
}

void moveRowsTo(Database& database, const QString& path)
{
    database.transaction([&] {
        // Locked before the copy, so that the rows deleted are the rows written. If the file
        // cannot be written, the exception leaves before the delete.
        database.lock(syskvlog::table);
        writeArchive(database, path);
        database.remove(syskvlog::table, {});
    });
}

/// One entry for each position: a Chinese character fills the first of its two.
QStringList byPosition(const QString& string)
{
    // "A中B" gives four entries: "A", "中", an empty one and "B".
    QStringList positions;
    for (const char32_t character : string.toUcs4()) {
        positions << QString::fromUcs4(&character, 1);
        if (textWidth(positions.last()) > 1)
            positions << QString();
    }
    return positions;
}

// From "10" to "110" the lengths 2 and 3 are noted first, then position 2 as 0/1 and position 3 as
// ^/0. Equal texts give an empty result.
QString differences(const QStringList& before, const QStringList& after, bool english)
{
    QString text;
    if (before.size() != after.size())
        text = QString(english ? "Original length:%1New length:%2," : "原長:%1新長:%2,")
                   .arg(before.size())
                   .arg(after.size());
    for (qsizetype at = 0; at < std::max(before.size(), after.size()); ++at) {
        // "^" marks a position beyond the end of the shorter text. The second half of a wide
        // character is an empty entry instead, so the two can be told apart.
        const QString was = before.value(at, "^");
        const QString is = after.value(at, "^");
        if (was != is)
            text += QString::number(at + 1).rightJustified(4) + ":" + was + "/" + is + ",";
    }
    return text;
}

QString tag(char set, bool english)
{
    // Set 1 has a blank in place of its number, and sets 1 to 3 keep the Chinese tag in English
    // too.
    if (set == '1')
        return "<參 >";
    return QString(english && set != '2' && set != '3' ? "<Parameter%1>" : "<參%1>").arg(set);
}

} // namespace

void crtkvlog(Database& database)
{
    // The usual start ends here, without a transaction or a lock.
    if (storedColumns(database).contains(syskvlog::rem.label()))
        return;
    database.transaction([&] {
        database.lockKey(syskvlog::rem, {});
        // The columns are read again under the lock, because another workstation may have created
        // or altered the table since the first look.
        const QStringList columns = storedColumns(database);
        if (columns.isEmpty())
            database.createTable(syskvlog::table);
        else if (!columns.contains(syskvlog::rem.label()))
            database.execute("ALTER TABLE syskvlog ADD COLUMN rem TEXT NOT NULL DEFAULT ''");
    });
}

void insertlog(Context& context, const QString& screen, const QString& key, const QString& command, const QString& mark,
               const QString& note, const QString& remark)
{
    if (isLogging(context))
        context.db().insert({changeLogRow(context, screen, key, command, mark, note, remark)});
}

Row changeLogRow(const Context& context, const QString& screen, const QString& key, const QString& command,
                 const QString& mark, const QString& note, const QString& remark)
{
    // A single reading serves both date and time, so they cannot fall on either side of midnight.
    // The date inside transnote is the working date and may differ from this one.
    const QDateTime now = context.clock();
    return Row(syskvlog::table)
        .set(syskvlog::datadate, now.date())
        .set(syskvlog::sysname, screen)
        .set(syskvlog::tradeno, key)
        .set(syskvlog::starttime, now.toString("HH:mm:ss"))
        .set(syskvlog::cmdname, commandWord(command, context.settings.english()))
        .set(syskvlog::hostid, machineName())
        .set(syskvlog::osuser, osUserName())
        .set(syskvlog::dbuser, context.user.id)
        .set(syskvlog::okmark, mark)
        .set(syskvlog::rem, remark)
        .set(syskvlog::transnote, context.today().toString("yyyyMMdd/") + note + context.runId());
}

bool changeLogNeedsArchive(Context& context)
{
    // The rows are counted only when the log is on and its table exists.
    return isLogging(context) && context.db().count(from(syskvlog::table)) > MostRows;
}

std::optional<QString> archiveChangeLog(Context& context)
{
    Database& database = context.db();
    const QString path = reserveArchive(context);
    try {
        // It is for the user to say whether to wait.
        withoutPatience(database, [&] { moveRowsTo(database, path); });
    } catch (const Error& error) {
        // The cast gives null for an error that is not a StoreError; such an error counts as not
        // busy and is thrown on.
        const auto* failure = dynamic_cast<const StoreError*>(&error);
        const bool busy = failure && failure->kind() == StoreError::Kind::Busy;
        // After a lost connection the rows may be gone all the same, so a written archive stays.
        if (busy || QFileInfo(path).size() == 0)
            QFile::remove(path);
        if (!busy)
            throw;
        return std::nullopt;
    }
    return path;
}

QString ChksysMark::compare(const Settings& after) const
{
    QString text;
    // The view leaves out the literal's closing null, which a loop over the literal itself would
    // treat as one more set.
    for (const char set : std::string_view("1234567890")) {
        const QString name = Settings::stringName(set);
        const QString part =
            differences(byPosition(m_before.value(name)), byPosition(after.value(name)), after.english());
        if (!part.isEmpty())
            text += tag(set, after.english()) + part;
    }
    // The later settings decide both the language and whether an empty result is replaced by a
    // sentence.
    if (text.isEmpty() && after.showsSettingsChanges())
        return after.english() ? "Parameter no change" : "參數無異動";
    return text;
}

} // namespace kevra
