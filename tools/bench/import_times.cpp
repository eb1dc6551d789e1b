/*
 * Measures the import of a million rows from a workbook, a CSV and a count file against the same
 * statements run bare. importTimes() writes the input files and starts this program again for each
 * kind; the child goes through runImport() and prints four figures, which the parent reads. The
 * child works on three fresh companies: one timed with Answers listening, one with StatementLog
 * writing down the statements, and one for bareReplay() of that log. The log's writer and reader
 * share one byte layout and must change together.
 */
#include "bench/bare_connection.h"
#include "bench/measures.h"

#include "schema/tables.h"
#include "serials/rules/serial_import.h"
#include "stock/rules/count_file.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"
#include "support/engines.h"

#include <QDataStream>

#include <xlsxwriter.h>

#include <iostream>

namespace kevra {

namespace {

constexpr int FileRows = 1'000'000;
// The writers pick items by remainder, so each item comes 1,000,000 / 20,000 = 50 times in a file.
constexpr int Items = 20'000;

/// As a user's own workbook would be: its texts shared, dates as day numbers, one worksheet.
void writeSerialBook(const QString& path)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* dated = workbook_add_format(book);
    format_set_num_format(dated, "yyyy-mm-dd");
    // Row 123456 becomes BN00123456, G003456, 客戶3456, day 45456, price 5864 and lot L246. A lot
    // spans 500 rows in a run, while goods, customers, dates and prices repeat in cycles.
    for (int row = 0; row < FileRows; ++row) {
        worksheet_write_string(sheet, row, 0, QString("BN%1").arg(row, 8, 10, QChar(u'0')).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, row, 1, QString("G%1").arg(row % Items, 6, 10, QChar(u'0')).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, row, 2, QString("客戶%1").arg(row % 5000).toUtf8().constData(), nullptr);
        // Day number 45000 is 15 March 2023, the date from which writeSerialText() counts too.
        worksheet_write_number(sheet, row, 3, 45000 + row % 1500, dated);
        worksheet_write_number(sheet, row, 4, (row % 100000) / 4.0, nullptr);
        worksheet_write_string(sheet, row, 5, QString("L%1").arg(row / 500).toUtf8().constData(), nullptr);
    }
    // workbook_close() writes the file and also frees the workbook, so the pointer is dead
    // afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw Error("cannot write " + path);
}

/// The same rows as comma-separated text, as another program exports them.
void writeSerialText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("cannot write " + path);
    QByteArray text = "序號,品號,客戶名稱,保固止日,單價,批號\n";
    for (int row = 0; row < FileRows; ++row) {
        // Prices are quarters of a whole number, so two decimals hold them exactly: row 3 gives
        // 0.75.
        text += QString("BN%1,G%2,客戶%3,%4,%5,L%6\n")
                    .arg(row, 8, 10, QChar(u'0'))
                    .arg(row % Items, 6, 10, QChar(u'0'))
                    .arg(row % 5000)
                    .arg(QDate(2023, 3, 15).addDays(row % 1500).toString("yyyyMMdd"))
                    .arg((Decimal(row % 100000) / Decimal(4)).toString(2))
                    .arg(row / 500)
                    .toUtf8();
        // Passes the text on whenever it exceeds 1 MiB and leaves an empty buffer, so the whole
        // file is not held in memory. The write after the loop takes the rest.
        if (text.size() > (1 << 20))
            file.write(std::exchange(text, {}));
    }
    if (file.write(text) < 0 || !file.flush())
        throw Error("cannot write " + path);
}

// In the order of the columns that both serial writers put out; a column moved there must move
// here.
const QStringList SerialSlots{"sno", "goodno", "ctmname", "wddate", "saleprice", "lotno"};

/// A count terminal's lines: goods in bytes 1 to 20, the count in 21 to 26, the store in 27 to 30.
const CountFileLayout CountLayout{.goods = {1, 20, true}, .quantity = {21, 6, true}, .lot = {}, .store = {27, 4, true}};

void writeCountFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("cannot write " + path);
    QByteArray lines;
    for (int line = 0; line < FileRows; ++line) {
        lines += QString("G%1").arg(line * 7 % Items, 6, 10, QChar(u'0')).leftJustified(20).toLatin1();
        lines += QByteArray::number(1 + line % 9).rightJustified(6, '0') + "TP  \r\n";
    }
    file.write(lines);
}

/// The most this process has held, from its start: unlike getrusage(), not what the bench held before it.
double peakMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        throw Error("cannot read the memory of the process");
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the figure in kB after the six characters of the label: "VmHWM: 204800
        // kB" gives 200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    throw Error("no peak memory");
}

/// Every prepared statement with its parameters, to a file: a million rows' statements do not fit in memory.
class StatementLog {
public:
    // m_file is declared before m_stream, so the stream can be tied to it here and the file opened
    // just after.
    explicit StatementLog(const QString& path) : m_file(path), m_stream(&m_file)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw Error("cannot write " + path);
    }

    // An entry is the number of the text, the text itself at its first use, the count of
    // parameters, and for each a kind byte: 0 with a string after it, 1 for true, 2 for false. The
    // listener points at this log, so the trace must be taken off before the log goes.
    Database::Trace listener()
    {
        return [this](const QString& sql, const QVariantList& parameters) {
            // The size is read before the insertion, so texts are numbered 0, 1, 2 in order of
            // first use. bareReplay() relies on that to know when a text follows.
            const auto [known, isNew] = m_texts.try_emplace(sql, qint32(m_texts.size()));
            m_stream << known->second;
            if (isNew)
                m_stream << sql;
            m_stream << qint32(parameters.size());
            for (const QVariant& parameter : parameters) {
                // Booleans keep their type; all other values are logged, and later bound, as
                // strings.
                if (parameter.typeId() == QMetaType::Bool)
                    m_stream << quint8(parameter.toBool() ? 1 : 2);
                else
                    m_stream << quint8(0) << parameter.toString();
            }
        };
    }

private:
    QFile m_file;
    QDataStream m_stream;
    std::unordered_map<QString, qint32> m_texts;
};

/// The logged statements through Qt's driver with nothing on top, in one transaction that is committed, as the
/// import's is. In milliseconds.
double bareReplay(const Location& location, const QString& path)
{
    // Connecting and opening the log lie outside the time, reading the log's entries inside it.
    BareConnection bare(location);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("cannot read " + path);
    QDataStream stream(&file);
    QStringList texts;
    return milliseconds([&] {
        bare.begin();
        while (!stream.atEnd()) {
            qint32 text = 0;
            qint32 count = 0;
            stream >> text;
            // A number equal to the count of known texts is a new one, and its text comes next.
            // The first entry has 0 with a text, a repeat has 0 alone, and the next new statement
            // has 1 with a text.
            if (text == qint32(texts.size()))
                stream >> texts.emplace_back();
            stream >> count;
            QVariantList parameters;
            for (int index = 0; index < count; ++index) {
                quint8 kind = 0;
                stream >> kind;
                QString value;
                if (kind == 0)
                    stream >> value;
                // Kind 0 binds the string, 1 binds true and 2 binds false.
                parameters << (kind == 0 ? QVariant(value) : QVariant(kind == 1));
            }
            bare.run(texts[text], parameters);
        }
        bare.commit();
    });
}

/// A company with the items that the count file names, each held in the store.
void addItems(Database& database)
{
    Rows items;
    Rows held;
    for (int item = 0; item < Items; ++item) {
        // Spelled as writeCountFile() spells its goods, so that the lines find them.
        const QString code = QString("G%1").arg(item, 6, 10, QChar(u'0'));
        items.push_back(Row(goods::table, {{goods::goodno, code}, {goods::cost, Decimal(item % 300)}}));
        held.push_back(Row(dgoods::table, {{dgoods::goodno, code}, {dgoods::stno, "TP"}, {dgoods::quantity, 40}}));
    }
    database.transaction([&] {
        database.insert(items);
        database.insert(held);
        database.save(Row(stock::table, {{stock::stno, "TP"}}));
    });
}

