#include "store/connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlResult>
#include <QThread>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kevra {

namespace {

using Kind = StoreError::Kind;

constexpr qsizetype MostPreparedStatements = 400;

Kind sqliteKind(int code)
{
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Kind::Busy;
    case 13: // SQLITE_FULL
        return Kind::DiskFull;
    case 19: // SQLITE_CONSTRAINT
        return Kind::Duplicate;
    default:
        return Kind::Failed;
    }
}

Kind postgresKind(const QString& state)
{
    if (state == "40001" || state == "40P01" || state == "55P03")
        return Kind::Busy;
    if (state == "23505")
        return Kind::Duplicate;
    if (state == "53100")
        return Kind::DiskFull;
    return state.isEmpty() || state.startsWith("08") || state.startsWith("57P") ? Kind::Disconnected : Kind::Failed;
}

QString summary(Kind kind, const QString& code)
{
    if (kind == Kind::Busy)
        return "目前檔案被鎖定,請重試";
    if (kind == Kind::Duplicate)
        return NumberInUse;
    if (kind == Kind::Disconnected)
        return "與資料庫伺服器的連線中斷,請重新執行";
    if (kind == Kind::DiskFull)
        return DiskFullMessage;
    if (code == "8" || code == "14" || code == "25006")
        return "無法寫入資料檔,請檢查資料夾及其權限";
    if (code == "11" || code == "26")
        return "資料檔已損壞或不是資料庫";
    return "資料庫存取失敗";
}

/// SQLite makes a new file for anyone to read, and its journal takes the file's mode; the data is its owner's from
/// the first byte. A file that cannot be made so is left to SQLite, which says why.
void createOwnerOnly(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u':') || path.startsWith(QLatin1String("file:")) || QFile::exists(path))
        return;
    QFile(path).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

/// The server's lines, each indented, as one.
QString tidied(const QString& detail)
{
    QStringList lines = detail.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.simplified();
    // The driver adds the native code in brackets, which a broken connection leaves empty.
    static const QRegularExpression emptyBrackets(R"(\s*\(\s*\))");
    return lines.join(u' ').remove(emptyBrackets).trimmed();
}

/// Whether the server's address carries a password of its own, as the driver reads the address.
bool givesPassword(const QString& address)
{
    const QByteArray options = QString(address).replace(u';', u' ').toUtf8();
    PQconninfoOption* const parsed = PQconninfoParse(options.constData(), nullptr);
    if (!parsed)
        return false;
    bool given = false;
    for (const PQconninfoOption* option = parsed; option->keyword; ++option) {
        if (qstrcmp(option->keyword, "password") == 0)
            given = option->val && *option->val;
    }
    PQconninfoFree(parsed);
    return given;
}

/// The engine's reason in Chinese where it is one of the usual ones, with the name it is about; blank for another.
/// A refused password is the one given with the address, or else the password file's, which libpq reads only then.
QString knownReason(const QString& detail, bool passwordGiven = false)
{
    if (passwordGiven && detail.contains(QLatin1String("password authentication failed")))
        return "密碼不符,請檢查輸入的密碼";
    static const std::pair<const char*, const char*> Known[] = {
        {"terminating connection due to administrator command", "伺服器已由管理者關閉"},
        {"server closed the connection unexpectedly", "伺服器意外關閉了連線"},
        {"no connection to the server", "未連上伺服器"},
        {"Connection refused", "伺服器拒絕連線,請確認主機、連接埠及伺服器是否啟動"},
        {"could not translate host name", "找不到這個主機名稱"},
        {"timeout expired", "連線逾時"},
        {"password authentication failed", "密碼不符,請檢查 .pgpass"},
        {"no password supplied", "沒有密碼,請檢查 .pgpass"},
        {"database \"", "伺服器上沒有這個資料庫"},
        {"role \"", "伺服器上沒有這個使用者"},
        {"the database system is shutting down", "伺服器正在關閉"},
        {"the database system is starting up", "伺服器正在啟動,請稍後再試"},
        {"no such table: ", "找不到資料表"},
        {"no such column: ", "找不到欄位"},
    };
    // The server names what it lacks in quotes, after a word that other reasons use too.
    if (detail.contains(QLatin1String("does not exist"))) {
        static const QRegularExpression missing(R"re(\b(relation|column) "([^"]*)" does not exist)re");
        if (const QRegularExpressionMatch found = missing.match(detail); found.hasMatch())
            return (found.captured(1) == u"relation" ? "找不到資料表(" : "找不到欄位(") + found.captured(2) + ")";
    }
    for (const auto& [english, chinese] : Known) {
        const QLatin1String known(english);
        const qsizetype at = detail.indexOf(known, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // The database, user, table or field that the engine does not know, as it was named.
        const qsizetype from = at + known.size();
        qsizetype end = -1;
        if (known.endsWith(u'"'))
            end = detail.indexOf(u'"', from);
        else if (known.endsWith(u' '))
            end = detail.indexOf(u' ', from) < 0 ? detail.size() : detail.indexOf(u' ', from);
        return QString::fromUtf8(chinese) + (end <= from ? QString() : "(" + detail.mid(from, end - from) + ")");
    }
    return {};
}

/// The driver warns on the terminal when it cannot free a statement of a connection that has gone; the failure
/// itself reaches the user as a StoreError.
void silenceDriverWarnings()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
            if (text.startsWith(QLatin1String("Unable to free statement")))
                return;
            if (previous)
                previous(type, where, text);
            else
                std::fputs(qPrintable(qFormatLogMessage(type, where, text) + u'\n'), stderr);
        });
}

