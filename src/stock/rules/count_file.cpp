/*
 * Turns the fixed-position lines of a count file into records, from content in memory or from a
 * file on disk. Both sources supply only a way to fetch the next line and a measure of progress;
 * one shared loop strips the line end, cuts the fields and hands each record on. Fields are found
 * by byte position and decoded afterwards, since a Chinese character takes two bytes. A quantity
 * too large stops the walk with a refusal that names the line.
 */
#include "stock/rules/count_file.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/whole_file.h"
#include "schema/tables.h"

#include <QFile>

namespace kevra {

namespace {

constexpr int ReadBytes = 250;
constexpr int GoodsWidth = 20;
constexpr int LotWidth = 30;
constexpr int StoreWidth = 10;
constexpr int QuantityDecimals = 3;

bool isLeadByte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x81;
}

/// The bytes of [start, start + length) that hold whole characters: those of a character that a boundary halves are
/// left out, so the rest lie together. A file has a million lines, so nothing is copied.
QByteArrayView wholeCharacters(QByteArrayView line, const CountFileLayout::Field& field)
{
    // Starts count from 1, indexes from 0: start 3 with length 2 covers the indexes 2 and 3.
    const qsizetype first = field.start - 1;
    const qsizetype end = std::min<qsizetype>(first + field.length, line.size());
    qsizetype from = -1;
    qsizetype to = -1;
    // The walk begins at the line's first byte, not at the field, because the second byte of a
    // character can look like ASCII or like a lead byte. With a two-byte character at indexes 1
    // and 2, a field over 2 and 3 yields only the byte at 3.
    for (qsizetype at = 0; at < end;) {
        const qsizetype width = isLeadByte(line[at]) && at + 1 < line.size() ? 2 : 1;
        if (at >= first && at + width <= end) {
            if (from < 0)
                from = at;
            to = at + width;
        }
        at += width;
    }
    return from < 0 ? QByteArrayView() : line.sliced(from, to - from);
}

QString text(QByteArrayView line, const CountFileLayout::Field& field, int width)
{
    if (!field.isRead || field.start < 1 || field.length < 1)
        return {};
    const QByteArrayView bytes = wholeCharacters(line, field);
    // Codes and barcodes are mostly ASCII, which reads as it is without a decoder, its blanks dropped first.
    if (std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return cutToWidth(QString::fromLatin1(bytes.trimmed()), width);
    return cutToWidth(fromCp950(bytes).trimmed(), width);
}

/// Blanks first, then a sign, digits and one point; whatever follows ends the number. One with more digits than the
/// counted quantity holds is refused: read as 0, it would count the stock away.
Decimal number(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    // Collects only what belongs to the number: " -12.5x" leaves "-12.5", and "1.2.3" leaves
    // "1.2".
    QString kept;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        kept += text[at++];
    bool hasPoint = false;
    bool hasDigits = false;
    for (; at < text.size(); ++at) {
        // isDigit() also accepts the digits of other scripts, hence the limit to ASCII.
        if (text[at].isDigit() && text[at].unicode() < 128) {
            hasDigits = true;
            kept += text[at];
        } else if (text[at] == u'.' && !hasPoint) {
            hasPoint = true;
            kept += text[at];
        } else {
            break;
        }
    }
    // A blank field or a lone sign is no error and gives the default quantity.
    if (!hasDigits)
        return {};
    const std::optional<Decimal> quantity = Decimal::parse(kept);
    // Rounded before the check, so the value tested is the one returned: 1.2346 is tested and
    // returned as 1.235.
    if (!quantity || !sgitem::factqty.holds(quantity->rounded(QuantityDecimals)))
        throw Refusal(QString("數量 %1 超出實際盤點的最大值 %2").arg(kept, sgitem::factqty.largest()->toString(4)));
    return quantity->rounded(QuantityDecimals);
}

} // namespace

bool CountFileLayout::readsAnything() const
{
    return goods.isRead || quantity.isRead || lot.isRead || store.isRead;
}

CountRecord readCountLine(QByteArrayView line, const CountFileLayout& layout)
{
    // Cut before the fields are taken: one that starts at byte 240 with length 20 gets at most 11
    // bytes.
    line = line.first(std::min<qsizetype>(line.size(), ReadBytes));
    const CountFileLayout::Field& quantity = layout.quantity;
    // The same conditions as in text(), because wholeCharacters() counts on a start of at least 1.
    const QByteArrayView quantityBytes = quantity.isRead && quantity.start >= 1 && quantity.length >= 1
                                             ? wholeCharacters(line, quantity)
                                             : QByteArrayView();
    return {.goods = text(line, layout.goods, GoodsWidth),
            .quantity = number(QString::fromLatin1(quantityBytes)),
            .lot = text(line, layout.lot, LotWidth),
            .store = text(line, layout.store, StoreWidth)};
}

namespace {

using Take = std::function<void(const CountRecord& record, int permille)>;

/// Reads each line that `next` answers, until it answers false; `permille` tells how far through the file it is.
void readCountLines(const std::function<bool(QByteArrayView& line)>& next, const std::function<int()>& permille,
                    const CountFileLayout& layout, const Take& take)
{
    // Raised before the line is read, so the first line is reported as 1.
    qsizetype number = 0;
    for (QByteArrayView line; next(line);) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        CountRecord record;
        try {
            record = readCountLine(line, layout);
        } catch (const Refusal& refusal) {
            throw Refusal(QString("匯入檔案第%1行的%2,未匯入任何資料").arg(number).arg(refusal.message()));
        }
        // Outside the try block, so a refusal thrown by `take` passes on unchanged instead of
        // getting a second line number.
        take(record, permille());
    }
}

} // namespace

