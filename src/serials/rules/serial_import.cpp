#include "serials/rules/serial_import.h"

#include "base/text.h"
#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "schema/tables.h"
#include "store/parameters.h"

#include <QFile>

namespace kevra {

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    return decoder.hasError() ? std::nullopt : std::optional(std::move(text));
}

/// No character of code page 950 reads as the replacement character, so one in the text marks bytes that are none.
std::optional<QString> fromBig5(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-950", QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

/// A file's records one at a time, so that a file of a million rows is never held as rows.
class Records {
public:
    virtual ~Records() = default;
    /// False after the last record.
    virtual bool next(std::vector<Value>& record) = 0;
    /// How far through the file the records read so far reach, from 0 to 1000.
    virtual int permille() const = 0;
};

/// The file's lines as text, each ending as in the file but for its line feed. A file is in UTF-8 or in code page
/// 950, whichever more of its lines are written in; a line that is not valid in it, such as one of the other or one
/// cut inside a character, refuses the whole file, as a replacement character would be stored in its place. The file
/// is read a line at a time, twice: once to learn its encoding, once to walk it, so that it is never held whole.
class TextLines {
public:
    /// `progress` is told now and then while the encoding is learnt, without a step forward.
    TextLines(const QString& path, const Progress& progress) : m_file(path)
    {
        // A 92 MB file took half a second to learn.
        constexpr int LinesBetweenAnswers = 50'000;
        if (!m_file.open(QIODevice::ReadOnly))
            throw Refusal("無法開啟匯入檔案 " + path + ":" + fileProblem(m_file, FileUse::Read));
        m_size = m_file.size();
        const bool marked = m_file.peek(3) == "\xEF\xBB\xBF";
        m_start = marked ? 3 : 0;
        rewind();
        qsizetype inUtf8 = 0;
        qsizetype inOther = 0;
        for (QByteArray line; readLine(line);) {
            if (progress && ++m_number % LinesBetweenAnswers == 0)
                progress(0, 1000);
            // A text file never holds a NUL; a file that does is of another kind.
            if (line.contains('\0'))
                throw Refusal("匯入檔案不是文字檔,無法匯入");
            if (!isAscii(line))
                ++(fromUtf8(line) ? inUtf8 : inOther);
        }
        m_isUtf8 = marked || (inUtf8 > 0 && inUtf8 >= inOther);
        m_number = 0;
        rewind();
    }

    /// False after the last line.
    bool next(QString& text)
    {
        QByteArray line;
        if (!readLine(line))
            return false;
        ++m_number;
        // In a file of code page 950 a line that reads as UTF-8 was written in UTF-8: its text seldom does by chance.
        std::optional<QString> decoded = m_isUtf8                           ? fromUtf8(line)
                                         : isAscii(line) || !fromUtf8(line) ? fromBig5(line)
                                                                            : std::nullopt;
        if (!decoded)
            throw Refusal(QString("匯入檔案第%1行的文字編碼有誤,未匯入任何資料").arg(m_number));
        text = std::move(*decoded);
        return true;
    }
    bool atEnd() const { return m_file.atEnd(); }
    int permille() const { return m_size == 0 ? 1000 : int(m_file.pos() * 1000 / m_size); }

private:
    void rewind()
    {
        if (!m_file.seek(m_start))
            throw Refusal("無法讀取匯入檔案 " + m_file.fileName() + ":" + fileProblem(m_file, FileUse::Read));
    }

    /// The next line without its line feed; false at the end of the file.
    bool readLine(QByteArray& line)
    {
        if (m_file.atEnd())
            return false;
        line = m_file.readLine();
        if (line.isEmpty())
            throw Refusal("無法讀取匯入檔案 " + m_file.fileName() + ":" + fileProblem(m_file, FileUse::Read));
        if (line.endsWith('\n'))
            line.chop(1);
        return true;
    }

    QFile m_file;
    qint64 m_size = 0;
    qint64 m_start = 0;
    qsizetype m_number = 0;
    bool m_isUtf8 = false;
};

/// Each column exactly as wide as its field, counted in the bytes of code page 950, whichever the file is written in.
class FixedWidthRecords : public Records {
public:
    FixedWidthRecords(const QString& path, const std::vector<const Column*>& fields, const Progress& progress)
        : m_lines(path, progress), m_fields(fields)
    {
    }

    bool next(std::vector<Value>& record) override
    {
        QString text;
        if (!m_lines.next(text))
            return false;
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QByteArray line = toCp950(text);
        record.clear();
        qsizetype at = 0;
        for (const Column* field : m_fields) {
            const int width = fieldLength(*field);
            record.emplace_back(fromCp950(line.mid(at, width)));
            at += width;
        }
        return true;
    }
    int permille() const override { return m_lines.permille(); }

private:
    TextLines m_lines;
    std::vector<const Column*> m_fields;
};

/// Quoted values may hold commas, line ends and doubled quotes. The first line holds the headings.
class CommaSeparatedRecords : public Records {
public:
    CommaSeparatedRecords(const QString& path, const Progress& progress) : m_lines(path, progress)
    {
        std::vector<Value> headings;
        next(headings);
    }

    bool next(std::vector<Value>& record) override
    {
        record.clear();
        m_record = &record;
        for (QString line;;) {
            if (!m_rest.isEmpty()) {
                line = std::exchange(m_rest, {});
            } else if (m_lines.next(line)) {
                // The lines are read as one text, each but the last ended by a line feed.
                if (!m_lines.atEnd())
                    line += u'\n';
            } else {
                break;
            }
            if (read(line))
                return true;
        }
        if (m_quoted)
            throw Refusal("匯入檔案的引號未成對,無法匯入");
        if (!m_value.isEmpty() || !record.empty()) {
            endValue();
            return true;
        }
        return false;
    }
    int permille() const override { return m_lines.permille(); }

private:
    /// True when the text ends the record.
    bool read(const QString& text)
    {
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (m_quoted) {
                if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
                    m_value += c;
                    ++at;
                } else if (c == u'"') {
                    m_quoted = false;
                } else {
                    m_value += c;
                }
            } else if (c == u'"') {
                m_quoted = m_wasQuoted = true;
            } else if (c == u',') {
                endValue();
            } else if (c == u'\n' || c == u'\r') {
                if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                    ++at;
                endValue();
                // A carriage return alone ends a record inside the line; the rest of it begins the next.
                if (at + 1 < text.size())
                    m_rest = text.sliced(at + 1);
                return true;
            } else {
                m_value += c;
            }
        }
        return false;
    }

    void endValue()
    {
        m_record->emplace_back(m_wasQuoted ? m_value : m_value.trimmed());
        m_value.clear();
        m_wasQuoted = false;
    }

    TextLines m_lines;
    std::vector<Value>* m_record = nullptr;
    QString m_value;
    QString m_rest;
    bool m_quoted = false;
    bool m_wasQuoted = false;
};

