/*
 * Looks after a database on either engine: rebuilds indexes, gives back room, checks for damage,
 * shortens lock waits and runs a statement typed by the user. The integrity check goes table by
 * table, stops at the first faulty one and has each line of the engine put into the program's
 * words. The lock wait is a setting of the connection, so it is read, changed and put back around
 * the work.
 */
#include "store/upkeep.h"

#include <QRegularExpression>

namespace kevra {

namespace {

// Holds for each wait on a lock, not for the work as a whole.
constexpr int BriefWaitMilliseconds = 200;

/// Semicolons and key words in what is left are really the statement's own.
QString withoutQuotesAndComments(QString sql)
{
    // Whatever opens first is taken whole, so "--" within a string starts no comment, and a
    // doubled quote reads as two strings side by side. The last form is PostgreSQL's dollar
    // quoting, which ends at the same tag. SELECT ';' -- a; b comes out as SELECT.
    static const QRegularExpression inert(R"('[^']*'|"[^"]*"|--[^\n]*|/\*.*?\*/|(\$\w*\$).*?\1)",
                                          QRegularExpression::DotMatchesEverythingOption);
    return sql.replace(inert, " ").trimmed();
}

int lockWait(Database& database)
{
    const Rows setting =
        database.execute(database.engine() == Engine::Sqlite
                             ? "PRAGMA busy_timeout"
                             : "SELECT CAST(setting AS INTEGER) FROM pg_settings WHERE name = 'lock_timeout'");
    return int(setting.front().at(0).number().toInt64());
}

void setLockWait(Database& database, int milliseconds)
{
    // Neither statement takes a bound parameter, so the number is written into the text. Both
    // engines count it in milliseconds.
    const QString setting = database.engine() == Engine::Sqlite ? "PRAGMA busy_timeout" : "SET lock_timeout";
    database.execute(setting + " = " + QString::number(milliseconds));
}

} // namespace

void reindexTable(Database& database, const Table& table)
{
    const QString name = Expr::name(table.name).sql();
    const bool sqlite = database.engine() == Engine::Sqlite;
    database.execute((sqlite ? "REINDEX " : "REINDEX TABLE ") + name);
    // PostgreSQL refuses VACUUM inside a transaction.
    database.execute((sqlite ? "ANALYZE " : "VACUUM (ANALYZE) ") + name);
}

void compact(Database& database)
{
    if (database.engine() == Engine::Sqlite)
        database.execute("VACUUM");
}

void checkFile(Database& file)
{
    // The check stops at the first fault and answers "ok" when there is none. It does not compare
    // indexes with their tables; integrityFault() does that.
    const QString verdict = file.execute("PRAGMA quick_check(1)").front().at(0).text();
    if (verdict != "ok")
        throw StoreError(StoreError::Kind::Failed, "資料檔已損壞或不是資料庫", nullptr, verdict);
}

std::optional<Error> integrityFault(Database& file, const std::function<bool()>& goOn)
{
    if (file.engine() != Engine::Sqlite)
        return std::nullopt;
    for (const QString& table : file.tableNames()) {
        // Stopping early returns nothing, just as a sound file does, so the caller has to remember
        // that it stopped.
        if (!goOn())
            break;
        const QString quoted = u'"' + QString(table).replace(u'"', "\"\"") + u'"';
        QStringList faults;
        // One row of the answer can hold several lines.
        for (const Row& line : file.execute("PRAGMA integrity_check(" + quoted + ")"))
            faults << line.at(0).text().split(u'\n');
        if (faults == QStringList{"ok"})
            continue;
        QStringList told;
        for (const QString& fault : std::as_const(faults)) {
            // The engine heads its lines with the database's name, which tells the clerk nothing.
            if (!fault.startsWith(QLatin1String("***")))
                told << integrityLine(table, fault);
        }
        return Error(told.join(u'\n'), faults.join(u'\n'));
    }
    return std::nullopt;
}

QString integrityLine(const QString& table, const QString& line)
{
    // The forms that the engine's check writes; each names the index, the field or the page that it is about.
    static const QRegularExpression missingRow(R"(^row (\d+) missing from index (\S+)$)");
    static const QRegularExpression wrongCount(R"(^wrong # of entries in index (\S+)$)");
    static const QRegularExpression notUnique(R"(^non-unique entry in UNIQUE index (\S+)$)");
    static const QRegularExpression nullValue(R"(^NULL value in [^.\s]+\.(\S+)$)");
    // Only the page is captured: "Tree 4 page 9 cell 0" gives 9.
    static const QRegularExpression page(R"(^(?:On tree page|Page|Tree \d+ page) (\d+)\b)");
    const QString trimmed = line.trimmed();
    QRegularExpressionMatch found;
    if ((found = missingRow.match(trimmed)).hasMatch())
        return QString("資料表 %1 的索引 %2 缺少第 %3 筆資料").arg(table, found.captured(2), found.captured(1));
    if ((found = wrongCount.match(trimmed)).hasMatch())
        return QString("資料表 %1 的索引 %2 筆數與資料不符").arg(table, found.captured(1));
    if ((found = notUnique.match(trimmed)).hasMatch())
        return QString("資料表 %1 的唯一索引 %2 有重複的值").arg(table, found.captured(1));
    if ((found = nullValue.match(trimmed)).hasMatch())
        return QString("資料表 %1 的欄位 %2 有空值").arg(table, found.captured(1));
    if ((found = page.match(trimmed)).hasMatch())
        return QString("資料檔第 %1 頁已損壞").arg(found.captured(1));
    // Both texts are filled in by one call, so a "%1" within the engine's line stays as it is.
    return QString("資料表 %1 檢查有誤:%2").arg(table, trimmed);
}

void withoutPatience(Database& database, const std::function<void()>& work)
{
    const int usual = lockWait(database);
    setLockWait(database, BriefWaitMilliseconds);
    try {
        work();
    } catch (...) {
        // The usual wait comes back on failure too, or later work on this connection would give up
        // just as soon.
        setLockWait(database, usual);
        throw;
    }
    setLockWait(database, usual);
}

void runTypedStatement(Database& database, const QString& sql)
{
    // Refuses an empty text, anything after a semicolon, and a first word that opens a
    // transaction. "SELECT 1;" passes, and so does "SELECT 1; -- done", because comments are gone
    // by then.
    static const QRegularExpression notOne(R"(^;?$|;\s*\S|^(begin|start|savepoint)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    if (withoutQuotesAndComments(sql).contains(notOne))
        throw Refusal("請輸入一個 SQL 指令;不可一次多個,也不可開始交易", Refusal::Tone::Stop);
    database.execute(sql);
}

} // namespace kevra
