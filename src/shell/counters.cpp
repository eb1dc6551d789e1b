/*
 * Issues document numbers made of a prefix and a count padded with zeros. The public functions
 * each describe their numbering as a Counter, and drawFrom() carries out the draw on it. A peek
 * works out the next number without reserving it; taking or giving back locks the counter's table,
 * reads the count afresh and saves it in the same transaction. Where the numbers in use are given,
 * the documents themselves can push the next number beyond the counter.
 */
#include "shell/counters.h"

#include "base/text.h"

namespace kevra {

namespace {

constexpr int RunningDigits = 5;
constexpr int KeysPerQuery = 1000;

// Only 0 to 9 count; QChar::isDigit() would also accept the digits of other scripts.
bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

/// Texts that differ only in their last digits.
struct Series {
    QString prefix;
    int digits;

    qint64 highest() const { return QString(digits, u'9').toLongLong(); }
    // A count with more digits than the series has would lengthen the text, so nextCount() checks
    // against highest() first.
    QString at(qint64 count) const { return prefix + QString::number(count).rightJustified(digits, u'0'); }
    /// 0 for a text of another series.
    qint64 countOf(const QString& text) const
    {
        // With prefix "A" and 5 digits, "A00012" gives 12, while "A0012" and "A00X12" give 0.
        const QString tail = text.mid(prefix.size());
        const bool belongs = text.startsWith(prefix) && tail.size() == digits && std::ranges::all_of(tail, isDigit);
        return belongs ? tail.toLongLong() : 0;
    }
    /// The values of the column that may belong to the series and lie above that one.
    Query above(const Column& column, const QString& text) const
    {
        // The bounds compare as text, so the length test is needed to drop "A000123" from the
        // range above "A00012". "A00X12" may still come through, and countOf() turns it into 0.
        return from(*column.table)
            .select({column})
            .where(column > text && column <= at(highest()) && textLength(column) == int(text.size()));
    }
};

/// A counter's record and the count that it holds.
struct Reading {
    Row record;
    qint64 count = 0;
};

// The two series differ when the counter omits the letter: it may hold "070012" where the document
// carries "A070012". Both share one count.
struct Counter {
    Column field;
    Series stored; ///< as the counter writes them
    Series issued; ///< as the documents carry them
    std::function<Reading()> read;
    std::optional<NumbersInUse> inUse;
};

/// A current number may have been typed by hand: only the digits that lead characters 2 to 6 count.
qint64 runningCount(const QString& stored)
{
    // "A12B45" gives 12. A text without digits there gives 0, so numbering starts at 1.
    const QString part = stored.mid(1, RunningDigits).trimmed();
    return part.first(std::ranges::find_if_not(part, isDigit) - part.begin()).toLongLong();
}

Reading periodReading(Database& database, const Column& field, const Series& series)
{
    // Without a record for the period this blank one with count 0 is returned; the first take then
    // saves it with number 1.
    Reading latest{Row(*field.table)};
    for (const Row& row :
         database.rows(from(*field.table).where(between(field, series.at(0), series.at(series.highest()))))) {
        const QString value = row.value(field).text();
        const qint64 count = series.countOf(value);
        // Foreign text also counts as 0, but differs from at(0) and is left out. A true zero, left
        // when number 1 is given back, is accepted so that its record is used again.
        if (value == series.at(count) && count >= latest.count)
            latest = {row, count};
    }
    return latest;
}

// Walks up the used keys until one is missing: with last at 4 and 5, 6 and 8 in use, the answer is
// 7.
qint64 firstFree(Database& database, const Column& key, const Series& series, qint64 last)
{
    for (QString seen = series.at(last);;) {
        const Rows page = database.rows(series.above(key, seen).orderBy({key}).limit(KeysPerQuery));
        for (const Row& row : page) {
            // Moves on even past a foreign text, so the next page starts behind it.
            seen = row.value(key).text();
            const qint64 count = series.countOf(seen);
            if (count > last + 1)
                return last + 1;
            // The maximum keeps a foreign text, counted as 0, from setting the walk back.
            last = std::max(last, count);
        }
        // A page that is not full was the last one, so nothing above it is in use.
        if (page.size() < KeysPerQuery)
            return last + 1;
    }
}

// Gaps are ignored: with last at 4 and 5, 6 and 8 in use, the answer is 9.
qint64 aboveHighest(Database& database, const Column& key, const Series& series, qint64 last)
{
    database.each(series.above(key, series.at(last)),
                  [&](Row&& row) { last = std::max(last, series.countOf(row.value(key).text())); });
    return last + 1;
}

qint64 nextCount(Database& database, const Counter& counter, qint64 last)
{
    qint64 next = last + 1;
    if (counter.inUse) {
        const auto passOver = counter.inUse->rule == NumbersInUse::Rule::FirstFree ? firstFree : aboveHighest;
        next = passOver(database, counter.inUse->key, counter.issued, last);
    }
    // With 5 digits, 99999 is still issued and the next draw is refused before anything is stored.
    if (next > counter.issued.highest()) {
        throw Refusal(QString("編號已用到 %1,無法再自動編號,請至參數設定調整編號方式").arg(counter.issued.at(next - 1)),
                      Refusal::Tone::Stop);
    }
    return next;
}

QString drawFrom(Database& database, const Counter& counter, Draw draw, const QString& givenBack)
{
    if (draw == Draw::Peek) {
        // Going on above the highest stored number is the take's catch-up: the number shown is the counter's next.
        Counter shown = counter;
        if (shown.inUse && shown.inUse->rule == NumbersInUse::Rule::AboveHighest)
            shown.inUse.reset();
        return counter.issued.at(nextCount(database, shown, counter.read().count));
    }

    return database.transaction([&] {
        // Locked before reading, so that two workstations cannot take the same count.
        database.lock(*counter.field.table);
        Reading last = counter.read();
        const auto store = [&](qint64 count) {
            database.save(last.record.setValue(counter.field, counter.stored.at(count)));
        };
        if (draw == Draw::Take) {
            const qint64 next = nextCount(database, counter, last.count);
            store(next);
            return counter.issued.at(next);
        }
        // Only the latest number can go back: at count 7, "A00007" sets the counter to 6 and
        // "A00005" changes nothing. The test for a count above 0 keeps it from turning negative.
        const bool isLast = last.count > 0 && givenBack == counter.issued.at(last.count);
        // A number that a document still carries is not released.
        if (isLast && !(counter.inUse && database.exists(counter.inUse->key, givenBack)))
            store(last.count - 1);
        return givenBack;
    });
}

Counter runningCounter(Database& database, const Column& field, const QString& letter,
                       std::optional<NumbersInUse> inUse)
{
    // Padding an empty letter to one place keeps the digits at character 2, where runningCount()
    // looks for them.
    const Series series{padToWidth(letter, 1), RunningDigits};
    const auto read = [&database, field] {
        const Row record = counterRecord(database, *field.table);
        return Reading{record, runningCount(record.value(field).text())};
    };
    return {field, series, series, read, inUse};
}

} // namespace

QString getbotno(Database& database, const Column& counter, const QString& letter, Draw draw, const QString& givenBack)
{
    return drawFrom(database, runningCounter(database, counter, letter, {}), draw, givenBack);
}

QString getbno(Database& database, const Column& counter, const QString& letter, Draw draw, const NumbersInUse& inUse,
               const QString& givenBack)
{
    return drawFrom(database, runningCounter(database, counter, letter, inUse), draw, givenBack);
}

QString getbotn(Database& database, const Column& counter, const QString& letter, Draw draw, const QString& period,
                int digits, const std::optional<NumbersInUse>& inUse, const QString& givenBack)
{
    // Each period has its own record, so a new period starts at 1 without any reset.
    const Series stored{period, digits};
    const auto read = [&] { return periodReading(database, counter, stored); };
    return drawFrom(database, {counter, stored, {letter + period, digits}, read, inUse}, draw, givenBack);
}

Row counterRecord(Database& database, const Table& table)
{
    if (const std::optional<Row> record = database.first(from(table)))
        return *record;
    return database.transaction([&] {
        database.lock(table);
        // Looks again under the lock, since another workstation may have added the record
        // meanwhile; without this the table could get two. Even a peek at a running counter can
        // create the record here.
        const std::optional<Row> record = database.first(from(table));
        return record ? *record : database.save(Row(table));
    });
}

} // namespace kevra