std::optional<QDate> dateOf(const Value& value)
{
    if (value.isDate())
        return value.date();
    if (value.isNumber()) {
        // A spreadsheet's day number: 1 is 1900-01-01 and the last 9999-12-31. Spreadsheets count a 29th of
        // February 1900 that never was, so 60 is no date and 61 is 1900-03-01.
        constexpr qint64 LastDay = 2'958'465;
        constexpr qint64 NoLeapDay = 60;
        const Decimal days = value.number().truncated();
        if (days < Decimal(1) || days > Decimal(LastDay) || days == Decimal(NoLeapDay))
            return std::nullopt;
        return QDate(1899, 12, days < Decimal(NoLeapDay) ? 31 : 30).addDays(days.toInt64());
    }
    const QString text = value.text().trimmed();
    if (text.isEmpty())
        return QDate();
    for (const char* format : {"yyyyMMdd", "yyyy-MM-dd", "yyyy/MM/dd", "yyyy.MM.dd", "yyyy/M/d", "yyyy-M-d"}) {
        if (const QDate date = QDate::fromString(text, QString::fromLatin1(format)); date.isValid())
            return date;
    }
    return std::nullopt;
}

/// A text cut to its field would be another serial, name or code than the file's.
bool isTooWide(const Column& field, const Value& value)
{
    return field.isText() && field.width > 0 && textWidth(withoutTrailingBlanks(value.text())) > field.width;
}

