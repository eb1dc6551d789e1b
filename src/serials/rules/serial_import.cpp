#include "serials/rules/serial_import.h"

#include "base/text.h"
#include "platform/whole_file.h"
#include "platform/workbook_reader.h"
#include "schema/tables.h"

#include <QFile>

namespace kevra {

namespace {

using Records = std::vector<std::vector<Value>>;

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal("無法開啟匯入檔案 " + path + ":" + fileProblem(file, FileUse::Read));
    const QByteArray bytes = file.readAll();
    // A text file never holds a NUL; a file that does is of another kind.
    if (bytes.contains('\0'))
        throw Refusal("匯入檔案不是文字檔,無法匯入");
    return bytes;
}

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

/// The file's lines as text, each ending as in the file but for its line feed. A file is in UTF-8 or in code page
/// 950, whichever more of its lines are written in; a line that is not valid in it, such as one of the other or one
/// cut inside a character, refuses the whole file, as a replacement character would be stored in its place.
QStringList linesOf(QByteArray bytes)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (marked)
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype inUtf8 = 0;
    qsizetype inOther = 0;
    for (const QByteArray& line : lines) {
        if (!isAscii(line))
            ++(fromUtf8(line) ? inUtf8 : inOther);
    }
    const bool isUtf8 = marked || (inUtf8 > 0 && inUtf8 >= inOther);
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QByteArray& line = lines[number];
        // In a file of code page 950 a line that reads as UTF-8 was written in UTF-8: its text seldom does by chance.
        const std::optional<QString> text = isUtf8                             ? fromUtf8(line)
                                            : isAscii(line) || !fromUtf8(line) ? fromBig5(line)
                                                                               : std::nullopt;
        if (!text)
            throw Refusal(QString("匯入檔案第%1行的文字編碼有誤,未匯入任何資料").arg(number + 1));
        texts.push_back(*text);
    }
    return texts;
}

/// Each column exactly as wide as its field, counted in the bytes of code page 950, whichever the file is written in.
Records fixedWidth(const QByteArray& bytes, const std::vector<const Column*>& fields)
{
    Records records;
    for (QString text : linesOf(bytes)) {
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QByteArray line = toCp950(text);
        std::vector<Value> values;
        qsizetype at = 0;
        for (const Column* field : fields) {
            const int width = fieldLength(*field);
            values.emplace_back(fromCp950(line.mid(at, width)));
            at += width;
        }
        records.push_back(std::move(values));
    }
    return records;
}

/// Quoted values may hold commas, line ends and doubled quotes.
Records commaSeparated(const QByteArray& bytes)
{
    const QString text = linesOf(bytes).join(u'\n');
    Records records;
    std::vector<Value> record;
    QString value;
    bool quoted = false;
    bool wasQuoted = false;
    const auto endValue = [&] {
        record.emplace_back(wasQuoted ? value : value.trimmed());
        value.clear();
        wasQuoted = false;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quoted) {
            if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
                value += c;
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = wasQuoted = true;
        } else if (c == u',') {
            endValue();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            endValue();
            records.push_back(std::exchange(record, {}));
        } else {
            value += c;
        }
    }
    if (quoted)
        throw Refusal("匯入檔案的引號未成對,無法匯入");
    if (!value.isEmpty() || !record.empty()) {
        endValue();
        records.push_back(std::move(record));
    }
    // The first line holds the headings.
    if (!records.empty())
        records.erase(records.begin());
    return records;
}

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

Records read(const SerialImport& import, const std::vector<const Column*>& fields)
{
    switch (import.kind) {
    case ImportFile::Text:
        return fixedWidth(contentsOf(import.path), fields);
    case ImportFile::Csv:
        return commaSeparated(contentsOf(import.path));
    case ImportFile::Workbook:
        try {
            return readWorkbook(import.path);
        } catch (const Error& error) {
            throw Refusal(error.message() + ",無法匯入");
        }
    }
    return {};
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

void importSerials(Context& context, const SerialImport& import)
{
    static const char* const Marks[] = {"", ".TXT", ".CSV", ".XLS"};
    if (import.kind < ImportFile::Text || import.kind > ImportFile::Workbook)
        throw Refusal("須選擇標準型態");
    // Upper-cased for this test alone; the file is opened by the name as given.
    if (!import.path.toUpper().contains(QString::fromLatin1(Marks[int(import.kind)])))
        throw Refusal("所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入");
    const std::vector<const Column*> fields = mappedFields(import.slots);

    // Every value is read and checked before anything is written.
    std::vector<Row> wanted;
    int lineNumber = 0;
    for (const std::vector<Value>& record : read(import, fields)) {
        ++lineNumber;
        Row values(pdsn::table);
        for (size_t index = 0; index < fields.size(); ++index) {
            const Value cell = index < record.size() ? record[index] : Value();
            if (isTooWide(*fields[index], cell))
                throw Refusal(QString("匯入檔案第%1筆的 %2 超過欄位長度 %3,未匯入任何資料")
                                  .arg(lineNumber)
                                  .arg(fields[index]->label())
                                  .arg(fields[index]->width));
            const std::optional<Value> value = fieldValue(*fields[index], cell);
            if (!value)
                throw Refusal(
                    QString("匯入檔案第%1筆的 %2 無法讀取,未匯入任何資料").arg(lineNumber).arg(fields[index]->label()));
            values.setValue(*fields[index], *value);
        }
        if (!isBlank(values[pdsn::sno]))
            wanted.push_back(std::move(values));
    }

    Database& database = context.db();
    try {
        database.transaction([&] {
            for (const Row& values : wanted) {
                std::optional<Row> found = database.find(pdsn::sno, values[pdsn::sno]);
                if (found && import.onFile == OnFile::Skip)
                    continue;
                Row serial = found.value_or(Row(pdsn::table));
                for (const Column* field : fields)
                    serial.setValue(*field, values.value(*field));
                database.save(serial);
            }
        });
    } catch (const StoreError& error) {
        context.trace.fault("產品序號", "匯入", error.message());
        throw Refusal("存檔不成功,請重存!");
    }
}

} // namespace kevra