/// Null on PostgreSQL and while closed.
sqlite3* sqliteOf(const QSqlDatabase& database)
{
    if (database.driverName() != "QSQLITE" || !database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

/// The wait for another's lock that is in force, which a pragma may have set apart from the connection's own.
std::optional<int> busyTimeout(sqlite3* database)
{
    sqlite3_stmt* pragma = nullptr;
    std::optional<int> milliseconds;
    if (sqlite3_prepare_v2(database, "PRAGMA busy_timeout", -1, &pragma, nullptr) == SQLITE_OK
        && sqlite3_step(pragma) == SQLITE_ROW)
        milliseconds = sqlite3_column_int(pragma, 0);
    sqlite3_finalize(pragma);
    return milliseconds;
}

/// Null on SQLite and while closed.
PGconn* libpqOf(const QSqlDatabase& database)
{
    if (database.driverName() != "QPSQL" || !database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // The driver names the type as libpq declares it.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

/// No transaction is open on the connection, as its last answer said.
bool isIdleOnServer(const QSqlDatabase& database)
{
    PGconn* connection = libpqOf(database);
    return connection && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

Decimal fromDouble(double number, int decimals)
{
    // Every number of every row passes here.
    static constexpr std::array<double, 16> Powers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale = decimals >= 0 && decimals < int(Powers.size()) ? Powers[decimals] : std::pow(10.0, decimals);
    const double units = number * scale;
    if (std::abs(units) < 1e15)
        return Decimal::scaled(std::llround(units), decimals);
    return Decimal::parse(QString::number(number, 'f', QLocale::FloatingPointShortest))
        .value_or(Decimal())
        .rounded(decimals);
}

QDate fromIsoText(QStringView text)
{
    return text.size() < 10 ? QDate() : QDate(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

} // namespace

Connection::Connection(Location location, int busyMilliseconds)
    : m_location(std::move(location)), m_busyMilliseconds(busyMilliseconds),
      m_database(QSqlDatabase::addDatabase(isSqlite() ? "QSQLITE" : "QPSQL", QUuid::createUuid().toString()))
{
    m_database.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (isSqlite()) {
        m_database.setDatabaseName(m_location.address);
        m_database.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyMilliseconds));
    } else {
        silenceDriverWarnings();
        m_database.setConnectOptions("connect_timeout=10 application_name=kevra " + m_location.address);
    }
}

Connection::~Connection()
{
    close();
    const QString name = m_database.connectionName();
    m_database = {};
    QSqlDatabase::removeDatabase(name);
}

void Connection::open()
{
    if (m_broken && inTransaction)
        throw StoreError(Kind::Disconnected, summary(Kind::Disconnected, {}));
    // Between two transactions nothing is lost by connecting anew, and the statement at hand has not been sent yet.
    // Within one, begun here or by a statement of its own, the next statement finds out and the whole of it fails:
    // on a new connection it would be stored by itself.
    if (!inTransaction && isIdleOnServer(m_database) && wasClosedByServer())
        m_broken = true;
    if (m_broken)
        close();
    if (m_database.isOpen())
        return;
    if (isSqlite())
        createOwnerOnly(m_location.address);
    if (!m_database.open()) {
        const QString what = isSqlite() ? "無法開啟資料檔 " + m_location.address : QString("無法連接資料庫伺服器");
        const QString reason = tidied(m_database.lastError().databaseText());
        const QString known = isSqlite() ? QString() : knownReason(reason, givesPassword(m_location.address));
        // A server that was there and is not back yet is an outage, which keeps what the user was entering.
        throw StoreError(m_wasConnected ? Kind::Disconnected : Kind::Failed,
                         known.isEmpty() ? what : what + "\n" + known, nullptr, reason);
    }
    m_wasConnected = !isSqlite();
    auto closeAgain = qScopeGuard([this] { close(); });
    if (isSqlite()) {
        // No WAL: the data folder may lie on a network share.
        for (const char* pragma : {"synchronous = FULL", "case_sensitive_like = ON", "cache_size = -20000"})
            runOnce(QString("PRAGMA ") + pragma);
    } else {
        runOnce(
            QString("SET lock_timeout = %1; SET client_min_messages = error; SET jit = off").arg(m_busyMilliseconds));
        if (m_present)
            holdPresence();
    }
    closeAgain.dismiss();
}

void Connection::settleWrites()
{
    sqlite3* database = sqliteOf(m_database);
    if (!database || !inTransaction)
        return;
    // Told as a statement's failure of the same code is.
    const auto check = [this](int code) {
        if (code != SQLITE_OK)
            throw failure(QSqlError({}, QString::fromUtf8(sqlite3_errstr(code)), QSqlError::StatementError,
                                    QString::number(code)));
    };
    // A page is written to the data file only once the journal keeps what it held, as when the cache overflows.
    // Another station that is reading keeps the file from being written: then the commit waits for it as ever. It is
    // not waited for here, or the window of the long work would stand still for the whole of the wait.
    const int wait = busyTimeout(database).value_or(m_busyMilliseconds);
    sqlite3_busy_timeout(database, 0);
    const int flushed = sqlite3_db_cacheflush(database);
    sqlite3_busy_timeout(database, wait);
    if (flushed == SQLITE_BUSY)
        return;
    check(flushed);
    sqlite3_file* file = nullptr;
    check(sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, static_cast<void*>(&file)));
    if (file && file->pMethods)
        check(file->pMethods->xSync(file, SQLITE_SYNC_NORMAL));
}

QString Connection::lostReason()
{
    if (!wasClosedByServer())
        return {};
    m_broken = true;
    return m_lost;
}

bool Connection::wasClosedByServer()
{
    PGconn* connection = libpqOf(m_database);
    if (!connection)
        return false;
    // An idle connection is sent nothing, so whatever waits on it is the server's farewell: its last message, then
    // the end. Reading it does not wait.
    constexpr int Reads = 3;
    for (int read = 0; read < Reads && PQstatus(connection) == CONNECTION_OK; ++read) {
        if (!PQconsumeInput(connection))
            break;
    }
    if (PQstatus(connection) == CONNECTION_OK)
        return false;
    const QString reason = knownReason(tidied(QString::fromUtf8(PQerrorMessage(connection))));
    m_lost = reason.isEmpty() ? QString("伺服器已關閉連線") : reason;
    return true;
}

void Connection::close()
{
    // A statement is freed on the server, so before closing; a broken connection is spared the attempt.
    if (!m_broken)
        m_prepared.clear();
    m_database.close();
    m_prepared.clear();
    m_broken = false;
}

int Connection::run(const QString& sql, const QList<Value>& parameters, const Reader& read, Planning planning)
{
    return run(sql, parameters, planning, [&](QSqlQuery& query) { return fetch(query, read); });
}

int Connection::readRows(const QString& sql, const QList<Value>& parameters, const RowReader& read, Planning planning)
{
    return run(sql, parameters, planning, [&](QSqlQuery& query) { return fetchRows(query, read); });
}

int Connection::run(const QString& sql, const QList<Value>& parameters, Planning planning,
                    const std::function<int(QSqlQuery&)>& fetch)
{
    open();
    // SQLite plans each run for its values anyway.
    const bool keeps = planning == Planning::Kept || isSqlite();
    // Taken out while in use, since `read` may run the same statement.
    const auto kept = keeps ? m_prepared.find(sql) : m_prepared.end();
    const bool isKept = kept != m_prepared.end();
    QSqlQuery query = isKept ? std::move(*kept) : QSqlQuery(m_database);
    if (isKept) {
        m_prepared.erase(kept);
    } else {
        // PostgreSQL's forward-only mode would lose the rest of the rows at the next statement.
        query.setForwardOnly(isSqlite());
        if (!query.prepare(sql))
            throw failure(query.lastError());
    }
    for (int index = 0; index < parameters.size(); ++index)
        query.bindValue(index, bound(parameters[index]));
    if (trace)
        trace(sql, query.boundValues());

    const auto keep = qScopeGuard([&] {
        query.finish();
        if (!keeps)
            return;
        if (m_prepared.size() >= MostPreparedStatements && !inTransaction)
            m_prepared.clear();
        if (!m_prepared.contains(sql))
            m_prepared.emplace(sql, std::move(query));
    });
    if (!query.exec())
        throw failure(query.lastError());
    const int changed = fetch(query);
    if (eachStatement && inTransaction)
        eachStatement();
    return changed;
}

int Connection::runOnce(const QString& sql, const Reader& read)
{
    open();
    // A changed structure would fail statements that PostgreSQL has already planned.
    if (sql.startsWith("DROP", Qt::CaseInsensitive) || sql.startsWith("ALTER", Qt::CaseInsensitive))
        m_prepared.clear();
    QSqlQuery query(m_database);
    query.setForwardOnly(isSqlite());
    if (!query.exec(sql))
        throw failure(query.lastError());
    return fetch(query, read);
}

int Connection::fetch(QSqlQuery& query, const Reader& read)
{
    while (query.next()) {
        if (read)
            read(query);
    }
    if (query.lastError().isValid())
        throw failure(query.lastError());
    return query.numRowsAffected();
}

int Connection::fetchRows(QSqlQuery& query, const RowReader& read)
{
    const QVariant handle = query.result()->handle();
    if (!isSqlite() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) {
        const EngineRow row(query);
        return fetch(query, [&](QSqlQuery&) { read(row); });
    }
    // The driver stepped to the first row as it ran the statement, or reset the statement when there was none; the
    // rest are stepped to here, and finishing the query resets the statement again.
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (sqlite3_data_count(statement) == 0)
        return query.numRowsAffected();
    const EngineRow row(statement);
    int status = SQLITE_ROW;
    for (; status == SQLITE_ROW; status = sqlite3_step(statement))
        read(row);
    if (status != SQLITE_DONE) {
        sqlite3* database = sqlite3_db_handle(statement);
        throw failure(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(database)), QSqlError::StatementError,
                                QString::number(sqlite3_extended_errcode(database))));
    }
    return query.numRowsAffected();
}

QVariant Connection::bound(const Value& value) const
{
    if (value.isFlag())
        return value.flag();
    if (value.isDate() && value.isEmpty() && !isSqlite())
        return QStringLiteral("-infinity");
    const QString text = value.text();
    return text.isNull() ? QStringLiteral("") : text;
}

namespace {

/// A report reads numbers by the hundred thousand, so they are taken as the driver holds them. A null one holds 0.
Decimal numberOf(const QVariant& field, const Column& column)
{
    switch (field.typeId()) {
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(field.constData());
    case QMetaType::Double:
        return fromDouble(*static_cast<const double*>(field.constData()), column.decimals);
    case QMetaType::QString: // PostgreSQL's exact numbers
        return Decimal::parse(*static_cast<const QString*>(field.constData())).value_or(Decimal());
    default:
        return field.isNull() ? Decimal() : Decimal(field.toLongLong());
    }
}

} // namespace

Decimal Connection::readNumber(const QSqlQuery& query, int index, const Column& column)
{
    return numberOf(query.value(index), column);
}

void Connection::read(const QSqlQuery& query, int index, const Column& column, Value& into)
{
    read(query.value(index), column, into);
}

void Connection::read(QVariant field, const Column& column, Value& into)
{
    if (column.isNumber()) {
        into = numberOf(field, column);
    } else if (column.isText() && field.typeId() == QMetaType::QString) {
        // Texts too, taken out of the copy rather than copied once more. A null one holds a null text.
        QString& text = *static_cast<QString*>(field.data());
        if (text.isNull())
            into = column.empty();
        else
            into = std::move(text);
    } else if (field.isNull()) {
        into = column.empty();
    } else if (column.isText()) {
        into = field.toString();
    } else if (column.type == Type::Date) {
        into = field.typeId() == QMetaType::QDate ? field.toDate() : fromIsoText(field.toString());
    } else {
        into = field.toBool();
    }
}

QStringView EngineRow::text(int index) const
{
    const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(m_statement, index));
    return QStringView(units, sqlite3_column_bytes16(m_statement, index) / qsizetype(sizeof(char16_t)));
}

