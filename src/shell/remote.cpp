/*
 * Carries out SQL on a second database connection and turns its failures into wait lines and stop
 * messages. The free functions at the top list servers and test a login, yielding the Location
 * from which a Remote is built. Statements pass through use(), which under manual commits opens a
 * transaction when none is open and refuses further work after a failure, until sqlsettrans() goes
 * back to automatic. sqlsettrans() and sqlsetcomi() bypass it and repeat through persist(). The
 * mark and log methods are built on sqlrun().
 */
#include "shell/remote.h"

#include "base/text.h"
#include "platform/desktop.h"
#include "schema/tables.h"

#include <QDir>
#include <QRegularExpression>

namespace kevra {

namespace {

constexpr int DefaultCommitAttempts = 20;

int commitAttempts(const Settings& settings)
{
    // Blank or non-numeric text converts to 0 and so gives 20. Without this, persist() would
    // report failure without having tried once.
    const int stated = settings.get(pos::commitAttempts).toInt();
    return stated > 0 ? stated : DefaultCommitAttempts;
}

/// 0 is no limit.
int lookupAttempts(const Settings& settings)
{
    // Blank or non-numeric text converts to 0 as well, so an unset position means no limit.
    return settings.get(pos::lookupAttempts).toInt();
}

// One `name='value' ` pair of a libpq connection string. Backslashes are doubled before quotes are
// escaped: the other way round, the backslash put before a quote would be doubled and the quote
// would end the value. "it's" becomes 'it\'s'. Both parts go in by one arg() call, so a "%1"
// inside a password stays as it is.
QString attribute(const char* name, const QString& value)
{
    return QString("%1='%2' ").arg(name, value.trimmed().replace("\\", "\\\\").replace("'", "\\'"));
}

/// The column of `sysinit` for the string "_xsysmark2" is "sysmark2".
constexpr QLatin1StringView StringPrefix("_x");

// Follows the order of Settings::Sets: "sysmark" for '1', "sysmark2" for '2', "sysmarka" for 'a'.
// getsqlmark() matches results to names by this order.
QStringList markColumns()
{
    QStringList columns;
    for (const char set : Settings::Sets)
        columns << Settings::stringName(set).mid(StringPrefix.size());
    return columns;
}

} // namespace

// The comma is tested first, so "db1,5433" splits there whatever colons it holds. "[::1]:5433"
// gives "::1" and "5433". The port is not checked to be a number.
std::pair<QString, QString> hostAndPort(const QString& server)
{
    const QString given = server.trimmed();
    if (given.contains(u','))
        return {given.section(u',', 0, 0), given.section(u',', 1)};
    // An address of IPv6 has colons of its own, and takes its port after brackets.
    if (given.startsWith(u'[') && given.contains("]:"))
        return {given.section("]:", 0, 0).mid(1), given.section("]:", 1)};
    // Exactly one colon separates a port. A bare "::1" has two and is returned whole as the host.
    if (given.count(u':') == 1)
        return {given.section(u':', 0, 0), given.section(u':', 1)};
    return {given, {}};
}

std::optional<Location> getcnt(const QString& server, const QString& database, const QString& user,
                               const QString& password, QString* reason)
{
    const auto [host, port] = hostAndPort(server);
    const Location location{Engine::Postgres, attribute("host", host) + attribute("port", port)
                                                  + attribute("dbname", database) + attribute("user", user)
                                                  + attribute("password", password)};
    // This connection only proves that the server answers and accepts the login. The caller gets
    // the Location, not the connection, and opens its own.
    try {
        Database(location).execute("SELECT 1");
    } catch (const StoreError& error) {
        // The first line of the message is dropped and the rest kept, so a message of one line
        // gives an empty reason. On success `reason` is left untouched.
        if (reason)
            *reason = error.message().section(u'\n', 1).trimmed();
        return std::nullopt;
    }
    return location;
}

QStringList getSqlServersList(const RemoteFeedback& feedback)
{
    feedback.waitLine("尋找可用的 SQL 伺服器 ... 請稍待");
    QFile file(qEnvironmentVariable("PGSERVICEFILE", QDir::home().filePath(".pg_service.conf")));
    // A missing or unreadable file gives an empty list, not an error.
    const QString services = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    QStringList servers;
    for (const QString& line : services.split(u'\n')) {
        // The whole key must be "host", which leaves out "hostaddr" and lines commented out with
        // "#".
        if (line.section(u'=', 0, 0).trimmed() != "host")
            continue;
        QString host = line.section(u'=', 1).trimmed();
        // Done before the duplicate test, so that "localhost" and this machine's own name make one
        // entry.
        if (host.compare("localhost", Qt::CaseInsensitive) == 0)
            host = machineName();
        if (!servers.contains(host, Qt::CaseInsensitive))
            servers << host;
    }
    servers.sort(Qt::CaseInsensitive);
    feedback.waitLine({});
    return servers;
}

// The context is held by reference and must outlive this object.
Remote::Remote(Context& context, Location server, RemoteFeedback feedback)
    : m_context(context), m_database(std::move(server)), m_feedback(std::move(feedback))
{
}

QString Remote::text(Wording wording) const
{
    return m_context.settings.english() ? wording.english : wording.chinese;
}

// Does nothing while a transaction is open, so use() can call it before every statement.
void Remote::begin()
{
    if (!m_transaction.isEmpty())
        return;
    m_database.execute("BEGIN");
    // Asking for the id makes the server assign one even before anything is written. It is kept
    // only once both statements have succeeded, and sqlsetcomi() needs it to learn the outcome.
    m_transaction = m_database.execute("SELECT pg_current_xact_id()::text").front().at(0).text();
}

// After a failure nothing more may run in a transaction: on a new connection it would be stored by itself.
void Remote::use(const std::function<void()>& work)
{
    if (m_spoiled)
        throw StoreError(StoreError::Kind::Failed, "交易已中斷");
    try {
        // sqlsetcomi() clears the id, so the first statement after a commit opens the next
        // transaction here.
        if (m_commits == Commits::Manual)
            begin();
        work();
    } catch (const StoreError&) {
        // With automatic commits a failed statement stands alone, and the next one may run.
        m_spoiled = m_commits == Commits::Manual;
        throw;
    }
}

Value Remote::getsqlname(const Column& field, const Expr& condition)
{
    const int limit = lookupAttempts(m_context.settings);
    // This is also what the caller gets after giving up, so a failed lookup looks the same as an
    // empty field.
    Value found = field.empty();
    for (int attempt = 1; limit <= 0 || attempt <= limit; ++attempt) {
        try {
            use([&] { found = m_database.value(from(*field.table).select({field}).where(condition)); });
            break;
        } catch (const StoreError&) {
            m_feedback.waitLine(text({"遠端存取中.........#", "Remote Access.........#"}) + "3");
        }
        // Once spoiled, use() refuses every further try. Under manual commits the first failure
        // therefore ends the loop, whatever the limit.
        if (m_spoiled || m_feedback.givenUp())
            break;
    }
    return found;
}

// Tries once. No value means failure, while a value without rows means that the statement ran and
// returned none; savesqlmark() depends on the difference.
std::optional<Rows> Remote::sqlrun(const QString& statement, const QList<Value>& parameters)
{
    std::optional<Rows> rows;
    try {
        use([&] { rows = m_database.execute(statement, parameters); });
    } catch (const StoreError&) {
        m_feedback.stopMessage(
            text({"通道無法建立,請重新進入", "Connection can not be established, please re-enter the"}));
    }
    return rows;
}

// An attempt fails by returning false or by throwing, and must bear being repeated. With a limit
// of 20 the first try is silent, tries 2 to 20 show their number, and then the stop message
// follows.
bool Remote::persist(const std::function<bool()>& attempt, Wording waitLine, Wording stopMessage)
{
    for (int number = 1; number <= commitAttempts(m_context.settings); ++number) {
        if (number > 1)
            m_feedback.waitLine(text(waitLine) + QString::number(number).rightJustified(5));
        try {
            if (attempt())
                return true;
        } catch (const StoreError&) {
            // The next attempt connects anew.
        }
    }
    m_feedback.stopMessage(text(stopMessage));
    return false;
}

bool Remote::sqlsettrans(Commits commits)
{
    const auto attempt = [&] {
        if (commits == Commits::Manual) {
            begin();
        } else {
            // Sent directly, since use() would refuse it in a spoiled transaction. PostgreSQL only
            // warns when no transaction is open. The state below is reset only after the rollback
            // has succeeded.
            m_database.execute("ROLLBACK");
            m_transaction.clear();
            m_spoiled = false;
        }
        // Set last, so that a failed switch leaves the old mode in force.
        m_commits = commits;
        return true;
    };
    return persist(
        attempt,
        {"通道品質不良,請檢查通道<trans error>.....#",
         "Connection quality is poor, check the connection<trans error>.....#"},
        {"通道連結不成功(Set Trans. Error),請重存", "Connection is not successful(Set Trans. Error),please re-save"});
}

bool Remote::sqlsetcomi()
{
    const auto attempt = [&] {
        // Nothing is open, so there is nothing to store. That is a success unless the transaction
        // failed while it was being opened.
        if (m_transaction.isEmpty())
            return !m_spoiled;
        // COMMIT also succeeds on a failed transaction and on a new connection, so the server is asked what became of
        // it.
        m_database.execute("COMMIT");
        // If the connection breaks after the server has committed but before its answer arrives,
        // the next attempt sends COMMIT to no effect on a new connection, yet the id still reports
        // "committed".
        if (m_database.execute("SELECT pg_xact_status(CAST(? AS xid8))", {m_transaction}).front().at(0)
            != "committed") {
            m_spoiled = true;
            return false;
        }
        m_transaction.clear();
        return true;
    };
    return persist(attempt,
                   {"通道品質不良,請檢查通道<commimt error>...#",
                    "Connection quality is poor, check the connection<commimt error>...#"},
                   {"存檔通道連結不成功(Set Commit. Error),請重存",
                    "Save connection is not successful(Set Commit. Error),請重存"});
}

Remote::MarkResult Remote::savesqlmark(const QString& program, const QString& name)
{
    // The name goes into the SQL text, where no parameter can stand for a column, so only the
    // known columns pass.
    const QString column = name.trimmed().toLower();
    if (!markColumns().contains(column))
        return MarkResult::NoSuchString;
    // One list serves both statements below, because each names the string first and the program
    // second.
    const QList<Value> values{padToWidth(m_context.settings.value(StringPrefix + column), Settings::StringLength),
                              program};

    const std::optional<Rows> rows = sqlrun("SELECT prgname FROM sysinit WHERE prgname = ?", {program});
    if (!rows)
        return MarkResult::QueryFailed;
    if (rows->empty())
        return sqlrun("INSERT INTO sysinit (" + column + ", prgname) VALUES (?, ?)", values) ? MarkResult::Done
                                                                                             : MarkResult::NotAdded;
    return sqlrun("UPDATE sysinit SET " + column + " = ? WHERE prgname = ?", values) ? MarkResult::Done
                                                                                     : MarkResult::NotUpdated;
}

Remote::MarkResult Remote::getsqlmark(const QString& program)
{
    const QStringList columns = markColumns();
    const std::optional<Rows> rows =
        sqlrun("SELECT " + columns.join(", ") + " FROM sysinit WHERE prgname = ?", {program});
    if (!rows)
        return MarkResult::QueryFailed;
    if (rows->empty())
        return MarkResult::NoRow;
    // Only the settings in memory change here. On the earlier returns they stay as they were.
    for (int index = 0; index < columns.size(); ++index)
        m_context.settings.setValue(StringPrefix + columns[index], rows->front().at(index).text());
    // Blank strings get their default again, and numbered ones that came back shorter regain their
    // full length.
    m_context.settings.fillStrings();
    return MarkResult::Done;
}

// The entry goes through sqlrun(), so under manual commits it belongs to the open transaction, and
// its failure spoils that transaction.
void Remote::insertlog(const Row& entry, const QString& suffix)
{
    if (!m_context.settings.changeLogOn())
        return;
    QStringList names;
    QList<Value> values;
    for (const Column& column : entry.columns()) {
        if (column.is(syskvlog::rem))
            continue;
        const Value& value = entry.value(column);
        names << column.label();
        values << (value.isDate() ? value.date().toString("yyyyMMdd") : value.text());
    }

    // A blank suffix falls back to the one in the settings. "a1" leads to `syskvlog_a1`, and blank
    // in both places to `syskvlog`.
    const QString ending = (isBlank(suffix) ? m_context.settings.value(setting::remoteLogSuffix) : suffix).trimmed();
    // The suffix becomes part of the table name, so only letters, digits and underscores are
    // accepted. With anything else the statement is never sent.
    const bool isName = !ending.contains(QRegularExpression("[^A-Za-z0-9_]"));
    const QString statement = QString("INSERT INTO syskvlog%1 (%2) VALUES (%3)")
                                  .arg(ending.isEmpty() ? ending : u'_' + ending, names.join(", "),
                                       QStringList(names.size(), "?").join(", "));
    if (!isName || !sqlrun(statement, values))
        m_feedback.stopMessage(text({"LOG通道無法建立", "Log connection can not be established"}));
}

} // namespace kevra
