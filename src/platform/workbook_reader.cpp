#include "platform/workbook_reader.h"

#include "base/error.h"
#include "platform/compound_file.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <freexl.h>
#include <zip.h>

#include <cstring>
#include <map>
#include <memory>

namespace kevra {

namespace {

using Rows = std::vector<std::vector<Value>>;

[[noreturn]] void damaged(const QString& why, const QString& said = {})
{
    throw Error("活頁簿檔案有誤:" + why, said);
}

/// The reader's own words go to the log; the user reads which part is damaged.
[[noreturn]] void damagedPart(const QString& part, const QXmlStreamReader& xml)
{
    damaged(part + "的內容已損壞", QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
}

void put(Rows& rows, qsizetype row, qsizetype column, Value value)
{
    if (row < 0 || column < 0 || row > 1'000'000 || column > 16'384)
        damaged("儲存格位置不明");
    if (qsizetype(rows.size()) <= row)
        rows.resize(row + 1);
    std::vector<Value>& cells = rows[row];
    if (qsizetype(cells.size()) <= column)
        cells.resize(column + 1);
    cells[column] = std::move(value);
}

/// A number too large for a Decimal stays the text it was written as, for the reader to refuse as it refuses any
/// text that is no number.
Value numberOf(const QString& text)
{
    const std::optional<Decimal> number = Decimal::parse(text.trimmed());
    if (!number) {
        // Written as 1.5E-3 and the like; a spreadsheet's numbers carry fifteen digits at most.
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        if (!isNumber)
            damaged("數值「" + text + "」");
        if (const std::optional<Decimal> fixed = Decimal::parse(QString::number(value, 'f', 6)))
            return *fixed;
        return text.trimmed();
    }
    return *number;
}

// The Office Open XML workbook: a zip of XML parts.

class Archive {
public:
    explicit Archive(const QString& path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            damaged("不是完整的壓縮檔");
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// Empty when the part is missing.
    QByteArray part(const QString& name) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(m_zip, name.toUtf8().constData(), 0, &stat) != 0)
            return {};
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > 128u * 1024 * 1024)
            damaged(name);
        zip_file_t* file = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!file)
            damaged(name);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            damaged(name);
        return bytes;
    }

private:
    zip_t* m_zip = nullptr;
};

/// The text of an element that holds runs of text, such as `<si>` or `<is>`: all its `<t>`, phonetic runs left out.
QString runsOf(QXmlStreamReader& xml)
{
    QString text;
    const QString element = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"rPh")
            ++phonetic;
        else if (token == QXmlStreamReader::EndElement && xml.name() == u"rPh")
            --phonetic;
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
        else if (token == QXmlStreamReader::EndElement && xml.name() == element)
            break;
    }
    return text;
}

QStringList sharedStrings(const Archive& archive)
{
    QStringList strings;
    QXmlStreamReader xml(archive.part("xl/sharedStrings.xml"));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << runsOf(xml);
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        damagedPart("共用字串表", xml);
    return strings;
}

/// The part of the first worksheet, by way of the workbook's relations.
QString firstSheet(const Archive& archive)
{
    QString id;
    QXmlStreamReader workbook(archive.part("xl/workbook.xml"));
    while (!workbook.atEnd() && id.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet") {
            for (const QXmlStreamAttribute& attribute : workbook.attributes()) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            }
        }
    }
    if (id.isEmpty())
        damaged("沒有工作表");
    QXmlStreamReader relations(archive.part("xl/_rels/workbook.xml.rels"));
    while (!relations.atEnd()) {
        if (relations.readNext() == QXmlStreamReader::StartElement && relations.name() == u"Relationship"
            && relations.attributes().value("Id") == id) {
            const QString target = relations.attributes().value("Target").toString();
            return target.startsWith('/') ? target.mid(1) : "xl/" + target;
        }
    }
    damaged("找不到工作表");
}

/// "BC12" as its column, from 0.
qsizetype columnOf(QStringView reference)
{
    qsizetype column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

Rows readOpenXml(const QString& path)
{
    const Archive archive(path);
    const QStringList strings = sharedStrings(archive);
    const QByteArray sheet = archive.part(firstSheet(archive));
    if (sheet.isEmpty())
        damaged("找不到工作表");
    Rows rows;
    QXmlStreamReader xml(sheet);
    qsizetype row = -1;
    qsizetype column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QStringView number = xml.attributes().value("r");
            row = number.isEmpty() ? row + 1 : number.toLongLong() - 1;
            column = -1;
            put(rows, row, 0, Value());
        } else if (xml.name() == u"c") {
            const QStringView reference = xml.attributes().value("r");
            column = reference.isEmpty() ? column + 1 : columnOf(reference);
            const QString type = xml.attributes().value("t").toString();
            QString raw;
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::StartElement && xml.name() == u"v")
                    raw = xml.readElementText();
                else if (token == QXmlStreamReader::StartElement && xml.name() == u"is")
                    raw = runsOf(xml);
                else if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
            }
            if (raw.isEmpty())
                continue;
            if (type == u"s") {
                bool isIndex = false;
                const qsizetype index = raw.toLongLong(&isIndex);
                if (!isIndex || index < 0 || index >= strings.size())
                    damaged("共用字串");
                put(rows, row, column, strings[index]);
            } else if (type.isEmpty() || type == u"n") {
                put(rows, row, column, numberOf(raw));
            } else {
                put(rows, row, column, raw);
            }
        }
    }
    if (xml.hasError())
        damagedPart("工作表", xml);
    return rows;
}

