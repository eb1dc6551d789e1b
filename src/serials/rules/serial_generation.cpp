#include "serials/rules/serial_generation.h"

#include "base/error.h"
#include "base/text.h"
#include "schema/tables.h"

namespace kevra {

namespace {

// Beyond this a running number no longer fits the arithmetic; no serial of equipment comes near it.
constexpr int WidestRun = 18;

const QString BadStart = "起始序號輸入有誤請檢查";

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString& text)
{
    return std::ranges::all_of(text, isDigit);
}

[[noreturn]] void refuseNonDigits(const QString& running)
{
    throw Refusal("尾碼" + QString::number(running.size()) + "碼不為數字,請檢查");
}

/// The number written with leading zeros to the width; a carry past the width is dropped, so 999 runs on to 000.
QString running(qint64 value, int width)
{
    if (width == 0)
        return {};
    qint64 modulus = 1;
    for (int place = 0; place < width; ++place)
        modulus *= 10;
    return QString::number(value % modulus).rightJustified(width, u'0');
}

qint64 valueOf(const QString& digits)
{
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

/// Refuses before anything is made, so that the batch stays as it was.
void refuseLongerThanABatch(qint64 count)
{
    if (count > LargestRun)
        throw Refusal(QString("一次最多產生%1筆序號,請分批產生").arg(LargestRun));
}

GeneratedSerials byQuantity(const SerialRun& run)
{
    const QString start = run.start.trimmed();
    const qsizetype length = start.size();
    if (run.digits < 0 || length <= run.digits + 1)
        throw Refusal(BadStart);
    const QString prefix = start.left(length - run.digits);
    const QString counter = start.mid(length - run.digits);
    const QString digits = run.take == 0 ? counter : counter.left(run.take);
    const QString suffix = run.take == 0 ? QString() : counter.mid(run.take).trimmed();
    const int width = run.take == 0 ? run.digits : run.take;
    if (!allDigits(digits))
        refuseNonDigits(digits);
    if (width > WidestRun)
        throw Refusal(BadStart);

    const qint64 first = valueOf(digits);
    // A descending run stops at 0.
    refuseLongerThanABatch(run.descending ? std::min(run.quantity, first + 1) : run.quantity);
    GeneratedSerials made;
    for (qint64 step = 0; step < run.quantity; ++step) {
        const qint64 value = run.descending ? first - step : first + step;
        if (value < 0) {
            made.stopped = "序號無法繼續往下遞減";
            break;
        }
        made.serials << prefix + running(value, width) + suffix;
    }
    // The last serial made, also where a descending run stopped short.
    made.end = made.serials.isEmpty() ? run.end : made.serials.last();
    return made;
}

GeneratedSerials byRange(const SerialRun& run)
{
    const QString start = run.start.trimmed();
    const QString end = run.end.trimmed();
    if (start.size() != end.size())
        throw Refusal("起始序號與終止序號長度不同,請檢查");
    if (end < start)
        throw Refusal("起始序號大於終止序號,請檢查");
    const qsizetype length = start.size();
    qsizetype differs = 0;
    while (differs < length && start[differs] == end[differs])
        ++differs;
    // The running part reaches to where both hold the same character that is not a digit.
    qsizetype after = differs + 1;
    while (after < length && !(start[after] == end[after] && !isDigit(start[after])))
        ++after;
    after = std::min(after, length);
    if (differs == 0)
        throw Refusal("起始序號輸入有誤,請檢查");

    const QString prefix = start.left(differs);
    const QString first = start.mid(differs, after - differs);
    const QString last = end.mid(differs, after - differs);
    const QString suffix = start.mid(after);
    if (!allDigits(first))
        refuseNonDigits(first);
    if (last.size() > WidestRun)
        throw Refusal(BadStart);
    qsizetype leading = 0;
    while (leading < last.size() && isDigit(last[leading]))
        ++leading;

    const qint64 bottom = valueOf(first);
    const qint64 top = valueOf(last.left(leading));
    refuseLongerThanABatch(top - bottom + 1);
    GeneratedSerials made{.end = run.end};
    for (qint64 value = bottom; value <= top; ++value)
        made.serials << prefix + running(value, int(last.size())) + suffix;
    return made;
}

} // namespace

GeneratedSerials generateSerials(const SerialRun& run)
{
    if (!isBlank(run.start) && run.quantity != 0)
        return byQuantity(run);
    if (run.quantity == 0 && !isBlank(run.start) && !isBlank(run.end))
        return byRange(run);
    throw Refusal(BadStart);
}

QString scannedSerial(const QString& code, int scanLength)
{
    const QString serial = cutToWidth(code, pdsn::sno.width);
    return scanLength > 0 ? serial.left(scanLength) : serial;
}

} // namespace kevra