/// The value as its field keeps it; nothing for one that does not fit.
std::optional<Value> fieldValue(const Column& field, const Value& value)
{
    switch (field.type) {
    case Type::Text:
    case Type::Memo:
        return field.kept(value.isText() ? value : Value(value.text()));
    case Type::Date:
        if (const std::optional<QDate> date = dateOf(value))
            return Value(*date);
        return std::nullopt;
    case Type::Number:
    case Type::Integer: {
        if (value.isNumber())
            return field.holds(value.number()) ? std::optional(field.kept(value)) : std::nullopt;
        const QString text = withAsciiDigits(value.text()).trimmed();
        if (text.isEmpty())
            return field.kept(Decimal());
        const std::optional<Decimal> number = Decimal::parse(text);
        if (!number || !field.holds(*number) || (field.type == Type::Integer && *number != number->truncated()))
            return std::nullopt;
        return field.kept(*number);
    }
    case Type::Logical:
        break;
    }
    return std::nullopt;
}

std::vector<const Column*> mappedFields(const QStringList& slots)
{
    std::vector<const Column*> fields;
    for (const QString& slot : slots) {
        if (isBlank(slot))
            continue;
        const Column* field = serialField(slot);
        if (!field)
            throw Refusal("資料無此欄位，請重新輸入");
        if (std::ranges::find(fields, field) != fields.end())
            throw Refusal("欄位建立已有重複，請檢查" + slot.trimmed());
        fields.push_back(field);
    }
    if (fields.empty() || !fields.front()->is(pdsn::sno))
        throw Refusal("資料無此欄位，請重新輸入");
    return fields;
}

class WorkbookRecords : public Records {
public:
    WorkbookRecords(const QString& path, const Progress& progress)
        : m_rows(path, [&progress] {
              if (progress)
                  progress(0, 1000);
          })
    {
    }

    bool next(std::vector<Value>& record) override { return m_rows.next(record); }
    int permille() const override { return m_rows.permille(); }

private:
    WorkbookRows m_rows;
};

/// The workbook reader's words for a damaged file, with the import's own ending.
template <std::invocable Work>
auto asImportRefusal(const Work& work)
{
    try {
        return work();
    } catch (const Refusal&) {
        throw;
    } catch (const StoreError&) {
        throw;
    } catch (const Error& error) {
        throw Refusal(error.message() + ",無法匯入");
    }
}

std::unique_ptr<Records> recordsOf(const SerialImport& import, const std::vector<const Column*>& fields,
                                   const Progress& progress)
{
    switch (import.kind) {
    case ImportFile::Text:
        return std::make_unique<FixedWidthRecords>(import.path, fields, progress);
    case ImportFile::Csv:
        return std::make_unique<CommaSeparatedRecords>(import.path, progress);
    case ImportFile::Workbook:
        return asImportRefusal([&] { return std::make_unique<WorkbookRecords>(import.path, progress); });
    }
    return {};
}

/// A record's values as their fields keep them; refuses one that does not fit, naming the record.
std::vector<Value> checked(const std::vector<Value>& record, const std::vector<const Column*>& fields, qint64 number)
{
    std::vector<Value> values;
    values.reserve(fields.size());
    for (size_t index = 0; index < fields.size(); ++index) {
        const Column& field = *fields[index];
        const Value cell = index < record.size() ? record[index] : Value();
        if (isTooWide(field, cell))
            throw Refusal(QString("匯入檔案第%1筆的 %2 超過欄位長度 %3,未匯入任何資料")
                              .arg(number)
                              .arg(field.label())
                              .arg(field.width));
        const std::optional<Value> value = fieldValue(field, cell);
        if (!value)
            throw Refusal(QString("匯入檔案第%1筆的 %2 無法讀取,未匯入任何資料").arg(number).arg(field.label()));
        values.push_back(*value);
    }
    return values;
}