QVariant EngineRow::field(int index) const
{
    // As the driver hands it.
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, index);
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, index)),
                          sqlite3_column_bytes(m_statement, index));
    default:
        return text(index).toString();
    }
}

Decimal EngineRow::number(int index, const Column& column) const
{
    if (m_query)
        return Connection::readNumber(*m_query, index, column);
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        return Decimal(sqlite3_column_int64(m_statement, index));
    case SQLITE_FLOAT:
        return fromDouble(sqlite3_column_double(m_statement, index), column.decimals);
    default:
        return numberOf(field(index), column);
    }
}

void EngineRow::read(int index, const Column& column, Value& into) const
{
    if (m_query)
        Connection::read(*m_query, index, column, into);
    else if (column.isNumber())
        into = number(index, column);
    else if (column.isText() && sqlite3_column_type(m_statement, index) == SQLITE_TEXT)
        // Into the text the value holds where it is its own, so that a line read over the last one makes none.
        into.setText(text(index));
    else
        Connection::read(field(index), column, into);
}

StoreError Connection::failure(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    const Kind kind = isSqlite() ? sqliteKind(code.toInt()) : postgresKind(code);
    m_broken |= kind == Kind::Disconnected;
    const QString detail = tidied(error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
    const QString what = summary(kind, isSqlite() ? QString::number(code.toInt() & 0xff) : code);
    // The engine's own words go to the log; the clerk reads ours.
    const QString known = knownReason(detail);
    return {kind, known.isEmpty() ? what : what + "\n" + known, nullptr, detail};
}

// The presence lock is PostgreSQL's advisory lock, or a transaction kept open on an empty SQLite file beside the
// data. Either is given up by itself when a program dies.
bool Connection::tryPresence(bool exclusive)
{
    if (!isSqlite()) {
        bool held = false;
        runOnce(exclusive ? "SELECT pg_try_advisory_lock(0, 0)" : "SELECT pg_try_advisory_lock_shared(0, 0)",
                [&](QSqlQuery& query) { held = query.value(0).toBool(); });
        return held;
    }
    m_presenceFile.reset();
    auto file = std::make_unique<Connection>(Location{Engine::Sqlite, m_location.address + ".lock"}, 200);
    try {
        file->runOnce(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
        file->runOnce("SELECT COUNT(*) FROM sqlite_master");
    } catch (const StoreError& error) {
        if (error.kind() != Kind::Busy)
            throw;
        return false;
    }
    m_presenceFile = std::move(file);
    return true;
}

void Connection::holdPresence()
{
    // A starting workstation holds the lock alone for a moment while it clears its leftovers.
    constexpr int Attempts = 10;
    constexpr int PauseMilliseconds = 100;
    for (int attempt = 1; !tryPresence(false); ++attempt) {
        if (attempt == Attempts)
            throw StoreError(Kind::Failed, "其他工作站正在進行資料維護,請稍後再進入");
        QThread::msleep(PauseMilliseconds);
    }
    m_present = true;
}

bool Connection::takeExclusive()
{
    // On the server a workstation that has just closed holds its lock until its server process has ended, a moment
    // later.
    constexpr int Attempts = 5;
    constexpr int PauseMilliseconds = 100;
    for (int attempt = 1; attempt < Attempts && !isSqlite(); ++attempt) {
        if (tryPresence(true))
            return true;
        QThread::msleep(PauseMilliseconds);
    }
    if (tryPresence(true))
        return true;
    if (isSqlite() && m_present)
        holdPresence();
    return false;
}

void Connection::releaseExclusive()
{
    if (!isSqlite())
        runOnce("SELECT pg_advisory_unlock(0, 0)");
    else if (m_present)
        holdPresence();
    else
        m_presenceFile.reset();
}

} // namespace kevra
