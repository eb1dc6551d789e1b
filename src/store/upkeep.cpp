#include "store/upkeep.h"

#include <QRegularExpression>

namespace kevra {

namespace {

/// Semicolons and key words in what is left are really the statement's own.
QString withoutQuotesAndComments(QString sql)
{
    static const QRegularExpression inert(R"('[^']*'|"[^"]*"|--[^\n]*|/\*.*?\*/|(\$\w*\$).*?\1)",
                                          QRegularExpression::DotMatchesEverythingOption);
    return sql.replace(inert, " ").trimmed();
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
        throw StoreError(StoreError::Kind::Failed, "資料檔已損壞或不是資料庫\n" + verdict);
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