/// Writes a batch of checked records: one look-up for all their serials, the serials on file rewritten, the new
/// ones inserted together. A serial met earlier in the import, in this batch or in one written before, is found.
void write(Database& database, const std::vector<std::vector<Value>>& batch, const std::vector<const Column*>& fields,
           OnFile onFile)
{
    std::vector<Value> serials;
    for (const std::vector<Value>& values : batch)
        serials.push_back(values.front());
    // As SQL matches them, and the first of a serial that the table holds twice.
    std::unordered_map<QString, Row> onFileRows;
    for (Row& serial : database.rows(from(pdsn::table).where(isOneOf(pdsn::sno, serials))))
        onFileRows.try_emplace(serial[pdsn::sno], std::move(serial));
    Rows fresh;
    std::unordered_map<QString, size_t> freshRows;
    for (const std::vector<Value>& values : batch) {
        const QString serial = asParameter(values.front()).text();
        Row* row = nullptr;
        bool isNew = false;
        if (const auto found = onFileRows.find(serial); found != onFileRows.end()) {
            row = &found->second;
        } else if (const auto made = freshRows.find(serial); made != freshRows.end()) {
            row = &fresh[made->second];
        } else {
            freshRows.emplace(serial, fresh.size());
            row = &fresh.emplace_back(pdsn::table);
            isNew = true;
        }
        // A new serial takes the record's values in either mode.
        if (!isNew && onFile == OnFile::Skip)
            continue;
        for (size_t index = 0; index < fields.size(); ++index)
            row->setValue(*fields[index], values[index]);
    }
    for (const auto& [serial, row] : onFileRows) {
        if (row.isChanged())
            database.save(row);
    }
    database.insert(fresh);
}

} // namespace

const Column* serialField(const QString& name)
{
    const QString wanted = name.trimmed().toLower();
    for (const Column* field : pdsn::table.columns) {
        if (field->label() == wanted)
            return field;
    }
    return nullptr;
}

QString fieldType(const Column& field)
{
    switch (field.type) {
    case Type::Text:
        return "C";
    case Type::Memo:
        return "M";
    case Type::Number:
        return "N";
    case Type::Integer:
        return "I";
    case Type::Date:
        return "D";
    case Type::Logical:
        return "L";
    }
    return {};
}

int fieldLength(const Column& field)
{
    switch (field.type) {
    case Type::Date:
        return 8;
    case Type::Memo:
    case Type::Integer:
        return 4;
    default:
        return field.width;
    }
}

void importSerials(Context& context, const SerialImport& import, const Progress& progress)
{
    static const char* const Marks[] = {"", ".TXT", ".CSV", ".XLS"};
    if (import.kind < ImportFile::Text || import.kind > ImportFile::Workbook)
        throw Refusal("須選擇標準型態");
    // Upper-cased for this test alone; the file is opened by the name as given.
    if (!import.path.toUpper().contains(QString::fromLatin1(Marks[int(import.kind)])))
        throw Refusal("所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入");
    const std::vector<const Column*> fields = mappedFields(import.slots);

    // Records are checked and written a batch at a time, all in one transaction: a record that does not fit, a
    // damaged file or a stop anywhere rolls every batch back.
    constexpr size_t BatchSize = MostValuesInCondition;
    Database& database = context.db();
    try {
        database.transaction([&] {
            const std::unique_ptr<Records> records = recordsOf(import, fields, progress);
            std::vector<std::vector<Value>> batch;
            std::vector<Value> record;
            qint64 number = 0;
            const auto writeBatch = [&] {
                if (!batch.empty())
                    write(database, batch, fields, import.onFile);
                batch.clear();
                if (progress)
                    progress(records->permille(), 1000);
            };
            while (asImportRefusal([&] { return records->next(record); })) {
                std::vector<Value> values = checked(record, fields, ++number);
                if (isBlank(values.front().text()))
                    continue;
                batch.push_back(std::move(values));
                if (batch.size() == BatchSize)
                    writeBatch();
            }
            writeBatch();
        });
    } catch (const StoreError& error) {
        context.trace.fault("產品序號", "匯入", error.message());
        throw Refusal("存檔不成功,請重存!");
    }
}

} // namespace kevra