// The older binary workbook, read by FreeXL.

using Place = std::pair<unsigned int, unsigned int>;

/// A number as the records store it in 30 bits: an integer or the high half of a double, either perhaps times 100.
double fromRk(quint32 rk)
{
    double value = 0;
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

/// The numbers of the first worksheet's cells, by row and column, as its records hold them. FreeXL gives a cell
/// formatted as a date only as the date it makes of the number, and makes 9999-11-01 of 9999-12-31 and 1900-01-01
/// of what is no date at all, so such a cell is read from here.
std::map<Place, double> cellNumbers(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileFailure(file, FileUse::Read);
    const QByteArray contents = file.readAll();
    QByteArray book = compoundStream(contents, u"Workbook");
    if (book.isEmpty())
        book = compoundStream(contents, u"Book");
    const auto records = [&](qsizetype from, const std::function<bool(quint16, QByteArrayView)>& take) {
        for (qsizetype at = from; at + 4 <= book.size();) {
            const quint16 type = qFromLittleEndian<quint16>(book.constData() + at);
            const quint16 size = qFromLittleEndian<quint16>(book.constData() + at + 2);
            if (at + 4 + size > book.size())
                damaged("儲存格");
            if (!take(type, QByteArrayView(book).sliced(at + 4, size)))
                return;
            at += 4 + size;
        }
    };
    constexpr quint16 EndOfPart = 0x000A, SheetList = 0x0085, Number = 0x0203, Rk = 0x027E, Rks = 0x00BD,
                      Formula = 0x0006;
    const auto u16 = [](QByteArrayView data, qsizetype at) { return qFromLittleEndian<quint16>(data.data() + at); };
    const auto u32 = [](QByteArrayView data, qsizetype at) { return qFromLittleEndian<quint32>(data.data() + at); };
    const auto real = [](QByteArrayView data, qsizetype at) {
        double value = 0;
        std::memcpy(&value, data.data() + at, sizeof value);
        return value;
    };

    std::optional<qsizetype> sheet;
    records(0, [&](quint16 type, QByteArrayView data) {
        // The first worksheet, not a chart or macro sheet.
        if (type == SheetList && data.size() >= 6 && quint8(data[5]) == 0)
            sheet = u32(data, 0);
        return type != EndOfPart && !sheet;
    });
    if (!sheet)
        damaged("沒有工作表");
    std::map<Place, double> numbers;
    records(*sheet, [&](quint16 type, QByteArrayView data) {
        if (type == Number && data.size() >= 14) {
            numbers[{u16(data, 0), u16(data, 2)}] = real(data, 6);
        } else if (type == Rk && data.size() >= 10) {
            numbers[{u16(data, 0), u16(data, 2)}] = fromRk(u32(data, 6));
        } else if (type == Rks && data.size() >= 6) {
            for (qsizetype at = 4, column = u16(data, 2); at + 6 <= data.size() - 2; at += 6, ++column)
                numbers[{u16(data, 0), unsigned(column)}] = fromRk(u32(data, at + 2));
        } else if (type == Formula && data.size() >= 14 && u16(data, 12) != 0xFFFF) {
            // The result last worked out; 0xFFFF at its end marks one that is no number.
            numbers[{u16(data, 0), u16(data, 2)}] = real(data, 6);
        }
        return type != EndOfPart;
    });
    return numbers;
}

Rows readBinary(const QString& path)
{
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        damaged("不是完整的 Excel 檔");
    }
    const std::unique_ptr<const void, void (*)(const void*)> closer(handle,
                                                                    [](const void* open) { freexl_close(open); });
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        damaged("沒有工作表");
    Rows rows(rowCount);
    std::optional<std::map<Place, double>> numbers;
    for (unsigned int row = 0; row < rowCount; ++row) {
        for (unsigned short column = 0; column < columnCount; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                damaged("儲存格");
            switch (cell.type) {
            case FREEXL_CELL_INT:
                put(rows, row, column, Decimal(cell.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                put(rows, row, column, numberOf(QString::number(cell.value.double_value, 'g', 15)));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                // As in a workbook of the newer kind, a date is its day number, for the reader to check.
                if (!numbers)
                    numbers = cellNumbers(path);
                const auto found = numbers->find({row, column});
                if (found == numbers->end())
                    damaged("儲存格");
                put(rows, row, column, numberOf(QString::number(found->second, 'g', 15)));
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                put(rows, row, column, QString::fromUtf8(cell.value.text_value));
                break;
            default:
                break;
            }
        }
    }
    return rows;
}

} // namespace

Rows readWorkbook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileFailure(file, FileUse::Read);
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readOpenXml(path);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return readBinary(path);
    damaged("不是 Excel 活頁簿");
}

} // namespace kevra