CountRecords countRecords(QByteArray content, CountFileLayout layout)
{
    // The function owns the content, and `at` starts at 0 in each call, so importCounts() can walk
    // it twice.
    return [content = std::move(content), layout](const Take& take) {
        qsizetype at = 0;
        readCountLines(
            [&](QByteArrayView& line) {
                if (at >= content.size())
                    return false;
                // Moves `at` past the line, so progress includes the line just read. Progress is
                // asked for only after a line was found, so the content is not empty when its size
                // divides.
                line = takeLine(content, at);
                return true;
            },
            [&] { return int(std::min(at, content.size()) * 1000 / content.size()); }, layout, take);
    };
}

CountRecords countFileRecords(QString path, CountFileLayout layout)
{
    return [path = std::move(path), layout](const Take& take) {
        QFile file(path);
        // Built only when thrown, so that it describes the file's problem at that moment.
        const auto failed = [&] {
            return Refusal("無法讀取匯入檔案:" + path + "\n" + fileProblem(file, FileUse::Read));
        };
        if (!file.open(QIODevice::ReadOnly))
            throw failed();
        const qint64 size = file.size();
        // Holds the bytes that `line` points into, so it must outlive the call that fills it; the
        // next line overwrites them.
        QByteArray read;
        readCountLines(
            [&](QByteArrayView& line) {
                if (file.atEnd())
                    return false;
                read = file.readLine();
                // Even a blank line brings its line break, so nothing read before the end of the
                // file means that reading failed.
                if (read.isEmpty())
                    throw failed();
                if (read.endsWith('\n'))
                    read.chop(1);
                line = read;
                return true;
            },
            [&] { return size > 0 ? int(std::min(file.pos(), size) * 1000 / size) : 1000; }, layout, take);
    };
}

std::vector<CountRecord> readCountFile(const QByteArray& content, const CountFileLayout& layout)
{
    std::vector<CountRecord> records;
    // Holds every record at once, unlike the walks above, and drops the progress.
    countRecords(content, layout)([&](const CountRecord& record, int) { records.push_back(record); });
    return records;
}

} // namespace kevra