/// A database of its own for each run, so that every run starts alike.
struct BenchCompany {
    // The settings must name the scratch database before openData() runs. scratch is declared
    // before context because the context is built on its folder, and so it also outlives the
    // context.
    explicit BenchCompany(Engine engine, bool holdsItems) : scratch(engine), context(scratch.folder())
    {
        scratch.configure(context.settings);
        context.settings.save();
        context.openData();
        if (holdsItems)
            addItems(context.db());
    }
    ScratchDatabase scratch;
    Context context;
};

} // namespace

/// The longest that a window would stand without answering while the work runs: from its start to the first
/// answer, between two, and from the last to its end. The progress window answers at each progress call and after
/// each statement of a transaction. It keeps what began and what ended that wait, to find where it lies.
class Answers {
public:
    // The trace notes each statement's text, and the callback after the statement uses it to name
    // the answer. Both callbacks point at this object.
    explicit Answers(Database& database) : m_database(database)
    {
        m_since.start();
        database.onEachStatement([this] { mark("after " + m_sql); });
        database.trace([this](const QString& sql, const QVariantList&) { m_sql = sql.left(100); });
    }
    // Takes both callbacks off, so the database has to outlive this object.
    ~Answers()
    {
        m_database.onEachStatement({});
        m_database.trace({});
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    Progress progress()
    {
        return [this](int done, int total) { mark(QString("progress %1/%2").arg(done).arg(total)); };
    }
    // Counts the stretch up to this call as the last wait, so call it as soon as the work ends,
    // and before longestPlace(), which would otherwise miss that stretch.
    double longestSeconds()
    {
        mark("the end");
        return double(m_longest) / 1e9;
    }
    /// Where the longest wait lay: the answer before it and the one that ended it.
    QString longestPlace() const { return "from " + m_longestFrom + " to " + m_longestTo; }

private:
    // Ends one wait and starts the next. Waits of 0.2, 0.7 and 0.3 seconds leave 0.7 with the
    // answers on either side of it; of two equal waits the first is kept.
    void mark(const QString& answer)
    {
        if (const qint64 waited = m_since.nsecsElapsed(); waited > m_longest) {
            m_longest = waited;
            m_longestFrom = m_last;
            m_longestTo = answer;
        }
        m_last = answer;
        m_since.restart();
    }

    // The start of the latest statement, at most 100 characters.
    QString m_sql;
    QString m_last = "the start";
    QString m_longestFrom;
    QString m_longestTo;
    Database& m_database;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// The child's side of importTimes(). An engine name other than sqlite means Postgres, and a kind
// that is neither of the serial ones is taken as a count file.
int runImport(const QString& kind, const QString& engineName, const QString& path)
{
    const Engine engine = engineName == "sqlite" ? Engine::Sqlite : Engine::Postgres;
    const bool isSerials = kind == "serials";
    const bool holdsItems = kind == "counts";
    const auto work = [&](Context& context, const Progress& progress) {
        if (isSerials || kind == "serial-text") {
            importSerials(
                context,
                {.path = path, .kind = isSerials ? ImportFile::Workbook : ImportFile::Csv, .slots = SerialSlots},
                progress);
            return;
        }
        // As the count window does, and then the sheet's save.
        const Row sheet(sgoods::table,
                        {{sgoods::tradeno, "T99999"}, {sgoods::stno, "TP"}, {sgoods::datadate, context.today()}});
        kevra::Lines lines(sgitem::table);
        // The lines collected here go into the save below, and both belong to the measured work.
        importCounts(context.db(), sheet, lines, countFileRecords(path, CountLayout),
                     {.priceDecimals = context.settings.decimals().price}, progress);
        // As the sheet's window saves so many lines.
        saveDocument(context, CountSheet{sheet, lines, progress});
    };
    double time = 0;
    double megabytes = 0;
    double longestWait = 0;
    {
        // Declared in this order so that Answers takes its callbacks off while the database still
        // exists.
        BenchCompany company(engine, holdsItems);
        Answers answers(company.context.db());
        time = milliseconds([&] { work(company.context, answers.progress()); });
        longestWait = answers.longestSeconds();
        // Goes to the error stream, since the parent splits standard output into exactly four
        // figures.
        std::cerr << kind.toStdString() << " on " << engineName.toStdString() << ", longest wait "
                  << answers.longestPlace().toStdString() << "\n";
        // Read before the logging and the replay, because the peak does not fall again and would
        // take in theirs.
        megabytes = peakMegabytes();
    }
    // The statements are logged in a run of their own, so that writing the log does not weigh on
    // the time above. The log lies in this company's temporary folder, so the company stays until
    // the replay is over.
    BenchCompany traced(engine, holdsItems);
    const QString log = traced.context.tempPath("log");
    {
        // The end of this block closes the log, which puts all its bytes on disk before the replay
        // reads them.
        StatementLog statements(log);
        traced.context.db().trace(statements.listener());
        work(traced.context, {});
        traced.context.db().trace({});
    }
    // A fresh company again: the traced one already holds the rows that the replay is about to
    // write.
    const BenchCompany bare(engine, holdsItems);
    const double bareTime = bareReplay(bare.scratch.location(), log);
    QFile::remove(log);
    // The import and the replay in milliseconds, the peak in megabytes and the longest wait in
    // seconds, in the order that importTimes() reads them.
    std::cout << time << ' ' << bareTime << ' ' << megabytes << ' ' << longestWait << std::flush;
    return EXIT_SUCCESS;
}

// The input files are kept in the import folder and used again by later runs. After a change to a
// writer or to FileRows, the old files have to be deleted for it to show.
Measures importTimes(Engine engine, const QString& dataFolder)
{
    const QString folder = dataFolder + "/import";
    QDir().mkpath(folder);
    const QString book = folder + "/serials.xlsx";
    const QString text = folder + "/serials.csv";
    const QString counts = folder + "/counts.txt";
    if (!QFile::exists(book))
        writeSerialBook(book);
    if (!QFile::exists(text))
        writeSerialText(text);
    if (!QFile::exists(counts))
        writeCountFile(counts);
    Measures measures;
    for (const auto& [kind, path, name] : {std::tuple{"serials", book, "1,000,000-row serial workbook"},
                                           std::tuple{"serial-text", text, "1,000,000-row serial CSV"},
                                           std::tuple{"counts", counts, "1,000,000-line count file"}}) {
        // A process for each kind keeps the peak memory of one import out of the next one's
        // figure.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--import", kind, engine == Engine::Sqlite ? "sqlite" : "postgres", path});
        // -1 waits without a time limit; the default would give up after 30 seconds.
        child.waitForFinished(-1);
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
        // A child that failed before printing leaves an empty output, which splits into one part
        // and not four.
        if (child.exitCode() != 0 || figures.size() != 4)
            throw Error(QString("the %1 import failed").arg(kind));
        const double time = figures[0].toDouble();
        const double bare = figures[1].toDouble();
        measures.emplace_back(QString(name) + ", seconds", time / 1000);
        measures.emplace_back(QString(name) + ", bare seconds", bare / 1000);
        // An import of 90 seconds over a replay of 45 gives 2.
        measures.emplace_back(QString(name) + " / bare", time / bare);
        measures.emplace_back(QString(name) + ", peak MB", figures[2].toDouble());
        measures.emplace_back(QString(name) + ", longest wait between answers", figures[3].toDouble());
    }
    return measures;
}

} // namespace kevra
