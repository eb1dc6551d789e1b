#include "store/upkeep.h"

#include <QRegularExpression>

namespace kevra {

namespace {

constexpr int BriefWaitMilliseconds = 200;

/// Semicolons and key words in what is left are really the statement's own.
QString withoutQuotesAndComments(QString sql)
{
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
    const QString setting = database.engine() == Engine::Sqlite ? "PRAGMA busy_timeout" : "SET lock_timeout";
    database.execute(setting + " = " + QString::number(milliseconds));
}

} // namespace

void reindexTable(Database& database, const Table& table)
{
    const QString name = Expr::name(table.name).sql();
    const bool sqlite = database.engine() == Engine::Sqlite;
    database.execute((sqlite ? "REINDEX " : "REINDEX TABLE ") + name);
    database.execute((sqlite ? "ANALYZE " : "VACUUM (ANALYZE) ") + name);
}

void compact(Database& database)
{
    if (database.engine() == Engine::Sqlite)
        database.execute("VACUUM");
}

void checkFile(Database& file)
{
    const QString verdict = file.execute("PRAGMA quick_check(1)").front().at(0).text();
    if (verdict != "ok")
        throw StoreError(StoreError::Kind::Failed, "資料檔已損壞或不是資料庫", nullptr, verdict);
}

QString integrityFault(Database& file, const std::function<bool()>& goOn)
{
    if (file.engine() != Engine::Sqlite)
        return {};
    for (QString table : file.tableNames()) {
        if (!goOn())
            break;
        const QString quoted = u'"' + table.replace(u'"', "\"\"") + u'"';
        QStringList faults;
        for (const Row& line : file.execute("PRAGMA integrity_check(" + quoted + ")"))
            faults << line.at(0).text();
        if (faults != QStringList{"ok"})
            return faults.join(u'\n');
    }
    return {};
}

void withoutPatience(Database& database, const std::function<void()>& work)
{
    const int usual = lockWait(database);
    setLockWait(database, BriefWaitMilliseconds);
    try {
        work();
    } catch (...) {
        setLockWait(database, usual);
        throw;
    }
    setLockWait(database, usual);
}

void runTypedStatement(Database& database, const QString& sql)
{
    static const QRegularExpression notOne(R"(^;?$|;\s*\S|^(begin|start|savepoint)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    if (withoutQuotesAndComments(sql).contains(notOne))
        throw Refusal("請輸入一個 SQL 指令;不可一次多個,也不可開始交易", Refusal::Tone::Stop);
    database.execute(sql);
}

} // namespace kevra
